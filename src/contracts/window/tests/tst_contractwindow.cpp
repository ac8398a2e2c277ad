// The contract window driven as its callers and its user drive it: through
// its public operations, its tree, its tool bar and its button bar, with the
// message boxes answered by script, on the engine under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "contracts/pages/ContractPages.h"
#include "contracts/window/frmContracts.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "core/style/RowList.h"
#include "navigation/KeyedTree.h"
#include "navigation/KeyedTreeRows.h"
#include "navigation/ctlTree.h"
#include "navigation/frmSearch.h"
#include "records/PageRegistry.h"
#include "records/PageToolbar.h"
#include "records/RecordPage.h"
#include "records/tests/WindowTestSupport.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/MemoInput.h"
#include "toolkit/inputs/SSScroll.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace qv;
using namespace qv::records;

using qv::records::checks::q;

// Fills the database with a small set of contracts before each test, opens the window on one of
// them, acts on it, and compares what the window shows with the rows it left behind. The fixture
// base holds the shared state: window_, which empties when the window is destroyed, and boxes_,
// the scripted message boxes. An answer has to be queued before the step that raises its box, and
// the recorded boxes are then counted, so an extra question shows up as well as a missing one.
// Inputs are fetched through page() and line() where they are used, because the page shown changes
// as the tests move from record to record.
class tst_contractwindow : public QObject,
                           protected qv::records::checks::WindowFixture<frmContracts>
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, apart from some special names: these four frame the
    // class and each test, and a slot ending in _data fills the table that its namesake reads with
    // QFETCH. Helpers such as auditRows() therefore stay out of this section, or they would be
    // taken for tests.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensAContract_data();
    void opensAContract();
    void unknownOrBlankNumberUnloads_data();
    void unknownOrBlankNumberUnloads();
    void editEnablesSaveAndSaveWritesTheRow();
    void toolbarStartsWithItsEntries();
    void extrasShareTheContractPage();
    void closingWithChangesAsks_data();
    void closingWithChangesAsks();
    void leavingAChangedRecordAsksFirst_data();
    void leavingAChangedRecordAsksFirst();
    void requiredInputStopsTheSave();
    void newActionGetsTheNextKeyAndATreeNode();
    void duplicateKeyRetryWritesOnlyTheKey();
    void retryGivesUpAfterAHundredAttempts();
    void categoryNodesListTheirRecords_data();
    void categoryNodesListTheirRecords();
    void doubleClickOpensTheRecord();
    void emptyCategoryRowStartsANewRecord();
    void datesRowIsAddedThenUpdated();
    void datesThatAreNoDatesAreShownAndRefused();
    void changedNumberGoesThroughTheHook();
    void aNewContractIsAddedNotRenamed();
    void reportsAreFiledUnderTheirPlan();
    void aPlansReportsAreReadAsShown();
    void aReportWithoutAPlanIsNotSaved();
    void categoriesAreToldApartByKey();
    void noNextNumberStopsTheSave_data();
    void noNextNumberStopsTheSave();
    void aFailedSaveLeavesTheTreeAndTheStoredKey();
    void thePlanIsCurrentOnlyOnceStored();
    void aReportKeyWithoutItsPlanFindsTheReport_data();
    void aReportKeyWithoutItsPlanFindsTheReport();
    void buttonMenuEntriesActOnTheirPage();
    void foreignKeysAndMissingNodesDoNothing();
    void deleteGoesThroughTheOperationGivenAtStart();
    void aKeyThatIsNoNumberNeverReachesAStatement();
    void opensMaximisedInTheFrame();
    void opensWithinItsFrameWithItsPageScrolling();

private:
    int auditRows(const QString& kind, const QString& table) const;
    QMdiSubWindow* openInFrame(QMdiArea& area, QSize size);
};

void tst_contractwindow::initTestCase()
{
    // This runs once, so the program and its database are shared by the tests. Rows left by one
    // test go when init() deletes them, but nothing there removes an index, so a test that creates
    // one has to drop it itself.
    setUpProgram(RegisterContractWindow, {.statusHost = false});
}

void tst_contractwindow::cleanupTestCase()
{
    tearDownProgram();
}

void tst_contractwindow::init()
{
    // The tables are emptied before they are filled, so leftovers cannot collide with these keys.
    // Expected values further down rest on the numbers used here: the highest action is 5, held by
    // C-2, so a new action becomes 6, and the only plan is 7, so a new plan becomes 8. O'Brien-1
    // has no actions, dates or plans and serves for the cases that start from nothing.
    const QStringList sql = {
        "delete from contracts",
        "delete from contract_dates",
        "delete from contract_actions",
        "delete from contract_flags",
        "delete from contract_reporting_plan",
        "delete from contract_reports",
        "delete from audit_trail",
        "insert into contracts (contract_number, title, job_number) values ('C-1', 'Road "
        "repair', 'J1')",
        "insert into contracts (contract_number, title) values (" + q("O'Brien-1") + ", " +
            q("O'Brien paving") + ")",
        "insert into contracts (contract_number, title) values ('C-2', 'Bridge')",
        "insert into contracts (contract_number, title) values ('C_1', 'Under')",
        "insert into contract_actions (action_number, action, initiated_by, contract_number) "
        "values (1, 'Call acme', 'Pat', 'C-1')",
        "insert into contract_actions (action_number, action, contract_number) values (5, "
        "'Other', 'C-2')",
        "insert into contract_flags (flag_number, due_date, flag_description, contract_number) "
        "values (3, '2004-03-05 00:00:00', '" +
            QString(60, QLatin1Char('x')) + "', 'C-1')",
        "insert into contract_reporting_plan (report_plan_no, description, contract_number) "
        "values (7, 'Monthly', 'C-1')",
    };
    // The result is empty when the whole list ran. Otherwise the comparison prints what came back
    // and leaves init() at this point.
    QCOMPARE(test::FirstFailing(sql), QString());
    // A new script for each test drops unused answers and boxes recorded earlier, so a test can
    // compare boxes() with an exact count.
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_contractwindow::cleanup()
{
    // This also runs after a test that stopped at a failed check, so a window left open there does
    // not reach the next test.
    closeWindow();
}

// Counts the audit entries of one kind, S for reads and U for updates in the tests below, by
// matching the start of the table name. The prefix "contracts" does not take in contract_actions
// or contract_dates, because the letter after "contract" already differs.
int tst_contractwindow::auditRows(const QString& kind, const QString& table) const
{
    return single(QStringLiteral("select count(*) from audit_trail where transaction_type = ") +
                  q(kind) + QStringLiteral(" and table_name like ") + q(table + "%"))
        .toInt();
}

// The window on C-1 in a frame of the given size, maximised there as it
// opens; null when it did not open so.
QMdiSubWindow* tst_contractwindow::openInFrame(QMdiArea& area, QSize size)
{
    area.resize(size);
    area.show();
    window_ = new frmContracts;
    // The window is placed in the area before it is shown, and the frame that addSubWindow()
    // returns belongs to the area. The area is a local of the calling test, so the frame and the
    // window inside it are destroyed when that test returns, before cleanup() runs.
    QMdiSubWindow* sub = area.addSubWindow(window_);
    window_->show();
    // The order matters: a failed GetRecord() ends the test at once, while a good one is followed
    // by a wait that lets events run, since the frame need not be maximised yet when the call
    // returns.
    if (!window_->GetRecord(QStringLiteral("C-1")) ||
        !QTest::qWaitFor([&] { return sub->isMaximized(); }))
        return nullptr;
    return sub;
}

void tst_contractwindow::opensAContract_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "C-1"
                           << "Road repair";
    QTest::newRow("with a quote") << "O'Brien-1"
                                  << "O'Brien paving";
    // In a LIKE pattern an underscore stands for one arbitrary character, so C_1 would also match
    // C-1. The title Under instead of Road repair shows that the row was found by its exact
    // number. The underscore also ends the prefix in tree keys, so CO_C_1 has to be split after
    // the first one only.
    QTest::newRow("with an underscore") << "C_1"
                                        << "Under";
}

