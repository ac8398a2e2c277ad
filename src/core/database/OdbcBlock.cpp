/*
 * Reads the rows of an ODBC statement in blocks, so that one SQLFetch fills bound column buffers
 * with up to 100 rows. bind() prepares the statement or answers null, in which case values are
 * read one by one; fetch() then loads a block and gives its row count, and row() turns one of its
 * rows into variants. A text too long for its buffer is read again through ReadOdbcText. The next
 * fetch() overwrites the buffers, so rows must be taken before it. Driver failures while reading
 * are thrown as OdbcUnread.
 */
#include "OdbcBlock.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <array>
#include <cstring>
#include <sql.h>
#include <sqlext.h>

namespace qv
{

namespace
{

// The rows a block holds, and the characters a text's buffer holds before
// the text is read again whole: a list's page comes in a few calls, and
// names, numbers and addresses fit.
constexpr std::size_t kBlockRows = 100;
constexpr std::size_t kTextChars = 256;

// Copied rather than reached through a cast pointer, since the bytes in a column's buffer need not
// be aligned for T.
template <typename T> T at(const char* data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

} // namespace

// Gives the C type and the bytes per row to bind for a Qt type; a zero kind makes bind() refuse
// the block. The text width has one extra place for the terminator the driver writes.
std::pair<short, std::size_t> OdbcBoundAs(int type)
{
    switch (type) {
    case QMetaType::Int:
        return {SQL_C_SLONG, sizeof(SQLINTEGER)};
    case QMetaType::UInt:
        return {SQL_C_ULONG, sizeof(SQLUINTEGER)};
    case QMetaType::LongLong:
        return {SQL_C_SBIGINT, sizeof(SQLBIGINT)};
    case QMetaType::Double:
        return {SQL_C_DOUBLE, sizeof(SQLDOUBLE)};
    case QMetaType::QDate:
        return {SQL_C_DATE, sizeof(DATE_STRUCT)};
    case QMetaType::QTime:
        return {SQL_C_TIME, sizeof(TIME_STRUCT)};
    case QMetaType::QDateTime:
        return {SQL_C_TIMESTAMP, sizeof(TIMESTAMP_STRUCT)};
    case QMetaType::QString:
        return {SQL_C_WCHAR, (kTextChars + 1) * sizeof(SQLWCHAR)};
    default:
        return {0, 0};
    }
}

// The type must be the one the buffer was bound with, as the bytes carry no type of their own.
QVariant OdbcFixedValue(int type, const char* data)
{
    switch (type) {
    case QMetaType::Int:
        return QVariant::fromValue(int(at<SQLINTEGER>(data)));
    case QMetaType::UInt:
        return QVariant::fromValue(uint(at<SQLUINTEGER>(data)));
    case QMetaType::LongLong:
        return QVariant::fromValue(qlonglong(at<SQLBIGINT>(data)));
    case QMetaType::Double:
        return QVariant::fromValue(double(at<SQLDOUBLE>(data)));
    case QMetaType::QDate: {
        const auto d = at<DATE_STRUCT>(data);
        return QDate(d.year, d.month, d.day);
    }
    case QMetaType::QTime: {
        const auto t = at<TIME_STRUCT>(data);
        return QTime(t.hour, t.minute, t.second);
    }
    case QMetaType::QDateTime: {
        const auto s = at<TIMESTAMP_STRUCT>(data);
        // ODBC counts the fraction in nanoseconds: 123456789 becomes 123 ms, the rest cut off.
        return QDateTime(QDate(s.year, s.month, s.day),
                         QTime(s.hour, s.minute, s.second, int(s.fraction / 1000000)));
    }
    default:
        return QVariant(QMetaType(type));
    }
}

// Repeated SQLGetData calls on one column continue where the last stopped, so the loop collects a
// long text piece by piece. The column counts from 0 here and from 1 in ODBC.
QVariant ReadOdbcText(void* stmt, int column)
{
    // Most texts fit at once; a longer one comes in parts.
    std::array<SQLWCHAR, 512> part;
    constexpr SQLLEN kBytes = SQLLEN(sizeof part);
    // One place of each part goes to the terminator, leaving 511 characters.
    constexpr qsizetype kChars = qsizetype(part.size()) - 1;
    QString text;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN r = SQLGetData(static_cast<SQLHSTMT>(stmt), SQLUSMALLINT(column + 1),
                                       SQL_C_WCHAR, part.data(), kBytes, &indicator);
        if (r == SQL_NO_DATA)
            return text;
        if (!SQL_SUCCEEDED(r))
            throw OdbcUnread();
        if (indicator == SQL_NULL_DATA)
            return QVariant();
        // The indicator is the bytes left before this call, without the terminator. For 600
        // characters it is 1200, so 511 are taken; the next call says 178 and yields the last 89.
        // Exactly 1024 does not count as whole, because the terminator had no room.
        const bool whole = indicator != SQL_NO_TOTAL && indicator < kBytes;
        const qsizetype chars = whole ? qsizetype(indicator) / qsizetype(sizeof(SQLWCHAR)) : kChars;
        text.append(QStringView(reinterpret_cast<const char16_t*>(part.data()), chars));
        if (whole)
            return text;
    }
}

// One bound column: row r has its value at r * width in data, and its byte length or Null mark at
// indicators[r].
struct OdbcBlock::Column {
    int type = 0;
    std::size_t width = 0;
    std::vector<char> data;
    std::vector<SQLLEN> indicators;
};

OdbcBlock::OdbcBlock(void* stmt, std::size_t size) : stmt_(stmt), status_(size) {}

std::unique_ptr<OdbcBlock> OdbcBlock::bind(void* connection, void* stmt,
                                           const std::vector<int>& types, long rows)
{
    // A row or two gains nothing from a block.
    if (types.empty() || (rows >= 0 && rows < 3))
        return nullptr;
    auto* s = static_cast<SQLHSTMT>(stmt);
    for (const int type : types)
        if (OdbcBoundAs(type).first == 0)
            return nullptr;
    // A longer text is read from its row in the block, a column bound.
    SQLUINTEGER extensions = 0;
    // row() calls SQLGetData on a bound column inside a block; SQL_GD_BOUND permits the first and
    // SQL_GD_BLOCK the second, so both bits are required.
    if (!SQL_SUCCEEDED(SQLGetInfo(static_cast<SQLHDBC>(connection), SQL_GETDATA_EXTENSIONS,
                                  &extensions, sizeof extensions, nullptr)) ||
        (extensions & (SQL_GD_BLOCK | SQL_GD_BOUND)) != (SQL_GD_BLOCK | SQL_GD_BOUND))
        return nullptr;
    // Here rows is negative or at least 3: 20 gives a block of 20, while 250 or a negative count
    // gives 100.
    const std::size_t size =
        rows > 0 ? std::min(kBlockRows, std::size_t(rows)) : std::size_t(kBlockRows);
    std::unique_ptr<OdbcBlock> block(new OdbcBlock(stmt, size));
    // The driver keeps the addresses of the count, the statuses and the column buffers from here
    // on. The block is therefore on the heap already, and its vectors must not be resized after
    // binding.
    block->columns_.resize(types.size());
    bool bound =
        SQL_SUCCEEDED(SQLSetStmtAttr(s, SQL_ATTR_ROW_BIND_TYPE,
                                     reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0)) &&
        SQL_SUCCEEDED(SQLSetStmtAttr(s, SQL_ATTR_ROW_ARRAY_SIZE,
                                     reinterpret_cast<SQLPOINTER>(SQLULEN(size)), 0)) &&
        SQL_SUCCEEDED(SQLSetStmtAttr(s, SQL_ATTR_ROWS_FETCHED_PTR, &block->fetched_, 0)) &&
        SQL_SUCCEEDED(SQLSetStmtAttr(s, SQL_ATTR_ROW_STATUS_PTR, block->status_.data(), 0));
    // The driver writes an SQLULEN straight into fetched_, so a different size would spoil the
    // count or its neighbours.
    static_assert(sizeof block->fetched_ == sizeof(SQLULEN));
    static_assert(sizeof(unsigned short) == sizeof(SQLUSMALLINT));
    for (std::size_t c = 0; bound && c < types.size(); ++c) {
        Column& column = block->columns_[c];
        const auto [kind, width] = OdbcBoundAs(types[c]);
        column.type = types[c];
        column.width = width;
        column.data.resize(width * size);
        column.indicators.resize(size);
        bound = SQL_SUCCEEDED(SQLBindCol(s, SQLUSMALLINT(c + 1), kind, column.data.data(),
                                         SQLLEN(width), column.indicators.data()));
    }
    if (bound)
        return block;
    // The statement as it was, its values read one by one.
    SQLFreeStmt(s, SQL_UNBIND);
    // An array size of one makes SQLFetch go row by row again. The two pointers are cleared
    // because the block they point into is freed on return.
    SQLSetStmtAttr(s, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
    SQLSetStmtAttr(s, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    SQLSetStmtAttr(s, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    return nullptr;
}

// Defined where Column is complete. It unbinds nothing, so the statement must not be fetched into
// these buffers once the block is gone.
OdbcBlock::~OdbcBlock() = default;

// The last block may be short: 250 rows in blocks of 100 come as 100, 100, 50 and then 0. Indexes
// below the count are valid for row().
std::size_t OdbcBlock::fetch()
{
    fetched_ = 0;
    const SQLRETURN r = SQLFetch(static_cast<SQLHSTMT>(stmt_));
    if (r == SQL_NO_DATA)
        return 0;
    if (!SQL_SUCCEEDED(r))
        throw OdbcUnread();
    return std::size_t(fetched_);
}

std::vector<QVariant> OdbcBlock::row(std::size_t row) const
{
    // A fetch can succeed as a whole while a single row in it failed, so the row's own status
    // decides.
    if (status_[row] != SQL_ROW_SUCCESS && status_[row] != SQL_ROW_SUCCESS_WITH_INFO)
        throw OdbcUnread();
    std::vector<QVariant> values;
    values.reserve(columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const Column& column = columns_[c];
        const SQLLEN indicator = column.indicators[row];
        const int type = column.type;
        if (indicator == SQL_NULL_DATA) {
            // A Null text comes as no value at all from Qt's driver.
            values.push_back(type == QMetaType::QString ? QVariant() : QVariant(QMetaType(type)));
            continue;
        }
        const char* data = column.data.data() + row * column.width;
        if (type != QMetaType::QString) {
            values.push_back(OdbcFixedValue(type, data));
            continue;
        }
        // Room for 256 characters, 512 bytes, beside the terminator; a text of 257 was cut and
        // must be read again.
        const SQLLEN room = SQLLEN(column.width - sizeof(SQLWCHAR));
        if (indicator != SQL_NO_TOTAL && indicator <= room) {
            values.push_back(
                QString::fromUtf16(reinterpret_cast<const char16_t*>(data),
                                   qsizetype(indicator) / qsizetype(sizeof(SQLWCHAR))));
            continue;
        }
        // A text longer than its buffer: read whole from its row.
        if (!SQL_SUCCEEDED(SQLSetPos(static_cast<SQLHSTMT>(stmt_), SQLSETPOSIROW(row + 1),
                                     SQL_POSITION, SQL_LOCK_NO_CHANGE)))
            throw OdbcUnread();
        // SQLGetData reads from the row SQLSetPos has just made current, and gives the text from
        // its start, so the cut piece in the buffer is not used.
        values.push_back(ReadOdbcText(stmt_, int(c)));
    }
    return values;
}

} // namespace qv
