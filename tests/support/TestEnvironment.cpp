#include "TestEnvironment.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/schema/SchemaSetup.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace qv::test {

namespace {

const QString kAdmin = QStringLiteral("quorvane_test_admin");

QString pgAttributes() { return qEnvironmentVariable("QUORVANE_TEST_PG"); }

QString pgConnectString(const QString& database)
{
    return QStringLiteral("DRIVER={PostgreSQL Unicode};") + pgAttributes() +
           QStringLiteral(";DATABASE=") + database + QLatin1Char(';');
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

} // namespace

ProgramFolderFixture::ProgramFolderFixture() : previous_(qgetenv("QUORVANE_HOME"))
{
    qputenv("QUORVANE_HOME", dir_.path().toLocal8Bit());
}

ProgramFolderFixture::~ProgramFolderFixture()
{
    if (previous_.isEmpty())
        qunsetenv("QUORVANE_HOME");
    else
        qputenv("QUORVANE_HOME", previous_);
}

bool testingPostgres() { return qEnvironmentVariable("QUORVANE_TEST_ENGINE") == QLatin1String("postgres"); }

QString engineName() { return testingPostgres() ? QStringLiteral("postgres") : QStringLiteral("sqlite"); }

bool TestDatabase::mustHaveServer() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

TestDatabase::TestDatabase(const ProgramFolderFixture&, bool createSchema)
{
    Disconnect();
    if (testingPostgres()) {
        if (pgAttributes().isEmpty()) {
            error_ = QStringLiteral("QUORVANE_TEST_PG is not set: no PostgreSQL server for this run");
            return;
        }
        pgDatabase_ = QStringLiteral("qvtest_%1").arg(QRandomGenerator::global()->generate64() % 1000000000000ULL);
        if (!adminExec(QStringLiteral("CREATE DATABASE ") + pgDatabase_, &error_)) {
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
    Disconnect();
    if (!pgDatabase_.isEmpty())
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS ") + pgDatabase_, nullptr);
}

} // namespace qv::test