void tst_contractwindow::opensAContract()
{
    QFETCH(QString, number);
    QFETCH(QString, title);
    QVERIFY(open(number));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Contract Management"));
    QCOMPARE(window_->parentKey(), number);
    // Frame types tell which kind of record is shown, and they agree with the tool bar buttons
    // pressed in these tests: 1 is the contract, 2 its extras, 3 the dates, 4 an action, 10 a
    // reporting plan and 11 a report. Type 0 is the list shown for a category.
    QCOMPARE(window_->currentFrameType(), 1);
    QVERIFY(page());
    QCOMPARE(page()->objectName(), QStringLiteral("fraContract"));
    QCOMPARE(page()->KeyText(), number);
    QCOMPARE(line(1)->text(), title);
    QVERIFY(!window_->isChanged());

    KeyedTree* tree = window_->nodes();
    // The root and its eight children checked below make nine. That leaves two further nodes, one
    // of which is the dates node under the information node. Records are not counted here, as a
    // category gets its record nodes when it is listed.
    QCOMPARE(tree->Count(), 11);
    KeyedNode* root = tree->topLevelItem(0);
    QCOMPARE(KeyedTree::Key(root), "CO_" + number);
    QCOMPARE(root->text(0), "Contract #" + number);
    QVERIFY(root->isExpanded());
    // The underscore tells similar keys apart. For C-1 the root is CO_C-1 and the information node
    // COC-1, while the other children carry their prefix, an underscore and the contract number. A
    // single record has its own number straight after the prefix, as in AC1. The order in this
    // list is the order in the tree.
    const QStringList children = {"CO", "AC_", "AP_", "FL_", "NO_", "RV_", "ST_", "RP_"};
    QCOMPARE(root->childCount(), children.size());
    for (int i = 0; i < children.size(); ++i)
        QCOMPARE(KeyedTree::Key(root->child(i)), children[i] + number);
    KeyedNode* info = tree->Item("CO" + number);
    QCOMPARE(info->text(0), QStringLiteral("Contract Information"));
    QVERIFY(info->isSelected() || tree->currentItem() == info);
    QVERIFY(info->isExpanded());
    QCOMPARE(tree->Item("DT" + number)->parent(), info);
    QCOMPARE(KeyedTree::Image(tree->Item("RP_" + number)), 10);

    // Reading the contract left an audited read.
    QVERIFY(auditRows("S", "contracts") >= 1);

    // The root and the information node both name this contract, whatever
    // its number holds.
    click("CO_" + number);
    QCOMPARE(window_->parentKey(), number);
    click("CO" + number);
    QCOMPARE(window_->parentKey(), number);
    QCOMPARE(page()->KeyText(), number);
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_contractwindow::unknownOrBlankNumberUnloads_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("blank") << "   "
                           << "Invalid Contract Number.  Unloading Form."
                           << "Missing Contract Number";
    // The number goes into the message as it was given, blank included: " C-9" after "Contract #"
    // reads "Contract # C-9". The second space belongs to the number and not to the message, as
    // the O'Hara row shows.
    QTest::newRow("unknown") << " C-9"
                             << "Contract # C-9 not found.  Unloading Form."
                             << "Contract Not Found";
    QTest::newRow("unknown with a quote") << "O'Hara"
                                          << "Contract #O'Hara not found.  Unloading Form."
                                          << "Contract Not Found";
}

void tst_contractwindow::unknownOrBlankNumberUnloads()
{
    QFETCH(QString, number);
    QFETCH(QString, text);
    QFETCH(QString, title);
    // The answer is queued first because the box comes up while open() is still running.
    boxes_->answer(vbOK);
    QVERIFY(!open(number));
    QCOMPARE(boxes_->boxes().size(), 1);
    QCOMPARE(boxes_->boxes().first().text, text);
    QCOMPARE(boxes_->boxes().first().title, title);
    QCOMPARE(boxes_->boxes().first().icon(), int(vbCritical));
    // The window goes once the call has returned, not during it.
    QVERIFY(window_);
    // Destroying the window takes a turn of the event loop, so this check keeps events running
    // until the pointer has emptied or the time allowed is over.
    QTRY_VERIFY(window_.isNull());
}

void tst_contractwindow::editEnablesSaveAndSaveWritesTheRow()
{
    QVERIFY(open(QStringLiteral("O'Brien-1")));
    ctlAMDCButton2* bar = window_->ctlButton();
    QVERIFY(!bar->isButtonEnabled(ctlAMDCButton2::Save));
    // Opening the contract has already left audited reads, so the count is taken here and compared
    // later. A fixed number would also depend on how often opening reads the row.
    const int readsBefore = auditRows("S", "contracts");
    // On the contract page text input 0 is the number and input 1 the title. Setting the text from
    // code counts as an edit, just as typing does, and the new title holds a quote so that the
    // write is tried with one too.
    line(1)->setText(QStringLiteral("O'Brien's new title"));
    QVERIFY(window_->isChanged());
    QVERIFY(bar->isButtonEnabled(ctlAMDCButton2::Save));
    QVERIFY(window_->tbrHeader()->isEntryEnabled(1, PageToolbar::SaveCurrent));

    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty()); // the Save button asks nothing
    QVERIFY(!window_->isChanged());
    QVERIFY(!bar->isButtonEnabled(ctlAMDCButton2::Save));
    QVERIFY(!window_->tbrHeader()->isEntryEnabled(1, PageToolbar::SaveCurrent));
    QCOMPARE(single("select title from contracts where contract_number = " + q("O'Brien-1")),
             QStringLiteral("O'Brien's new title"));
    // The row was inserted without a job number. An empty result here shows that saving an
    // untouched input does not put some other text in its column.
    QCOMPARE(single("select job_number from contracts where contract_number = " + q("O'Brien-1")),
             QString());
    // The save read the row again (audited); its write went through the
    // record set and left no row of its own.
    QVERIFY(auditRows("S", "contracts") > readsBefore);
    QCOMPARE(auditRows("U", "contracts"), 0);
    // The tree was rebuilt under the number.
    QVERIFY(window_->nodes()->Item(QStringLiteral("CO_O'Brien-1")));
}

void tst_contractwindow::toolbarStartsWithItsEntries()
{
    QVERIFY(open(QStringLiteral("C-1")));
    PageToolbar* bar = window_->tbrHeader();
    QCOMPARE(bar->buttonCount(), 11);
    QCOMPARE(bar->button(5)->toolTip(),
             QStringLiteral("Add, Modify, or Delete Coordination/Approval Information"));
    // The state of a button and the state of its menu entries are separate. Button 11 is off while
    // no plan is current, yet its Add New entry is among those found enabled in the loop below.
    QVERIFY(!bar->isButtonEnabled(11)); // reports need their plan
    QVERIFY(bar->isButtonEnabled(10));
    // Building the tool bar again must leave the entries right. Add New is off for buttons 1 to 3,
    // the contract, its extras and its dates, and on for 4 to 11, whose records can be many for
    // one contract.
    window_->BuildToolbar();
    for (int b = 1; b <= 11; ++b)
        QCOMPARE(bar->isEntryEnabled(b, PageToolbar::AddNew), b > 3);
    QCOMPARE(bar->entry(4, PageToolbar::ClearScreen)->text(), QStringLiteral("&Clear Screen"));
}

