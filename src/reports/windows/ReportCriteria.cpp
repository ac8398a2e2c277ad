/*
 * Turns the plain values of a criteria window into pieces of SQL: chosen keys, ownership
 * conditions and date ranges. An empty text or an absent range means no condition. DateFilterRange
 * first settles the days, and DateCondition then writes them for one column.
 */
#include "ReportCriteria.h"

#include "core/ErrorHandler.h"
#include "core/database/Sql.h"
#include "toolkit/inputs/DateInput.h"

namespace qv::reports
{

QString Criteria::key(int list) const
{
    // A list without an entry gives an empty text, so unset, blank and "-1" all come out as
    // nothing chosen.
    const QString k = keys.value(list).trimmed();
    return k == QLatin1String("-1") ? QString() : k;
}

namespace
{

QString ownedOnly(const Criteria& criteria, const QString& column, const QString& table,
                  const QString& key)
{
    if (criteria.ownerOnly.isEmpty())
        return {};
    return QLatin1Char(' ') + column + QStringLiteral(" in (select ") + key +
           QStringLiteral(" from ") + table + QStringLiteral(" where ") + criteria.ownerOnly +
           QStringLiteral(") ");
}

} // namespace

QString OwnContractsOnly(const Criteria& criteria, const QString& column)
{
    return ownedOnly(criteria, column, QStringLiteral("contracts"),
                     QStringLiteral("contract_number"));
}

QString OwnProposalsOnly(const Criteria& criteria, const QString& column)
{
    return ownedOnly(criteria, column, QStringLiteral("proposals"),
                     QStringLiteral("proposal_number"));
}

QString AndOwnContractsOnly(const Criteria& criteria, const QString& column)
{
    const QString own = OwnContractsOnly(criteria, column);
    // No blank is needed after "and", since the condition brings its own.
    return own.isEmpty() ? own : QStringLiteral(" and") + own;
}

namespace
{

int wholeNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Empty text, "abc" and "7.5" all raise the error; " 7 " is accepted as 7.
    if (!ok)
        RaiseTypeMismatch();
    return n;
}

} // namespace

std::optional<DateRange> DateFilterRange(const Criteria& c, const QDate& today)
{
    if (c.dateOption == 0 || c.dateOption == 1) {
        // With today 10 March, "7" days gives 10 to 17 March, and "-7" gives 3 to 10 March with
        // endsToday set. Zero makes no range.
        const int n = wholeNumber(c.dateOption == 0 ? c.days : c.months);
        if (n == 0)
            return std::nullopt;
        const QDate other = c.dateOption == 0 ? today.addDays(n) : today.addMonths(n);
        if (n > 0)
            return DateRange{today, other, false};
        return DateRange{other, today, true};
    }
    // Every other option is treated as "between". One missing or unreadable date drops the whole
    // filter instead of leaving it open at one end.
    if (c.before.trimmed().isEmpty() || c.after.trimmed().isEmpty())
        return std::nullopt;
    const QDate a = DateInput::parse(c.before.trimmed());
    const QDate b = DateInput::parse(c.after.trimmed());
    if (!a.isValid() || !b.isValid())
        return std::nullopt;
    // The two dates may be entered in either order.
    return DateRange{std::min(a, b), std::max(a, b), false};
}

QString DateCondition(const QString& column, const DateRange& r)
{
    // For 3 to 10 March the upper bound is "< 11 March", so a row stamped 10 March 15:30 is still
    // included.
    const QString upper = column + QStringLiteral(" < ") + Sql::date(r.to.addDays(1));
    const QString lower = column + QStringLiteral(" >= ") + Sql::date(r.from);
    return QStringLiteral(" ") + (r.endsToday ? upper + QStringLiteral(" and ") + lower
                                              : lower + QStringLiteral(" and ") + upper);
}

} // namespace qv::reports
