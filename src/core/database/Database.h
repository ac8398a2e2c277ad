#pragma once

#include "Dialect.h"
#include "RecordSet.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

struct sqlite3;
class QMutex;
class QSqlQuery;

namespace qv
{

// The one connection of the program and the operations through which every
// window reads and writes the database.

// The connection (invalid before Connect and after Disconnect).
QSqlDatabase DBConnection();
bool IsConnected();
const Dialect& CurrentDialect();
// SQLite's own handle of the embedded database, for the few readers that go
// at the engine's speed (export, search); nullptr on any other engine.
sqlite3* NativeSqliteHandle();
// The same for any connection; nullptr unless it is an open SQLite one.
sqlite3* SqliteHandle(const QSqlDatabase& db);
// How the program's connection was made, to make another like it (on
// another thread, which may not use the program's own): empty `driver` while
// not connected. `add` makes it under `name`, options `more` added.
struct ConnectionSettings {
    QString driver;
    QString database;
    QString options;
    QString user;
    QString password;
    bool operator==(const ConnectionSettings&) const = default;
    static ConnectionSettings ofProgram();
    QSqlDatabase add(const QString& name, const QString& more = QString()) const;
};
// The ODBC connection Qt's driver holds for an open connection; nullptr on
// any other driver.
void* OdbcConnectionHandle(const QSqlDatabase& db);
// The ODBC driver's statement of a prepared query, through which another
// thread stops it while it runs (StopOdbcStatement); nullptr on any other
// driver.
void* OdbcStatementHandle(const QSqlQuery& query);
void StopOdbcStatement(void* statement);
// Prepares `sql`, binds `values` and runs it so that another thread may stop
// it: while it runs, `statement` holds its driver's statement (guarded by
// `mutex`, as is what `stopped` reads) for StopOdbcStatement. Nothing is run
// where `stopped` already says so. Throws qv::Error: the driver's error, or
// `stoppedText` when it was stopped before it ran.
void RunStoppable(QSqlQuery& query, const QString& sql, const QVariantList& values,
                  const Dialect& dialect, QMutex& mutex, void*& statement,
                  const std::function<bool()>& stopped, const QString& stoppedText);
// Opens `name`, a connection made like the program's one (`settings`) for
// reads on a thread of their own: with the program's session settings, and
// in each transaction a read-only view of one state of the database. Throws
// qv::Error; the caller removes the connection in any case.
QSqlDatabase OpenReadingConnection(const ConnectionSettings& settings, const QString& name,
                                   const Dialect& dialect);

// Opens the one connection from ConnectString: DBType 1 is the embedded
// database (the file named by the DSN, ".db", in the program folder); any
// other type hands the connection string to ODBC as it stands, with the login
// timeout. Answers 1, or 0 after the failure has been reported. An embedded
// file that cannot be read (damaged, or no room or no right for its journal)
// is one failure naming the file and the reason; one that can only be read
// is opened (DatabaseIsReadOnly).
std::int16_t Connect(std::int32_t& dbType, const QString& user, const QString& password);
void Disconnect();

// How long a statement waits for another user's change to the same data
// (SQLite's busy timeout on the shared file, PostgreSQL's lock timeout)
// before it fails as busy: long enough for the other save to finish, short
// enough that a change held open elsewhere is reported instead of hanging.
constexpr int kDefaultBusyWait = 5000;
int BusyWait();
// Sets the wait in milliseconds for the open connection and later ones.
void SetBusyWait(int milliseconds);
// Sets the open connection as every connection of the program is set (the
// busy wait, the engine's own settings): after it is made or made again.
void ApplySessionSettings();

// How long opening a connection to a database server may take, in seconds,
// before it fails (DATABASE.INI, section DATABASE, key LoginTimeout). A
// server that takes the connection and never answers otherwise holds the
// start for ever. 0 waits as long as the driver does.
constexpr int kDefaultLoginTimeout = 15;
int LoginTimeout();
// Sets the timeout for later connections.
void SetLoginTimeout(int seconds);

// The file of the embedded database that a connection string names, or an
// empty text when it names none that is safe to use.
QString EmbeddedDatabaseFile(const QString& connectString);

// The connection string the program opens a server with: the user's own,
// with the settings its driver needs to read at one exchange a statement.
QString ServerConnectString(const QString& connectString);

// The file of the open embedded database; empty on a server or unconnected.
QString OpenDatabaseFile();
// Whether the open embedded database can only be read (the file, its folder
// or its medium refuses writes), so every save would fail.
bool DatabaseIsReadOnly();

// Opens a record set on a statement; nothing after a failure (reported only
// with showErrors). Audited when asked and auditing is on. An editable set
// (readOnly false) writes its rows back to `table`, which its opener names;
// without one it can only be read.
RecordSetPtr BuildRecordSet(const QString& sql, bool readOnly, bool audit = false,
                            bool showErrors = true, const QString& table = QString());
// A static record set (all rows at hand and counted); failures throw. A page
// filled from it compares its values by the kinds of `table`'s columns.
RecordSetPtr OpenStatic(const QString& sql, const QString& table = QString());

// Runs a statement; false after the failure has been reported.
bool ExecuteSQL(const QString& sql, bool audit = false);

// Runs a statement and throws qv::Error on failure, so that a caller running
// several statements in one transaction can stop at the first failure.
void Execute(const QString& sql, bool audit = false);
// The same, answering how many rows the statement changed: an update of a
// row that another user deleted meanwhile changes none.
int ExecuteCounted(const QString& sql, bool audit = false);
// Runs a statement with bound values; throws on failure.
void ExecuteBound(const QString& sql, const QVariantList& values);

// The columns and the first rows of a query a user typed.
struct QueryRows {
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;
    // Further rows were there beyond those asked for.
    bool more = false;
};

// Runs a query a user typed (the audit viewer's free query) as exactly one
// statement that only reads, as the engine's own parser understands the
// text, and answers its columns and at most `limit` rows. It runs on a
// connection of its own (FreeQuery), waited for here, and is stopped at the
// time limit (QueryTimeout). Nothing it could do is kept, nor can it reach
// another session: the embedded engine refuses anything but reading as it
// compiles the statement; PostgreSQL runs it inside a read-only transaction
// that is always rolled back, as a role that may only read the program's
// tables. Neither lets it read the users' password hashes (security's
// column password: the engine's authoriser on SQLite, a column privilege on
// PostgreSQL); every other column stays readable. Throws qv::Error when the engine refuses the
// text, the query fails or is stopped, or the database is not prepared for it; never runs while a
// Transaction is open on a server, whose changes the query would not see.
QueryRows RunReadOnlyQuery(const QString& sql, int limit);

// The text form of a stored value: Null and empty give the empty text;
// numbers in plain decimal, dates as the short date (with the time when it
// is not midnight), Booleans as True and False.
QString TextForm(const QVariant& value);
// A stored value as text (TextForm); trimmed on request, and with its line
// breaks as blanks for a list or a caption (OneLineText).
QString GetFieldValue(const QVariant& value, bool trim = true, bool lineBreaksToBlanks = false);
QString GetFieldValue(const RecordSet& rs, const QString& field, bool trim = true,
                      bool lineBreaksToBlanks = false);
QString GetFieldValue(const RecordSet& rs, int field, bool trim = true,
                      bool lineBreaksToBlanks = false);

// The first column of the first row, as text, trimmed; empty on no row or
// on failure.
QString GetSingleValue(const QString& sql);

// The tables of the database (names as stored) and a whole table opened
// read only; failures throw.
QStringList GetTableList();
RecordSetPtr OpenTable(const QString& table);

// Runs the body of a change that spans several statements in one
// transaction: committed when the guard is committed, rolled back when it
// leaves scope otherwise. Guards nest; only the outermost one acts. On the
// shared SQLite file the outermost guard takes the write lock as it starts
// (waiting its turn behind other writers), so a change that reads before it
// writes is never refused midway for a write another program made meanwhile.
// True while a Transaction guard is open.
bool InTransaction();

// Inside a Transaction: whether a row of `table` meets `condition` (a
// condition made with the quoting helpers), that row then held until the
// transaction ends, as Dialect::rowLock says: with `forChange` false against
// another user's delete or key change (a new row filed under it is stored
// only while it is there), with `forChange` true against any other writer
// (read first by a delete or a key change, so that a new row filed under it
// meanwhile waits, and then finds it gone or goes with it). A held row that
// another user holds is waited for as long as the connection waits for a
// change (BusyWait). Throws qv::Error on failure, and outside a transaction.
bool HoldRow(const QString& table, const QString& condition, bool forChange = false);

class Transaction
{
public:
    // A transaction that only reads (a query that must change nothing) takes
    // no write lock and keeps no other writer waiting.
    enum class Use { Write, Read };
    explicit Transaction(Use use = Use::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Throws qv::Error when the commit fails.
    void commit();

private:
    bool outer_ = false;
    bool done_ = false;
};

} // namespace qv