void tst_contractwindow::extrasShareTheContractPage()
{
    QVERIFY(open(QStringLiteral("C-1")));
    PageControl* contractPage = window_->page();
    window_->DisplayScreen(2);
    QCOMPARE(window_->page(), contractPage);
    QCOMPARE(window_->currentFrameType(), 2);
    // Frames within a page count from 0, whereas frame types count from 1. The contract and its
    // extras are frames 0 and 1 of one page, so type 2 shows as visible frame 1. Both share one
    // changed state, which is why only the Save entry of button 1 comes on after the edit below.
    QCOMPARE(page()->visibleFrame(), 1);
    // A change on the extras frame is a change of the contract.
    auto* workArounds = qobject_cast<MemoInput*>(page()->input(InputKind::Text, 18));
    workArounds->setText(QStringLiteral("none"));
    QVERIFY(window_->tbrHeader()->isEntryEnabled(1, PageToolbar::SaveCurrent));
    QVERIFY(!window_->tbrHeader()->isEntryEnabled(2, PageToolbar::SaveCurrent));
    window_->DisplayScreen(1);
    QCOMPARE(window_->page(), contractPage);
    QCOMPARE(page()->visibleFrame(), 0);
    QVERIFY(window_->isChanged()); // switching frames keeps the edit
}

void tst_contractwindow::closingWithChangesAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("blankNumber");
    QTest::addColumn<int>("unloadMode");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("storedTitle");
    QTest::newRow("Yes saves and closes") << int(vbYes) << false << 0 << true << "Edited";
    QTest::newRow("No drops and closes") << int(vbNo) << false << 0 << true << "Road repair";
    // With a blank number the save fails, and what follows depends on the unload mode. In mode 0
    // the window stays open with its edit, while in mode 2 it closes although nothing was stored,
    // so that a failing save does not hold up the shutdown.
    QTest::newRow("Yes with a failing save stays")
        << int(vbYes) << true << 0 << false << "Road repair";
    QTest::newRow("a failing save while Windows shuts down closes")
        << int(vbYes) << true << 2 << true << "Road repair";
}

void tst_contractwindow::closingWithChangesAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, blankNumber);
    QFETCH(int, unloadMode);
    QFETCH(bool, closes);
    QFETCH(QString, storedTitle);
    QVERIFY(open(QStringLiteral("C-1")));
    // The title is edited in each row of the table, so there is a change to ask about even where
    // the number is left alone.
    line(1)->setText(QStringLiteral("Edited"));
    if (blankNumber)
        line(0)->setText(QStringLiteral("  "));
    boxes_->answer(answer);
    // The failing save raises a second box about the missing value. Answers are used up in the
    // order they were queued, so this one has to follow the answer to the save question.
    if (blankNumber)
        boxes_->answer(vbOK);
    // The mode has to be set before close(), which is when the window decides whether a failed
    // save keeps it open.
    window_->setUnloadMode(unloadMode);
    window_->close();
    QCOMPARE(boxes_->boxes().first().text,
             QStringLiteral("Do you wish to save changes to the current record in Contract "
                            "Management?"));
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Save Changes"));
    if (blankNumber) {
        QCOMPARE(boxes_->boxes().at(1).text, QStringLiteral("Contract # must contain a value."));
        QCOMPARE(boxes_->boxes().at(1).title, QStringLiteral("Missing Value"));
    }
    if (closes) {
        QTRY_VERIFY(window_.isNull());
    } else {
        QVERIFY(window_);
        QVERIFY(window_->isChanged());
        QCOMPARE(line(0)->text(), QStringLiteral("C-1")); // the number is shown again
    }
    // The stored title is the last word on what happened: Edited only where the save went through.
    // The lookup uses C-1, since a blank number must not have reached the row.
    QCOMPARE(single("select title from contracts where contract_number = 'C-1'"), storedTitle);
}

void tst_contractwindow::leavingAChangedRecordAsksFirst_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    QTest::newRow("tool bar button, No") << "toolbar" << int(vbNo);
    QTest::newRow("tool bar button, Yes") << "toolbar" << int(vbYes);
    QTest::newRow("category node, No") << "tree" << int(vbNo);
    QTest::newRow("category node, Yes") << "tree" << int(vbYes);
    QTest::newRow("another contract, No") << "open" << int(vbNo);
    QTest::newRow("another contract, Yes") << "open" << int(vbYes);
    QTest::newRow("expanded node, No") << "expand" << int(vbNo);
    QTest::newRow("expanded node, Yes") << "expand" << int(vbYes);
}

void tst_contractwindow::leavingAChangedRecordAsksFirst()
{
    QFETCH(QString, way);
    QFETCH(int, answer);
    QVERIFY(open(QStringLiteral("C-1")));
    line(1)->setText(QStringLiteral("Edited"));
    boxes_->answer(answer);
    // Four different routes lead away from the record: a tool bar button, a category node, an
    // expanded node and GetRecord() for another contract. Each must reach the same question before
    // the page changes, and each goes on to its target whether the answer is Yes or No.
    if (way == "toolbar") {
        window_->tbrHeader_ButtonClick(3);
        QCOMPARE(window_->currentFrameType(), 3);
    } else if (way == "tree") {
        click(QStringLiteral("FL_C-1"));
        QCOMPARE(window_->currentFrameType(), 0);
    } else if (way == "expand") {
        // The handler is called directly with the node, as the tree would on expanding it.
        // Expanding a node that stands for a page opens that page, here the dates, so it needs the
        // same question as a click.
        window_->trvMinor_Expand(window_->nodes()->Item(QStringLiteral("DTC-1")));
        QCOMPARE(window_->currentFrameType(), 3);
    } else {
        QVERIFY(window_->GetRecord(QStringLiteral("C-2")));
        QCOMPARE(window_->parentKey(), QStringLiteral("C-2"));
    }
    // Exactly one box matters here: a route that passed through two of the window's operations
    // could otherwise ask twice. Afterwards the record counts as unchanged even after No, since
    // the edit has been given up.
    QCOMPARE(boxes_->boxes().size(), 1);
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Save Changes"));
    QVERIFY(!window_->isChanged());
    QCOMPARE(single("select title from contracts where contract_number = 'C-1'"),
             answer == vbYes ? QStringLiteral("Edited") : QStringLiteral("Road repair"));
}

void tst_contractwindow::requiredInputStopsTheSave()
{
    // An actions page whose action text is required.
    PageDescription required = ctlCo3Description();
    // The loop takes each input by reference, because the tag must land in the description itself
    // and not in a copy. The tag 1REQ is what makes the save treat the input as required.
    for (InputSpec& input : required.inputs)
        if (input.kind == InputKind::Text && input.index == 1)
            input.tag = QStringLiteral("1REQ");
    RegisterPageDescription(required);
    // A failed check returns from the function at once, so the usual description is put back by a
    // guard and not by a last line. Without it the later tests would get an actions page with a
    // required input.
    const auto restore = qScopeGuard([] { RegisterPageDescription(ctlCo3Description()); });
    QVERIFY(open(QStringLiteral("C-1")));
    window_->tbrHeader_ButtonClick(4);
    QCOMPARE(window_->currentFrameType(), 4);
    QVERIFY(page()->KeyText().isEmpty());
    // Only the second text is filled in, which makes the record changed and leaves the required
    // action text empty. Without a change there would be nothing to save and the check would not
    // be reached.
    line(2)->setText(QStringLiteral("Pat"));
    QVERIFY(window_->isChanged());
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(),
             QStringList{QStringLiteral("The textboxes in red are required to save the record.")});
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Save Cancelled"));
    QVERIFY(RecordPage::isMarkedRequired(page()->input(InputKind::Text, 1)));
    QVERIFY(window_->isChanged());
    // The one row is action 1 from init(), so the refused record was not written even in part.
    QCOMPARE(single("select count(*) from contract_actions where contract_number = 'C-1'"),
             QStringLiteral("1"));
}

