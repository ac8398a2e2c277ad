#include "OdbcRows.h"

#include "Database.h"
#include "Dialect.h"
#include "OdbcBlock.h"
#include "core/ErrorHandler.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QTime>
#include <array>
#include <cstddef>
#include <sql.h>
#include <sqlext.h>
#include <utility>

namespace qv
{

namespace
{

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the ODBC manager speaks UTF-16");

// The type Qt's ODBC driver gives a column's values, from the column's type
// as the ODBC driver describes the result (ODBC 2 and 3 codes alike). A
// 24-bit float Qt reads as text.
int typeOf(SQLLEN sqlType)
{
    switch (sqlType) {
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType::Double;
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIT:
        return QMetaType::Int;
    case SQL_TINYINT:
        return QMetaType::UInt;
    case SQL_BIGINT:
        return QMetaType::LongLong;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return QMetaType::QByteArray;
    case SQL_DATE:
    case SQL_TYPE_DATE:
        return QMetaType::QDate;
    case SQL_TIME:
    case SQL_TYPE_TIME:
        return QMetaType::QTime;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        return QMetaType::QDateTime;
    case SQL_REAL:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_GUID:
    case SQL_LONGVARCHAR:
        return QMetaType::QString;
    default:
        return QMetaType::QByteArray;
    }
}

// The buffers a statement's bound values are read from while it runs.
struct Bound {
    std::vector<QByteArray> data;
    std::vector<SQLLEN> indicators;
};

// Binds each value as Qt's ODBC driver binds it, so that the server is sent
// the same statement either way.
bool bindValues(SQLHSTMT stmt, const QList<QVariant>& values, Bound& bound)
{
    bound.data.resize(std::size_t(values.size()));
    bound.indicators.assign(std::size_t(values.size()), 0);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        QByteArray& data = bound.data[std::size_t(i)];
        SQLLEN* indicator = &bound.indicators[std::size_t(i)];
        const bool null = BindsAsNull(v);
        if (null)
            *indicator = SQL_NULL_DATA;
        const auto column = SQLUSMALLINT(i + 1);
        // A value of fixed size, copied into its buffer.
        const auto fixed = [&](SQLSMALLINT cType, SQLSMALLINT sqlType, const auto& value,
                               SQLULEN size = 0, SQLSMALLINT digits = 0) {
            data = QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
            return SQLBindParameter(stmt, column, SQL_PARAM_INPUT, cType, sqlType, size, digits,
                                    data.data(), 0, null ? indicator : nullptr);
        };
        SQLRETURN r = SQL_ERROR;
        switch (v.typeId()) {
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            r = fixed(
                SQL_C_DATE, SQL_DATE,
                DATE_STRUCT{SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day())});
            break;
        }
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            r = fixed(SQL_C_TIME, SQL_TIME,
                      TIME_STRUCT{SQLUSMALLINT(t.hour()), SQLUSMALLINT(t.minute()),
                                  SQLUSMALLINT(t.second())});
            break;
        }
        case QMetaType::QDateTime: {
            // To the millisecond, as the program stores times.
            const QDate d = v.toDateTime().date();
            const QTime t = v.toDateTime().time();
            r = fixed(SQL_C_TIMESTAMP, SQL_TIMESTAMP,
                      TIMESTAMP_STRUCT{SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()),
                                       SQLUSMALLINT(d.day()), SQLUSMALLINT(t.hour()),
                                       SQLUSMALLINT(t.minute()), SQLUSMALLINT(t.second()),
                                       SQLUINTEGER(t.msec()) * 1000000u},
                      23, 3);
            break;
        }
        case QMetaType::Int:
            r = fixed(SQL_C_SLONG, SQL_INTEGER, SQLINTEGER(v.toInt()));
            break;
        case QMetaType::LongLong:
            r = fixed(SQL_C_SBIGINT, SQL_BIGINT, SQLBIGINT(v.toLongLong()));
            break;
        case QMetaType::Double:
            r = fixed(SQL_C_DOUBLE, SQL_DOUBLE, SQLDOUBLE(v.toDouble()));
            break;
        case QMetaType::Bool:
            r = fixed(SQL_C_BIT, SQL_BIT, static_cast<unsigned char>(v.toBool() ? 1 : 0));
            break;
        case QMetaType::QString: {
            const QString text = v.toString();
            data = QByteArray(reinterpret_cast<const char*>(text.utf16()),
                              text.size() * qsizetype(sizeof(SQLWCHAR)));
            const auto size = SQLULEN(data.size());
            if (!null)
                *indicator = SQLLEN(size);
            r = SQLBindParameter(stmt, column, SQL_PARAM_INPUT, SQL_C_WCHAR,
                                 size > 254 ? SQL_WLONGVARCHAR : SQL_WVARCHAR, size, 0, data.data(),
                                 SQLLEN(size), indicator);
            break;
        }
        case QMetaType::QByteArray: {
            data = v.toByteArray();
            if (!null)
                *indicator = SQLLEN(data.size());
            r = SQLBindParameter(stmt, column, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                                 SQLULEN(data.size()), 0, data.data(), SQLLEN(data.size()),
                                 indicator);
            break;
        }
        default:
            // Nothing this reader binds as Qt's driver would (an unsigned or
            // a short number, a value of no type): Qt's driver runs it.
            return false;
        }
        if (!SQL_SUCCEEDED(r))
            return false;
    }
    return true;
}

