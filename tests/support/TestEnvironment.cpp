#include "TestEnvironment.h"

#include "ScriptedMessages.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/schema/SchemaSetup.h"
#include "core/startup/Passwords.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace qv::test
{

namespace
{

// No test waits for a person: beneath whatever a test scripts, a box nobody
// scripted fails the running test and is answered Cancel, where the program's
// own service would open a window that nobody closes.
const bool g_noModalWindows = [] {
    new ScriptedMessages; // installs itself, for the whole run
    return true;
}();

const QString kAdmin = QStringLiteral("quorvane_test_admin");

QString pgAttributes()
{
    return qEnvironmentVariable("QUORVANE_TEST_PG");
}

// Runs one statement on the server's maintenance database.
bool adminExec(const QString& sql, QString* error)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), kAdmin);
        db.setDatabaseName(pgConnectString(QStringLiteral("postgres")));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok && error)
                *error = q.lastError().text();
            db.close();
        } else if (error) {
            *error = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(kAdmin);
    return ok;
}

// A database name no other test process uses.
QString freshName(const char* prefix)
{
    return QLatin1String(prefix) +
           QString::number(QRandomGenerator::global()->generate64() % 1000000000000ULL);
}

// Creates a database as a file copy of another. Copying files is far quicker
// than the server's default, which logs every page of the copy; the data is
// thrown away at the end of the run, so nothing is lost by it. Servers too
// old for the choice copy the default way.
bool createDatabase(const QString& name, const QString& from, QString* error)
{
    const QString base = QStringLiteral("CREATE DATABASE ") + name +
                         (from.isEmpty() ? QString() : QStringLiteral(" TEMPLATE ") + from);
    return adminExec(base + QStringLiteral(" STRATEGY FILE_COPY"), nullptr) ||
           adminExec(base, error);
}

// What a test may have changed in a database's structure: every column of
// every table, view, index and sequence, every trigger, function and
// constraint. Rows are not part of it.
const char kStructure[] =
    "select md5(coalesce(string_agg(x, ',' order by x), '')) from ("
    " select c.relname || '.' || a.attname || ':' || c.relkind::text || ':' || a.atttypid || ':' ||"
    "  a.atttypmod || ':' || a.attnotnull as x"
    " from pg_attribute a join pg_class c on c.oid = a.attrelid"
    " join pg_namespace n on n.oid = c.relnamespace"
    " where n.nspname = 'public' and a.attnum > 0 and not a.attisdropped"
    " union all select 'trigger ' || tgname from pg_trigger where not tgisinternal"
    " union all select 'function ' || p.proname from pg_proc p"
    "  join pg_namespace n on n.oid = p.pronamespace where n.nspname = 'public'"
    " union all select 'constraint ' || conname || pg_get_constraintdef(c.oid)"
    "  from pg_constraint c join pg_namespace n on n.oid = c.connamespace"
    "  where n.nspname = 'public') s";

QString structure()
{
    QSqlQuery q(DBConnection());
    return q.exec(QLatin1String(kStructure)) && q.next() ? q.value(0).toString() : QString();
}

// The databases with the system's tables that the fixtures of one test
// process share. Creating a database and the system's hundred tables through
// ODBC for every test function made the PostgreSQL runs several times slower
// than the tests themselves, so the tables are made once, in a template, and
// one copy of it serves every fixture in turn: each fixture finds it with no
// rows, and with the template's structure. A test that changed the structure
// (a dropped table, a trigger) leaves a copy that the next fixture replaces
// by a fresh one.
class SharedDatabase
{
public:
    static SharedDatabase& instance()
    {
        static SharedDatabase d;
        return d;
    }

    // Connects the program's connection to the shared copy, empty and as
    // the template made it; false with the error when that cannot be done.
    // The connection the fixture before left open to it is used again:
    // opening one through ODBC costs more than most test functions.
    bool connect(QString* error)
    {
        if (!makeTemplate(error))
            return false;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (working_.isEmpty()) {
                Disconnect();
                const QString name = freshName("qvtest_");
                if (!createDatabase(name, template_, error))
                    return false;
                working_ = name;
            }
            if (!stillOpen()) {
                Disconnect();
                if (!open(working_, error))
                    return false;
            }
            if (structure() == structure_ && empty())
                return true;
            // Changed by the test before: replaced by a fresh copy.
            Disconnect();
            adminExec(QStringLiteral("DROP DATABASE IF EXISTS ") + working_, nullptr);
            working_.clear();
        }
        if (error)
            *error = QStringLiteral("the shared postgres test database could not be made ready");
        return false;
    }

    // Whether the program's connection is the one to the shared copy, open
    // and with no transaction left running.
    bool stillOpen() const
    {
        return !working_.isEmpty() && DBType == 2 && ConnectString == pgConnectString(working_) &&
               IsConnected() && !InTransaction();
    }

    // Ends a fixture: the connection stays open for the next one, unless a
    // transaction was left running in it.
    void release()
    {
        if (!stillOpen())
            Disconnect();
    }

