// A record another user deleted while it was shown here. Its save says so
// in one box, stores nothing (the row is not added again from the screen,
// without the rows that went with it) and keeps what was typed; only a
// record the user started with Add is added. The other user works on a
// connection of its own to the same database.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "contracts/ContractOperations.h"
#include "contracts/financials/frmContractFinancial.h"
#include "contracts/legal/frmContractLegal.h"
#include "contracts/window/frmContracts.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "navigation/KeyedTree.h"
#include "records/RecordPage.h"
#include "records/tests/WindowTestSupport.h"
#include "toolkit/ctlAMDCButton2.h"
#include "vendors/frmVendor.h"

#include <QScopeGuard>
#include <QTest>

using namespace qv;
using namespace qv::records;

using qv::records::checks::q;

namespace
{

const QString kContract = QStringLiteral("O'Neil-5");

enum class Kind { Contracts, Vendors, Financials };

} // namespace

Q_DECLARE_METATYPE(Kind)

class tst_deletedmeanwhile : public QObject,
                             protected qv::records::checks::WindowFixture<frmContracts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void aSaveOfARecordDeletedMeanwhileStoresNothing_data();
    void aSaveOfARecordDeletedMeanwhileStoresNothing();
    void aRecordStartedWithAddIsAdded_data();
    void aRecordStartedWithAddIsAdded();
    void aRecordUnderARecordDeletedMeanwhileIsNotStored_data();
    void aRecordUnderARecordDeletedMeanwhileIsNotStored();
    void aRenumberOfARecordDeletedMeanwhileNamesItsOwnNumber();

private:
    void records();
    // The window of this kind on the contract or vendor, showing the record
    // of this node key (none: the parent).
    bool show(Kind kind, const QString& node);
    QStringList database() const;

    std::unique_ptr<RecordWindow> shown_;
};

void tst_deletedmeanwhile::initTestCase()
{
    SavePrompt = false;
    setUpProgram(
        [] {
            RegisterContractWindow();
            InstallContractOperations();
            RegisterVendorWindow();
            RegisterFinancialWindow();
            RegisterLegalWindow();
        },
        {.statusHost = false});
}

void tst_deletedmeanwhile::cleanupTestCase()
{
    tearDownProgram();
}