void tst_contractwindow::newActionGetsTheNextKeyAndATreeNode()
{
    QVERIFY(open(QStringLiteral("O'Brien-1")));
    window_->tbrHeader_ButtonClick(4);
    qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->setText(QStringLiteral("Fix"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    // The highest action of the whole table is 5: the new one is 6.
    QCOMPARE(page()->KeyText(), QStringLiteral("6"));
    QCOMPARE(single("select contract_number from contract_actions where action_number = 6"),
             QStringLiteral("O'Brien-1"));
    // The record's node is found by prefix and action number, AC6, and not by contract. It hangs
    // under the category AC_O'Brien-1, and its caption is the action text just saved.
    KeyedNode* node = window_->nodes()->Item(QStringLiteral("AC6"));
    QVERIFY(node);
    QCOMPARE(KeyedTree::Key(node->parent()), QStringLiteral("AC_O'Brien-1"));
    QCOMPARE(node->text(0), QStringLiteral("Fix"));
    QVERIFY(!window_->tbrHeader()->isEntryEnabled(4, PageToolbar::SaveCurrent));
}

void tst_contractwindow::duplicateKeyRetryWritesOnlyTheKey()
{
    QVERIFY(open(QStringLiteral("O'Brien-1")));
    window_->tbrHeader_ButtonClick(4);
    qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->setText(QStringLiteral("Mine"));
    line(2)->setText(QStringLiteral("Lee"));
    // The number the page holds was taken by another contract's action
    // meanwhile.
    page()->setKeyText(QStringLiteral("5"));
    // The page offers 5 for a new record, and the insert fails because C-2 already has that
    // number. The save takes care of this without a box: it asks for the next number and tries
    // again, keeping what the user typed.
    window_->cmdModify_click();
    QVERIFY2(boxes_->boxes().isEmpty(), qPrintable(boxes_->texts().join('|')));
    QVERIFY(!window_->isChanged());
    // The next key (6) plus the retry count (1).
    QCOMPARE(page()->KeyText(), QStringLiteral("7"));
    QCOMPARE(single("select action from contract_actions where action_number = 7"),
             QStringLiteral("Mine"));
    QCOMPARE(single("select initiated_by from contract_actions where action_number = 7"),
             QStringLiteral("Lee"));
    QCOMPARE(single("select contract_number from contract_actions where action_number = 7"),
             QStringLiteral("O'Brien-1"));
    // The row that held number 5 must be as it was. Had the save taken the page's number for an
    // existing record, it would have overwritten another contract's action.
    QCOMPARE(single("select action from contract_actions where action_number = 5"),
             QStringLiteral("Other"));
    QCOMPARE(line(2)->text(), QStringLiteral("Lee"));
    QVERIFY(window_->nodes()->Item(QStringLiteral("AC7")));
}

void tst_contractwindow::retryGivesUpAfterAHundredAttempts()
{
    // A rule of uniqueness that no higher number cures.
    QVERIFY(ExecuteSQL(QStringLiteral(
        "create unique index ux_test_initiated on contract_actions (initiated_by)")));
    QVERIFY(open(QStringLiteral("O'Brien-1")));
    window_->tbrHeader_ButtonClick(4);
    qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->setText(QStringLiteral("Again"));
    // The clash is on this name, so each higher number fails in the same way. The index could be
    // created because the two rows from init() differ here: one has Pat and the other has no name.
    line(2)->setText(QStringLiteral("Pat")); // action 1 of C-1 has it
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    // The index goes before the checks that follow, as a failed check would leave the function and
    // the index would then hinder later tests.
    QVERIFY(ExecuteSQL(QStringLiteral("drop index ux_test_initiated")));
    QCOMPARE(boxes_->boxes().size(), 1); // the failure, reported once
    QVERIFY(window_->isChanged());
    // The first try uses 6, one above the highest stored action 5. Each retry adds its count to
    // the next number, so the 99th uses 6 + 99 = 105, and the first try with 99 retries makes a
    // hundred attempts.
    QCOMPARE(page()->KeyText().toInt(), 6 + 99); // the next key plus the 99th retry
    QCOMPARE(single("select count(*) from contract_actions"), QStringLiteral("2"));
}

void tst_contractwindow::categoryNodesListTheirRecords_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<QStringList>("treeKeys");
    QTest::newRow("actions") << "AC_C-1" << QStringList{"Initiated By", "Action"}
                             << QStringList{"Pat", "Call acme"} << QStringList{"AC1"};
    // The stored description is sixty characters long. The list shows the first fifty and three
    // dots, and the stored 2004-03-05 becomes 03/05/2004. Remarks that were never entered show as
    // empty text.
    QTest::newRow("flags") << "FL_C-1" << QStringList{"Due Date", "Description", "Remarks"}
                           << QStringList{"03/05/2004", QString(50, 'x') + "...", ""}
                           << QStringList{"FL3"};
    QTest::newRow("reporting plans")
        << "RP_C-1" << QStringList{"Report Type", "First Report Due", "Report Description"}
        << QStringList{"No Report Type", " ", "Monthly"} << QStringList{"RP7", "RE_7"};
    // An empty category still shows one row, which carries only the notice. It adds no node to the
    // tree, and the notice fills just the first of the two columns.
    QTest::newRow("empty notes") << "NO_C-1" << QStringList{"Note Date", "Subject"}
                                 << QStringList{"No Contract Notes"} << QStringList{};
}

void tst_contractwindow::categoryNodesListTheirRecords()
{
    QFETCH(QString, node);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, firstRow);
    QFETCH(QStringList, treeKeys);
    QVERIFY(open(QStringLiteral("C-1")));
    // The second pass catches nodes added once more on top of the old ones, and a list that grows
    // instead of being filled afresh.
    for (int twice = 0; twice < 2; ++twice) {
        click(node);
        KeyedNode* category = window_->nodes()->Item(node);
        QCOMPARE(window_->currentFrameType(), 0);
        QVERIFY(window_->page()->ListControl());
        QVERIFY(window_->SSScroll1()->isHidden());
        RowListModel* list = window_->page()->ListViewControl()->rows();
        QCOMPARE(list->columnCount(), columns.size());
        for (int c = 0; c < columns.size(); ++c)
            QCOMPARE(list->headerData(c, Qt::Horizontal).toString(), columns[c]);
        QCOMPARE(list->size(), 1);
        // The loop runs over the expected cells and not over the columns, because the row of an
        // empty category has fewer cells than the list has columns.
        for (int c = 0; c < firstRow.size(); ++c)
            QCOMPARE(list->text(0, c), firstRow[c]);
        // Listing again gives the same nodes, not doubled ones.
        QStringList keys;
        // Each child is followed directly by its own children, so a plan and its reports node come
        // out as RP7, RE_7. The expected keys in the table have to be in this order.
        for (int i = 0; i < category->childCount(); ++i) {
            keys << KeyedTree::Key(category->child(i));
            for (int j = 0; j < category->child(i)->childCount(); ++j)
                keys << KeyedTree::Key(category->child(i)->child(j));
        }
        QCOMPARE(keys, treeKeys);
    }
    QCOMPARE(window_->parentKey(), QStringLiteral("C-1"));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_contractwindow::doubleClickOpensTheRecord()
{
    QVERIFY(open(QStringLiteral("C-1")));
    click(QStringLiteral("AC_C-1"));
    RowListView* list = window_->page()->ListViewControl();
    const int row = 0;
    QCOMPARE(list->rows()->key(row), QStringLiteral("AC1"));
    list->setCurrentRow(row);
    // An item view takes its mouse events on the viewport, and visualRect() gives its position in
    // viewport coordinates, so the click has to go there and not to the list itself.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualRect(list->rows()->index(row, 0)).center());
    QTRY_COMPARE(window_->currentFrameType(), 4);
    QCOMPARE(page()->KeyText(), QStringLiteral("1"));
    QCOMPARE(line(2)->text(), QStringLiteral("Pat"));
    QVERIFY(!window_->isChanged());
    QVERIFY(window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Add));
    QVERIFY(window_->tbrHeader()->isEntryEnabled(4, PageToolbar::DeleteCurrent));
    // The Delete entry is on only for the button of the record being shown. Button 5 belongs to
    // another kind of record, and leaving its entry on would offer a delete with nothing to act
    // on.
    QVERIFY(!window_->tbrHeader()->isEntryEnabled(5, PageToolbar::DeleteCurrent));
    QVERIFY(auditRows("S", "contract_actions") >= 1);
}

