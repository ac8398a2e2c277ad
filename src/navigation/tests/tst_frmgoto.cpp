/*
 * These tests check the dialog that takes a user straight to a record: choose a category, choose
 * an item from the list it fills, then press the first button. Database rows come from a fixture,
 * and fake record windows write down the calls they receive, so a test can see which window was
 * asked for which record. Lists are addressed by key through rowOfKey and choose, not by position.
 * The dialog deletes itself when it closes, so the tests watch it through QPointer and run the
 * deferred deletions before checking that it is gone.
 */
#include "FakeWindows.h"
#include "NavigationFixture.h"
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Catalogue.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "navigation/NavigationForms.h"
#include "navigation/frmGoTo.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace qv;

namespace
{

// Gives the first row with the key, or -1 if there is none. Looking rows up by key keeps the tests
// independent of the order in which a list sorts its rows.
int rowOfKey(const LookupCombo* combo, const QString& key)
{
    for (int i = 0; i < combo->rowCount(); ++i)
        if (combo->rowKey(i) == key)
            return i;
    return -1;
}

// Returns the keys in the order shown, with the blank row included, so callers that don't care
// about order have to sort them.
QStringList keys(const LookupCombo* combo)
{
    QStringList k;
    for (int i = 0; i < combo->rowCount(); ++i)
        k << combo->rowKey(i);
    return k;
}

// The main window's tree as the dialog reaches it: the nodes it is told to
// remove.
struct RemovedNodes : MainTreeNodes {
    // Registering in the constructor and clearing in the destructor ties the global pointer to the
    // object's scope. A failed check returns early from a test, and the pointer must not outlive
    // the local object then either.
    RemovedNodes() { SetMainTree(this); }
    ~RemovedNodes() override { SetMainTree(nullptr); }
    void AddNode(const QString&, const QString&, const QString&) override {}
    void RemoveNode(const QString& key) override { removed << key; }
    QStringList removed;
};

} // namespace

