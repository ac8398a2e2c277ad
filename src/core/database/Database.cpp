#include "Database.h"

#include "Audit.h"
#include "Reconnect.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/LineBreaks.h"
#include "core/Settings.h"
#include "platform/ProgramFolder.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <sql.h>
#include <sqlite3.h>

namespace qv
{

namespace
{

const QString kConnectionName = QStringLiteral("Quorvane");
const QString kSource = QStringLiteral("Database");
Dialect g_dialect;
int g_transactionDepth = 0;
// The connection the outermost transaction began on (ConnectionGeneration).
std::uint64_t g_transactionGeneration = 0;
int g_busyWait = kDefaultBusyWait;
int g_loginTimeout = kDefaultLoginTimeout;
bool g_readOnly = false;

QString connectionValue(const QString& connectString, const QString& key)
{
    for (const QString& part : connectString.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq > 0 && part.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

} // namespace

QSqlDatabase DBConnection()
{
    if (!QSqlDatabase::contains(kConnectionName))
        return {};
    return QSqlDatabase::database(kConnectionName, false);
}

bool IsConnected()
{
    return DBConnection().isOpen();
}

const Dialect& CurrentDialect()
{
    return g_dialect;
}

sqlite3* SqliteHandle(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

ConnectionSettings ConnectionSettings::ofProgram()
{
    const QSqlDatabase db = DBConnection();
    if (!db.isOpen())
        return {};
    return {db.driverName(), db.databaseName(), db.connectOptions(), db.userName(), db.password()};
}

QSqlDatabase ConnectionSettings::add(const QString& name, const QString& more) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
    db.setDatabaseName(database);
    db.setConnectOptions(options + more);
    db.setUserName(user);
    db.setPassword(password);
    return db;
}

void* OdbcConnectionHandle(const QSqlDatabase& db)
{
    if (!db.isOpen() || db.driverName() != QLatin1String("QODBC") || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && handle.metaType() == QMetaType::fromType<SQLHANDLE>())
        return *static_cast<const SQLHANDLE*>(handle.constData());
    return nullptr;
}

void* OdbcStatementHandle(const QSqlQuery& query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (handle.isValid() && handle.metaType() == QMetaType::fromType<SQLHANDLE>())
        return *static_cast<const SQLHANDLE*>(handle.constData());
    return nullptr;
}

void StopOdbcStatement(void* statement)
{
    if (statement)
        SQLCancel(static_cast<SQLHSTMT>(statement));
}

void RunStoppable(QSqlQuery& query, const QString& sql, const QVariantList& values,
                  const Dialect& dialect, QMutex& mutex, void*& statement,
                  const std::function<bool()>& stopped, const QString& stoppedText)
{
    const auto raiseStopped = [&] { Raise(errDatabase, QStringLiteral("Database"), stoppedText); };
    {
        QMutexLocker lock(&mutex);
        if (stopped())
            raiseStopped();
    }
    if (!query.prepare(sql))
        RaiseSqlError(dialect, query.lastError());
    for (const QVariant& v : values)
        query.addBindValue(v);
    {
        QMutexLocker lock(&mutex);
        if (stopped())
            raiseStopped();
        statement = OdbcStatementHandle(query);
    }
    const bool ok = query.exec();
    {
        QMutexLocker lock(&mutex);
        statement = nullptr;
    }
    if (!ok)
        RaiseSqlError(dialect, query.lastError());
}

QSqlDatabase OpenReadingConnection(const ConnectionSettings& settings, const QString& name,
                                   const Dialect& dialect)
{
    QSqlDatabase db = settings.add(name);
    if (!db.open())
        RaiseSqlError(dialect, db.lastError());
    QSqlQuery setup(db);
    for (const QString& setting : dialect.sessionSettings() + dialect.snapshotStatements())
        if (!setup.exec(setting))
            RaiseSqlError(dialect, setup.lastError());
    return db;
}

sqlite3* NativeSqliteHandle()
{
    return g_dialect.isSQLite() ? SqliteHandle(DBConnection()) : nullptr;
}

QString EmbeddedDatabaseFile(const QString& connectString)
{
    const QString dsn = connectionValue(connectString, QStringLiteral("DSN"));
    // The name becomes a file in the program folder: it may not lead out of it.
    if (dsn.isEmpty() || dsn.contains(QLatin1Char('/')) || dsn.contains(QLatin1Char('\\')) ||
        dsn.startsWith(QLatin1Char('.')))
        return {};
    return ProgramPath(dsn + QStringLiteral(".db"));
}

QString ServerConnectString(const QString& connectString)
{
    // PostgreSQL's driver otherwise prepares each statement on the server
    // under a name, and drops that name again in a round trip of its own: a
    // read then costs the server three exchanges where one does. With this
    // setting the driver writes the values into the statement itself, each
    // quoted by its type. A setting of the connection string's own is kept.
    const QString driver = connectionValue(connectString, QStringLiteral("DRIVER"));
    if (!driver.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) ||
        connectString.contains(QLatin1String("UseServerSidePrepare"), Qt::CaseInsensitive))
        return connectString;
    QString more = connectString.trimmed();
    if (!more.isEmpty() && !more.endsWith(QLatin1Char(';')))
        more += QLatin1Char(';');
    return more + QStringLiteral("UseServerSidePrepare=0;");
}

QString OpenDatabaseFile()
{
    if (!g_dialect.isSQLite() || !IsConnected())
        return {};
    return DBConnection().databaseName();
}

bool DatabaseIsReadOnly()
{
    return g_readOnly && IsConnected();
}

int LoginTimeout()
{
    return g_loginTimeout;
}

void SetLoginTimeout(int seconds)
{
    g_loginTimeout = qMax(0, seconds);
}

namespace
{

// Every stored date read is a local time. Without the zone named, the C
// library reads the zone file again for each one; named once, it keeps it.
void nameLocalZone()
{
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", ":/etc/localtime");
}

// The wait for other users' changes on the open connection. A server
// otherwise waits for a lock as long as another user holds it, and the
// window that asked stays frozen.
void applyBusyWait()
{
    if (g_dialect.isSQLite())
        ExecuteSQL(QStringLiteral("PRAGMA busy_timeout=") + QString::number(g_busyWait), false);
    else if (g_dialect.kind() == Dialect::Kind::PostgreSQL)
        ExecuteSQL(QStringLiteral("SET lock_timeout = ") + QString::number(g_busyWait), false);
}

// SQLite's reason for the last failure on a handle, with the system's own
// where there is one: "disk I/O error (No space left on device)".
QString sqliteReason(sqlite3* handle)
{
    QString why = QString::fromUtf8(sqlite3_errmsg(handle));
    if (const int code = sqlite3_system_errno(handle))
        why += QStringLiteral(" (") + qt_error_string(code) + QLatin1Char(')');
    return why;
}

// Makes sure the embedded file is a database that can be read, and sets it
// to the shared journal where it can be written. A damaged file, or a folder
// or disk that leaves no room or no right for the journal, would otherwise
// open without a word and fail at every later step, each with a box of its
// own: here it is one failure that names the file and the reason.
void prepareEmbeddedFile(const QSqlDatabase& db)
{
    sqlite3* handle = SqliteHandle(db);
    if (!handle)
        return;
    const QString file = db.databaseName();
    if (sqlite3_exec(handle, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        Raise(errDatabase, kSource,
              QStringLiteral("The database file \"%1\" could not be read: %2.")
                  .arg(file, sqliteReason(handle)));
    // Known only once the file has been read: SQLite opens a file that
    // refuses writes (its rights, its medium, its own header) for reading.
    g_readOnly = sqlite3_db_readonly(handle, "main") == 1;
    if (g_readOnly)
        return;
    // Two programs may share the embedded file: a write-ahead journal lets
    // readers go on while one writes, and writers wait their turn.
    const int rc = sqlite3_exec(handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // Another program holding the file in its old journal is no fault: the
    // file switches at a later start.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED)
        Raise(errDatabase, kSource,
              QStringLiteral("The database file \"%1\" could not be prepared for use: %2.")
                  .arg(file, sqliteReason(handle)));
}

} // namespace

int BusyWait()
{
    return g_busyWait;
}

void ApplySessionSettings()
{
    applyBusyWait();
    for (const QString& setting : g_dialect.sessionSettings())
        ExecuteSQL(setting, false);
}

void SetBusyWait(int milliseconds)
{
    g_busyWait = qMax(0, milliseconds);
    if (IsConnected())
        applyBusyWait();
}

std::int16_t Connect(std::int32_t& dbType, const QString& user, const QString& password)
{
    ErrorScope es(QStringLiteral("Database-Connect"));
    nameLocalZone();
    try {
        es.at(10);
        ForgetLogin();
        if (QSqlDatabase::contains(kConnectionName)) {
            QSqlDatabase::database(kConnectionName, false).close();
            QSqlDatabase::removeDatabase(kConnectionName);
        }
        g_readOnly = false;
        es.at(20);
        QSqlDatabase db;
        QString file;
        if (dbType == 1) {
            file = EmbeddedDatabaseFile(ConnectString);
            if (file.isEmpty())
                Raise(errDatabase, kSource,
                      QStringLiteral("DBType 1, the embedded database, needs a ConnectString that "
                                     "names its file, such as \"DSN=Quorvane;\" for Quorvane.db "
                                     "in the program folder; this one names none."));
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnectionName);
            db.setDatabaseName(file);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=") +
                                 QString::number(g_busyWait));
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), kConnectionName);
            db.setDatabaseName(ServerConnectString(ConnectString));
            // PostgreSQL's driver hands the login timeout to the client library
            // as its connect_timeout, which bounds the wait for the server's
            // first answer too. A connect_timeout of the connection string's
            // own is kept: the driver refuses the two together.
            if (g_loginTimeout > 0 &&
                !ConnectString.contains(QLatin1String("connect_timeout"), Qt::CaseInsensitive))
                db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=") +
                                     QString::number(g_loginTimeout));
        }
        es.at(30);
        QElapsedTimer opening;
        opening.start();
        const bool ok = db.open(user.trimmed(), password.trimmed());
        if (!ok) {
            // The driver's text; the connection string, which may hold a
            // password, is never part of the report.
            QString text = db.lastError().databaseText().isEmpty() ? db.lastError().driverText()
                                                                   : db.lastError().databaseText();
            if (!file.isEmpty())
                text = QStringLiteral("The database file \"%1\" could not be opened: %2")
                           .arg(file, text);
            // The client library counts whole seconds, so its timeout may
            // strike up to a second early.
            else if (g_loginTimeout > 0 &&
                     opening.elapsed() >= qMax(1, g_loginTimeout - 1) * 1000LL)
                text =
                    text.trimmed() +
                    (text.trimmed().endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) +
                    QStringLiteral(" The database server did not answer within %1 seconds "
                                   "(LoginTimeout in DATABASE.INI).")
                        .arg(g_loginTimeout);
            // The driver's words seldom say where the settings are kept.
            if (file.isEmpty())
                text = text.trimmed() +
                       QStringLiteral("\rCheck DBType and ConnectString in section [DATABASE] of "
                                      "%1: the server, port, database, user (UID) and password "
                                      "(PWD).")
                           .arg(QDir::toNativeSeparators(DatabaseSettingsPath()));
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(kConnectionName);
            Raise(errDatabase, kSource, text);
        }
        g_dialect = Dialect::detect(db);
        es.at(40);
        if (dbType == 1) {
            try {
                prepareEmbeddedFile(db);
            } catch (...) {
                db = QSqlDatabase();
                Disconnect();
                throw;
            }
        }
        ApplySessionSettings();
        RememberLogin(user.trimmed(), password.trimmed());
        return 1;
    } catch (...) {
        ForgetLogin();
        es.report();
        return 0;
    }
}

