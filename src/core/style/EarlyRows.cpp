#include "EarlyRows.h"

#include "core/database/Database.h"
#include "core/database/EarlyRead.h"
#include "core/database/SqliteRows.h"

namespace qv
{

EarlyRows::EarlyRows(QString sql) : sql_(std::move(sql)) {}

EarlyRows::~EarlyRows() = default;

std::unique_ptr<EarlyRows> EarlyRows::start(const QString& sql)
{
    auto early = std::unique_ptr<EarlyRows>(new EarlyRows(sql));
    EarlyRows* self = early.get();
    early->read_ =
        EarlyRead::start([self, statement = CurrentDialect().prepare(sql)](sqlite3* connection) {
            const auto source = SqliteRows::open(connection, statement);
            if (!source)
                return false;
            // Values are read as a read-only record set reads them.
            const Dialect& dialect = CurrentDialect();
            std::vector<bool> dates;
            for (const QString& name : source->names())
                dates.push_back(dialect.readsAsDate(name));
            RowCells::Builder row;
            while (source->step()) {
                source->append(row, dates, dialect);
                self->rows_.push_back(RowListRow{QString(), row.take(), -1});
            }
            return true;
        });
    if (!early->read_)
        return nullptr;
    return early;
}

std::optional<std::vector<RowListRow>> EarlyRows::take(const QString& sql)
{
    const bool ok = read_ && read_->finish() && sql == sql_;
    read_.reset();
    if (!ok) {
        rows_ = {};
        return std::nullopt;
    }
    return std::move(rows_);
}

} // namespace qv
