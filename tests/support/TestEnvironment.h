#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace qv::test
{

// A private program folder for one test run (QUORVANE_HOME points at it), so
// settings, error log and the embedded database never touch the user's.
class ProgramFolderFixture
{
public:
    ProgramFolderFixture();
    ~ProgramFolderFixture();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

// How long a list's mark may take to read before the list stops marking,
// in tests that count on every mark: they run beside many others, where a
// mark read by an index can take longer than the program allows one.
constexpr int kSlowestMarkMs = 60000;

// The engine a test run uses: the embedded SQLite file, or PostgreSQL through
// ODBC when the run was started for it (QUORVANE_TEST_ENGINE=postgres).
bool testingPostgres();
QString engineName();
// How the program reaches `database` on the test server (QUORVANE_TEST_PG).
QString pgConnectString(const QString& database);

// Connects the program's one connection to a fresh, empty database of the
// engine under test and removes it again. On PostgreSQL the fixtures of one
// test process that ask for the schema share one database, handed to each
// with no rows and with the structure the schema gives (a test that changed
// it leaves a fresh copy to the next); one without the schema gets a new,
// empty database. `ok()` is false (with `error()`) when the engine cannot be
// reached.
class TestDatabase
{
public:
    explicit TestDatabase(const ProgramFolderFixture& folder, bool createSchema = true);
    ~TestDatabase();
    bool ok() const { return ok_; }
    const QString& error() const { return error_; }
    // Whether a missing server should fail (CI) or skip the test.
    static bool mustHaveServer();

private:
    bool ok_ = false;
    QString error_;
    QString pgDatabase_;
    bool shared_ = false;
};

// What most database tests set up before each test: the program's globals
// reset, a private program folder and a fresh database of the engine under
// test in it, removed again in the reverse order.
class FreshDatabase
{
public:
    FreshDatabase();
    TestDatabase& db() { return db_; }
    ProgramFolderFixture& folder() { return folder_; }

private:
    struct GlobalsReset {
        GlobalsReset();
    } reset_; // first, before the folder is made
    ProgramFolderFixture folder_;
    TestDatabase db_;
};

// Runs a test's seed statements in order on the open connection; answers
// the first that fails, or nothing when all ran.
QString FirstFailing(const QStringList& sql);

// The engine's plan for a statement on the open connection, its lines joined
// (SQLite's "explain query plan", a server's "explain"); the error's text
// when it cannot be planned.
QString PlanOf(const QString& sql);

// Another user of the database under test: a second connection of its own,
// which changes rows while the program holds them. Open while it lives.
class OtherUser
{
public:
    OtherUser();
    ~OtherUser();
    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;
    // Runs the statements in order; the first failure with its error, or
    // nothing when all ran.
    QString run(const QStringList& sql);

private:
    QString name_;
    QString error_;
};

} // namespace qv::test

// Opens a fresh database for a test function or skips/fails it.
#define QV_REQUIRE_DB(db)                                                                          \
    do {                                                                                           \
        if (!(db).ok()) {                                                                          \
            if (qv::test::TestDatabase::mustHaveServer())                                          \
                QFAIL(qPrintable((db).error()));                                                   \
            QSKIP(qPrintable((db).error()));                                                       \
        }                                                                                          \
    } while (0)