void Disconnect()
{
    ForgetLogin();
    if (!QSqlDatabase::contains(kConnectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(kConnectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnectionName);
    g_transactionDepth = 0;
    g_readOnly = false;
}

RecordSetPtr BuildRecordSet(const QString& sql, bool readOnly, bool audit, bool showErrors,
                            const QString& table)
{
    ErrorScope es(QStringLiteral("BuildRecordSet"));
    try {
        es.at(10);
        RecordSetPtr rs;
        ReadWithReconnect([&] {
            rs = std::make_unique<RecordSet>(
                DBConnection(), g_dialect,
                readOnly ? RecordSet::Mode::ReadOnly : RecordSet::Mode::Editable, sql, table);
        });
        es.at(20);
        if (audit && AuditEnabled)
            WriteAuditTrail(sql);
        return rs;
    } catch (...) {
        if (showErrors)
            es.report();
        return nullptr;
    }
}

RecordSetPtr OpenStatic(const QString& sql, const QString& table)
{
    RecordSetPtr rs;
    ReadWithReconnect([&] {
        rs = std::make_unique<RecordSet>(DBConnection(), g_dialect, RecordSet::Mode::Static, sql,
                                         table);
    });
    return rs;
}

void Execute(const QString& sql, bool audit)
{
    ExecuteCounted(sql, audit);
}

int ExecuteCounted(const QString& sql, bool audit)
{
    RequireConnection();
    QSqlDatabase db = DBConnection();
    if (!db.isOpen())
        Raise(errObjectRequired, kSource, QStringLiteral("The database connection is not open."));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(g_dialect.prepare(sql)))
        RaiseSqlError(g_dialect, q.lastError());
    const int changed = q.numRowsAffected();
    if (audit && AuditEnabled)
        WriteAuditTrail(sql);
    return changed;
}

void ExecuteBound(const QString& sql, const QVariantList& values)
{
    RequireConnection();
    QSqlDatabase db = DBConnection();
    if (!db.isOpen())
        Raise(errObjectRequired, kSource, QStringLiteral("The database connection is not open."));
    QSqlQuery q(db);
    if (!q.prepare(g_dialect.prepare(sql)))
        RaiseSqlError(g_dialect, q.lastError());
    for (const QVariant& v : values)
        q.addBindValue(g_dialect.bindValue(v));
    if (!q.exec())
        RaiseSqlError(g_dialect, q.lastError());
}

bool ExecuteSQL(const QString& sql, bool audit)
{
    ErrorScope es(QStringLiteral("ExecuteSQL"));
    try {
        es.at(10);
        Execute(sql, audit);
        return true;
    } catch (...) {
        es.report();
        return false;
    }
}

QString TextForm(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    const QLocale c = QLocale::c();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (d == qint64(d) && qAbs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDate:
        return c.toString(value.toDate(), QStringLiteral("M/d/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        QString s = c.toString(dt.date(), QStringLiteral("M/d/yyyy"));
        if (dt.time() != QTime(0, 0))
            s += QLatin1Char(' ') + c.toString(dt.time(), QStringLiteral("h:mm:ss AP"));
        return s;
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

QString GetFieldValue(const QVariant& value, bool trim, bool lineBreaksToBlanks)
{
    QString s = TextForm(value);
    if (trim)
        s = s.trimmed();
    return lineBreaksToBlanks ? OneLineText(s) : s;
}

QString GetFieldValue(const RecordSet& rs, const QString& field, bool trim, bool lineBreaks)
{
    try {
        return GetFieldValue(rs.value(field), trim, lineBreaks);
    } catch (...) {
        // A field that cannot be read (no such column, no current row) reads
        // as empty text.
        return {};
    }
}

QString GetFieldValue(const RecordSet& rs, int field, bool trim, bool lineBreaks)
{
    try {
        return GetFieldValue(rs.value(field), trim, lineBreaks);
    } catch (...) {
        // A field that cannot be read (no such column, no current row) reads
        // as empty text.
        return {};
    }
}

QString GetSingleValue(const QString& sql)
{
    RecordSetPtr rs = BuildRecordSet(sql, true, false, false);
    if (!rs || rs->eof())
        return {};
    return GetFieldValue(*rs, 0, true, false);
}

QStringList GetTableList()
{
    QStringList names;
    ReadWithReconnect([&] {
        QSqlDatabase db = DBConnection();
        if (!db.isOpen())
            Raise(errObjectRequired, kSource,
                  QStringLiteral("The database connection is not open."));
        names = g_dialect.tableNames(db);
    });
    names.sort();
    return names;
}

RecordSetPtr OpenTable(const QString& table)
{
    // A table name is an identifier, never a piece of a statement.
    for (const QChar ch : table)
        if (!(ch.isLetterOrNumber() || ch == QLatin1Char('_')))
            Raise(errDatabase, kSource, QStringLiteral("Invalid table name: %1").arg(table));
    RecordSetPtr rs;
    ReadWithReconnect([&] {
        rs = std::make_unique<RecordSet>(DBConnection(), g_dialect, RecordSet::Mode::ReadOnly,
                                         QStringLiteral("select * from ") + table, table);
    });
    return rs;
}

bool HoldRow(const QString& table, const QString& condition, bool forChange)
{
    if (g_transactionDepth == 0)
        Raise(errDatabase, kSource, QStringLiteral("A row is held only inside a transaction."));
    QSqlDatabase db = DBConnection();
    if (!db.isOpen())
        Raise(errObjectRequired, kSource, QStringLiteral("The database connection is not open."));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select 1 from ") + table + QStringLiteral(" where ") + condition +
                g_dialect.rowLock(forChange)))
        RaiseSqlError(g_dialect, q.lastError());
    return q.next();
}

bool InTransaction()
{
    return g_transactionDepth > 0;
}

Transaction::Transaction(Use use)
{
    if (g_transactionDepth == 0)
        CheckConnectionBeforeTransaction();
    if (g_transactionDepth++ == 0) {
        g_transactionGeneration = ConnectionGeneration();
        QSqlDatabase db = DBConnection();
        if (!db.isOpen()) {
            --g_transactionDepth;
            Raise(errDatabase, kSource, QStringLiteral("A transaction could not be started."));
        }
        if (g_dialect.isSQLite() && use == Use::Write) {
            // A deferred transaction that has read takes the write lock only
            // at its first write, and SQLite refuses that at once, without
            // waiting, when another program writes at that moment or has
            // written since the read. Taken up front, the lock is waited for.
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                --g_transactionDepth;
                RaiseSqlError(g_dialect, q.lastError());
            }
        } else if (!db.transaction()) {
            --g_transactionDepth;
            Raise(errDatabase, kSource, QStringLiteral("A transaction could not be started."));
        }
        outer_ = true;
    }
}

void Transaction::commit()
{
    if (done_)
        return;
    done_ = true;
    --g_transactionDepth;
    if (!outer_)
        return;
    QSqlDatabase db = DBConnection();
    if (ConnectionGeneration() != g_transactionGeneration) {
        // The connection the transaction began on was lost, and its work
        // with it (the user was told); what ran since on the new one is
        // undone as well.
        db.rollback();
        Raise(errConnectionLost, kSource,
              QStringLiteral("The transaction ended with the lost connection."));
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        RaiseSqlError(g_dialect, error);
    }
}

Transaction::~Transaction()
{
    if (done_)
        return;
    --g_transactionDepth;
    // An inner guard leaves the decision to the outer one, whose caller sees
    // the same failure and does not commit.
    if (outer_)
        DBConnection().rollback();
}

} // namespace qv