void tst_contractwindow::emptyCategoryRowStartsANewRecord()
{
    QVERIFY(open(QStringLiteral("O'Brien-1")));
    click(QStringLiteral("AC_O'Brien-1"));
    RowListModel* list = window_->page()->ListViewControl()->rows();
    QCOMPARE(list->text(0, 0), QStringLiteral("No Contract Actions"));
    QVERIFY(list->key(0).isEmpty());
    // The list page's Change with no key asks for a new record of the category.
    window_->ctl_ObjectEvent(QStringLiteral("Change"), {{QStringLiteral("sType"), QString()}});
    // Neither the row nor the event names a category, so type 4 can only come from the category
    // node clicked before. The contract stays the parent of the new record, which has no key until
    // it is saved.
    QCOMPARE(window_->currentFrameType(), 4);
    QVERIFY(page()->KeyText().isEmpty());
    QCOMPARE(window_->parentKey(), QStringLiteral("O'Brien-1"));
    QVERIFY(!window_->isChanged());
}

void tst_contractwindow::datesRowIsAddedThenUpdated()
{
    QVERIFY(open(QStringLiteral("O'Brien-1")));
    window_->tbrHeader_ButtonClick(3);
    QCOMPARE(window_->currentFrameType(), 3);
    // A contract has a single row of dates, found by contract number, so the page has no number of
    // its own and shows -1. For the same reason Add is off, and the key is still -1 after both
    // saves.
    QCOMPARE(page()->KeyText(), QStringLiteral("-1"));
    QVERIFY(!window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Add));
    auto* award = qobject_cast<DateInput*>(page()->input(InputKind::Date, 0));
    award->setText(QStringLiteral("03/05/2004"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    const QString where = " from contract_dates where contract_number = " + q("O'Brien-1");
    QCOMPARE(single("select count(*)" + where), QStringLiteral("1"));
    QVERIFY(auditRows("S", "contract_dates") >= 1);
    const int nodes = window_->nodes()->Count();
    // The second save must find the row that the first one added. If it inserted again, the count
    // would be 2.
    qobject_cast<DateInput*>(page()->input(InputKind::Date, 6))->setText("04/01/2005");
    window_->cmdModify_click();
    QCOMPARE(single("select count(*)" + where), QStringLiteral("1"));
    QVERIFY(!single("select actual_completion_date" + where).isEmpty());
    QCOMPARE(window_->nodes()->Count(), nodes); // the dates node is fixed
    QCOMPARE(page()->KeyText(), QStringLiteral("-1"));
}

void tst_contractwindow::datesThatAreNoDatesAreShownAndRefused()
{
    QVERIFY(open(QStringLiteral("O'Brien-1")));
    window_->tbrHeader_ButtonClick(3);
    QCOMPARE(window_->currentFrameType(), 3);
    // The input is looked up on each call and not kept, so the helper follows whatever page is
    // shown at that moment.
    const auto date = [&](int i) {
        return qobject_cast<DateInput*>(page()->input(InputKind::Date, i));
    };
    // Typed, an impossible date marks the record changed as any edit does.
    QTest::keyClicks(date(0)->lineEdit(), QStringLiteral("02312026"));
    QVERIFY(window_->isChanged());
    QVERIFY(window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save));
    QTest::keyClicks(date(1)->lineEdit(), QStringLiteral("31/02/2026"));
    QTest::keyClicks(date(2)->lineEdit(), QStringLiteral("03/05/2004"));

    // The save names the first, stores no row and leaves the window as it was.
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    // Two of the three inputs hold no date. Only the first is named, in the form in which it was
    // typed, and the save ends there, so there is one box and not two.
    QCOMPARE(boxes_->texts(), QStringList{QStringLiteral("'02312026' is not a valid date.")});
    const QString where = " from contract_dates where contract_number = " + q("O'Brien-1");
    QCOMPARE(single("select count(*)" + where), QStringLiteral("0"));
    // The rejected text stays in its input as typed. Clearing or rearranging it would take away
    // what the user needs to correct.
    QCOMPARE(date(0)->text(), QStringLiteral("02312026"));
    QCOMPARE(date(1)->text(), QStringLiteral("31/02/2026"));
    QVERIFY(window_->isChanged());
    QVERIFY(window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save));

    // Mended, the dates are stored as shown.
    date(0)->setText(QStringLiteral("02/28/2026"));
    date(1)->setText(QStringLiteral("02/28/2027"));
    window_->cmdModify_click();
    // The count still being 1 shows that the second save raised no box of its own. The single box
    // is the refusal from before.
    QCOMPARE(boxes_->boxes().size(), 1);
    QCOMPARE(single("select count(*)" + where +
                    " and award_date is not null and contract_expiration_date is not null"),
             QStringLiteral("1"));
}

