#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace qv
{

// A value the ODBC driver would not give.
struct OdbcUnread {
};

// The C type (an SQL_C_ code) a value of the QMetaType `type` is bound as,
// and the size of its buffer (a text's in a block, where a longer one is
// read again); {0, 0} for a kind of value read otherwise (bytes).
std::pair<short, std::size_t> OdbcBoundAs(int type);
// The value of a number, date or time (`type`, its QMetaType id) from the
// buffer the driver filled as OdbcBoundAs() names it.
QVariant OdbcFixedValue(int type, const char* data);

// A text value of a statement's current row, read in parts from its start
// (`column` from 0), as Qt's driver gives it: a Null text as no value at
// all. Throws OdbcUnread.
QVariant ReadOdbcText(void* stmt, int column);

// A statement's rows fetched many at a time into buffers bound to its
// columns. Reading each value by itself costs a call through the ODBC
// manager and the driver for each one, which on a page of a list is most of
// what reading it costs; here a call fetches a block of rows. A text longer
// than its buffer is read again whole from its row.
class OdbcBlock
{
public:
    // Bound to the statement when the driver can give a longer text of a
    // row in a block and every column is of a type bound here (`types`, the
    // QMetaType ids of the values, as OdbcRows gives them); else nothing,
    // and the statement as it was. `rows`: the result's rows where the
    // driver tells them, else -1. `connection`: the statement's.
    static std::unique_ptr<OdbcBlock> bind(void* connection, void* stmt,
                                           const std::vector<int>& types, long rows);
    ~OdbcBlock();
    OdbcBlock(const OdbcBlock&) = delete;
    OdbcBlock& operator=(const OdbcBlock&) = delete;

    // Fetches the next block: the number of its rows, 0 at the end. Throws
    // OdbcUnread when the driver fails.
    std::size_t fetch();
    // The values of the block's row `row`. Throws OdbcUnread.
    std::vector<QVariant> row(std::size_t row) const;

private:
    struct Column;
    OdbcBlock(void* stmt, std::size_t size);

    void* stmt_;
    unsigned long fetched_ = 0;
    std::vector<unsigned short> status_;
    std::vector<Column> columns_;
};

} // namespace qv