private:
    static bool open(const QString& name, QString* error)
    {
        ConnectString = pgConnectString(name);
        DBType = 2;
        std::int32_t type = DBType;
        if (Connect(type, QString(), QString()) == 1)
            return true;
        if (error)
            *error = QStringLiteral("could not connect to the postgres test database");
        return false;
    }

    // Removes every row the test before left, in one round trip.
    static bool empty()
    {
        QString sql = QStringLiteral("DO $$BEGIN ");
        for (const schema::Table& t : schema::tables())
            sql += QStringLiteral("DELETE FROM ") + QLatin1String(t.name) + QStringLiteral("; ");
        sql += QStringLiteral("END$$");
        QSqlQuery q(DBConnection());
        return q.exec(sql);
    }

    bool makeTemplate(QString* error)
    {
        if (!template_.isEmpty())
            return true;
        if (failed_) {
            if (error)
                *error = failure_;
            return false;
        }
        const QString candidate = freshName("qvtpl_");
        if (!createDatabase(candidate, QString(), &failure_)) {
            failed_ = true;
            if (error)
                *error = failure_;
            return false;
        }
        bool made = false;
        if (open(candidate, &failure_)) {
            const schema::SchemaState s = schema::EnsureSchema();
            made = s.kind == schema::SchemaState::Created;
            if (made)
                structure_ = structure();
            else
                failure_ = s.message;
        }
        // A template must have no session open while it is copied.
        Disconnect();
        if (!made || structure_.isEmpty()) {
            adminExec(QStringLiteral("DROP DATABASE IF EXISTS ") + candidate, nullptr);
            failed_ = true;
            if (failure_.isEmpty())
                failure_ = QStringLiteral("the postgres schema template could not be read");
            if (error)
                *error = failure_;
            return false;
        }
        template_ = candidate;
        // Dropped with the application, while the SQL drivers are still loaded.
        qAddPostRoutine([] { instance().drop(); });
        return true;
    }

    void drop()
    {
        Disconnect();
        for (const QString& name : {working_, template_})
            if (!name.isEmpty())
                adminExec(QStringLiteral("DROP DATABASE IF EXISTS ") + name, nullptr);
        working_.clear();
        template_.clear();
    }

    QString template_;
    QString structure_;
    QString working_;
    QString failure_;
    bool failed_ = false;
};

} // namespace

ProgramFolderFixture::ProgramFolderFixture() : previous_(qgetenv("QUORVANE_HOME"))
{
    // Test passwords protect nothing: their hashes are made at the least cost.
    SetPasswordHashCost(PasswordHashCost::Least);
    qputenv("QUORVANE_HOME", dir_.path().toLocal8Bit());
}

ProgramFolderFixture::~ProgramFolderFixture()
{
    if (previous_.isEmpty())
        qunsetenv("QUORVANE_HOME");
    else
        qputenv("QUORVANE_HOME", previous_);
}

FreshDatabase::GlobalsReset::GlobalsReset()
{
    ResetGlobals();
}

FreshDatabase::FreshDatabase() : db_(folder_) {}

QString pgConnectString(const QString& database)
{
    return QStringLiteral("DRIVER={PostgreSQL Unicode};") + pgAttributes() +
           QStringLiteral(";DATABASE=") + database + QLatin1Char(';');
}

bool testingPostgres()
{
    return qEnvironmentVariable("QUORVANE_TEST_ENGINE") == QLatin1String("postgres");
}

QString engineName()
{
    return testingPostgres() ? QStringLiteral("postgres") : QStringLiteral("sqlite");
}

bool TestDatabase::mustHaveServer()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

TestDatabase::TestDatabase(const ProgramFolderFixture&, bool createSchema)
{
    if (!(testingPostgres() && createSchema))
        Disconnect();
    if (testingPostgres()) {
        if (pgAttributes().isEmpty()) {
            error_ =
                QStringLiteral("QUORVANE_TEST_PG is not set: no PostgreSQL server for this run");
            return;
        }
        if (createSchema) {
            if (!SharedDatabase::instance().connect(&error_))
                return;
            shared_ = true;
            ok_ = true;
            return;
        }
        pgDatabase_ = freshName("qvtest_");
        if (!createDatabase(pgDatabase_, QString(), &error_)) {
            pgDatabase_.clear();
            return;
        }
        ConnectString = pgConnectString(pgDatabase_);
        DBType = 2;
    } else {
        ConnectString = kDefaultConnectString;
        DBType = 1;
    }
    std::int32_t type = DBType;
    if (Connect(type, QString(), QString()) != 1) {
        error_ = QStringLiteral("could not connect to the %1 test database").arg(engineName());
        return;
    }
    if (createSchema) {
        const schema::SchemaState s = schema::EnsureSchema();
        if (s.kind != schema::SchemaState::Created && s.kind != schema::SchemaState::Present) {
            error_ = s.message;
            return;
        }
    }
    ok_ = true;
}

TestDatabase::~TestDatabase()
{
    if (shared_) {
        SharedDatabase::instance().release();
        return;
    }
    Disconnect();
    if (!pgDatabase_.isEmpty())
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS ") + pgDatabase_, nullptr);
}

QString FirstFailing(const QStringList& sql)
{
    for (const QString& s : sql)
        if (!ExecuteSQL(s))
            return s;
    return {};
}

QString PlanOf(const QString& sql)
{
    QSqlQuery plan(DBConnection());
    const bool server = testingPostgres();
    if (!plan.exec((server ? QStringLiteral("explain ") : QStringLiteral("explain query plan ")) +
                   sql))
        return plan.lastError().text();
    QStringList lines;
    while (plan.next())
        lines << plan.value(server ? 0 : 3).toString();
    return lines.join(QLatin1Char('\n'));
}

OtherUser::OtherUser() : name_(QStringLiteral("other-user"))
{
    QSqlDatabase db = QSqlDatabase::cloneDatabase(DBConnection().connectionName(), name_);
    if (!db.open())
        error_ =
            QStringLiteral("The other user's connection did not open: ") + db.lastError().text();
}

OtherUser::~OtherUser()
{
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

QString OtherUser::run(const QStringList& sql)
{
    if (!error_.isEmpty())
        return error_;
    QSqlQuery query(QSqlDatabase::database(name_, false));
    for (const QString& s : sql)
        if (!query.exec(s))
            return s + QStringLiteral(": ") + query.lastError().text();
    return {};
}

} // namespace qv::test
