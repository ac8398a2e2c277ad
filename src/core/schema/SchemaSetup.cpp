/*
 * Compares the tables the open database holds with the list from tables(), then creates the whole
 * schema, adds indexes to a complete one, or leaves the database alone and says why.
 * EnsureSchema() drives this: the result of MissingTables() selects the branch, and
 * AddMissingIndexes() runs only when no table is missing. The connection must be open first. An
 * Error thrown while tables are listed or created ends up in the returned SchemaState.
 */
#include "SchemaSetup.h"

#include "Schema.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"

namespace qv::schema
{

QStringList MissingTables()
{
    QSqlDatabase db = DBConnection();
    const QStringList present = CurrentDialect().tableNames(db);
    QStringList missing;
    // Compared without regard to case because an engine may report names in another case than the
    // schema's; such a table would otherwise count as missing.
    for (const Table& t : tables())
        if (!present.contains(QString::fromLatin1(t.name), Qt::CaseInsensitive))
            missing << QString::fromLatin1(t.name);
    return missing;
}

namespace
{

// Indexes added since a database was made are made at start; a database
// that cannot take one (a file only read, a server user without the right)
// lists its rows as before, more slowly.
void AddMissingIndexes()
{
    if (DatabaseIsReadOnly())
        return;
    const Dialect& d = CurrentDialect();
    for (const Table& t : tables())
        for (const QString& sql : d.createIndexes(t)) {
            try {
                Execute(sql);
            } catch (const Error&) {
                // Leaves both loops: after one refused statement the remaining indexes are not
                // tried in this call.
                return;
            }
        }
}

} // namespace

SchemaState EnsureSchema()
{
    // Starts as Failed, so the early failure returns set only the message.
    SchemaState state;
    if (!IsConnected()) {
        state.message = QStringLiteral("The database connection is not open.");
        return state;
    }
    // Where the tables are stored, for a failure to name.
    const QString file = OpenDatabaseFile();
    const QString where = file.isEmpty() ? QString() : QStringLiteral(" in \"%1\"").arg(file);
    QStringList missing;
    try {
        missing = MissingTables();
    } catch (const Error& e) {
        state.message = QStringLiteral("The database's tables could not be listed%1: %2")
                            .arg(where, e.description());
        return state;
    }
    if (missing.isEmpty()) {
        state.kind = SchemaState::Present;
        AddMissingIndexes();
        return state;
    }
    // Of 69 tables, 69 missing means none is there and creation follows; 1 to 68 missing means
    // Partial.
    if (missing.size() != int(tables().size())) {
        state.kind = SchemaState::Partial;
        state.missing = missing;
        state.message = QStringLiteral("The database holds only some of Quorvane's tables and "
                                       "has not been changed. Missing tables: ") +
                        missing.join(QStringLiteral(", "));
        return state;
    }
    if (DatabaseIsReadOnly()) {
        state.message = QStringLiteral("The database file \"%1\" can only be read, so Quorvane's "
                                       "tables cannot be created in it.")
                            .arg(file);
        return state;
    }
    try {
        const Dialect& d = CurrentDialect();
        Transaction tx;
        for (const QString& sql : d.schemaPreamble())
            Execute(sql);
        for (const Table& t : tables())
            for (const QString& sql : d.createTable(t))
                Execute(sql);
        tx.commit();
        // Set after commit() returns, so an Error from the commit is reported as Failed.
        state.kind = SchemaState::Created;
    } catch (const Error& e) {
        state.kind = SchemaState::Failed;
        state.message = QStringLiteral("The database tables could not be created%1: %2")
                            .arg(where, e.description());
    }
    return state;
}

} // namespace qv::schema
