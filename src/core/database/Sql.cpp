#include "Sql.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/ProgramClock.h"
#include "core/database/Database.h"
#include "core/database/Dialect.h"

#include <QRegularExpression>

namespace qv::Sql
{

QString escape(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return out;
}

QString quote(const QString& text)
{
    return QLatin1Char('\'') + escape(text) + QLatin1Char('\'');
}

std::optional<QString> number(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    return t;
}

QString checkedNumber(const QString& text)
{
    const std::optional<QString> n = number(text);
    if (!n)
        RaiseTypeMismatch();
    return *n;
}

QString date(const QDate& d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString timestamp(const QDateTime& t)
{
    return QLatin1Char('\'') + t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QLatin1Char('\'');
}

QString today()
{
    return QLatin1Char('\'') + Today().toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(" 00:00:00'");
}

namespace
{

QString before(const QString& column)
{
    return QStringLiteral("(%1 < %2)").arg(column, today());
}

QString notBefore(const QString& column)
{
    return QStringLiteral("(%1 is null or %1 >= %2)").arg(column, today());
}

// The condition `make` builds on `column` of `table`, for an engine that
// keeps no statistics of the column's spread, once it has counted at most
// kFewRows of the rows that meet it: few are looked up by the column's index
// (rarely() when it is one `range`, amongFew() for an "or", which SQLite would
// otherwise read from a list's key onwards by the key's index) and sorted;
// many are found along the index of the list's own order, the column only
// filtering. Either way alone costs a pass over the whole table for each
// page, count step and mark of the other kind of list.
QString byHowMany(const QString& table, const QString& column, QString (*make)(const QString&),
                  bool range)
{
    const QString condition = make(column);
    const Dialect& dialect = CurrentDialect();
    if (!dialect.guessesHowOften() || table.isEmpty())
        return condition;
    bool counted = false;
    const int found =
        GetSingleValue(QStringLiteral("select count(*) from (select 1 from %1 where %2 limit %3) "
                                      "as few")
                           .arg(table, condition, QString::number(kFewRows + 1)))
            .toInt(&counted);
    if (!counted) // the read failed: the engine is left to guess
        return condition;
    if (found > kFewRows)
        return make(dialect.filterOnly(column));
    return range ? dialect.rarely(condition) : dialect.amongFew(table, condition);
}

} // namespace

QString beforeToday(const QString& table, const QString& column)
{
    return byHowMany(table, column, before, true);
}

QString notBeforeToday(const QString& table, const QString& column)
{
    return byHowMany(table, column, notBefore, false);
}

QString ownOrOwnerless(const QString& user)
{
    // A user's own and ownerless rows are most of a table, read in a list's
    // order and kept by this condition.
    const QString owner = CurrentDialect().filterOnly(QStringLiteral("owner_id"));
    return QStringLiteral("((%1 is null) or (%1 = ").arg(owner) + quote(user) +
           QStringLiteral("))");
}

QString ownRecordsOnly()
{
    return SecurityLevel == 1 ? ownOrOwnerless(CurrentUserID) : QString();
}

QDate parseScreenDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* fmt : {"MM-dd-yyyy", "MM/dd/yyyy", "M/d/yyyy", "M-d-yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(fmt));
        if (d.isValid())
            return d;
    }
    if (t.size() >= 10) {
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace qv::Sql
