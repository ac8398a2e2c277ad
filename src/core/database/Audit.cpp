#include "Audit.h"

#include "core/ProgramClock.h"

#include "Database.h"
#include "Keys.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"

#include <QDateTime>

namespace qv
{

namespace
{

constexpr int kMaxAttempts = 100;

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
           c == QLatin1Char('#') || c == QLatin1Char('@');
}

// The closing character of a quoted text or name that opens with `c`, or a
// null character when `c` opens none.
QChar closingQuote(QChar c)
{
    switch (c.unicode()) {
    case '\'':
    case '"':
    case '`':
        return c;
    case '[':
        return QLatin1Char(']');
    default:
        return QChar();
    }
}

// The position after the quoted text or name that opens at `at` (a doubled
// closing quote stands for one inside it); the end of the text when it is
// never closed.
qsizetype afterQuoted(const QString& s, qsizetype at)
{
    const QChar close = closingQuote(s.at(at));
    for (qsizetype i = at + 1; i < s.size(); ++i) {
        if (s.at(i) != close)
            continue;
        if (i + 1 < s.size() && s.at(i + 1) == close && close != QLatin1Char(']')) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return s.size();
}

// The position after the parenthesis that closes the one at `at`, quoted
// texts inside left alone; the end of the text when it is never closed.
qsizetype afterParenthesis(const QString& s, qsizetype at)
{
    int depth = 0;
    for (qsizetype i = at; i < s.size();) {
        const QChar c = s.at(i);
        if (!closingQuote(c).isNull()) {
            i = afterQuoted(s, i);
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0)
            return i + 1;
        ++i;
    }
    return s.size();
}

// The first keyword `word` at or after `from` that stands as a word of the
// statement itself: not part of a longer name (`purchase_from`), not inside
// quoted text or a quoted name, not inside parentheses (a sub-select).
// -1 when there is none.
qsizetype findKeyword(const QString& s, QLatin1String word, qsizetype from = 0)
{
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s.at(i);
        if (!closingQuote(c).isNull()) {
            i = afterQuoted(s, i);
        } else if (c == QLatin1Char('(')) {
            i = afterParenthesis(s, i);
        } else if (isNameChar(c)) {
            qsizetype end = i;
            while (end < s.size() && isNameChar(s.at(end)))
                ++end;
            if (i >= from && QStringView(s).mid(i, end - i).compare(word, Qt::CaseInsensitive) == 0)
                return i;
            i = end;
        } else {
            ++i;
        }
    }
    return -1;
}

qsizetype skipBlanks(const QString& s, qsizetype at)
{
    while (at < s.size() && s.at(at).isSpace())
        ++at;
    return at;
}

// The end of the name that starts at `at`: plain or quoted parts joined by
// dots ("dbo.contracts", "[Order Lines]").
qsizetype afterName(const QString& s, qsizetype at)
{
    qsizetype end = at;
    while (end < s.size()) {
        if (!closingQuote(s.at(end)).isNull()) {
            end = afterQuoted(s, end);
        } else if (isNameChar(s.at(end))) {
            while (end < s.size() && isNameChar(s.at(end)))
                ++end;
        } else {
            break;
        }
        if (end >= s.size() || s.at(end) != QLatin1Char('.'))
            break;
        ++end;
    }
    return end;
}

enum class Marker {
    Word,        // the name ends before the next word when that is the marker
    Parenthesis, // ... or before an opening parenthesis
};

// The table named after the keyword that ends at `start`. A blank run that
// separates it from the statement's next keyword (`marker`) stays with it:
// the audit trail records "contracts " for "... from contracts where ...",
// like the rows it holds already. A sub-select in its place names the table it reads. Empty when
// no name follows.
QString nameAfter(const QString& s, qsizetype start, QLatin1String marker, Marker kind)
{
    const qsizetype at = skipBlanks(s, start);
    if (at >= s.size())
        return QString();
    if (s.at(at) == QLatin1Char('(')) {
        const qsizetype close = afterParenthesis(s, at);
        const bool closed = s.at(close - 1) == QLatin1Char(')') && close - 1 > at;
        const QString inner = s.mid(at + 1, close - at - (closed ? 2 : 1));
        const qsizetype from = findKeyword(inner, QLatin1String("from"));
        return from < 0 ? QString()
                        : nameAfter(inner, from + 4, QLatin1String("where"), Marker::Word);
    }
    const qsizetype end = afterName(s, at);
    if (end == at)
        return QString();
    const qsizetype next = skipBlanks(s, end);
    bool keepBlanks = false;
    if (next > end && next < s.size()) {
        if (kind == Marker::Parenthesis)
            keepBlanks = s.at(next) == QLatin1Char('(');
        else
            keepBlanks = findKeyword(s, marker, next) == next;
    }
    return s.mid(at, (keepBlanks ? next : end) - at);
}

// The statement's leading keyword, in lower case.
QString leadingWord(const QString& s)
{
    const qsizetype at = skipBlanks(s, 0);
    qsizetype end = at;
    while (end < s.size() && isNameChar(s.at(end)))
        ++end;
    return s.mid(at, end - at).toLower();
}

} // namespace

