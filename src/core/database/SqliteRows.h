#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace qv {

// The rows of one statement read straight from the embedded database's
// engine, for the record sets that read many rows (lists, look-ups): Qt's
// driver turns every text into UTF-16 inside SQLite and copies each value
// twice more, which costs more than the reading itself. The values are
// those Qt's driver gives: whole numbers as qlonglong, reals as double, texts
// as QString, blobs as QByteArray, and Null as a null QString.
class SqliteRows {
public:
    // Nothing when `db` is not an open SQLite connection or the engine will
    // not take `sql` as one statement; the caller then goes through Qt's
    // driver, which reports whatever is wrong with the statement.
    static std::unique_ptr<SqliteRows> open(const QSqlDatabase& db, const QString& sql);
    ~SqliteRows();
    SqliteRows(const SqliteRows&) = delete;
    SqliteRows& operator=(const SqliteRows&) = delete;

    const std::vector<QString>& names() const { return names_; }
    // Reads the next row into `row`; false after the last. A failure of the
    // engine is raised as a database error, never taken for the end.
    bool next(std::vector<QVariant>& row);

private:
    SqliteRows() = default;

    void* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<QString> names_;
    bool done_ = false;
};

} // namespace qv