void tst_deletedmeanwhile::init()
{
    const QStringList sql = {
        "delete from contracts",
        "delete from contract_dates",
        "delete from contract_actions",
        "delete from payments",
        "delete from contract_notes",
        "delete from contract_reports",
        "delete from contract_reporting_plan",
        "delete from vendor_contacts",
        "delete from vendors",
        "delete from contract_clauses",
        "insert into contracts (contract_number, title, job_number) values (" + q(kContract) +
            ", 'Pier', 'J-1')",
        "insert into contracts (contract_number, title) values ('X-1', 'Other')",
        "insert into contract_dates (contract_number) values (" + q(kContract) + ")",
        "insert into contract_actions (action_number, contract_number, action) values (7, " +
            q(kContract) + ", 'Call O''Hara')",
        "insert into payments (payment_number, payment_for, contract_number) values (3, 'Fees', " +
            q(kContract) + ")",
        "insert into contract_reporting_plan (report_plan_no, description, contract_number) "
        "values (4, 'Quarterly', " +
            q(kContract) + ")",
        "insert into vendors (vendor_number, vendor_name) values (1, " + q("O'Hara Ltd") + ")",
        "insert into vendor_contacts (contact_no, name, vendor_number) values (5, 'Pat', 1)",
        "insert into contract_clauses (line_number, clause_keyword, contract_number) values (1, "
        "'Pay', " +
            q(kContract) + ")",
    };
    QCOMPARE(test::FirstFailing(sql), QString());
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_deletedmeanwhile::cleanup()
{
    if (shown_) {
        shown_->setChanged(false);
        shown_.reset();
    }
    closeWindow();
}

bool tst_deletedmeanwhile::show(Kind kind, const QString& node)
{
    switch (kind) {
    case Kind::Contracts:
        shown_ = std::make_unique<frmContracts>();
        break;
    case Kind::Vendors:
        shown_ = std::make_unique<frmVendor>();
        break;
    case Kind::Financials:
        shown_ = std::make_unique<frmContractFinancial>();
        break;
    }
    shown_->resize(900, 600);
    shown_->show();
    if (!shown_->GetRecord(kind == Kind::Vendors ? QStringLiteral("1") : kContract))
        return false;
    return node.isEmpty() || shown_->ParseKey(node);
}

QStringList tst_deletedmeanwhile::database() const
{
    QStringList rows;
    for (const QString& sql :
         {QStringLiteral("select contract_number, title, job_number from contracts"),
          QStringLiteral("select contract_number from contract_dates"),
          QStringLiteral("select action_number, contract_number, action from contract_actions"),
          QStringLiteral("select payment_number, payment_for, contract_number from payments"),
          QStringLiteral("select contact_no, name, vendor_number from vendor_contacts")}) {
        RecordSetPtr rs = BuildRecordSet(sql, true);
        for (; rs && !rs->eof(); rs->moveNext()) {
            QStringList row;
            for (int i = 0; i < rs->fieldCount(); ++i)
                row << GetFieldValue(*rs, i);
            rows << row.join(QLatin1Char('|'));
        }
    }
    rows.sort();
    return rows;
}

void tst_deletedmeanwhile::records()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("node");
    QTest::addColumn<int>("input"); // the text input typed into
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("row"); // the shown record's row in it
    // The other user's delete: the record with every row that goes with it.
    QTest::addColumn<QStringList>("deleted");
    QTest::addColumn<QString>("named"); // how the box names the record

    const QString ofContract = " where contract_number = " + q(kContract);
    QTest::newRow("contract") << Kind::Contracts << QString() << 2 << "contracts"
                              << "contract_number = " + q(kContract)
                              << QStringList{"delete from contract_actions" + ofContract,
                                             "delete from payments" + ofContract,
                                             "delete from contract_dates" + ofContract,
                                             "delete from contracts" + ofContract}
                              << "Contract Number " + kContract;
    QTest::newRow("payment") << Kind::Financials << "PA3" << 1 << "payments"
                             << "payment_number = 3"
                             << QStringList{"delete from payments where payment_number = 3"}
                             << "Payment Number 3";
    QTest::newRow("vendor contact")
        << Kind::Vendors << "CO5" << 1 << "vendor_contacts"
        << "contact_no = 5" << QStringList{"delete from vendor_contacts where contact_no = 5"}
        << "Vendor Contacts record #5";
}

void tst_deletedmeanwhile::aSaveOfARecordDeletedMeanwhileStoresNothing_data()
{
    records();
}

void tst_deletedmeanwhile::aSaveOfARecordDeletedMeanwhileStoresNothing()
{
    QFETCH(Kind, kind);
    QFETCH(QString, node);
    QFETCH(int, input);
    QFETCH(QString, table);
    QFETCH(QString, row);
    QFETCH(QStringList, deleted);
    QFETCH(QString, named);
    QVERIFY(show(kind, node));
    // The category that lists a record under the parent, opened as a user
    // opens it, and the record chosen again from it.
    const QString category = node.isEmpty()
                                 ? QString()
                                 : node.left(2) + QLatin1Char('_') +
                                       (kind == Kind::Vendors ? QStringLiteral("1") : kContract);
    if (!category.isEmpty()) {
        KeyedNode* listed = shown_->nodes()->Item(category);
        QVERIFY(listed);
        shown_->trvMinor_NodeClick(listed);
        QVERIFY(shown_->ParseKey(node));
    }
    const int rows = category.isEmpty() ? 0 : shown_->nodes()->Item(category)->childCount();
    QVERIFY(category.isEmpty() || rows > 0);
    auto* page = qobject_cast<RecordPage*>(shown_->page());
    QVERIFY(page);
    QVERIFY(!page->KeyText().isEmpty());
    const QString typed = QStringLiteral("O'Brien J-77");
    page->setInputText({InputKind::Text, input}, typed);
    QVERIFY(shown_->isChanged());

    QCOMPARE(test::OtherUser().run(deleted), QString());
    const QStringList left = database();
    QCOMPARE(count(table, row), 0);

    checks::MainTreeSpy mainTree;
    boxes_->answer(vbOK);
    shown_->cmdModify_click();

    // One box that names the record, under the program's title.
    QCOMPARE(boxes_->boxes().size(), 1);
    QCOMPARE(boxes_->boxes().first().text,
             named + " was deleted by another user. Your changes were not saved.");
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Quorvane"));
    // Nothing stored: no row made again, none of the rows that went with it.
    QCOMPARE(count(table, row), 0);
    QCOMPARE(database(), left);
    // The typed text is still there, still to be saved.
    QCOMPARE(page->inputText({InputKind::Text, input}), typed);
    QVERIFY(shown_->isChanged());
    QVERIFY(shown_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save));
    // A parent leaves the main window's tree; a record under the parent
    // leaves its category's list.
    QCOMPARE(mainTree.calls, node.isEmpty() ? QStringList{"remove CO" + kContract} : QStringList{});
    if (!category.isEmpty()) {
        QVERIFY(!shown_->nodes()->Exists(node));
        QCOMPARE(shown_->nodes()->Item(category)->childCount(), rows - 1);
    }

    // Saving again changes nothing either.
    boxes_->answer(vbOK);
    shown_->cmdModify_click();
    QCOMPARE(boxes_->boxes().size(), 2);
    QCOMPARE(database(), left);
}

