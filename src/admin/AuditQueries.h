#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/style/RowList.h"

#include <memory>
#include <vector>

namespace qv
{
class FreeQuery;
class SqlRowSource;
} // namespace qv

namespace qv::admin
{

// The condition of the audit search (without "where"; empty for every row):
// the dates (invalid for none), a table and a kind
// ("S", "U", "I", "D"; empty for any). Only an end date or only a start date
// means that one day; both, the days between them.
QString AuditSearchCondition(const QDate& start, const QDate& end, const QString& table,
                             const QString& kind);
// The whole statement of that search, as it reads the table.
QString AuditSearchStatement(const QDate& start, const QDate& end, const QString& table,
                             const QString& kind);

// The audit list: its columns (the date sorted by its value, the kind shown
// as a word), and its rows that meet a search's condition, read from the
// table as they come into sight, in the order they were written until a
// column is chosen. Each row holds, after the four shown values, its number,
// which keys it.
std::vector<RowListColumn> AuditListColumns();
// `most`: when above 0, only the first that many rows written.
std::unique_ptr<SqlRowSource> AuditListSource(const QString& condition, int most = 0);
// Whether a search's condition finds more than `most` rows (counted no
// further than one more).
bool AuditRowsBeyond(const QString& condition, int most);
constexpr int kAuditKeyCell = 4;

// The shown text of a stored kind: "Update", "Select", "Insert", "Delete";
// anything else as stored. The same made in SQL from a column.
QString TransactionText(const QString& code);
QString TransactionTextSql(const QString& column);

// Why a typed query may not run ("You must put in a valid SQL statement",
// "Updates not allowed", ..., "Invalid SQL statement"); empty when it may.
// The catalogues of the engines are refused, and so is more than one
// statement.
QString FreeQueryRefusal(const QString& sql);

// What a free query gave: its columns and at most `limit` rows as text, and
// whether more rows were there; `failed` when the database did not run it as
// a query, and `stop` when it did not end by itself.
struct FreeQueryResult {
    enum class Stop {
        None,
        Cancelled, // by the user
        TimedOut,  // at the time limit
        NotReady,  // not run: the database is not prepared for it (`notice`)
    };
    bool failed = false;
    Stop stop = Stop::None;
    // Why the query did not run, in words for the user (Stop::NotReady).
    QString notice;
    QStringList columns;
    QList<QStringList> rows;
    bool more = false;
};

// What a free query (run as exactly one statement that only reads, as the
// engine's own parser takes it, so nothing it could do is kept) gave once it
// ended, its rows as text; a text the engine refused is `failed`. After a
// query that ran, its audit row is written.
FreeQueryResult FreeQueryOutcome(const FreeQuery& query, const QString& sql);

} // namespace qv::admin