AuditEntry AuditEntryFor(const QString& statement)
{
    const QString& s = statement;
    const QString lead = leadingWord(s);
    const QString unknown = QStringLiteral("Unknown Table");
    const auto entry = [&](const char* kind, const QString& table) {
        return AuditEntry{QString::fromLatin1(kind), table.isEmpty() ? unknown : table};
    };
    const auto after = [&](QLatin1String keyword, QLatin1String marker, Marker kind) {
        const qsizetype at = findKeyword(s, keyword);
        return at < 0 ? QString() : nameAfter(s, at + keyword.size(), marker, kind);
    };
    const QLatin1String from("from");
    const QLatin1String where("where");

    if (lead == QLatin1String("select"))
        return entry("S", after(from, where, Marker::Word));
    if (lead == QLatin1String("update"))
        return entry("U", after(QLatin1String("update"), QLatin1String("set"), Marker::Word));
    if (lead == QLatin1String("insert"))
        return entry("I", after(QLatin1String("into"), QLatin1String("("), Marker::Parenthesis));
    if (lead == QLatin1String("delete"))
        return entry("D", after(from, where, Marker::Word));
    // Any other statement names a table only when its FROM is followed by
    // more than the name.
    const qsizetype at = findKeyword(s, from);
    if (at < 0)
        return entry("U", QString());
    const QString table = nameAfter(s, at + from.size(), where, Marker::Word);
    const qsizetype end = skipBlanks(s, at + from.size()) + table.size();
    return entry("U", end >= s.size() ? QString() : table);
}

bool WriteAuditTrail(const QString& statement)
{
    if (statement.trimmed().isEmpty())
        return true;
    const AuditEntry entry = AuditEntryFor(statement);
    const QDateTime now = Now();
    QString lastFailure;
    std::int32_t lastNumber = errDatabase;
    for (int offset = 0; offset < kMaxAttempts; ++offset) {
        const qint64 number =
            qint64(BuildNextKey(QStringLiteral("audit_record_no"), QStringLiteral("audit_trail"))) +
            offset;
        // Inside a transaction a failed insert must not spoil the audited
        // work (PostgreSQL aborts the whole transaction on any error), so
        // each attempt runs in a savepoint of its own.
        const bool guarded = InTransaction();
        try {
            if (guarded)
                Execute(QStringLiteral("SAVEPOINT qv_audit"));
            ExecuteBound(
                QStringLiteral("Insert into audit_trail (audit_record_no, date_time, "
                               "user_id, table_name, transaction_type) values (?, ?, ?, ?, ?)"),
                {number, now, CurrentUserID, entry.table, entry.kind});
            if (guarded)
                Execute(QStringLiteral("RELEASE SAVEPOINT qv_audit"));
            return true;
        } catch (const Error& e) {
            lastFailure = e.description();
            lastNumber = e.number();
            if (guarded) {
                try {
                    Execute(QStringLiteral("ROLLBACK TO SAVEPOINT qv_audit"));
                    Execute(QStringLiteral("RELEASE SAVEPOINT qv_audit"));
                } catch (const Error&) {
                }
            }
            if (!e.description().contains(QLatin1String("unique"), Qt::CaseInsensitive))
                break;
        }
    }
    // The audited statement has run; its audit row is lost, which only the
    // error log learns.
    WriteErrorLog(lastNumber, QStringLiteral("The audit row could not be written: ") + lastFailure,
                  QStringLiteral("WriteAuditTrail"), 0);
    return false;
}

} // namespace qv
