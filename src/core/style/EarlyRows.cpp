/*
 * Reads a statement's records in the background into list rows; the statement is made ready for
 * the current dialect before the read starts. The rows are gathered whole and handed over at the
 * end.
 */
#include "EarlyRows.h"

#include "core/database/Database.h"
#include "core/database/SqliteRows.h"

namespace qv
{

std::unique_ptr<EarlyRows> StartEarlyRows(const QString& sql, std::function<void()> done)
{
    return EarlyRows::start(
        sql,
        [statement = CurrentDialect().prepare(sql)](sqlite3* connection,
                                                    std::vector<RowListRow>& out) {
            // On failure `out` stays untouched, so no half-read list is handed over.
            const auto source = SqliteRows::open(connection, statement);
            if (!source)
                return false;
            // Values are read as a read-only record set reads them.
            const Dialect& dialect = CurrentDialect();
            // Worked out once, as the names hold for every row.
            const std::vector<bool> dates = dialect.dateColumns(source->names());
            const RowCells::Builder::ManyRows ahead;
            RowCells::Builder row;
            RowGatherer rows;
            while (source->step()) {
                source->append(row, dates, dialect);
                rows.add(RowListRow{QString(), row.take(), -1});
            }
            out = rows.take();
            return true;
        },
        std::move(done));
}

} // namespace qv