class TestFrmGoTo : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests, since the registration of the fakes holds for the whole run;
    // only what they recorded is reset after each test.
    void initTestCase() { navtest::RegisterFakeWindows(); }

    void init()
    {
        ResetGlobals();
        SecurityLevel = 5;
        CurrentUserID = QStringLiteral("jdoe");
        folder_ = std::make_unique<test::ProgramFolderFixture>();
        messages_ = std::make_unique<test::ScriptedMessages>();
        db_ = std::make_unique<test::TestDatabase>(*folder_);
        // Without a database the fixture is skipped and the dialog still opens, so tests that need
        // no records can run. The others state their need with QV_REQUIRE_DB.
        if (db_->ok())
            QVERIFY(navtest::InsertFixture());
        // The dialog is made with plain new because it deletes itself on closing; an owning smart
        // pointer would delete it a second time.
        dialog_ = new frmGoTo;
        dialog_->show();
    }
    void cleanup()
    {
        navtest::ResetFakeWindows();
        // If the dialog has already closed itself, the QPointer is null and the delete does
        // nothing.
        delete dialog_;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The database goes only after the deferred deletions, so windows that die there still
        // have their connection. The folder it was built on goes last.
        db_.reset();
        QVERIFY(messages_->allAnswersUsed());
        messages_.reset();
        folder_.reset();
    }

    // Opened from the keyboard, the dialog takes typed letters in its
    // category list at once, the first of its tab order.
    void typedLettersChooseACategoryAtOnce()
    {
        // As the menu opens it: by name, shown and given the focus.
        delete dialog_;
        // Registration makes the form's name known to LoadForm. The dialog from init is deleted
        // first, so the one found by name afterwards can only be the new one.
        RegisterNavigationForms();
        QCOMPARE(LoadForm(QStringLiteral("frmGoTo")), std::int16_t(1));
        // Storing the new dialog in dialog_ lets cleanup delete it like any other.
        dialog_ = qobject_cast<frmGoTo*>(FindOpenForm(QStringLiteral("frmGoTo")));
        QVERIFY(dialog_);
        // Keyboard focus settles only once the window is active; asking for the focus widget
        // earlier could give null.
        QVERIFY(QTest::qWaitForWindowActive(dialog_));
        QCOMPARE(QApplication::focusWidget(), dialog_->cmbType(0));
        // Three letters are needed to tell the entries apart: "Co" also fits Cost-Benefit, and the
        // n decides for Contract Category.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Con"));
        LookupCombo* categories = dialog_->cmbType(0);
        QCOMPARE(categories->rowText(categories->selectedIndex()),
                 QStringLiteral("Contract Category"));
    }

    void startsWithThePrompt()
    {
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("Go to..."));
        QCOMPARE(dialog_->lblCaption()->text(), QStringLiteral("Quickly go to a specified item."));
        LookupCombo* categories = dialog_->cmbType(0);
        QStringList shown;
        for (int i = 0; i < categories->rowCount(); ++i)
            shown << categories->rowText(i);
        QCOMPARE(shown, (QStringList{"Begin by choosing a Category...", "Client Category",
                                     "Contract Category", "Cost-Benefit/Risk Analysis Category",
                                     "Project Category", "Proposal Category", "Vendor Category"}));
        QCOMPARE(categories->selectedIndex(), 0);
        // Nothing can be chosen in the item list until a category fills it.
        QVERIFY(!dialog_->cmbType(1)->isEnabled());
        QVERIFY(!dialog_->chkOwner()->isChecked());
        QVERIFY(dialog_->cmdAction(0)->isDefault());
    }

    void goWithThePrompt()
    {
        messages_->answer(vbOK);
        // No category is chosen, so the check fails before any record is looked up and the test
        // needs no database. The dialog stays open for another try.
        dialog_->cmdAction(0)->click();
        QCOMPARE(messages_->boxes().size(), 1);
        QCOMPARE(messages_->boxes()[0].text, QStringLiteral("Please choose a Category."));
        QCOMPARE(messages_->boxes()[0].title, QStringLiteral("Missing Category"));
        QCOMPARE(messages_->boxes()[0].icon(), int(vbInformation));
        QVERIFY(dialog_->isVisible());
    }

    void goWithTheBlankItem()
    {
        QV_REQUIRE_DB(*db_);
        // Choosing a category leaves its blank first item selected, which the button must refuse
        // just as it refuses a missing category.
        choose(ModVendors);
        messages_->answer(vbOK);
        dialog_->cmdAction(0)->click();
        QCOMPARE(messages_->boxes().size(), 1);
        QCOMPARE(messages_->boxes()[0].text, QStringLiteral("Please choose an item to go to."));
        QCOMPARE(messages_->boxes()[0].title, QStringLiteral("Missing Item"));
        QVERIFY(dialog_->isVisible());
    }

    void itemLists_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<QStringList>("items");
        // Open records only, an item ending today among them.
        QTest::newRow("vendors") << int(ModVendors) << false << QStringList{"-1", "3", "1"};
        // Vendor 2 is the inactive one: it is missing from the row above and appears only with the
        // box checked.
        QTest::newRow("vendors and inactive")
            << int(ModVendors) << true << QStringList{"-1", "3", "2", "1"};
        QTest::newRow("contracts")
            << int(ModContracts) << false << QStringList{"", "C-10", "C-11", "C-13", "C-14"};
        QTest::newRow("proposals") << int(ModProposals) << false << QStringList{"", "P-1"};
        QTest::newRow("clients") << int(ModClients) << false << QStringList{"-1", "1"};
        QTest::newRow("analyses") << int(ModCostBenefit) << false << QStringList{"-1", "1"};
    }
    void itemLists()
    {
        QV_REQUIRE_DB(*db_);
        QFETCH(int, category);
        QFETCH(bool, inactive);
        QFETCH(QStringList, items);
        // The box starts unchecked, so one click turns it on. Doing this before the choice makes
        // the first fill already include the inactive records.
        if (inactive)
            dialog_->chkOwner()->click();
        choose(category);
        QVERIFY(dialog_->cmbType(1)->isEnabled());
        // The order is the list's own (by shown text).
        QStringList listed = keys(dialog_->cmbType(1));
        listed.sort();
        items.sort();
        QCOMPARE(listed, items);
        // Only a listed item can be chosen.
        QVERIFY(!dialog_->cmbType(1)->isEditable());
    }

    // Choosing a category fills the closed item list with its first rows
    // only: nobody looks at it yet, and counting a hundred thousand
    // contracts, each joined to its dates, kept the window busy for as long
    // as it took. Opened, the list counts on to its end.
    void aClosedItemListReadsOnlyItsFirstRows()
    {
        QV_REQUIRE_DB(*db_);
        constexpr int kContracts = 100000;
        // The recursive query counts i from 1 to 100000 and builds keys from G100001 to G200000,
        // all distinct and none equal to a fixture key. The text stops after the key column on
        // purpose: each insert below adds its own further columns and the "from n" that completes
        // it.
        const QString numbers =
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                           "where i < %1) select 'G' || cast(100000 + i as varchar(10))")
                .arg(kContracts);
        // FirstFailing answers with an empty string when every statement succeeds, so a failure
        // shows the culprit in the test output. Only even numbers get a dates row, which leaves
        // 50,000 of the new contracts without one.
        QCOMPARE(test::FirstFailing({"insert into contracts (contract_number, title) " + numbers +
                                         ", 'Contract ' || cast(i as varchar(10)) from n",
                                     "insert into contract_dates (contract_number) " + numbers +
                                         " from n where i % 2 = 0",
                                     "analyze contracts", "analyze contract_dates"}),
                 QString());
        choose(ModContracts);
        LookupCombo* items = dialog_->cmbType(1);
        QVERIFY(items->isEnabled());
        // Idle long enough for the whole list to be counted and marked.
        QTest::qWait(1500);
        // Fewer than 10,000 rows after 1.5 idle seconds shows that the closed list has stopped
        // early. The exact size of its first portion is left open.
        QVERIFY2(items->rowCount() < kContracts / 10,
                 qPrintable(QString::number(items->rowCount())));
        // The fixture's four open contracts, the new ones and the blank row.
        items->showPopup();
        // The full count is 100000 + 4 + 1 = 100005. Reading that many rows can outlast the
        // macro's usual five seconds, so the limit is raised to 60.
        QTRY_COMPARE_WITH_TIMEOUT(items->rowCount(), kContracts + 4 + 1, 60000);
        items->hidePopup();
    }

    void refillRules()
    {
        QV_REQUIRE_DB(*db_);
        choose(ModVendors);
        // The new vendor is written straight to the table, so the dialog is not told about it and
        // the row counts below reveal exactly when the list is read again.
        QVERIFY(
            ExecuteSQL("insert into vendors (vendor_number, vendor_name) values (8, 'New one')"));
        // The same category again: the list stays as it was.
        choose(ModVendors);
        // Still the blank row and vendors 1 and 3. A refill would have made it four with vendor 8.
        QCOMPARE(dialog_->cmbType(1)->rowCount(), 3);
        // The check box refills at once.
        dialog_->chkOwner()->click();
        // The blank row and vendors 1, 2, 3 and 8. Unchecking the box then drops the inactive
        // vendor 2 and leaves four.
        QCOMPARE(dialog_->cmbType(1)->rowCount(), 5);
        dialog_->chkOwner()->click();
        QCOMPARE(dialog_->cmbType(1)->rowCount(), 4);
        // Back to the prompt: the item list is empty and disabled.
        choose(-1);
        QCOMPARE(dialog_->cmbType(1)->rowCount(), 0);
        QVERIFY(!dialog_->cmbType(1)->isEnabled());
    }

    void goesToTheRecord_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("call");
        // Each row names the window expected to open and the call it should record. The proposal
        // window is the one that takes a second argument, true.
        QTest::newRow("contract") << int(ModContracts) << "C-11"
                                  << "frmContracts.GetRecord(C-11)";
        QTest::newRow("proposal") << int(ModProposals) << "P-1"
                                  << "frmProposal.GetRecord(P-1,true)";
        QTest::newRow("vendor") << int(ModVendors) << "1"
                                << "frmVendor.GetRecord(1)";
        QTest::newRow("client") << int(ModClients) << "1"
                                << "frmClient.GetRecord(1)";
        QTest::newRow("analysis") << int(ModCostBenefit) << "1"
                                  << "frmCBAnalysis.GetRecord(1)";
    }
    void goesToTheRecord()
    {
        QV_REQUIRE_DB(*db_);
        QFETCH(int, category);
        QFETCH(QString, item);
        QFETCH(QString, call);
        // A second watcher on the same dialog; like dialog_ it turns null when the dialog is
        // destroyed.
        QPointer<frmGoTo> dialog(dialog_);
        choose(category);
        dialog_->cmbType(1)->setSelectedIndex(rowOfKey(dialog_->cmbType(1), item));
        dialog_->cmdAction(0)->click();
        // Comparing the whole list also proves that no other window was called and that the record
        // was asked for once.
        QCOMPARE(navtest::FakeRecordWindow::calls, QStringList{call});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
    }

    void deletedMeanwhile_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("node"); // its node in the navigation tree
        QTest::newRow("vendor") << int(ModVendors) << "3"
                                << "vendors"
                                << "Vendor could not be found."
                                << "VE3";
        // The node key is a two-letter prefix followed by the record's key, so CO and C-10 give
        // COC-10, and VE and 3 give VE3 for the vendor.
        QTest::newRow("contract") << int(ModContracts) << "C-10"
                                  << "contracts"
                                  << "Contract #C-10 could not be found."
                                  << "COC-10";
    }
    void deletedMeanwhile()
    {
        QV_REQUIRE_DB(*db_);
        QFETCH(int, category);
        QFETCH(QString, item);
        QFETCH(QString, table);
        QFETCH(QString, message);
        QFETCH(QString, node);
        // This has to be in place before the button is pressed, because the dialog reaches the
        // tree only through the global pointer it sets.
        RemovedNodes tree;
        QPointer<frmGoTo> dialog(dialog_);
        choose(category);
        dialog_->cmbType(1)->setSelectedIndex(rowOfKey(dialog_->cmbType(1), item));
        // The rows are deleted after the item has been selected, so the list still offers a record
        // that the table no longer has.
        QVERIFY(ExecuteSQL("delete from " + table));
        messages_->answer(vbOK);
        dialog_->cmdAction(0)->click();
        QCOMPARE(messages_->boxes().size(), 1);
        QCOMPARE(messages_->boxes()[0].text, message);
        QCOMPARE(messages_->boxes()[0].title, QStringLiteral("Item Not Found"));
        QVERIFY(navtest::FakeRecordWindow::calls.isEmpty());
        // Gone, it leaves the navigation tree that may still list it.
        QCOMPARE(tree.removed, QStringList{node});
        // Unlike a missing choice, a vanished record does close the dialog, and so its deferred
        // deletion is run before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
    }

    void cancelAndEscape_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("cancel") << false;
        QTest::newRow("escape") << true;
    }
    void cancelAndEscape()
    {
        QFETCH(bool, escape);
        QPointer<frmGoTo> dialog(dialog_);
        // No query runs: without a connection one would be reported.
        Disconnect();
        // Both ways out must end alike: the dialog is destroyed and no box appears.
        if (escape)
            QTest::keyClick(dialog_, Qt::Key_Escape);
        else
            dialog_->cmdAction(1)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
        QVERIFY(messages_->boxes().isEmpty());
    }

private:
    // The number is matched as a row key, not used as a row position, so -1 here is looked up like
    // any other category number.
    void choose(int category)
    {
        LookupCombo* categories = dialog_->cmbType(0);
        categories->setSelectedIndex(rowOfKey(categories, QString::number(category)));
    }

    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::ScriptedMessages> messages_;
    std::unique_ptr<test::TestDatabase> db_;
    // QPointer holds no ownership; it only follows the dialog and turns null when the dialog
    // deletes itself, which cleanup depends on.
    QPointer<frmGoTo> dialog_;
};

QTEST_MAIN(TestFrmGoTo)
#include "tst_frmgoto.moc"