// The driver's diagnostics for a statement, joined, and the first one's
// native error code, as Qt's driver reports them.
std::pair<QString, QString> diagnostics(SQLHSTMT stmt)
{
    QString text;
    QString code;
    SQLWCHAR state[6] = {};
    std::array<SQLWCHAR, 1024> message{};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT i = 1;
         SQL_SUCCEEDED(SQLGetDiagRecW(SQL_HANDLE_STMT, stmt, i, state, &native, message.data(),
                                      SQLSMALLINT(message.size()), &length));
         ++i) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QString::fromUtf16(reinterpret_cast<const char16_t*>(message.data()),
                                   std::min<qsizetype>(length, qsizetype(message.size()) - 1));
        if (i == 1)
            code = QString::number(native);
    }
    return {text, code};
}

QVariant readValue(SQLHSTMT stmt, int type, int column)
{
    const auto c = SQLUSMALLINT(column + 1);
    SQLLEN indicator = 0;
    const auto read = [&](SQLSMALLINT kind, void* into, SQLLEN size) {
        if (!SQL_SUCCEEDED(SQLGetData(stmt, c, kind, into, size, &indicator)))
            throw OdbcUnread();
        return indicator != SQL_NULL_DATA;
    };
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: {
        // A number, date or time read straight into the C type it is bound
        // as, and given the type Qt's driver gives it.
        alignas(std::max_align_t) std::array<char, 32> value{};
        const auto [kind, size] = OdbcBoundAs(type);
        return read(kind, value.data(), SQLLEN(size)) ? OdbcFixedValue(type, value.data())
                                                      : QVariant(QMetaType(type));
    }
    case QMetaType::QString:
        return ReadOdbcText(stmt, column);
    default: {
        QByteArray bytes;
        std::array<char, 4096> part;
        for (;;) {
            const SQLRETURN r =
                SQLGetData(stmt, c, SQL_C_BINARY, part.data(), SQLLEN(part.size()), &indicator);
            if (r == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(r))
                throw OdbcUnread();
            if (indicator == SQL_NULL_DATA)
                return QVariant(QMetaType(type));
            const bool whole = indicator != SQL_NO_TOTAL && indicator <= SQLLEN(part.size());
            bytes.append(part.data(), whole ? qsizetype(indicator) : qsizetype(part.size()));
            if (whole)
                break;
        }
        return bytes;
    }
    }
}

} // namespace

std::unique_ptr<OdbcRows> OdbcRows::open(const QSqlDatabase& db, const Dialect& dialect,
                                         const QString& sql, const QList<QVariant>* values)
{
    SQLHANDLE connection = OdbcConnectionHandle(db);
    if (!connection)
        return nullptr;
    SQLHSTMT stmt = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &stmt)))
        return nullptr;
    std::unique_ptr<OdbcRows> rows(new OdbcRows(dialect));
    rows->stmt_ = stmt;
    std::u16string text(sql.utf16(), sql.utf16() + sql.size());
    auto* command = reinterpret_cast<SQLWCHAR*>(text.data());
    Bound bound;
    SQLRETURN r = SQL_ERROR;
    if (values && !values->isEmpty()) {
        if (!SQL_SUCCEEDED(SQLPrepareW(stmt, command, SQLINTEGER(text.size()))) ||
            !bindValues(stmt, *values, bound))
            return nullptr;
        r = SQLExecute(stmt);
    } else {
        r = SQLExecDirectW(stmt, command, SQLINTEGER(text.size()));
    }
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA)
        rows->raise("Unable to execute statement");
    SQLSMALLINT columns = 0;
    // A statement that gives no rows (not a query) has no columns and no
    // rows; none is run twice.
    if (r == SQL_NO_DATA || !SQL_SUCCEEDED(SQLNumResultCols(stmt, &columns)) || columns <= 0) {
        rows->letGo();
        return rows;
    }
    rows->names_.reserve(std::size_t(columns));
    rows->types_.reserve(std::size_t(columns));
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c) {
        // The name alone, and the type by its descriptor field: asking the
        // driver to describe the column's type or whether it may be Null is
        // what makes it read the server's catalogue.
        std::array<SQLWCHAR, 256> name{};
        SQLSMALLINT length = 0;
        SQLLEN type = 0;
        if (!SQL_SUCCEEDED(SQLDescribeColW(stmt, c, name.data(), SQLSMALLINT(name.size()), &length,
                                           nullptr, nullptr, nullptr, nullptr)) ||
            !SQL_SUCCEEDED(SQLColAttributeW(stmt, c, SQL_DESC_TYPE, nullptr, 0, nullptr, &type)))
            rows->raise("Unable to describe the columns");
        // A driver of the third ODBC version gives one code for every date
        // and time and tells which by a second field; PostgreSQL's gives
        // the second version's codes (that one for a date) and no such field.
        if (SQLLEN code = 0; type == SQL_DATETIME && SQL_SUCCEEDED(SQLColAttributeW(
                                                         stmt, c, SQL_DESC_DATETIME_INTERVAL_CODE,
                                                         nullptr, 0, nullptr, &code)))
            type = code == SQL_CODE_TIME        ? SQL_TYPE_TIME
                   : code == SQL_CODE_TIMESTAMP ? SQL_TYPE_TIMESTAMP
                                                : SQL_TYPE_DATE;
        length = std::min<SQLSMALLINT>(length, SQLSMALLINT(name.size() - 1));
        rows->names_.push_back(
            QString::fromUtf16(reinterpret_cast<const char16_t*>(name.data()), length));
        rows->types_.push_back(typeOf(type));
    }
    SQLLEN count = -1;
    if (!SQL_SUCCEEDED(SQLRowCount(stmt, &count)))
        count = -1;
    rows->block_ = OdbcBlock::bind(connection, stmt, rows->types_, long(count));
    rows->fetchSome();
    return rows;
}

