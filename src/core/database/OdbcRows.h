#pragma once

#include "NativeRows.h"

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
// type is taken from the result alone, and each value is read once, all of
// them as the statement has run (the driver has them all by then), so that
// no statement handle is held while the program goes on: one held across a
// lost server's reconnection would be freed with a connection already gone.
// The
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

    bool step() override;
    void read(std::vector<QVariant>& row) const override;
    void append(RowCells::Builder& row, const std::vector<bool>& dates,
                const Dialect& dialect) const override;

private:
    OdbcRows() = default;

    std::vector<std::vector<QVariant>> rows_;
    std::size_t next_ = 0; // the current row's place after it, 0 before the first
};

} // namespace qv
