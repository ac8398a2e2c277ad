/*
 * Runs the whole program start through qv::Main() and checks where it ends: at the main window, at
 * the login window, or at one message box followed by the end of the program. Hooks installed in
 * init() replace the main window, the dialogs and the end of the process, and they record the
 * order in which things happen. The tests with a database prepare it first, write its type and
 * connect string to DATABASE.INI in the test's program folder and clear the globals, so the start
 * has to find it as an installed program would. cleanup() then takes down windows, hooks,
 * connection, database and folder in that order.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/ProgramClock.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "core/schema/SchemaSetup.h"
#include "core/startup/FloodBar.h"
#include "core/startup/Startup.h"
#include "core/startup/frmSplash.h"
#include "platform/ProfileFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <arpa/inet.h>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using qv::test::ScriptedMessages;

namespace
{

// Thrown by the end-of-program action that init() installs. The exception leaves qv::Main() at the
// point where the process would have ended, so nothing after that point runs and the test can go
// on to its checks.
struct ProgramEnded {
    int code;
};

// A server that takes connections and never says a word: a listening socket
// on 127.0.0.1 that nobody accepts from (the system completes the connection
// on its own). So that a start that does not give up cannot hold the test
// for ever, the socket is closed after `giveUpAfter`, which resets the
// waiting connections.
class SilentServer
{
public:
    explicit SilentServer(std::chrono::seconds giveUpAfter)
    {
        // The port in the zeroed address is 0, so the system picks a free one and getsockname()
        // reads back which. If a step fails, port_ stays 0 and no thread is started, which the
        // test detects by asking for a port above 0.
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        watchdog_ = std::thread([this, giveUpAfter] {
            std::unique_lock<std::mutex> lock(mutex_);
            // Returns when the destructor sets stop_ or when the time is up, and the socket is
            // closed in both cases. The condition keeps a spurious wake-up from closing it early.
            stopped_.wait_for(lock, giveUpAfter, [this] { return stop_; });
            ::close(fd_);
        });
    }
    ~SilentServer()
    {
        // A started thread stays joinable even after it has finished, so it must be joined here in
        // either case. It also owns the closing of the socket; the destructor closes it only when
        // no thread was started, so the descriptor is closed once.
        if (watchdog_.joinable()) {
            {
                // The flag is changed under the lock so that the thread cannot miss it between
                // testing the condition and going to sleep. The lock is released before join(),
                // because the thread needs it to wake up.
                std::lock_guard<std::mutex> lock(mutex_);
                stop_ = true;
            }
            stopped_.notify_all();
            watchdog_.join();
        } else if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::thread watchdog_;
};

// Files written by this process may grow to `bytes` only while it lives, as
// on a disk that is full.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Past the limit a write fails instead of ending the process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the signal handler comes back. The other way round, a write
        // between the two steps could still end the process.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    // The hooks are in place before qv::Main() runs. A test that needs other behaviour, such as a
    // main window that cannot load, replaces a hook afterwards.
    void init()
    {
        qv::ResetGlobals();
        folder_ = std::make_unique<qv::test::ProgramFolderFixture>();
        mainWindows_ = 0;
        splashAtMainWindow_ = QString();
        qv::SetMainWindowFactory([this] {
            ++mainWindows_;
            // What the splash shows while the main window loads.
            if (auto* splash = qobject_cast<qv::frmSplash*>(qv::FindOpenForm("frmSplash")))
                splashAtMainWindow_ = QStringLiteral("%1 %2")
                                          .arg(splash->bar()->progress())
                                          .arg(splash->bar()->text());
            main_ = new QMainWindow;
            // The time the window takes to build, on the program's clock.
            if (buildMs_ > 0)
                qv::SetProgramClock(qv::Now().addMSecs(buildMs_));
            // Together with the flag set by the dialogs factory this proves the order: no dialogs
            // while the main window is being built, and a main window already set when the dialogs
            // are made.
            dialogsExistedDuringLoad_ = qv::Dialogs != nullptr;
            return main_.data();
        });
        qv::SetDialogsFactory([this] {
            mainWindowBeforeDialogs_ = qv::MainWindow != nullptr;
            return new QObject;
        });
        qv::setEndProgramAction([](int code) { throw ProgramEnded{code}; });
        // Without a pause the splash steps follow each other at once. The test of the pauses sets
        // its own length.
        qv::setStartupPause(0);
    }

    // Runs after a failed or skipped test too, so it cannot count on how far the start got.
    void cleanup()
    {
        for (QWidget* w : qv::OpenForms())
            delete w;
        // Windows that asked for their own deletion are still waiting for it, since no event loop
        // runs. They have to go while the objects they may use are still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qv::ReleaseDialogs();
        qv::setEndProgramAction(nullptr);
        // The waiter set by pausesOverlapTheWork() holds a reference to a local list of that test,
        // so it must not outlive the test.
        qv::SetSplashWaiter(nullptr);
        qv::SetProgramClock(QDateTime());
        buildMs_ = 0;
        // The connection is closed before the database object goes, and that before the folder it
        // was built on.
        qv::Disconnect();
        db_.reset();
        folder_.reset();
    }

    // The switch is found anywhere in the command line and in either case, even as the beginning
    // of a longer word.
    void withoutDatabase_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("-NODB") << "-NODB";
        QTest::newRow("other case among other words") << "/x -NoDb";
        QTest::newRow("inside a longer word") << "-NODBX";
    }

    void withoutDatabase()
    {
        QFETCH(QString, commandLine);
        ScriptedMessages msgs; // no box
        qv::Main(commandLine);
        QVERIFY(qv::NoDatabase);
        QCOMPARE(mainWindows_, 1);
        QVERIFY(main_ && main_->isVisible());
        QCOMPARE(qv::MainWindow, main_.data());
        QVERIFY(qv::Dialogs);
        QVERIFY(mainWindowBeforeDialogs_);
        // These two checks cover both sides of the order: the main window was there first, and the
        // dialogs came later.
        QVERIFY(!dialogsExistedDuringLoad_);
        QCOMPARE(splashAtMainWindow_, QStringLiteral("10 Initializing settings..."));
        QVERIFY(!qv::FindOpenForm("frmSplash"));
        QVERIFY(!qv::IsConnected());
        QVERIFY(qv::CurrentUserID.isEmpty());
        QCOMPARE(qv::SecurityLevel, 0);
        // Starting without a database must not leave a new database file behind.
        QVERIFY(!QFile::exists(folder_->file("Quorvane.db")));
        // The settings were read: defaults of the settings file.
        QCOMPARE(qv::ScreenWidth, 90);
    }

    // The database starts with no tables at all. The start creates them, counts no users and goes
    // on as Admin with level 5, without asking for a login.
    void aNewDatabaseWithoutUsersRunsAsAdmin()
    {
        useFreshDatabase(false);
        ScriptedMessages msgs;
        qv::Main(QString());
        QCOMPARE(qv::CurrentUserID, QStringLiteral("Admin"));
        QCOMPARE(qv::SecurityLevel, 5);
        QCOMPARE(mainWindows_, 1);
        QVERIFY(qv::IsConnected());
        QVERIFY(!qv::FindOpenForm("frmLogin"));
        // The main window is built while the splash's last step is up.
        QCOMPARE(splashAtMainWindow_, QStringLiteral("40 Loading forms..."));
        QVERIFY(!qv::FindOpenForm("frmSplash"));
        QVERIFY(qv::FindOpenForm("frmMDI"));
        QVERIFY(qv::schema::MissingTables().isEmpty());
        if (!qv::test::testingPostgres())
            QVERIFY(QFile::exists(folder_->file("Quorvane.db")));
    }

    void usersMeanTheLoginWindow()
    {
        // Here the tables are made beforehand, because the user has to be inserted before the
        // start. The row has no password; that it exists is enough to require a login.
        useFreshDatabase(true);
        QVERIFY(qv::ExecuteSQL("insert into security (user_id, security_level) values ('ann', 1)"));
        // The start has to open its own connection from DATABASE.INI, so the one used for the
        // insert is closed first.
        qv::Disconnect();
        ScriptedMessages msgs;
        qv::Main(QString());
        QWidget* login = qv::FindOpenForm("frmLogin");
        QVERIFY(login);
        QVERIFY(login->isVisible());
        // The start stops at the login window: the main window is not built and nobody is signed
        // on yet, though the connection stays open.
        QCOMPARE(mainWindows_, 0);
        QVERIFY(!qv::MainWindow);
        QVERIFY(!qv::FindOpenForm("frmSplash"));
        QVERIFY(qv::CurrentUserID.isEmpty());
        QCOMPARE(qv::SecurityLevel, 0);
        QVERIFY(qv::IsConnected());
    }

    // Each splash text stays up for its pause, but the work of the start goes
    // on meanwhile: a pause waits only for what remains of it once the next
    // step's work is done. The clock is the program's, moved on by the
    // waits and by the main window's build alone.
    void pausesOverlapTheWork_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("users");
        QTest::addColumn<int>("buildMs");
        QTest::addColumn<QList<int>>("waits");
        // The first wait is the rest of the pause that shows the window.
        QTest::newRow("no database, a quick main window")
            << "-NODB" << false << 70 << QList<int>{100, 30};
        // The build of 250 ms is longer than the pause of 100, so nothing remains and no second
        // wait takes place, not even one of 0.
        QTest::newRow("no database, a slow main window")
            << "-NODB" << false << 250 << QList<int>{100};
        QTest::newRow("a database, a quick main window")
            << QString() << false << 70 << QList<int>{100, 100, 100, 30};
        QTest::newRow("a database, a slow main window")
            << QString() << false << 250 << QList<int>{100, 100, 100};
        // Database work does not move the program's clock, so each of the four pauses is waited
        // for in full. No main window is built here, so nothing shortens the last one.
        QTest::newRow("users, the login window")
            << QString() << true << 0 << QList<int>{100, 100, 100, 100};
    }

    void pausesOverlapTheWork()
    {
        QFETCH(QString, commandLine);
        QFETCH(bool, users);
        QFETCH(int, buildMs);
        QFETCH(QList<int>, waits);
        // An empty command line means a start with a database. The -NODB rows skip this and so
        // also run where no server can be reached.
        if (commandLine.isEmpty()) {
            useFreshDatabase(users);
            if (users)
                QVERIFY(qv::ExecuteSQL(
                    "insert into security (user_id, security_level) values ('ann', 1)"));
            qv::Disconnect();
        }
        qv::setStartupPause(100);
        buildMs_ = buildMs;
        qv::SetProgramClock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        QList<int> waited;
        // Replaces the real waiting: it notes the length asked for and moves the clock on by just
        // that much. Without the second part the clock would stand still and later pauses would
        // come out too long.
        qv::SetSplashWaiter([&waited](int ms) {
            waited << ms;
            qv::SetProgramClock(qv::Now().addMSecs(ms));
        });
        ScriptedMessages msgs; // no box
        qv::Main(commandLine);
        QCOMPARE(waited, waits);
        QVERIFY(!qv::FindOpenForm("frmSplash"));
        QCOMPARE(mainWindows_, users ? 0 : 1);
        QCOMPARE(bool(qv::FindOpenForm("frmLogin")), users);
    }

    // A failed count must not pass for a count of zero. Zero users would start the program as
    // Admin with level 5, so the checks ask for an empty user and level 0.
    void aFailingUserCountEndsTheProgram()
    {
        useFreshDatabase(true);
        // The table is there, so the schema is accepted, but the count fails.
        QVERIFY(qv::ExecuteSQL("alter table security rename column user_id to uid"));
        qv::Disconnect();
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        expectEnd();
        QCOMPARE(msgs.boxes().size(), 1);
        QVERIFY(msgs.boxes()[0].text.contains("SecurityEnabled"));
        QCOMPARE(mainWindows_, 0);
        QVERIFY(!qv::FindOpenForm("frmLogin"));
        QVERIFY(!qv::FindOpenForm("frmSplash"));
        QVERIFY(qv::CurrentUserID.isEmpty());
        QCOMPARE(qv::SecurityLevel, 0);
    }

    void aFailedConnectionEndsTheProgram()
    {
        qv::ProfileFile ini(folder_->file("DATABASE.INI"));
        // A data source that does not exist.
        ini.write("DATABASE", "DBType", "2");
        ini.write("DATABASE", "ConnectString", "DSN=QuorvaneNoSuchSource;");
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        expectEnd();
        QCOMPARE(msgs.boxes().size(), 1);
        QVERIFY(msgs.boxes()[0].text.contains("Database-Connect"));
        // One plain line says which file and settings to check.
        QVERIFY2(msgs.boxes()[0].text.contains(
                     QStringLiteral("\rCheck DBType and ConnectString in section [DATABASE] of %1")
                         .arg(QDir::toNativeSeparators(folder_->file("DATABASE.INI")))),
                 qPrintable(msgs.boxes()[0].text));
        QCOMPARE(mainWindows_, 0);
        QVERIFY(!qv::MainWindow);
        QVERIFY(!qv::Dialogs);
        QVERIFY(!qv::FindOpenForm("frmSplash"));
    }

    // An empty database gets its tables from the start, but one that has some of them is refused
    // with a list instead of being filled up. The lone security table makes it such a case.
    void aDatabaseWithSomeTablesEndsTheProgram()
    {
        useFreshDatabase(false);
        QVERIFY(qv::ExecuteSQL("create table security (user_id varchar(15))"));
        qv::Disconnect();
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        expectEnd();
        QCOMPARE(msgs.boxes().size(), 1);
        QCOMPARE(msgs.boxes()[0].title, QStringLiteral("Quorvane"));
        QVERIFY(msgs.boxes()[0].text.contains("Missing tables"));
        QCOMPARE(mainWindows_, 0);
        QVERIFY(!qv::IsConnected());
    }

    void aMainWindowThatCannotLoadEndsTheProgram()
    {
        // Takes the place of the factory from init(), so mainWindows_ does not count this attempt.
        qv::SetMainWindowFactory([]() -> QMainWindow* { return nullptr; });
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        bool ended = false;
        // expectEnd() starts with an empty command line. This start needs -NODB so that it gets to
        // the main window without a database.
        try {
            qv::Main("-NODB");
        } catch (const ProgramEnded&) {
            ended = true;
        }
        QVERIFY(ended);
        QCOMPARE(msgs.boxes().size(), 1);
        QVERIFY(msgs.boxes()[0].text.contains("LoadFormMain"));
        QVERIFY(!qv::MainWindow);
        QVERIFY(!qv::Dialogs);
    }

    // The system accepts the connection, so the connect itself succeeds and the client is left
    // waiting for the server's first reply. The login timeout of 2 seconds has to end that wait.
    void aSilentServerEndsTheProgramWithinTheLoginTimeout()
    {
        // The three times must stay apart: 2 seconds for the timeout, 15 for the check and 40 for
        // the server. A start that ignores the timeout is released at 40 and then fails the check.
        SilentServer server(std::chrono::seconds(40));
        QVERIFY(server.port() > 0);
        qv::ProfileFile ini(folder_->file("DATABASE.INI"));
        ini.write("DATABASE", "DBType", "2");
        ini.write("DATABASE", "ConnectString",
                  QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=%1;"
                                 "DATABASE=quorvane;UID=quorvane;PWD=secret;")
                      .arg(server.port()));
        ini.write("DATABASE", "LoginTimeout", "2");
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        QElapsedTimer clock;
        clock.start();
        expectEnd();
        // The client library waits at least two seconds; the rest is margin
        // for a slow machine, well below the server's own end.
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        // The same box as for a refused connection, saying why.
        QCOMPARE(msgs.boxes().size(), 1);
        QVERIFY(msgs.boxes()[0].text.contains("Database-Connect"));
        QVERIFY2(msgs.boxes()[0].text.contains("did not answer within 2 seconds"),
                 qPrintable(msgs.boxes()[0].text));
        // The connect string holds the password, and the box must not repeat it.
        QVERIFY(!msgs.boxes()[0].text.contains("secret"));
        QCOMPARE(mainWindows_, 0);
        QVERIFY(!qv::MainWindow);
        QVERIFY(!qv::FindOpenForm("frmSplash"));
        QVERIFY(!qv::IsConnected());
    }

    void aWrongDatabaseSettingIsNamed_data()
    {
        QTest::addColumn<QString>("dbType");
        QTest::addColumn<QString>("connectString");
        QTest::addColumn<QString>("said");
        QTest::newRow("a type that is not a number")
            << "PostgreSQL"
            << "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;DATABASE=quorvane;"
            << "DATABASE.INI (section DATABASE) is \"PostgreSQL\", which is not a number";
        QTest::newRow("the embedded type with a server's string")
            << "1"
            << "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;DATABASE=quorvane;"
            << "needs a ConnectString that names its file";
    }

    // The start has to find these mistakes itself and name the setting, rather than hand the
    // values on and show what the database engine says about them.
    void aWrongDatabaseSettingIsNamed()
    {
        QFETCH(QString, dbType);
        QFETCH(QString, connectString);
        QFETCH(QString, said);
        qv::ProfileFile ini(folder_->file("DATABASE.INI"));
        ini.write("DATABASE", "DBType", dbType);
        ini.write("DATABASE", "ConnectString", connectString);
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        expectEnd();
        QCOMPARE(msgs.boxes().size(), 1);
        QVERIFY2(msgs.boxes()[0].text.contains(said), qPrintable(msgs.boxes()[0].text));
        QVERIFY(!msgs.boxes()[0].text.contains("filename is illegal"));
        QCOMPARE(mainWindows_, 0);
        QVERIFY(!qv::FindOpenForm("frmSplash"));
        // A wrong setting does not lead to the default database being created in its place.
        QVERIFY(!QFile::exists(folder_->file("Quorvane.db")));
    }

    // With -NODB no connection is tried, so a type that would end a normal start goes without a
    // message.
    void aWrongDatabaseTypeDoesNotMatterWithoutADatabase()
    {
        qv::ProfileFile ini(folder_->file("DATABASE.INI"));
        ini.write("DATABASE", "DBType", "PostgreSQL");
        ScriptedMessages msgs; // no box
        qv::Main("-NODB");
        QCOMPARE(mainWindows_, 1);
    }

    // A file that is there but cannot serve as the database: one box that
    // names the file and why, not one per step that then fails.
    void anUnusableDatabaseFileIsNamedOnce_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<QString>("why");
        QTest::newRow("damaged") << true << "file is not a database";
        // A disk that is full behaves so too: the journal cannot be made.
        QTest::newRow("no room for the journal") << false << "File too large";
    }

    void anUnusableDatabaseFileIsNamedOnce()
    {
        QFETCH(bool, damaged);
        QFETCH(QString, why);
        const QString file = folder_->file("Quorvane.db");
        if (damaged) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Writes 200 times 39 bytes, 7800 in all. SQLite expects its own signature in the
            // first bytes of a file and finds plain text there.
            for (int i = 0; i < 200; ++i)
                f.write("These are not the pages of a database. ");
        } else {
            makeEmbeddedDatabase();
        }
        // Kept to show at the end that the failed start left the file byte for byte as it was.
        const QByteArray before = readAll(file);
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        {
            // The shared journal's index alone takes 32 KiB.
            std::unique_ptr<FileSizeLimit> full;
            if (!damaged)
                full = std::make_unique<FileSizeLimit>(16 * 1024);
            expectEnd();
        }
        QCOMPARE(msgs.boxes().size(), 1);
        const QString text = msgs.boxes()[0].text;
        QVERIFY2(text.contains('"' + file + '"'), qPrintable(text));
        QVERIFY2(text.contains(why), qPrintable(text));
        QVERIFY(!text.contains("could not be created"));
        QCOMPARE(mainWindows_, 0);
        QVERIFY(!qv::IsConnected());
        QCOMPARE(readAll(file), before);
    }

    void aReadOnlyDatabaseFileIsSaidAtStart_data()
    {
        QTest::addColumn<bool>("byPermission");
        // SQLite's own mark in the file's header, which also binds root.
        QTest::newRow("marked read-only in the file") << false;
        QTest::newRow("without write permission") << true;
    }

    void aReadOnlyDatabaseFileIsSaidAtStart()
    {
        QFETCH(bool, byPermission);
        // The other row marks the file itself, so the behaviour is still tested when root runs the
        // tests.
        if (byPermission && ::geteuid() == 0)
            QSKIP("root writes to a file without write permission");
        makeEmbeddedDatabase();
        const QString file = folder_->file("Quorvane.db");
        if (byPermission) {
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Only the write version is changed. The read version in the next byte stays as it
            // was, so SQLite still opens the file for reading.
            QVERIFY(f.seek(18)); // the write version: above 2 is read only
            QVERIFY(f.putChar(3));
        }
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        qv::Main(QString());
        QCOMPARE(msgs.boxes().size(), 1);
        // A warning and not an error: the user is told once and the start continues to the main
        // window.
        QCOMPARE(msgs.boxes()[0].icon(), int(qv::vbExclamation));
        QVERIFY2(msgs.boxes()[0].text.contains('"' + file + "\" can only be read"),
                 qPrintable(msgs.boxes()[0].text));
        // The program goes on: the records can be looked at.
        QVERIFY(qv::IsConnected());
        QVERIFY(qv::DatabaseIsReadOnly());
        QCOMPARE(mainWindows_, 1);
        QCOMPARE(qv::CurrentUserID, QStringLiteral("Admin"));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }

    // The counterpart of the test above: without it, a check that called each file read-only would
    // go unnoticed.
    void aWritableDatabaseFileIsNotReadOnly()
    {
        makeEmbeddedDatabase();
        ScriptedMessages msgs; // no box
        qv::Main(QString());
        QVERIFY(qv::IsConnected());
        QVERIFY(!qv::DatabaseIsReadOnly());
        QCOMPARE(mainWindows_, 1);
    }

private:
    // The embedded database with the system's tables and no users, named in
    // DATABASE.INI, on either engine's run.
    void makeEmbeddedDatabase()
    {
        qv::DBType = 1;
        qv::ConnectString = qv::kDefaultConnectString;
        std::int32_t type = qv::DBType;
        QCOMPARE(qv::Connect(type, QString(), QString()), std::int16_t(1));
        QCOMPARE(int(qv::schema::EnsureSchema().kind), int(qv::schema::SchemaState::Created));
        // Closes the file, so that the tests may read and change its bytes directly.
        qv::Disconnect();
        qv::ProfileFile ini(folder_->file("DATABASE.INI"));
        // Only the type is written. The connect string is left out, so the start has to fall back
        // on its default, which names the same file.
        ini.write("DATABASE", "DBType", "1");
        qv::DBType = 0;
        qv::ConnectString.clear();
    }

    // A file that cannot be opened gives an empty array, just as an empty file does.
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A database of the engine under test, named in DATABASE.INI as an
    // installation would name it.
    void useFreshDatabase(bool withSchema)
    {
        db_ = std::make_unique<qv::test::TestDatabase>(*folder_, withSchema);
        if (!db_->ok()) {
            // Where a server is required its absence is a failure; elsewhere the test is only
            // skipped.
            if (qv::test::TestDatabase::mustHaveServer())
                QFAIL(qPrintable(db_->error()));
            QSKIP(qPrintable(db_->error()));
        }
        qv::ProfileFile ini(folder_->file("DATABASE.INI"));
        // Creating the database has left its type and connect string in the globals. They are
        // copied to the file and then cleared, so the start cannot succeed by using leftovers. The
        // connection itself stays open for tests that add rows.
        ini.write("DATABASE", "DBType", QString::number(qv::DBType));
        ini.write("DATABASE", "ConnectString", qv::ConnectString);
        qv::DBType = 0;
        qv::ConnectString.clear();
    }

    // Main() returning normally counts as a failure. Only ProgramEnded is caught, so another
    // exception is not mistaken for an orderly end.
    void expectEnd()
    {
        bool ended = false;
        try {
            qv::Main(QString());
        } catch (const ProgramEnded&) {
            ended = true;
        }
        QVERIFY2(ended, "the program should have ended");
    }

    // Declared before db_, so that it is destroyed after it if cleanup() has not already released
    // both.
    std::unique_ptr<qv::test::ProgramFolderFixture> folder_;
    std::unique_ptr<qv::test::TestDatabase> db_;
    // Turns null when the window is deleted, so it may be tested even after the start has failed.
    QPointer<QMainWindow> main_;
    int mainWindows_ = 0;
    // Stays empty if the main window was not built or no splash was open at that moment.
    QString splashAtMainWindow_;
    int buildMs_ = 0;
    bool dialogsExistedDuringLoad_ = false;
    bool mainWindowBeforeDialogs_ = false;
};

// Creates the application object that the windows need, then runs the private slots as tests. The
// helpers are under plain private, so they are not run as tests.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
