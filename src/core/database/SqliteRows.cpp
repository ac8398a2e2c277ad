#include "SqliteRows.h"

#include "Database.h"
#include "core/ErrorHandler.h"

#include <QByteArray>
#include <sqlite3.h>

namespace qv {

namespace {

bool onlyBlanks(const char* text)
{
    for (; text && *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n' && *text != ';')
            return false;
    return true;
}

} // namespace

std::unique_ptr<SqliteRows> SqliteRows::open(const QSqlDatabase& db, const QString& sql)
{
    sqlite3* handle = SqliteHandle(db);
    if (!handle)
        return nullptr;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &stmt, &tail) != SQLITE_OK ||
        !stmt || !onlyBlanks(tail)) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    auto rows = std::unique_ptr<SqliteRows>(new SqliteRows);
    rows->db_ = handle;
    rows->stmt_ = stmt;
    const int columns = sqlite3_column_count(stmt);
    rows->names_.reserve(std::size_t(columns));
    for (int c = 0; c < columns; ++c)
        rows->names_.push_back(QString::fromUtf8(sqlite3_column_name(stmt, c)));
    return rows;
}

SqliteRows::~SqliteRows()
{
    sqlite3_finalize(stmt_);
}

bool SqliteRows::next(std::vector<QVariant>& row)
{
    row.clear();
    if (done_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_DONE) {
        done_ = true;
        return false;
    }
    if (rc != SQLITE_ROW) {
        done_ = true;
        // Another program's change holding the file past the wait is told
        // as such, like every other busy failure.
        const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
        Raise(busy ? errDatabaseBusy : errDatabase, QStringLiteral("Database"),
              QString::fromUtf8(sqlite3_errmsg(static_cast<sqlite3*>(db_))));
    }
    const int columns = int(names_.size());
    row.reserve(std::size_t(columns));
    for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(stmt_, c)) {
        case SQLITE_INTEGER:
            row.emplace_back(qlonglong(sqlite3_column_int64(stmt_, c)));
            break;
        case SQLITE_FLOAT:
            row.emplace_back(sqlite3_column_double(stmt_, c));
            break;
        case SQLITE_NULL:
            row.emplace_back(QMetaType::fromType<QString>());
            break;
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, c));
            row.emplace_back(QByteArray(data, sqlite3_column_bytes(stmt_, c)));
            break;
        }
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
            row.emplace_back(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, c)));
            break;
        }
        }
    }
    return true;
}

} // namespace qv
