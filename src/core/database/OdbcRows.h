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
// type is taken from the result alone, and each value is read once. The
// values are those Qt's driver gives, of the same types: whole numbers up to
// 32 bits as int, larger ones as qlonglong, exact and floating numbers as
// double, texts as QString, dates, times and timestamps as QDate, QTime and
// QDateTime, bytes as QByteArray, and Null as a null value of the column's
// type (a Null text as no value).
class OdbcRows final : public NativeRows
{
public:
    // Runs `sql`, with a "?" for each of `values` (bound as Qt's driver binds
    // them) when given. Nothing when `db` is not an open ODBC connection, or
    // when the statement fails: the caller then runs it through Qt's driver,
    // which reports the failure as it reports every other.
    static std::unique_ptr<OdbcRows> open(const QSqlDatabase& db, const QString& sql,
                                          const QList<QVariant>* values = nullptr);
    ~OdbcRows() override;

    bool step() override;
    void read(std::vector<QVariant>& row) const override;
    void append(RowCells::Builder& row, const std::vector<bool>& dates,
                const Dialect& dialect) const override;

private:
    OdbcRows() = default;
    // A value of the current row, read from the driver.
    QVariant value(int column) const;
    QString text(int column, bool& null) const;
    [[noreturn]] void fail(const char* what) const;

    void* stmt_ = nullptr;
    std::vector<int> types_; // each column's QMetaType id
    bool done_ = false;
};

} // namespace qv
