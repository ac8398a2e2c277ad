// A save that meets a full disk: the database cannot store the change, and
// the error log on the same disk cannot be written either. The user gets one
// box in words; nothing is stored, what was typed stays on screen, and the
// save goes through once there is room again. On SQLite the file is held at
// its size (PRAGMA max_page_count); on PostgreSQL a trigger refuses the row
// as the server does when its disk is full.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "contracts/ContractOperations.h"
#include "contracts/window/frmContracts.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "records/RecordPage.h"
#include "records/tests/WindowTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace qv;
using namespace qv::records;

using qv::records::checks::q;

namespace
{

const QString kContract = QStringLiteral("O'Neil-5");
const QString kFullText = QStringLiteral(
    "The disk that holds the database is full, so the change could not be stored. Nothing was "
    "saved; what you typed is still on screen. Please free some disk space, then save again.");

enum class Change { AddAction, EditAction };

} // namespace

Q_DECLARE_METATYPE(Change)

class tst_fulldisk : public QObject, protected qv::records::checks::WindowFixture<frmContracts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void aSaveOnAFullDiskSaysSoOnceAndKeepsWhatWasTyped_data();
    void aSaveOnAFullDiskSaysSoOnceAndKeepsWhatWasTyped();

private:
    void fillDisk();
    void freeDisk();
    bool full_ = false;
};

void tst_fulldisk::initTestCase()
{
    SavePrompt = false;
    setUpProgram(
        [] {
            RegisterContractWindow();
            InstallContractOperations();
        },
        {.statusHost = false});
}

void tst_fulldisk::cleanupTestCase()
{
    tearDownProgram();
}

void tst_fulldisk::init()
{
    const QStringList sql = {
        "delete from contracts",
        "delete from contract_actions",
        "delete from audit_trail",
        "insert into contracts (contract_number, title) values (" + q(kContract) + ", 'Pier')",
        "insert into contract_actions (action_number, contract_number, action, initiated_by) "
        "values (7, " +
            q(kContract) + ", 'Call O''Hara', 'Pat')",
    };
    QCOMPARE(test::FirstFailing(sql), QString());
    boxes_ = std::make_unique<test::ScriptedMessages>();
    QVERIFY(open(kContract));
}

void tst_fulldisk::cleanup()
{
    freeDisk();
    QDir().rmdir(ErrorLogPath());
    closeWindow();
}

void tst_fulldisk::fillDisk()
{
    if (CurrentDialect().isSQLite()) {
        // No free pages left inside the file, the file may not grow, and the
        // pages of the actions are filled to the last few bytes.
        QVERIFY(ExecuteSQL(QStringLiteral("vacuum")));
        const QString pages = GetSingleValue(QStringLiteral("pragma page_count"));
        QVERIFY(ExecuteSQL(QStringLiteral("pragma max_page_count = ") + pages));
        int number = 1000;
        for (const int size : {100, 20, 1}) {
            for (;; ++number) {
                try {
                    Execute("insert into contract_actions (action_number, contract_number, "
                            "action) values (" +
                            QString::number(number) + ", 'X-9', '" +
                            QString(size, QLatin1Char('f')) + "')");
                } catch (const Error&) {
                    break;
                }
            }
        }
        QVERIFY(number > 1000);
    } else {
        QVERIFY(ExecuteSQL(QStringLiteral(
            "create or replace function qv_disk_full() returns trigger language plpgsql as $$ "
            "begin raise exception 'could not extend file: No space left on device' using "
            "errcode = 'disk_full'; end $$")));
        QVERIFY(ExecuteSQL(QStringLiteral("create trigger qv_disk_full before insert or update "
                                          "on contract_actions for each row execute function "
                                          "qv_disk_full()")));
    }
    full_ = true;
    // The error log lives on the same disk: it cannot be written either.
    QFile::remove(ErrorLogPath());
    QVERIFY(QDir().mkpath(ErrorLogPath()));
}

void tst_fulldisk::freeDisk()
{
    if (!full_)
        return;
    full_ = false;
    if (CurrentDialect().isSQLite()) {
        QVERIFY(ExecuteSQL(QStringLiteral("pragma max_page_count = 1073741823")));
    } else {
        QVERIFY(ExecuteSQL(QStringLiteral("drop trigger qv_disk_full on contract_actions")));
        QVERIFY(ExecuteSQL(QStringLiteral("drop function qv_disk_full()")));
    }
}

void tst_fulldisk::aSaveOnAFullDiskSaysSoOnceAndKeepsWhatWasTyped_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("new action") << Change::AddAction;
    QTest::newRow("changed action") << Change::EditAction;
}

void tst_fulldisk::aSaveOnAFullDiskSaysSoOnceAndKeepsWhatWasTyped()
{
    QFETCH(Change, change);
    const QString mine = "contract_number = " + q(kContract);
    // More than is left on any page of the file.
    const QString objectives = QStringLiteral("O'Brien ") + QString(240, QLatin1Char('x'));
    if (change == Change::AddAction) {
        window_->tbrHeader_ButtonClick(4);
        QVERIFY(page() && page()->KeyText().isEmpty());
        page()->setInputText({InputKind::Text, 1}, QStringLiteral("Meet O'Brien"));
    } else {
        QVERIFY(checks::ClickNode(*window_, QStringLiteral("AC_") + kContract));
        QVERIFY(checks::ClickNode(*window_, QStringLiteral("AC7")));
        QCOMPARE(page()->KeyText(), QStringLiteral("7"));
    }
    page()->setInputText({InputKind::Text, 7}, objectives);
    QVERIFY(window_->isChanged());
    fillDisk();

    boxes_->answer(vbOK);
    window_->cmdModify_click();

    QCOMPARE(boxes_->texts(), QStringList{kFullText});
    QCOMPARE(count("contract_actions", mine), 1);
    QCOMPARE(count("contract_actions", "objectives is not null"), 0);
    QVERIFY(window_->isChanged());
    QCOMPARE(page()->inputText({InputKind::Text, 7}), objectives);

    // Room again: the same save goes through without a word.
    freeDisk();
    boxes_->clear();
    window_->cmdModify_click();
    QVERIFY2(boxes_->boxes().isEmpty(), qPrintable(boxes_->texts().join('|')));
    QVERIFY(!window_->isChanged());
    QCOMPARE(count("contract_actions", mine), change == Change::AddAction ? 2 : 1);
    QCOMPARE(count("contract_actions", "objectives = " + q(objectives)), 1);
}

QTEST_MAIN(tst_fulldisk)
#include "tst_fulldisk.moc"