void tst_contractwindow::changedNumberGoesThroughTheHook()
{
    QVERIFY(open(QStringLiteral("C-1")));
    QStringList calls;
    bool complete = false;
    // The hook is handed the old and the new number, and its result says whether the change was
    // carried out. It captures the flag by reference, so one hook plays both the refusing and the
    // completing case.
    window_->setNumberChangeHook([&](RecordWindow&, const QString& from, const QString& to) {
        calls << from + "->" + to;
        if (complete)
            ExecuteSQL("update contracts set contract_number = " + q(to) +
                       " where contract_number = " + q(from));
        return complete;
    });
    line(0)->setText(QStringLiteral("C-1b"));
    window_->cmdModify_click();
    QCOMPARE(calls, QStringList{"C-1->C-1b"});
    QCOMPARE(line(0)->text(), QStringLiteral("C-1")); // refused: the number is shown again
    // The refusal ends the save, and the record still counts as changed although the old number is
    // back in its input.
    QVERIFY(window_->isChanged());

    complete = true;
    line(0)->setText(QStringLiteral("C-1b"));
    // The hook changes only the number in the database. The new title is left for the window to
    // write, and finding it under C-1b shows that the save went on with the new number after the
    // hook had returned true.
    line(1)->setText(QStringLiteral("Renamed"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    QCOMPARE(window_->parentKey(), QStringLiteral("C-1b"));
    QCOMPARE(single("select title from contracts where contract_number = 'C-1b'"),
             QStringLiteral("Renamed"));
    QVERIFY(window_->nodes()->Item(QStringLiteral("CO_C-1b")));
}

void tst_contractwindow::aNewContractIsAddedNotRenamed()
{
    QVERIFY(open(QStringLiteral("C-1")));
    bool hookCalled = false;
    window_->setNumberChangeHook([&](RecordWindow&, const QString&, const QString&) {
        hookCalled = true;
        return false;
    });
    // Adding empties the parent key. This is what makes the number typed next a new contract:
    // there is no old number it could have been changed from, so the hook has no part in the save.
    window_->cmdAdd_Click();
    QVERIFY(window_->parentKey().isEmpty());
    QVERIFY(line(0)->text().isEmpty());
    line(0)->setText(QStringLiteral("C-9"));
    line(1)->setText(QStringLiteral("New one"));
    window_->cmdModify_click();
    QVERIFY(!hookCalled);
    QVERIFY(!window_->isChanged());
    QCOMPARE(single("select title from contracts where contract_number = 'C-9'"),
             QStringLiteral("New one"));
    // C-1 was on the page just before. Its old title shows that the new contract was added as a
    // row of its own and not written over the one last shown.
    QCOMPARE(single("select title from contracts where contract_number = 'C-1'"),
             QStringLiteral("Road repair"));
    QCOMPARE(window_->parentKey(), QStringLiteral("C-9"));
    QVERIFY(window_->nodes()->Item(QStringLiteral("CO_C-9")));
}

void tst_contractwindow::reportsAreFiledUnderTheirPlan()
{
    QVERIFY(open(QStringLiteral("C-1")));
    click(QStringLiteral("RP_C-1"));
    // Reports belong to a plan, and the sub parent key names the plan that is current. Listing the
    // plans makes the first one current, here 7, and that lets a report be filed without a plan
    // having been clicked.
    QCOMPARE(window_->subParentKey(), QStringLiteral("7")); // the first plan listed
    QVERIFY(window_->nodes()->Item(QStringLiteral("RE_7")));

    click(QStringLiteral("RE_7"));
    QCOMPARE(window_->parentKey(), QStringLiteral("C-1"));
    RowListModel* list = window_->page()->ListViewControl()->rows();
    QCOMPARE(list->columnCount(), 5);
    QCOMPARE(list->text(0, 0), QStringLiteral("No Contract Reports"));

    // A new report of the category chosen.
    window_->ctl_ObjectEvent(QStringLiteral("Change"), {{QStringLiteral("sType"), QString()}});
    QCOMPARE(window_->currentFrameType(), 11);
    // The button was off when the contract had just been opened. It is on now because plan 7 is
    // current.
    QVERIFY(window_->tbrHeader()->isButtonEnabled(11));
    qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->setText(QStringLiteral("Q1"));
    // The table of reports is empty, so the first report gets number 1. The plan is not typed on
    // the page but comes from the sub parent key.
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    QCOMPARE(single("select report_plan_no from contract_reports where report_number = 1 and "
                    "contract_number = 'C-1'"),
             QStringLiteral("7"));
    // In the tree a report's key holds its number and its plan, joined by a comma: report 1 of
    // plan 7 is RE1,7. Its parent is the reports node of that plan and not the category of plans.
    KeyedNode* node = window_->nodes()->Item(QStringLiteral("RE1,7"));
    QVERIFY(node);
    QCOMPARE(KeyedTree::Key(node->parent()), QStringLiteral("RE_7"));

    // A report key may name its plan.
    window_->setSubParentKey(QString());
    // The current plan was cleared just before, so the 7 found afterwards can only have been
    // restored while the record was opened by its key.
    QVERIFY(window_->ParseKey(QStringLiteral("RE1,7")));
    QCOMPARE(window_->subParentKey(), QStringLiteral("7"));
    QCOMPARE(qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->text(),
             QStringLiteral("Q1"));
    QCOMPARE(page()->TreeText(), QStringLiteral("New Record")); // no report date
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_contractwindow::aReportWithoutAPlanIsNotSaved()
{
    QVERIFY(open(QStringLiteral("O'Brien-1")));
    // An empty key with type 11 asks for a new report directly. O'Brien-1 has no plan, so this
    // gets to the report page without one, which the disabled button would not allow.
    window_->ViewRecord(QString(), 11);
    QCOMPARE(window_->currentFrameType(), 11);
    qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->setText(QStringLiteral("Q1"));
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(),
             QStringList{QStringLiteral("You must create a Reporting Plan first.")});
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Missing Reporting Plan"));
    // The report, its page and its edits stay for the plan to be made first.
    QCOMPARE(window_->currentFrameType(), 11);
    QVERIFY(window_->isChanged());
    QCOMPARE(qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->text(),
             QStringLiteral("Q1"));
    QCOMPARE(single("select count(*) from contract_reports"), QStringLiteral("0"));
}

void tst_contractwindow::categoriesAreToldApartByKey()
{
    // The action's text is worded like the caption of a category. A click judged by caption would
    // take this record for the list of actions.
    QVERIFY(ExecuteSQL("insert into contract_actions (action_number, action, contract_number) "
                       "values (9, 'Contract Actions', 'C-1')"));
    QVERIFY(open(QStringLiteral("C-1")));
    click(QStringLiteral("AC_C-1"));
    QCOMPARE(window_->nodes()->Item(QStringLiteral("AC9"))->text(0),
             QStringLiteral("Contract Actions"));
    click(QStringLiteral("AC9"));
    // The key AC9 has no underscore after its prefix, so the click opens action 9. Type 0 here
    // would mean that the node had been taken for a category.
    QCOMPARE(window_->currentFrameType(), 4);
    QCOMPARE(page()->KeyText(), QStringLiteral("9"));
}

void tst_contractwindow::noNextNumberStopsTheSave_data()
{
    QTest::addColumn<QString>("typedKey");
    QTest::newRow("a new record's number") << QString();
    // Number 5 is taken, so the first insert fails and only then is the next number asked for. The
    // row above has no number and needs one before its first insert. Both paths have to cope when
    // none can be given.
    QTest::newRow("the retry's number") << QStringLiteral("5"); // taken: the retry asks
}

void tst_contractwindow::noNextNumberStopsTheSave()
{
    QFETCH(QString, typedKey);
    // The next number would overflow.
    QVERIFY(ExecuteSQL("insert into contract_actions (action_number, action, contract_number) "
                       "values (2147483647, 'Last', 'C-2')"));
    // With 2147483647 stored, the largest value of a signed 32-bit integer, one more than the
    // highest action does not fit. The row belongs to C-2, but it counts here too, because the
    // next number is taken over the whole table.
    QVERIFY(open(QStringLiteral("O'Brien-1")));
    window_->tbrHeader_ButtonClick(4);
    qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->setText(QStringLiteral("Mine"));
    if (!typedKey.isEmpty())
        page()->setKeyText(typedKey);
    const int nodes = window_->nodes()->Count();
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->boxes().size(), 1);
    QVERIFY(boxes_->boxes().first().text.contains(QStringLiteral("Overflow")));
    QVERIFY(window_->isChanged());
    QCOMPARE(qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->text(),
             QStringLiteral("Mine"));
    // Two actions come from init() and the third is the one added above, so the failed save left
    // no row. The tree is compared by count in the next check, because the failed record has no
    // key to look for.
    QCOMPARE(single("select count(*) from contract_actions"), QStringLiteral("3"));
    QCOMPARE(window_->nodes()->Count(), nodes);
    // The stored key is filled only by a record that has a row. It may differ from the key input,
    // which can hold a number that was merely tried.
    QVERIFY(window_->storedKey().isEmpty());
}

void tst_contractwindow::aFailedSaveLeavesTheTreeAndTheStoredKey()
{
    QVERIFY(open(QStringLiteral("C-1")));
    click(QStringLiteral("AC_C-1"));
    // The node for action 1 is made when its category is listed, so the category has to be clicked
    // first.
    click(QStringLiteral("AC1"));
    QCOMPARE(window_->storedKey(), QStringLiteral("1"));
    // A rule the edit breaks, whatever number it is tried under.
    QVERIFY(ExecuteSQL(
        QStringLiteral("create unique index ux_test_action on contract_actions (action)")));
    // This is the text of C-2's action, so the unique index refuses the update. The record has a
    // row already, and trying other numbers would be wrong for it.
    qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->setText(QStringLiteral("Other"));
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QVERIFY(ExecuteSQL(QStringLiteral("drop index ux_test_action")));
    QCOMPARE(boxes_->boxes().size(), 1);
    QVERIFY(window_->isChanged());
    KeyedNode* node = window_->nodes()->Item(QStringLiteral("AC1"));
    QVERIFY(node);
    // The caption is still the stored text and not the one typed, so the tree is brought up to
    // date only after the write has succeeded.
    QCOMPARE(node->text(0), QStringLiteral("Call acme"));
    // A stored row keeps its number: saved again, it is the same row.
    QCOMPARE(page()->KeyText(), QStringLiteral("1"));
    qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->setText(QStringLiteral("Fixed"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    QCOMPARE(single("select count(*) from contract_actions where contract_number = 'C-1'"),
             QStringLiteral("1"));
    QCOMPARE(single("select action from contract_actions where action_number = 1"),
             QStringLiteral("Fixed"));

    // After a failed save of a new record its key input holds the last
    // number tried; the delete acts on the stored key, which it has none of.
    window_->cmdAdd_Click();
    qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->setText(QStringLiteral("Other"));
    QVERIFY(ExecuteSQL(
        QStringLiteral("create unique index ux_test_action on contract_actions (action)")));
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QVERIFY(ExecuteSQL(QStringLiteral("drop index ux_test_action")));
    QVERIFY(window_->isChanged());
    QVERIFY(!page()->KeyText().isEmpty());
    QVERIFY(window_->storedKey().isEmpty());
    // The unsaved record is still marked changed. Clearing the mark lets the next line open action
    // 1 without a question, for which no answer is queued.
    window_->setChanged(false);
    window_->ParseKey(QStringLiteral("AC1"));
    QStringList deleted;
    // The hook stands in for the deletion and notes the key it would act on. Opening action 1 must
    // have set the stored key to 1, with nothing left over from the number tried before.
    window_->setDeleteHook([&](RecordWindow& w) { deleted << w.storedKey(); });
    window_->cmdDelete_Click();
    QCOMPARE(deleted, QStringList{QStringLiteral("1")});
}

void tst_contractwindow::thePlanIsCurrentOnlyOnceStored()
{
    QVERIFY(open(QStringLiteral("C-1")));
    click(QStringLiteral("RP_C-1"));
    QCOMPARE(window_->subParentKey(), QStringLiteral("7"));
    // A new plan: no plan is current until it is stored.
    window_->tbrHeader_ButtonClick(10);
    QCOMPARE(window_->currentFrameType(), 10);
    // Clearing the current plan keeps a report from being filed under plan 7 while the user is
    // looking at a plan that does not exist yet.
    QVERIFY(window_->subParentKey().isEmpty());
    QVERIFY(ExecuteSQL(QStringLiteral(
        "create unique index ux_test_plan on contract_reporting_plan (description)")));
    // The wording is that of plan 7, so the index refuses the new plan under each number tried.
    qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->setText(QStringLiteral("Monthly"));
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QVERIFY(ExecuteSQL(QStringLiteral("drop index ux_test_plan")));
    QVERIFY(window_->isChanged());
    QVERIFY(window_->subParentKey().isEmpty());
    QVERIFY(!window_->nodes()->Item(QStringLiteral("RE_8")));

    // The failed save left a number in the key input. With the input blank the save works out the
    // next one afresh, and the highest stored plan is 7, so this plan gets 8.
    page()->setKeyText(QString());
    qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->setText(QStringLiteral("Weekly"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    // The new plan becomes current and gets its reports node RE_8 in the same save, so that a
    // report can be added to it straight away.
    QCOMPARE(window_->subParentKey(), QStringLiteral("8"));
    QVERIFY(window_->nodes()->Item(QStringLiteral("RE_8")));

    // Starting a new plan or clearing the plan page leaves none current.
    window_->cmdAdd_Click();
    QVERIFY(window_->subParentKey().isEmpty());
    window_->ParseKey(QStringLiteral("RP8"));
    QCOMPARE(window_->subParentKey(), QStringLiteral("8"));
    window_->cmdClear_Click();
    QVERIFY(window_->subParentKey().isEmpty());
}

void tst_contractwindow::aPlansReportsAreReadAsShown()
{
    // Plans read as shown each hold their reports' node; a plan's reports
    // are read for it alone, keyed by their own number.
    QCOMPARE(test::FirstFailing(
                 {"insert into contract_reporting_plan (report_plan_no, description, "
                  "contract_number) values (8, 'Weekly', 'C-1')",
                  "insert into contract_reports (report_number, report_date, remarks, "
                  "contract_number, report_plan_no) values (3, '2005-01-02 00:00:00', 'O''Brien', "
                  "'C-1', 8), (4, null, 'none', 'C-1', 8), (5, '2004-06-07 00:00:00', 'early', "
                  "'C-1', 8), (6, '2001-01-01 00:00:00', 'other plan', 'C-1', 7)"}),
             QString());
    // The window is opened after the extra rows have been added, so they are there when it first
    // reads the plans.
    QVERIFY(open(QStringLiteral("C-1")));
    click(QStringLiteral("RP_C-1"));
    QCOMPARE(window_->subParentKey(), QStringLiteral("7"));
    // Each plan shows that it opens before its node is made.
    const KeyedTreeRows* shown = window_->nodes()->shownRows();
    int openable = 0;
    for (int r = 0; r < shown->rowCount(); ++r) {
        const QModelIndex at = shown->index(r);
        openable += at.data(KeyedTreeRows::LevelRole).toInt() == 2 &&
                    at.data(KeyedTreeRows::HasChildrenRole).toBool();
    }
    QCOMPARE(openable, 2);
    // A screen reader hears the same, and opens a plan as a click does.
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(window_->nodes());
    QVERIFY(tree);
    QAccessibleInterface* plan = nullptr;
    // Plans without a type have the same caption, so the first expandable item called New Record
    // is taken. The test on plan in the loop condition stops the search there.
    for (int i = 0; i < tree->childCount() && !plan; ++i)
        if (QAccessibleInterface* item = tree->child(i);
            item && item->text(QAccessible::Name) == QStringLiteral("New Record") &&
            item->state().expandable)
            plan = item;
    QVERIFY(plan);
    QVERIFY(plan->state().collapsed);
    plan->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(tree->childCount() > 0);
    QStringList names;
    for (int i = 0; i < tree->childCount(); ++i)
        names << tree->child(i)->text(QAccessible::Name);
    QVERIFY2(names.contains(QStringLiteral("Contract Reports")), qPrintable(names.join('|')));
    QVERIFY(window_->nodes()->Item(QStringLiteral("RE_8")));
    click(QStringLiteral("RE_8"));
    // A check that fails inside click() leaves only click() and not this function. Without this
    // test the lines below would go on with a page that may not be the list of reports.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(window_->subParentKey(), QStringLiteral("8"));
    RowListView* view = window_->page()->ListViewControl();
    RowListModel* list = view->rows();
    QVERIFY(list->source());
    const auto keys = [list] { return checks::ListedKeys(*list); };
    // In the list a report's key is its number alone, RE5, while the tree node adds the plan,
    // RE5,8. Report 6 belongs to plan 7 and must appear in neither.
    QCOMPARE(keys(), (QStringList{"RE3", "RE4", "RE5"}));
    QCOMPARE(list->text(0, 4), QStringLiteral("O'Brien"));
    KeyedNode* node = window_->nodes()->Item(QStringLiteral("RE5,8"));
    QVERIFY(node);
    QCOMPARE(KeyedTree::Key(node->parent()), QStringLiteral("RE_8"));
    QVERIFY(!window_->nodes()->Item(QStringLiteral("RE6,8")));
    // The order follows the dates and not their text. Report 4 has no date and comes first, then 5
    // from June 2004, then 3 from January 2005. Compared as text, 01/02/2005 would come before
    // 06/07/2004 and put report 3 ahead of 5.
    view->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(keys(), (QStringList{"RE4", "RE5", "RE3"}));
    view->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(keys(), (QStringList{"RE3", "RE5", "RE4"}));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_contractwindow::aReportKeyWithoutItsPlanFindsTheReport_data()
{
    QTest::addColumn<QString>("currentPlan");
    QTest::newRow("no plan current") << QString();
    // Plan 7 belongs to the same contract but is not the plan of report 12. A search kept to the
    // current plan would therefore miss the report.
    QTest::newRow("another plan current") << QStringLiteral("7");
}

void tst_contractwindow::aReportKeyWithoutItsPlanFindsTheReport()
{
    QFETCH(QString, currentPlan);
    QVERIFY(ExecuteSQL("insert into contract_reporting_plan (report_plan_no, description, "
                       "contract_number) values (8, 'Weekly', 'C-1')"));
    QVERIFY(ExecuteSQL("insert into contract_reports (report_number, remarks, contract_number, "
                       "report_plan_no) values (12, 'Q2', 'C-1', 8)"));
    QVERIFY(open(QStringLiteral("C-1")));
    window_->setSubParentKey(currentPlan);
    QVERIFY(window_->ParseKey(QStringLiteral("RE12")));
    QCOMPARE(window_->currentFrameType(), 11);
    QCOMPARE(page()->KeyText(), QStringLiteral("12"));
    QCOMPARE(qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1))->text(),
             QStringLiteral("Q2"));
    // The current plan is taken from the report's own row and replaces whatever was current
    // before, so a later save files the report where it already was.
    QCOMPARE(window_->subParentKey(), QStringLiteral("8"));
}

void tst_contractwindow::buttonMenuEntriesActOnTheirPage()
{
    QVERIFY(open(QStringLiteral("C-1")));
    window_->tbrHeader_ButtonMenuClick(4, PageToolbar::AddNew);
    QCOMPARE(window_->currentFrameType(), 4);
    QVERIFY(page()->KeyText().isEmpty());
    line(2)->setText(QStringLiteral("typed"));
    // With No, both the text and the record stay as they are. With Yes the inputs are emptied and
    // the record counts as unchanged, so leaving the page afterwards has nothing to ask. The entry
    // in the menu and cmdClear_Click() lead to the same question.
    boxes_->answer(vbNo);
    window_->tbrHeader_ButtonMenuClick(4, PageToolbar::ClearScreen);
    QCOMPARE(boxes_->boxes().last().text,
             QStringLiteral("Are you sure you want to clear the form?"));
    QCOMPARE(boxes_->boxes().last().title, QStringLiteral("Clear Form"));
    QCOMPARE(line(2)->text(), QStringLiteral("typed"));
    boxes_->answer(vbYes);
    window_->cmdClear_Click();
    QVERIFY(line(2)->text().isEmpty());
    QVERIFY(!window_->isChanged());
}

void tst_contractwindow::foreignKeysAndMissingNodesDoNothing()
{
    QVERIFY(open(QStringLiteral("C-1")));
    PageControl* shown = window_->page();
    // The prefix VE is not one this window handles. The call reports that by returning false and
    // leaves the page as it was, without a message.
    QVERIFY(!window_->ParseKey(QStringLiteral("VE12")));
    QCOMPARE(window_->page(), shown);
    // No node has this key, and removing it must pass without effect.
    window_->RemoveRecordItem(QStringLiteral("AC999"));
    window_->trvMinor_NodeClick(window_->nodes()->topLevelItem(0));
    QVERIFY(window_->RefreshComboLists(0));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_contractwindow::aKeyThatIsNoNumberNeverReachesAStatement()
{
    QVERIFY(open(QStringLiteral("C-1")));
    boxes_->answer(vbOK);
    // The prefix AC leads to an action, and what follows it is expected to be a number. The text
    // here would change the meaning of a statement it was joined to, so it has to be turned down
    // before one is built. The two rows still in the table are the proof.
    window_->ParseKey(QStringLiteral("AC1 or 1=1; delete from contract_actions"));
    QCOMPARE(boxes_->boxes().size(), 1); // the type mismatch is reported
    QVERIFY(boxes_->boxes().first().text.startsWith(QStringLiteral("Type Mismatch")));
    QCOMPARE(single("select count(*) from contract_actions"), QStringLiteral("2"));
    QVERIFY(window_ && !window_->isUnloading());
}

void tst_contractwindow::deleteGoesThroughTheOperationGivenAtStart()
{
    QStringList deletes;
    // The operation is given to the class before a window exists. Its note of frame type, parent
    // key and page key shows which record the window was on when the delete was asked for.
    frmContracts::SetOperations(nullptr, [&](RecordWindow& w) {
        deletes << QString::number(w.FindVisibleFrameI()) + ":" + w.parentKey() + ":" +
                       w.page()->KeyText();
    });
    QVERIFY(open(QStringLiteral("O'Brien-1")));
    // The operations are withdrawn while the window is open, yet both deletes below still arrive,
    // so the window uses what it was given when it was opened. Withdrawing them also keeps later
    // windows from calling a function that refers to this test's list.
    frmContracts::SetOperations(nullptr, nullptr);
    window_->ctlButton()->button(ctlAMDCButton2::Delete)->click();
    window_->tbrHeader_ButtonMenuClick(1, PageToolbar::DeleteCurrent);
    // For a contract the parent key and the page key are the same number, which gives
    // 1:O'Brien-1:O'Brien-1. The two equal entries stand for the two ways in, the bar's Delete
    // button and the menu entry under button 1.
    QCOMPARE(deletes, (QStringList{"1:O'Brien-1:O'Brien-1", "1:O'Brien-1:O'Brien-1"}));
}

void tst_contractwindow::opensMaximisedInTheFrame()
{
    QMdiArea area;
    QMdiSubWindow* sub = openInFrame(area, {900, 700});
    QVERIFY(sub);
    QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(sub->windowFlags() & Qt::WindowSystemMenuHint));
    // The bar's Close asks about changes and unloads the window once the
    // click has been handled.
    line(1)->setText(QStringLiteral("Edited"));
    boxes_->answer(vbNo);
    window_->ctlButton()->button(ctlAMDCButton2::Close)->click();
    // The window must still exist right after the click, because the button that was clicked is
    // part of it and its handler has to finish first.
    QVERIFY(window_);
    QTRY_VERIFY(window_.isNull());
    QCOMPARE(boxes_->boxes().size(), 1);
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Save Changes"));
}

// In a frame too short for the contract page the window keeps to the frame
// and its page scrolls up and down; its tree pane opens wide enough for every
// caption of the record tree.
void tst_contractwindow::opensWithinItsFrameWithItsPageScrolling()
{
    QMdiArea area;
    QMdiSubWindow* sub = openInFrame(area, {1000, 420});
    QVERIFY(sub);
    auto* scroll = window_->findChild<SSScroll*>();
    QVERIFY(scroll);
    QTRY_VERIFY(scroll->isVisible());
    // The window has to lie within the visible part of the area, and the area must have kept the
    // size it was given. A page that insisted on its full height would break one or the other.
    QVERIFY(area.viewport()->rect().contains(sub->geometry()));
    QCOMPARE(area.size(), QSize(1000, 420));
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // The page scrolls up and down only: its scroll bar takes its width from
    // the page, not from the room a sideways bar would need.
    QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    KeyedTree* tree = window_->findChild<ctlTree*>()->Nodes;
    // A sideways range of 0 means that no caption in the tree is wider than its pane.
    QCOMPARE(tree->horizontalScrollBar()->maximum(), 0);
}

// This supplies main() with an application object and runs the slots. The class is declared in a
// source file and not in a header, so the code that moc generates for it has to be included below.
QTEST_MAIN(tst_contractwindow)
#include "tst_contractwindow.moc"
