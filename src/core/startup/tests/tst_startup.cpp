#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "core/schema/SchemaSetup.h"
#include "core/startup/FloodBar.h"
#include "core/startup/Startup.h"
#include "core/startup/frmSplash.h"
#include "platform/ProfileFile.h"

#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <memory>

using qv::test::ScriptedMessages;

namespace {

struct ProgramEnded {
    int code;
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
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
            dialogsExistedDuringLoad_ = qv::Dialogs != nullptr;
            return main_.data();
        });
        qv::SetDialogsFactory([this] {
            mainWindowBeforeDialogs_ = qv::MainWindow != nullptr;
            return new QObject;
        });
        qv::setEndProgramAction([](int code) { throw ProgramEnded{code}; });
        qv::setStartupPause(0);
    }

    void cleanup()
    {
        for (QWidget* w : qv::OpenForms())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qv::ReleaseDialogs();
        qv::setEndProgramAction(nullptr);
        qv::Disconnect();
        db_.reset();
        folder_.reset();
    }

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
        QVERIFY(!dialogsExistedDuringLoad_);
        QCOMPARE(splashAtMainWindow_, QStringLiteral("10 Initializing settings..."));
        QVERIFY(!qv::FindOpenForm("frmSplash"));
        QVERIFY(!qv::IsConnected());
        QVERIFY(qv::CurrentUserID.isEmpty());
        QCOMPARE(qv::SecurityLevel, 0);
        QVERIFY(!QFile::exists(folder_->file("Quorvane.db")));
        // The settings were read: defaults of the settings file.
        QCOMPARE(qv::ScreenWidth, 90);
    }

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
        // The splash had gone before the main window came.
        QVERIFY(splashAtMainWindow_.isEmpty());
        QVERIFY(qv::FindOpenForm("frmMDI"));
        QVERIFY(qv::schema::MissingTables().isEmpty());
        if (!qv::test::testingPostgres())
            QVERIFY(QFile::exists(folder_->file("Quorvane.db")));
    }

    void usersMeanTheLoginWindow()
    {
        useFreshDatabase(true);
        QVERIFY(qv::ExecuteSQL("insert into security (user_id, security_level) values ('ann', 1)"));
        qv::Disconnect();
        ScriptedMessages msgs;
        qv::Main(QString());
        QWidget* login = qv::FindOpenForm("frmLogin");
        QVERIFY(login);
        QVERIFY(login->isVisible());
        QCOMPARE(mainWindows_, 0);
        QVERIFY(!qv::MainWindow);
        QVERIFY(!qv::FindOpenForm("frmSplash"));
        QVERIFY(qv::CurrentUserID.isEmpty());
        QCOMPARE(qv::SecurityLevel, 0);
        QVERIFY(qv::IsConnected());
    }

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
        QCOMPARE(mainWindows_, 0);
        QVERIFY(!qv::MainWindow);
        QVERIFY(!qv::Dialogs);
        QVERIFY(!qv::FindOpenForm("frmSplash"));
    }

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
        qv::SetMainWindowFactory([]() -> QMainWindow* { return nullptr; });
        ScriptedMessages msgs;
        msgs.answer(qv::vbOK);
        bool ended = false;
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

private:
    // A database of the engine under test, named in DATABASE.INI as an
    // installation would name it.
    void useFreshDatabase(bool withSchema)
    {
        db_ = std::make_unique<qv::test::TestDatabase>(*folder_, withSchema);
        if (!db_->ok()) {
            if (qv::test::TestDatabase::mustHaveServer())
                QFAIL(qPrintable(db_->error()));
            QSKIP(qPrintable(db_->error()));
        }
        qv::ProfileFile ini(folder_->file("DATABASE.INI"));
        ini.write("DATABASE", "DBType", QString::number(qv::DBType));
        ini.write("DATABASE", "ConnectString", qv::ConnectString);
        qv::DBType = 0;
        qv::ConnectString.clear();
    }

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

    std::unique_ptr<qv::test::ProgramFolderFixture> folder_;
    std::unique_ptr<qv::test::TestDatabase> db_;
    QPointer<QMainWindow> main_;
    int mainWindows_ = 0;
    QString splashAtMainWindow_;
    bool dialogsExistedDuringLoad_ = false;
    bool mainWindowBeforeDialogs_ = false;
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