OdbcRows::~OdbcRows()
{
    letGo();
}

void OdbcRows::letGo() const
{
    if (stmt_)
        SQLFreeHandle(SQL_HANDLE_STMT, std::exchange(stmt_, nullptr));
    block_.reset(); // its buffers outlive the statement bound to them
}

void OdbcRows::raise(const char* what) const
{
    // Told as Qt's driver tells it, not run a second time through that
    // driver (which, inside a transaction, would only be told the
    // transaction was aborted). The statement is let go first: a lost
    // server's error has the connection opened again, and the old
    // connection's statements go with it.
    const auto [why, code] = diagnostics(stmt_);
    letGo();
    RaiseSqlError(dialect_, QSqlError(QStringLiteral("QODBC: ") + QLatin1String(what), why,
                                      QSqlError::StatementError, code));
}

void OdbcRows::fetchSome() const
{
    // A short result (a list's page, a look-up) is read whole as the
    // statement has run, and the statement let go at once; a long one (a
    // report's rows) a few hundred rows at a time, its statement let go once
    // it is read through.
    rows_.clear();
    next_ = 0;
    while (stmt_ && block_ && rows_.size() < kHeldRows) {
        try {
            const std::size_t fetched = block_->fetch();
            if (fetched == 0) {
                letGo();
                break;
            }
            for (std::size_t i = 0; i < fetched; ++i)
                rows_.push_back(block_->row(i));
        } catch (const OdbcUnread&) {
            raise("Unable to fetch row");
        }
    }
    while (stmt_ && !block_ && rows_.size() < kHeldRows) {
        const SQLRETURN r = SQLFetch(static_cast<SQLHSTMT>(stmt_));
        if (r == SQL_NO_DATA) {
            letGo();
            break;
        }
        if (!SQL_SUCCEEDED(r))
            raise("Unable to fetch row");
        std::vector<QVariant> row;
        row.reserve(types_.size());
        try {
            for (int c = 0; c < int(types_.size()); ++c)
                row.push_back(readValue(static_cast<SQLHSTMT>(stmt_), types_[std::size_t(c)], c));
        } catch (const OdbcUnread&) {
            raise("Unable to read a value");
        }
        rows_.push_back(std::move(row));
    }
}

bool OdbcRows::step()
{
    if (next_ >= rows_.size()) {
        fetchSome();
        if (rows_.empty())
            return false;
    }
    if (next_ > 0)
        std::vector<QVariant>().swap(rows_[next_ - 1]); // a row passed is let go
    ++next_;
    return true;
}

void OdbcRows::read(std::vector<QVariant>& row) const
{
    row = next_ > 0 ? rows_[next_ - 1] : std::vector<QVariant>();
}

void OdbcRows::append(RowCells::Builder& row, const std::vector<bool>& dates,
                      const Dialect& dialect) const
{
    if (next_ == 0)
        return;
    const std::vector<QVariant>& values = rows_[next_ - 1];
    for (std::size_t c = 0; c < values.size(); ++c)
        row.add(c < dates.size() && dates[c] ? dialect.readValue(values[c], true) : values[c]);
}

} // namespace qv