void tst_deletedmeanwhile::aRecordStartedWithAddIsAdded_data()
{
    records();
}

void tst_deletedmeanwhile::aRecordStartedWithAddIsAdded()
{
    // Another user deletes the record shown; this user starts a new one with
    // Add and saves it: it is added, without a word.
    QFETCH(Kind, kind);
    QFETCH(QString, node);
    QFETCH(int, input);
    QFETCH(QString, table);
    QFETCH(QStringList, deleted);
    QVERIFY(show(kind, node));
    QCOMPARE(test::OtherUser().run(deleted), QString());
    const int before = count(table);

    shown_->cmdAdd_Click();
    auto* page = qobject_cast<RecordPage*>(shown_->page());
    QVERIFY(page);
    QVERIFY(page->KeyText().isEmpty());
    if (kind == Kind::Contracts)
        page->setInputText({InputKind::Text, 0}, QStringLiteral("N'Ew-1"));
    page->setInputText({InputKind::Text, input}, QStringLiteral("Added"));
    shown_->cmdModify_click();

    QVERIFY2(boxes_->boxes().isEmpty(), qPrintable(boxes_->texts().join('|')));
    QVERIFY(!shown_->isChanged());
    QCOMPARE(count(table), before + 1);
    QVERIFY(!page->KeyText().isEmpty());
}

void tst_deletedmeanwhile::aRecordUnderARecordDeletedMeanwhileIsNotStored_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("node");  // shown first (none: the contract)
    QTest::addColumn<int>("frameType"); // the page of the new record
    // Whether that page is shown only after the other user's delete.
    QTest::addColumn<bool>("shownAfter");
    QTest::addColumn<int>("inputKind");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("table"); // where the record would go
    QTest::addColumn<QStringList>("deleted");
    QTest::addColumn<QString>("named"); // how the box names what is gone

    const QString of = " where contract_number = " + q(kContract);
    QStringList contract;
    for (const char* table : {"contract_actions", "payments", "contract_dates", "contract_notes",
                              "contract_reports", "contract_reporting_plan", "contracts"})
        contract << "delete from " + QString::fromLatin1(table) + of;
    const QString number = "Contract Number " + kContract;
    QTest::newRow("dates shown after the delete")
        << Kind::Contracts << QString() << 3 << true << int(InputKind::Date) << 0 << "01/15/2027"
        << "contract_dates" << contract << number;
    QTest::newRow("a note") << Kind::Contracts << QString() << 7 << false << int(InputKind::Text)
                            << 1 << "O'Hara's call"
                            << "contract_notes" << contract << number;
    QTest::newRow("a payment") << Kind::Financials << QString() << 2 << false
                               << int(InputKind::Text) << 1 << "O'Brien's fee"
                               << "payments" << contract << number;
    QTest::newRow("a report under a plan")
        << Kind::Contracts << "RP4" << 11 << false << int(InputKind::Text) << 1 << "O'Hara's Q1"
        << "contract_reports"
        << QStringList{"delete from contract_reporting_plan where report_plan_no = 4"}
        << QStringLiteral("Reporting Plan Number 4");
}

