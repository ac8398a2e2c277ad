#pragma once

#include "NativeRows.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qv
{

class Dialect;

// The rows of one statement read straight from the embedded database's
// engine, for the record sets that read many rows (lists, look-ups): Qt's
// driver turns every text into UTF-16 inside SQLite and copies each value
// twice more, which costs more than the reading itself. The values are
// those Qt's driver gives: whole numbers as qlonglong, reals as double, texts
// as QString, blobs as QByteArray, and Null as a null QString.
class SqliteRows final : public NativeRows
{
public:
    // Nothing when `db` is not an open SQLite connection or the engine will
    // not take `sql` as one statement; the caller then goes through Qt's
    // driver, which reports whatever is wrong with the statement.
    static std::unique_ptr<SqliteRows> open(const QSqlDatabase& db, const QString& sql);
    // The same on a connection of the engine's own.
    static std::unique_ptr<SqliteRows> open(sqlite3* handle, const QString& sql);
    // A statement with a "?" for each value, bound in order: whole numbers
    // and reals as numbers, Null as null, anything else as its text. Nothing
    // where the engine will not take the statement or the values.
    static std::unique_ptr<SqliteRows> open(const QSqlDatabase& db, const QString& sql,
                                            const QList<QVariant>& values);
    // The rows of a query a user typed, which may only read: the engine
    // itself must take `sql` as exactly one statement that yields rows (only
    // blanks and comments may follow it), and while the rows are open the
    // connection refuses everything but reading tables and calling functions
    // that change nothing, so the query can neither write, nor change how the
    // connection works (PRAGMA), nor attach or write files. Raises a database
    // error when the engine refuses it; nothing when `db` is not an open
    // SQLite connection.
    static std::unique_ptr<SqliteRows> openReadOnly(const QSqlDatabase& db, const QString& sql);
    ~SqliteRows() override;

    bool step() override;
    void read(std::vector<QVariant>& row) const override;
    void append(RowCells::Builder& row, const std::vector<bool>& dates,
                const Dialect& dialect) const override;

private:
    SqliteRows() = default;

    void* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool done_ = false;
    // Whether the read-only guard is on the connection until the rows close.
    bool guarded_ = false;
};

} // namespace qv
