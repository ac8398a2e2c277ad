#include "AuditQueries.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Audit.h"
#include "core/database/Database.h"
#include "core/database/FreeQuery.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "core/style/SqlRowSource.h"

#include <iterator>

namespace qv::admin
{

QString AuditSearchCondition(const QDate& start, const QDate& end, const QString& table,
                             const QString& kind)
{
    QString where;
    if (start.isValid() || end.isValid()) {
        const QDate from = start.isValid() ? start : end;
        const QDate to = end.isValid() ? end : start;
        where =
            QStringLiteral(" date_time >= ") +
            Sql::quote(from.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")) +
            QStringLiteral(" and date_time <= ") +
            Sql::quote(to.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"));
    }
    if (!table.isEmpty()) {
        if (!where.isEmpty())
            where += QStringLiteral(" and ");
        // The trail keeps the blank that stood between the name and the
        // next clause ("vendors " for a select with a where clause, an update
        // or an insert with a column list), so both forms are the table's.
        where += QStringLiteral(" table_name in (") + Sql::quote(table) + QStringLiteral(", ") +
                 Sql::quote(table + QLatin1Char(' ')) + QLatin1Char(')');
    }
    if (!kind.isEmpty()) {
        if (!where.isEmpty())
            where += QStringLiteral(" and ");
        where += QStringLiteral(" transaction_type = ") + Sql::quote(kind);
    }
    return where;
}

QString AuditSearchStatement(const QDate& start, const QDate& end, const QString& table,
                             const QString& kind)
{
    const QString where = AuditSearchCondition(start, end, table, kind);
    return QStringLiteral("select * from audit_trail ") +
           (where.isEmpty() ? QString() : QStringLiteral("where ") + where);
}

namespace
{

const char* const kKinds[] = {"U", "S", "I", "D"};
const char* const kKindTexts[] = {"Update", "Select", "Insert", "Delete"};

} // namespace

QString TransactionText(const QString& code)
{
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        if (code == QLatin1String(kKinds[i]))
            return QLatin1String(kKindTexts[i]);
    return code;
}

QString TransactionTextSql(const QString& column)
{
    QString cases;
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        cases += QStringLiteral(" when %1 then %2")
                     .arg(Sql::quote(QLatin1String(kKinds[i])),
                          Sql::quote(QLatin1String(kKindTexts[i])));
    return QStringLiteral("case ") + column + cases + QStringLiteral(" else ") + column +
           QStringLiteral(" end");
}

std::vector<RowListColumn> AuditListColumns()
{
    RowListColumn date{QStringLiteral("Date"), Qt::AlignLeft | Qt::AlignVCenter, SortAs::Date};
    date.format = [](const QVariant& v, const RowListRow&) { return TextForm(v); };
    RowListColumn kind{QStringLiteral("Transaction")};
    kind.format = [](const QVariant& v, const RowListRow&) { return TransactionText(TextForm(v)); };
    return {date, {QStringLiteral("User ID")}, {QStringLiteral("Table Name")}, kind};
}

bool AuditRowsBeyond(const QString& condition, int most)
{
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition;
    RecordSetPtr rs = std::make_unique<RecordSet>(
        DBConnection(), CurrentDialect(), RecordSet::Mode::ReadOnly,
        QStringLiteral("select count(*) from (select 1 as found from audit_trail%1 limit %2) "
                       "as searched")
            .arg(where)
            .arg(most + 1));
    return !rs->eof() && rs->value(0).toInt() > most;
}

std::unique_ptr<SqlRowSource> AuditListSource(const QString& condition, int most)
{
    // The rows of a search that finds more than the list shows are the first
    // written, read as any others once they are chosen.
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition;
    const QString table =
        most > 0 ? QStringLiteral("(select * from audit_trail%1 order by audit_record_no limit %2) "
                                  "as shown")
                       .arg(where)
                       .arg(most)
                 : QStringLiteral("audit_trail");
    auto rows = std::make_unique<SqlRowSource>(
        table,
        QStringList{QStringLiteral("date_time"), QStringLiteral("user_id"),
                    QStringLiteral("table_name"), QStringLiteral("transaction_type"),
                    QStringLiteral("audit_record_no")},
        kAuditKeyCell, most > 0 ? QString() : condition);
    // Typing finds the texts shown. The kinds' codes sort as their words do
    // (D, I, S, U), so the kind sorts by its indexed code.
    rows->setShownText(0, CurrentDialect().dateText(QStringLiteral("date_time")));
    rows->setShownText(3, TransactionTextSql(QStringLiteral("transaction_type")));
    return rows;
}

namespace
{

// Whether anything but blanks and semicolons follows the first statement,
// for a quick answer to the plain case. It is no fence: the free query leaves
// the decision to the engine's own parser, which alone knows its comments
// and quotes.
bool holdsSeveralStatements(const QString& sql)
{
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            for (qsizetype j = i + 1; j < sql.size(); ++j)
                if (!sql.at(j).isSpace() && sql.at(j) != QLatin1Char(';'))
                    return true;
            return false;
        }
    }
    return false;
}

} // namespace

QString FreeQueryRefusal(const QString& sql)
{
    const QString text = sql.trimmed();
    if (text.isEmpty())
        return QStringLiteral("You must put in a valid SQL statement");
    const QString head = text.left(6).toLower();
    if (head == QLatin1String("update"))
        return QStringLiteral("Updates not allowed");
    if (head == QLatin1String("insert"))
        return QStringLiteral("Inserts not allowed");
    if (head == QLatin1String("delete"))
        return QStringLiteral("Deletes not allowed");
    static const char* const refused[] = {"systable",      "syscolumn",  "sqlite_master",
                                          "sqlite_schema", "pg_catalog", "information_schema"};
    for (const char* name : refused)
        if (text.contains(QLatin1String(name), Qt::CaseInsensitive))
            return QStringLiteral("Invalid SQL statement");
    if (holdsSeveralStatements(text))
        return QStringLiteral("Invalid SQL statement");
    return QString();
}

FreeQueryResult FreeQueryOutcome(const FreeQuery& query, const QString& sql)
{
    FreeQueryResult out;
    switch (query.outcome()) {
    case FreeQuery::Outcome::Done:
        break;
    case FreeQuery::Outcome::Cancelled:
        out.stop = FreeQueryResult::Stop::Cancelled;
        break;
    case FreeQuery::Outcome::TimedOut:
        out.stop = FreeQueryResult::Stop::TimedOut;
        break;
    case FreeQuery::Outcome::NotReady:
        out.stop = FreeQueryResult::Stop::NotReady;
        out.notice = query.error();
        break;
    default:
        // Told to the caller as `failed`; a query that did not run has no
        // audit row.
        out.failed = true;
        return out;
    }
    if (out.stop != FreeQueryResult::Stop::None) {
        out.failed = true;
        return out;
    }
    const QueryRows& result = query.rows();
    out.columns = result.columns;
    for (const std::vector<QVariant>& values : result.rows) {
        QStringList row;
        for (const QVariant& value : values)
            row << TextForm(value);
        out.rows << row;
    }
    out.more = result.more;
    out.failed = out.columns.isEmpty();
    if (AuditEnabled)
        WriteAuditTrail(sql);
    return out;
}

} // namespace qv::admin
