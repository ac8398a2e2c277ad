#include "SqliteRows.h"

#include "Database.h"
#include "Dialect.h"
#include "core/ErrorHandler.h"

#include <QByteArray>
#include <QDate>
#include <QTime>
#include <sqlite3.h>

namespace qv
{

namespace
{

bool onlyBlanks(const char* text)
{
    for (; text && *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n' && *text != ';')
            return false;
    return true;
}

// Functions that change something beyond the query's own result: the
// loading of native code, the registration of a tokenizer by address, and
// the file access of the command-line shell.
bool changesState(const char* function)
{
    static const char* const names[] = {"load_extension", "fts3_tokenizer", "readfile", "writefile",
                                        "edit"};
    if (!function)
        return true;
    for (const char* name : names)
        if (sqlite3_stricmp(function, name) == 0)
            return true;
    return false;
}

// Lets a statement read tables and call functions that change nothing;
// everything else (writes, PRAGMA, ATTACH and DETACH, transactions, schema
// changes) is refused as the engine compiles the statement, and so are the
// statements that table-valued functions prepare on the same connection.
// The users' password hashes are refused too, wherever the statement names
// them (a view or a subquery reads the table's column all the same), and so
// are the file's raw pages, where the engine offers them.
int readOnlyAuthorizer(void*, int action, const char* first, const char* second, const char*,
                       const char*)
{
    switch (action) {
    case SQLITE_READ:
        if (first && sqlite3_stricmp(first, "sqlite_dbpage") == 0)
            return SQLITE_DENY;
        return first && second && sqlite3_stricmp(first, "security") == 0 &&
                       sqlite3_stricmp(second, "password") == 0
                   ? SQLITE_DENY
                   : SQLITE_OK;
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return changesState(second) ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

[[noreturn]] void refuse(const QString& why)
{
    Raise(errDatabase, QStringLiteral("Database"), why);
}

// Whether nothing but blanks and comments follows the first statement, as
// the engine reads it: the rest compiles to no statement at all.
bool onlyCommentsAfter(sqlite3* handle, const char* rest, const char* end)
{
    while (rest && rest < end) {
        sqlite3_stmt* extra = nullptr;
        const char* next = nullptr;
        const int rc = sqlite3_prepare_v2(handle, rest, int(end - rest), &extra, &next);
        sqlite3_finalize(extra);
        if (rc != SQLITE_OK || extra || !next || next <= rest)
            return false;
        rest = next;
    }
    return true;
}

// Reads `count` digits; -1 when one is no digit.
int digitsAt(const char* at, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (at[i] < '0' || at[i] > '9')
            return -1;
        n = n * 10 + (at[i] - '0');
    }
    return n;
}

// "yyyy-MM-dd HH:mm:ss", the form dates are stored in, added as the local
// time the dialect reads it as; false for any other text.
bool storedLocalDateTime(const char* text, std::size_t size, RowCells::Builder& row)
{
    if (size != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return false;
    const int y = digitsAt(text, 4), mo = digitsAt(text + 5, 2), d = digitsAt(text + 8, 2);
    const int h = digitsAt(text + 11, 2), mi = digitsAt(text + 14, 2), s = digitsAt(text + 17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0)
        return false;
    const QDate day(y, mo, d);
    if (!day.isValid() || !QTime::isValid(h, mi, s))
        return false;
    row.addLocalDateTime(day.toJulianDay(), (h * 3600 + mi * 60 + s) * 1000);
    return true;
}

// A value's text. The text first, then its length: asked the other way
// round the engine may convert the value between the two calls. An empty
// text may come as no pointer at all.
const char* textOf(sqlite3_value* value, std::size_t& size)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    size = text ? std::size_t(sqlite3_value_bytes(value)) : 0;
    return text ? text : "";
}

} // namespace

std::unique_ptr<SqliteRows> SqliteRows::open(const QSqlDatabase& db, const QString& sql)
{
    return open(SqliteHandle(db), sql);
}

std::unique_ptr<SqliteRows> SqliteRows::open(sqlite3* handle, const QString& sql)
{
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

std::unique_ptr<SqliteRows> SqliteRows::open(const QSqlDatabase& db, const QString& sql,
                                             const QList<QVariant>& values)
{
    std::unique_ptr<SqliteRows> rows = open(SqliteHandle(db), sql);
    if (!rows || sqlite3_bind_parameter_count(rows->stmt_) != int(values.size()))
        return nullptr;
    for (int i = 0; i < int(values.size()); ++i) {
        const QVariant& v = values.at(i);
        int bound = SQLITE_OK;
        switch (BindsAsNull(v) ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType:
            bound = sqlite3_bind_null(rows->stmt_, i + 1);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            bound = sqlite3_bind_int64(rows->stmt_, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            bound = sqlite3_bind_double(rows->stmt_, i + 1, v.toDouble());
            break;
        default: {
            const QByteArray text = v.toString().toUtf8();
            bound = sqlite3_bind_text(rows->stmt_, i + 1, text.constData(), int(text.size()),
                                      SQLITE_TRANSIENT);
            break;
        }
        }
        if (bound != SQLITE_OK)
            return nullptr;
    }
    return rows;
}

std::unique_ptr<SqliteRows> SqliteRows::openReadOnly(const QSqlDatabase& db, const QString& sql)
{
    sqlite3* handle = SqliteHandle(db);
    if (!handle)
        return nullptr;
    auto rows = std::unique_ptr<SqliteRows>(new SqliteRows);
    rows->db_ = handle;
    // On before the statement is compiled, as the engine asks while it
    // compiles; off again when the rows close.
    sqlite3_set_authorizer(handle, readOnlyAuthorizer, nullptr);
    rows->guarded_ = true;
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &rows->stmt_, &tail) !=
        SQLITE_OK)
        refuse(QString::fromUtf8(sqlite3_errmsg(handle)));
    if (!rows->stmt_ || !onlyCommentsAfter(handle, tail, utf8.constData() + utf8.size()) ||
        !sqlite3_stmt_readonly(rows->stmt_) || sqlite3_column_count(rows->stmt_) <= 0)
        refuse(QStringLiteral("Only one statement that reads is allowed."));
    const int columns = sqlite3_column_count(rows->stmt_);
    rows->names_.reserve(std::size_t(columns));
    for (int c = 0; c < columns; ++c)
        rows->names_.push_back(QString::fromUtf8(sqlite3_column_name(rows->stmt_, c)));
    return rows;
}

SqliteRows::~SqliteRows()
{
    sqlite3_finalize(stmt_);
    if (guarded_)
        sqlite3_set_authorizer(static_cast<sqlite3*>(db_), nullptr, nullptr);
}

bool SqliteRows::step()
{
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
        Raise(busy                         ? errDatabaseBusy
              : (rc & 0xff) == SQLITE_FULL ? errDatabaseFull
                                           : errDatabase,
              QStringLiteral("Database"),
              QString::fromUtf8(sqlite3_errmsg(static_cast<sqlite3*>(db_))));
    }
    return true;
}

void SqliteRows::read(std::vector<QVariant>& row) const
{
    row.clear();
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
}

void SqliteRows::append(RowCells::Builder& row, const std::vector<bool>& dates,
                        const Dialect& dialect) const
{
    // Each value is read through its own handle, its kind and contents
    // together: every sqlite3_column_* call would check the connection's
    // error state again. Only one thread uses the statement's connection,
    // and each value is read before the rows step on.
    const int columns = int(names_.size());
    for (int c = 0; c < columns; ++c) {
        sqlite3_value* v = sqlite3_column_value(stmt_, c);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            row.addInteger(sqlite3_value_int64(v));
            break;
        case SQLITE_FLOAT:
            row.addReal(sqlite3_value_double(v));
            break;
        case SQLITE_NULL:
            row.addNull();
            break;
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
            row.addBytes(data ? data : "", data ? std::size_t(sqlite3_value_bytes(v)) : 0);
            break;
        }
        default: {
            std::size_t size = 0;
            const char* text = textOf(v, size);
            if (std::size_t(c) < dates.size() && dates[std::size_t(c)]) {
                // The form dates are stored in straight to a date; any other
                // as the dialect reads it.
                if (!storedLocalDateTime(text, size, row))
                    row.add(dialect.readValue(QString::fromUtf8(text, qsizetype(size)), true));
            } else {
                row.addText(text, size);
            }
            break;
        }
        }
    }
}

} // namespace qv
