/*
 * Reads several statements one after another on the connection lent by the early read, in its
 * thread, and keeps the rows of each apart. The statement texts joined by line feeds are the key
 * under which the caller later takes the result.
 */
#include "EarlyRecords.h"

#include "Database.h"
#include "SqliteRows.h"

namespace qv
{

QString EarlyRecordsKey(const QStringList& statements)
{
    return statements.join(QLatin1Char('\n'));
}

std::unique_ptr<EarlyRecordReads> StartEarlyRecords(const QStringList& statements)
{
    QStringList prepared;
    for (const QString& sql : statements)
        prepared << CurrentDialect().prepare(sql);
    return EarlyRecordReads::start(
        EarlyRecordsKey(statements), [prepared](sqlite3* connection, EarlyRecords& out) {
            const Dialect& dialect = CurrentDialect();
            for (const QString& sql : prepared) {
                // Added before the statement is opened, so that one that fails still holds its
                // place and the nth entry belongs to the nth statement.
                EarlyRecords::Statement& statement = out.statements.emplace_back();
                try {
                    const auto source = SqliteRows::open(connection, sql);
                    if (!source)
                        continue;
                    const std::vector<bool> dates = dialect.dateColumns(source->names());
                    std::vector<QVariant> row;
                    while (source->next(row)) {
                        dialect.readDates(row, dates);
                        statement.rows.emplace_back(row.begin(), row.end());
                    }
                    statement.read = true;
                } catch (...) {
                    // Read again by the caller, who reports the failure.
                    statement.rows.clear();
                }
            }
            // True even when some statements stay unread: false would make take() drop the rows of
            // the others too.
            return true;
        });
}

} // namespace qv
