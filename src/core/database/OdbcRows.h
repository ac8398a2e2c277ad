#pragma once

#include "NativeRows.h"
#include "OdbcBlock.h"

#include <QList>
#include <QSqlDatabase>
#include <memory>

namespace qv
{

// The rows of one statement read through the ODBC interface itself, on the
// connection that Qt's ODBC driver holds, for the record sets that read many
// rows (lists, look-ups). Qt's driver asks the ODBC driver to describe each
// column, which the PostgreSQL driver answers by reading the table's columns
// from the server's catalogue, once for each table on each connection: a
// statement of several milliseconds on a window's first read of each table.
// It also goes through two more layers for each value. Here each column's
// type is taken from the result alone, and each value is read once. A short
// result is read whole as the statement has run (the driver has every row by
// then) and its statement let go at once, so that a list's or a look-up's
// rows hold no statement while the program goes on: one held across a lost
// server's reconnection would be freed with a connection already gone. The
// values are those Qt's driver gives, of the same types: whole numbers up to
// 32 bits as int, larger ones as qlonglong, exact and floating numbers as
// double, texts as QString, dates, times and timestamps as QDate, QTime and
// QDateTime, bytes as QByteArray, and Null as a null value of the column's
// type (a Null text as no value).
class OdbcRows final : public NativeRows
{
public:
    // Runs `sql`, with a "?" for each of `values` (bound as Qt's driver binds
    // them) when given. Nothing when `db` is not an open ODBC connection or
    // a value is of a kind this reader does not bind: the caller then goes
    // through Qt's driver. A statement the server refuses is raised as
    // `dialect` raises Qt's driver's errors; one that gives no rows (not a
    // query) has no columns and no rows.
    static std::unique_ptr<OdbcRows> open(const QSqlDatabase& db, const Dialect& dialect,
                                          const QString& sql,
                                          const QList<QVariant>* values = nullptr);
    ~OdbcRows() override;

    bool step() override;
    void read(std::vector<QVariant>& row) const override;
    void append(RowCells::Builder& row, const std::vector<bool>& dates,
                const Dialect& dialect) const override;

private:
    explicit OdbcRows(const Dialect& dialect) : dialect_(dialect) {}
    // Reads the next rows, up to kHeldRows, in place of those read before.
    void fetchSome() const;
    void letGo() const;
    [[noreturn]] void raise(const char* what) const;

    static constexpr std::size_t kHeldRows = 500;
    const Dialect& dialect_;
    mutable void* stmt_ = nullptr;             // until the rows are read through
    mutable std::unique_ptr<OdbcBlock> block_; // its rows fetched a block at a time
    std::vector<int> types_;                   // each column's QMetaType id
    mutable std::vector<std::vector<QVariant>> rows_;
    mutable std::size_t next_ = 0; // the current row's place after it, 0 before the first
};

} // namespace qv