// A record added under a contract (or a reporting plan) that another user
// deleted while this one shows it is not stored: the save says so in the box
// of a save of a deleted record and keeps what was typed. A page shown only
// after the delete says so at once and offers no new record.
void tst_deletedmeanwhile::aRecordUnderARecordDeletedMeanwhileIsNotStored()
{
    QFETCH(Kind, kind);
    QFETCH(QString, node);
    QFETCH(int, frameType);
    QFETCH(bool, shownAfter);
    QFETCH(int, inputKind);
    QFETCH(int, input);
    QFETCH(QString, typed);
    QFETCH(QString, table);
    QFETCH(QStringList, deleted);
    QFETCH(QString, named);
    QVERIFY(show(kind, node));
    const QString gone = named + " was deleted by another user.";
    if (shownAfter) {
        QCOMPARE(test::OtherUser().run(deleted), QString());
        boxes_->answer(vbOK);
        shown_->tbrHeader_ButtonClick(frameType);
        QCOMPARE(boxes_->texts(), QStringList{gone});
        QVERIFY(!shown_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Add));
    } else {
        shown_->tbrHeader_ButtonClick(frameType);
        QCOMPARE(test::OtherUser().run(deleted), QString());
    }
    QCOMPARE(shown_->currentFrameType(), frameType);
    auto* page = qobject_cast<RecordPage*>(shown_->page());
    QVERIFY(page);
    const QString key = page->KeyText();
    const QStringList left = database();
    const int rows = count(table);
    const InputRef at{InputKind(inputKind), input};
    page->setInputText(at, typed);
    QVERIFY(shown_->isChanged());

    const int before = boxes_->boxes().size();
    boxes_->answer(vbOK);
    shown_->cmdModify_click();
    QCOMPARE(boxes_->boxes().size(), before + 1);
    QCOMPARE(boxes_->texts().last(), gone + " Your changes were not saved.");
    QCOMPARE(boxes_->boxes().last().title, QStringLiteral("Quorvane"));
    QCOMPARE(count(table), rows);
    QCOMPARE(count(table, "contract_number = " + q(kContract)), 0);
    QCOMPARE(database(), left);
    QCOMPARE(page->inputText(at), typed);
    QCOMPARE(page->KeyText(), key);
    QVERIFY(shown_->isChanged());
    QVERIFY(shown_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save));
}

void tst_deletedmeanwhile::aRenumberOfARecordDeletedMeanwhileNamesItsOwnNumber()
{
    // A line renumbered from 1 to 5 after another user deleted line 1: the
    // box names line 1, nothing is stored and no success is told.
    SetMdiHost(&host_);
    const auto noHost = qScopeGuard([] { SetMdiHost(nullptr); });
    host_.texts.clear();
    shown_ = std::make_unique<frmContractLegal>();
    shown_->resize(900, 600);
    shown_->show();
    QVERIFY(shown_->GetRecord(kContract));
    QVERIFY(shown_->ParseKey(QStringLiteral("CL1")));
    auto* page = qobject_cast<RecordPage*>(shown_->page());
    QVERIFY(page);
    QCOMPARE(page->KeyText(), QStringLiteral("1"));
    page->setInputText({InputKind::Number, 0}, QStringLiteral("5"));
    page->setInputText({InputKind::Text, 1}, QStringLiteral("O'Brien"));
    QCOMPARE(test::OtherUser().run({"delete from contract_clauses where line_number = 1"}),
             QString());

    boxes_->answer(vbYes).answer(vbOK);
    shown_->cmdModify_click();

    QCOMPARE(boxes_->boxes().size(), 2);
    QCOMPARE(boxes_->texts().last(),
             QStringLiteral("Line Number 1 was deleted by another user. Your changes were not "
                            "saved."));
    for (const QString& status : std::as_const(host_.texts))
        QVERIFY2(!status.contains(QLatin1String("success")), qPrintable(status));
    QCOMPARE(count("contract_clauses"), 0);
    QVERIFY(shown_->isChanged());
    QCOMPARE(page->inputText({InputKind::Text, 1}), QStringLiteral("O'Brien"));
}

QTEST_MAIN(tst_deletedmeanwhile)
#include "tst_deletedmeanwhile.moc"
