// The project window driven as its callers and its user drive it: through
// its public operations, its tree and side panel, its page and its button
// bar, with the message boxes answered by script, on the engine under test.
// Project numbers, titles and user ids hold quotes.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/style/RowList.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "platform/Twips.h"
#include "projects/frmProjects.h"
#include "records/PageToolbar.h"
#include "records/RecordPage.h"
#include "records/tests/WindowTestSupport.h"
#include "toolkit/ctlAMDCButton2.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace qv;
using namespace qv::records;

using qv::records::checks::day;
using qv::records::checks::q;

namespace
{

const QString kOdd = QStringLiteral("P'1,A"); // a project number with a quote and a comma
const QString kTitle = QStringLiteral("Bridge 'A'");

// The project's number in every table that holds it.
QStringList rowsOf(const QString& number)
{
    // The number goes in as a quoted literal with inner quotes doubled: P'1,A becomes 'P''1,A'.
    const QString n = q(number);
    return {
        "insert into contracts (contract_number, project_number) values ('C-1', " + n + ")",
        "insert into vendor_history (report_number, vendor_number, project_number) values (1, 1, " +
            n + ")",
        "insert into proposals (proposal_number, project_number) values ('R-1', " + n + ")",
    };
}

} // namespace

// The fixture supplies the open window, the scripted boxes, the status texts and the helpers used
// throughout. init() stores the same three projects before each row, and a test then opens the
// window itself, after any change to the user or the data that the first load should see.
class tst_projectwindow : public QObject, protected qv::records::checks::WindowFixture<frmProjects>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensWithTheCurrentProjects();
    void showAllAndReturnToDefault();
    void aLevelOneUserSeesOwnAndOwnerless();
    void getRecordLooksAmongTheCompletedOnce_data();
    void getRecordLooksAmongTheCompletedOnce();
    void aNewProjectIsCheckedAndSaved_data();
    void aNewProjectIsCheckedAndSaved();
    void anUnlistedProjectIsUpdatedNotStoredAgain();
    void aNumberChangeRewritesFourTables_data();
    void aNumberChangeRewritesFourTables();
    void aFailedNumberChangeKeepsEveryTable();
    void aRenumberedProjectStaysChosenInTheTree();
    void numbersAloneMarkTheRecordChanged();
    void deletingAProjectKeepsItsContracts();
    void pageShowsItsInputsNamed();
    void callersOpenItByNameAndFindAnyRecord();
    void thePageFillsItsWindowAfterAnotherWasInFront();
    void aProjectRefusedByGoToLeavesNoWindow_data();
    void aProjectRefusedByGoToLeavesNoWindow();

private:
    // The count comes back as text, hence the comparisons with "1" and "0".
    QString count(const QString& table, const QString& number) const
    {
        return single("select count(*) from " + table + " where project_number = " + q(number));
    }

    // Stands in for the program's main window while the tests run.
    QMainWindow main_;
    // Logs what the project window asks of the main navigation tree, as lines such as "remove
    // PJP-3".
    checks::MainTreeSpy mainTree_;
};

void tst_projectwindow::initTestCase()
{
    setUpProgram(RegisterProjectWindow, {.admin = false, .audit = false});
    MainWindow = &main_;
}

void tst_projectwindow::cleanupTestCase()
{
    // The global must let go of main_ before the program is torn down, as main_ belongs to this
    // test object.
    MainWindow = nullptr;
    tearDownProgram();
}

void tst_projectwindow::init()
{
    // Some tests lower the level to 1 and change the user. Setting both here keeps that from
    // reaching the next test.
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
    QStringList sql;
    // The window's own list of renumbered tables is reused for emptying them, which also removes
    // rows that an earlier test added or renumbered.
    for (const QString& t : ProjectRenumberTables())
        sql << "delete from " + t;
    // Three projects cover the list's conditions. The odd-numbered one is open and belongs to
    // O'Hara, P-3 was completed today and belongs to Other, and P-2 was completed yesterday and
    // has no owner. The first has a description with a line break inside, built with chr or char
    // depending on the engine.
    sql << "delete from lookup_table where lookup_type = 42"
        << "insert into lookup_table (record_no, lookup_type, description) values (9201, 42, "
           "'Civil')"
        << "insert into projects (project_number, project_title, project_description, "
           "project_type, owner_id) values (" +
               q(kOdd) + ", " + q(kTitle) + ", 'one' || " +
               (test::testingPostgres() ? "chr" : "char") + "(13) || " +
               (test::testingPostgres() ? "chr" : "char") + "(10) || 'two', 9201, 'O''Hara')"
        << "insert into projects (project_number, project_title, actual_completion_date, "
           "owner_id) values ('P-3', 'Tower', " +
               day(0) + ", 'Other')"
        << "insert into projects (project_number, project_title, actual_completion_date) values "
           "('P-2', 'Done', " +
               day(-1) + ")";
    // FirstFailing gives back the statement that failed, so an empty text means that the whole
    // setup ran and a failure shows its own SQL.
    QCOMPARE(test::FirstFailing(sql), QString());
    // A new script for each row: neither answers left over nor boxes already shown carry across.
    boxes_ = std::make_unique<test::ScriptedMessages>();
    host_.texts.clear();
    mainTree_.calls.clear();
}

void tst_projectwindow::cleanup()
{
    closeWindow();
}

void tst_projectwindow::opensWithTheCurrentProjects()
{
    open();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Projects"));
    // Frame type 1 is the project page, which the window opens on; type 0 is the list, reached
    // through the root.
    QCOMPARE(window_->currentFrameType(), 1);
    QCOMPARE(window_->tbrHeader()->buttonCount(), 1);
    QCOMPARE(window_->trvMinor()->ViewCaption(), QStringLiteral("Display Completed Projects"));
    KeyedNode* root = window_->nodes()->topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("Projects"));
    // By number; one completed today is still current. A project has
    // nothing under it to open.
    QCOMPARE(root->childCount(), 2);
    // A node's key is the code PJ followed by the number as typed, quote and comma included.
    QCOMPARE(KeyedTree::Key(root->child(0)), QStringLiteral("PJ") + kOdd);
    QCOMPARE(root->child(0)->text(0), kTitle);
    QVERIFY(!window_->nodes()->nodeModel()->hasChildren(
        window_->nodes()->indexFromItem(root->child(0))));
    QCOMPARE(KeyedTree::Key(root->child(1)), QStringLiteral("PJP-3"));
    QVERIFY(!window_->nodes()->Item(QStringLiteral("PJP-2")));

    // H is the root's key, and choosing it shows the list.
    click(QStringLiteral("H"));
    QCOMPARE(window_->currentFrameType(), 0);
    RowListModel* list = window_->page()->ListViewControl()->rows();
    QCOMPARE(list->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Project #"));
    QCOMPARE(list->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Project Type"));
    const int first = 0;
    QCOMPARE(list->text(first, 0), kOdd);
    QCOMPARE(list->text(first, 1), kTitle);
    // Stored with a carriage return and line feed between the words; the flat column shows one
    // space.
    QCOMPARE(list->text(first, 2), QStringLiteral("one two"));
    QCOMPARE(list->text(first, 3), QStringLiteral("Civil"));
    // The key a row would open must match the tree's key for the same project.
    QCOMPARE(checks::ChosenKey(*window_, first), QStringLiteral("PJ") + kOdd);
    // A row opens its project, which becomes the current one.
    window_->ctl_ObjectEvent(QStringLiteral("Change"),
                             {{QStringLiteral("sType"), QStringLiteral("PJ") + kOdd}});
    QCOMPARE(window_->currentFrameType(), 1);
    QCOMPARE(page()->KeyText(), kOdd);
    QCOMPARE(window_->parentKey(), kOdd);
    // A shown project may be followed by a new one.
    QVERIFY(window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Add));
    QVERIFY(window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Delete));
    QVERIFY(boxes_->boxes().isEmpty());
}

// Covers the switch to completed projects and back, then a list with nothing in it.
void tst_projectwindow::showAllAndReturnToDefault()
{
    open();
    window_->trvMinor_ShowAll(true);
    // Three rows, because P-2, completed yesterday, joins the two current ones.
    QCOMPARE(window_->page()->ListViewControl()->rows()->size(), 3);
    QVERIFY(window_->nodes()->Item(QStringLiteral("PJP-2")));
    window_->trvMinor_ReturnDefault();
    QVERIFY(!window_->nodes()->Item(QStringLiteral("PJP-2")));
    // The rows are deleted behind the window's back. The reload that follows finds none, leaving
    // the root as the single node while the list shows one row of text.
    QVERIFY(ExecuteSQL(QStringLiteral("delete from projects")));
    window_->trvMinor_ShowAll(false);
    QCOMPARE(window_->nodes()->Count(), 1);
    const RowListModel* shown = window_->page()->ListViewControl()->rows();
    QCOMPARE(shown->text(0, 0), QStringLiteral("No Projects"));
    // That row starts a new project.
    window_->ctl_ObjectEvent(QStringLiteral("Change"), {{QStringLiteral("sType"), QString()}});
    QCOMPARE(window_->currentFrameType(), 1);
    QVERIFY(page()->KeyText().isEmpty());
}

// At level 1 the list keeps to the user's own projects and those without an owner. The user id
// holds a quote, so the condition must quote it correctly to find O'Hara's project.
void tst_projectwindow::aLevelOneUserSeesOwnAndOwnerless()
{
    SecurityLevel = 1;
    CurrentUserID = QStringLiteral("O'Hara");
    // Added before open(), because the first load decides what the tree holds.
    QVERIFY(ExecuteSQL("insert into projects (project_number, project_title) values ('P-4', "
                       "'Nobody''s')"));
    open();
    QVERIFY(window_->nodes()->Item(QStringLiteral("PJ") + kOdd));
    QVERIFY(window_->nodes()->Item(QStringLiteral("PJP-4")));
    QVERIFY(!window_->nodes()->Item(QStringLiteral("PJP-3")));
    // Another owner's project is not found, even among the completed ones;
    // the project shown stays.
    QVERIFY(window_->GetRecord(kOdd));
    QVERIFY(!window_->GetRecord(QStringLiteral("P-3")));
    QCOMPARE(page()->KeyText(), kOdd);
    QCOMPARE(window_->parentKey(), kOdd);
    QVERIFY(boxes_->boxes().isEmpty());
}

// showsAll tells whether the search had to widen. P-3 is found among the current projects, so the
// list stays as it was. P-2 needs the completed ones. P-9 is in neither, and the wider list
// remains after the failed search.
void tst_projectwindow::getRecordLooksAmongTheCompletedOnce_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("showsAll");
    QTest::newRow("current") << "P-3" << true << false;
    QTest::newRow("completed") << "P-2" << true << true;
    QTest::newRow("unknown") << "P-9" << false << true;
    // Its node key reads like a category's ("PJ_"), but it is a project.
    QTest::newRow("leading underscore") << "_9'" << true << false;
}

void tst_projectwindow::getRecordLooksAmongTheCompletedOnce()
{
    QFETCH(QString, number);
    QFETCH(bool, found);
    QFETCH(bool, showsAll);
    if (number.startsWith(QLatin1Char('_')))
        QVERIFY(ExecuteSQL("insert into projects (project_number) values (" + q(number) + ")"));
    open();
    // Shows a known project first, so that a failed search has something to leave in place.
    QVERIFY(window_->GetRecord(kOdd));
    QCOMPARE(window_->GetRecord(number), found);
    QCOMPARE(window_->showsAll(), showsAll);
    // After a miss both the page and the window's current key must still name the earlier project.
    const QString shown = found ? number : kOdd;
    QCOMPARE(page()->KeyText(), shown);
    QCOMPARE(window_->parentKey(), shown);
    QVERIFY(boxes_->boxes().isEmpty());
}

// An empty message marks the row that is saved; the others name the box that refuses the number.
// The taken number carries a leading space, so it is caught only after trimming. "p-3" and "_NEW"
// show that taken and reserved numbers are compared without regard to case.
void tst_projectwindow::aNewProjectIsCheckedAndSaved_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    const QString taken = QStringLiteral("Project # already exists.  Unable to change Project #.");
    const QString reserved = QStringLiteral(
        "Project # can not be \"add\", \"_new\" or \"_old\": the navigation tree uses these for "
        "its own entries.");
    QTest::newRow("saved, trimmed") << " N'7 "
                                    << ""
                                    << "";
    QTest::newRow("blank") << "   "
                           << "Project # must contain a value."
                           << "Missing Value";
    QTest::newRow("taken") << " " + kOdd << taken << "Number already Exists";
    QTest::newRow("taken in another case") << "p-3" << taken << "Number already Exists";
    QTest::newRow("the create entry") << "add" << reserved << "Invalid Key";
    QTest::newRow("the active category") << "_NEW" << reserved << "Invalid Key";
    QTest::newRow("the completed category") << "_old" << reserved << "Invalid Key";
}

void tst_projectwindow::aNewProjectIsCheckedAndSaved()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, title);
    open();
    window_->cmdAdd_Click();
    setText(0, typed);
    setText(1, QStringLiteral("New 'one'"));
    // An answer is queued just for the rows that expect a box; the saved row must get through
    // without one.
    if (!message.isEmpty())
        boxes_->answer(vbOK);
    window_->cmdModify_click();
    if (message.isEmpty()) {
        QVERIFY(boxes_->boxes().isEmpty());
        QVERIFY(!window_->isChanged());
        // The page and the current key show the trimmed number, the same text that was stored.
        QCOMPARE(page()->KeyText(), QStringLiteral("N'7"));
        QCOMPARE(window_->parentKey(), QStringLiteral("N'7"));
        QCOMPARE(single("select project_title from projects where project_number = 'N''7'"),
                 QStringLiteral("New 'one'"));
        QCOMPARE(window_->nodes()->Item(QStringLiteral("PJN'7"))->text(0),
                 QStringLiteral("New 'one'"));
        // The main tree is told of the new project too: its key, the active category PJ_new it
        // goes under, and its title.
        QVERIFY(mainTree_.calls.contains(QStringLiteral("add PJN'7 PJ_new New 'one'")));
        return;
    }
    QCOMPARE(boxes_->texts(), QStringList{message});
    QCOMPARE(boxes_->boxes().first().title, title);
    // Nothing is written; the number typed is taken back, the rest stays.
    QVERIFY(window_->isChanged());
    QVERIFY(page()->KeyText().isEmpty());
    QCOMPARE(page()->inputText({InputKind::Text, 1}), QStringLiteral("New 'one'"));
    // Still the three projects of init(): a refused number must not leave a row behind.
    QCOMPARE(single("select count(*) from projects"), QStringLiteral("3"));
    QCOMPARE(single("select project_title from projects where project_number = " + q(kOdd)),
             kTitle);
    QVERIFY(mainTree_.calls.isEmpty());
}

// Returning to the default list takes the node of the completed P-2 away while its page stays
// open. Saving must still update that row: the missing node must not make the project look new,
// which would end in a second row or a refusal as taken.
void tst_projectwindow::anUnlistedProjectIsUpdatedNotStoredAgain()
{
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("P-2")));
    window_->trvMinor_ReturnDefault();
    QVERIFY(!window_->nodes()->Item(QStringLiteral("PJP-2")));
    setText(1, QStringLiteral("Done again"));
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QVERIFY(!window_->isChanged());
    QCOMPARE(single("select count(*) from projects"), QStringLiteral("3"));
    QCOMPARE(single("select project_title from projects where project_number = 'P-2'"),
             QStringLiteral("Done again"));
}

// Confirmed is the one row that moves the project. The others stop at a different point: the
// user's No, a number in use, or a reserved word.
void tst_projectwindow::aNumberChangeRewritesFourTables_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("to");
    QTest::newRow("confirmed") << int(vbYes) << "Q'2";
    QTest::newRow("declined") << int(vbNo) << "Q'2";
    QTest::newRow("taken") << int(vbYes) << "P-3";
    QTest::newRow("reserved") << int(vbYes) << "add";
}

void tst_projectwindow::aNumberChangeRewritesFourTables()
{
    QFETCH(int, answer);
    QFETCH(QString, to);
    // Adds one row in each of the three other tables. With the project itself, each of the four
    // tables then holds the number once.
    for (const QString& s : rowsOf(kOdd))
        QVERIFY2(ExecuteSQL(s), qPrintable(s));
    open();
    QVERIFY(window_->GetRecord(kOdd));
    setText(0, to);
    setText(1, QStringLiteral("Renamed"));
    const bool reserved = to == QLatin1String("add");
    const bool taken = to == QLatin1String("P-3");
    // The boxes depend on where the change stops. A reserved number is refused before the
    // question, so it needs one OK. A taken number gets the question and then the refusal.
    // Confirmed and declined get the question alone.
    if (!reserved)
        boxes_->answer(answer);
    if (taken || reserved)
        boxes_->answer(vbOK);
    window_->cmdModify_click();
    if (!reserved)
        QCOMPARE(boxes_->texts().first(),
                 QStringLiteral("Project # has been changed.  Do you wish to continue?"));
    const bool moved = answer == vbYes && !taken && !reserved;
    const QString now = moved ? to : kOdd;
    // One row per table under the number that should hold now, whether the old or the new. For
    // "taken" this is the old number, so P-3 keeps its own row apart.
    for (const QString& t : ProjectRenumberTables())
        QCOMPARE(count(t, now), QStringLiteral("1"));
    QCOMPARE(page()->KeyText(), now);
    QCOMPARE(window_->parentKey(), now);
    // When the change is stopped the number goes back to the old one, but the new title stays on
    // the page unsaved, so the record still counts as changed.
    QCOMPARE(window_->isChanged(), !moved);
    QVERIFY(window_->nodes()->Item(QStringLiteral("PJ") + now));
    if (!moved) {
        QCOMPARE(single("select project_title from projects where project_number = " + q(kOdd)),
                 kTitle);
        QVERIFY(host_.texts.isEmpty());
        QVERIFY(mainTree_.calls.isEmpty());
        return;
    }
    // The page's other values go into the renumbered row; both trees show
    // the new number alone.
    QCOMPARE(single("select project_title from projects where project_number = " + q(to)),
             QStringLiteral("Renamed"));
    QVERIFY(!window_->nodes()->Item(QStringLiteral("PJ") + kOdd));
    QVERIFY(mainTree_.calls.contains(QStringLiteral("remove PJ") + kOdd));
    // The add comes last, so the old entry has left the main tree before the renumbered one goes
    // in.
    QCOMPARE(mainTree_.calls.last(), QStringLiteral("add PJ%1 PJ_new Renamed").arg(to));
    // The first arg() call fills both numbers, leaving %3 for the second call to fill with the
    // step from 1 to 4.
    const QString updating = QStringLiteral("Updating Project #%1 to %2 ..... %3 of 4 Updated");
    QCOMPARE(
        host_.texts,
        (QStringList{updating.arg(kOdd, to).arg(1), updating.arg(kOdd, to).arg(2),
                     updating.arg(kOdd, to).arg(3), updating.arg(kOdd, to).arg(4),
                     QStringLiteral("Project #%1 updated successfully to %2.").arg(kOdd, to)}));
}

// Shows that the renumbering is one transaction: statements that already succeeded are undone when
// a later one fails.
void tst_projectwindow::aFailedNumberChangeKeepsEveryTable()
{
    for (const QString& s : rowsOf(kOdd))
        QVERIFY2(ExecuteSQL(s), qPrintable(s));
    open();
    QVERIFY(window_->GetRecord(kOdd));
    setText(0, QStringLiteral("Q-2"));
    // The proposals table is away: the third statement fails after two ran.
    QVERIFY(ExecuteSQL("alter table proposals rename to proposals_away"));
    // Yes for the question about the change, then OK for the box that reports the failure.
    boxes_->answer(vbYes).answer(vbOK);
    window_->cmdModify_click();
    // Put back before the checks. They count rows in proposals, and a failing check returns at
    // once, which would leave the table away for later tests.
    QVERIFY(ExecuteSQL("alter table proposals_away rename to proposals"));
    QCOMPARE(boxes_->boxes().size(), 2);
    for (const QString& t : ProjectRenumberTables()) {
        // In contracts and vendor_history, rewritten before the failure, this holds only if the
        // change was rolled back.
        QCOMPARE(count(t, kOdd), QStringLiteral("1"));
        QCOMPARE(count(t, "Q-2"), QStringLiteral("0"));
    }
    // The old number is back on the page, no success is told, and both
    // trees are as they were.
    QCOMPARE(page()->KeyText(), kOdd);
    QCOMPARE(window_->parentKey(), kOdd);
    QVERIFY(window_->isChanged());
    // The status text may already have told of the first steps, so the check rules out just the
    // closing message of success.
    QVERIFY(!host_.texts.filter(QStringLiteral("successfully")).size());
    QVERIFY(window_->nodes()->Item(QStringLiteral("PJ") + kOdd));
    QVERIFY(!window_->nodes()->Item(QStringLiteral("PJQ-2")));
    QVERIFY(mainTree_.calls.isEmpty());
}

// The project chosen in the tree and given a new number stays the one
// chosen: the tree does not move its highlight to a neighbour while the page
// shows the renumbered project (a Delete would then not reach the row that
// is highlighted).
void tst_projectwindow::aRenumberedProjectStaysChosenInTheTree()
{
    open();
    KeyedNode* node = window_->nodes()->Item(QStringLiteral("PJ") + kOdd);
    QVERIFY(node);
    // Moves the highlight and then calls the click handler, the two things that a real click
    // brings about together.
    window_->nodes()->setCurrentItem(node);
    window_->trvMinor_NodeClick(node);
    QCOMPARE(page()->KeyText(), kOdd);
    QCOMPARE(KeyedTree::Key(window_->nodes()->currentItem()), QStringLiteral("PJ") + kOdd);
    setText(0, QStringLiteral("Q'2"));
    boxes_->answer(vbYes);
    window_->cmdModify_click();
    QCOMPARE(page()->KeyText(), QStringLiteral("Q'2"));
    // The current node is asked for again instead of using node, because the entry under the old
    // key is gone after the renumbering.
    QVERIFY(window_->nodes()->currentItem());
    QCOMPARE(KeyedTree::Key(window_->nodes()->currentItem()), QStringLiteral("PJQ'2"));
}

// Edits a number input without touching a text input, which must be enough to mark the record
// changed and enable Save.
void tst_projectwindow::numbersAloneMarkTheRecordChanged()
{
    open();
    QVERIFY(window_->GetRecord(kOdd));
    QVERIFY(!window_->isChanged());
    // Number input 0 is the estimated manhours. Its format has no decimals, so 12.6 is stored as
    // 13.
    page()->setInputText({InputKind::Number, 0}, QStringLiteral("12.6"));
    QVERIFY(window_->isChanged());
    QVERIFY(window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    // Number input 1 is the cost, whose fraction must survive. It is compared as a number below,
    // so 0.5 and 0.50 count as equal.
    page()->setInputText({InputKind::Number, 1}, QStringLiteral("0.5"));
    QVERIFY(window_->isChanged());
    window_->cmdModify_click();
    QCOMPARE(single("select estimated_manhours from projects where project_number = " + q(kOdd)),
             QStringLiteral("13"));
    QCOMPARE(
        single("select estimated_cost from projects where project_number = " + q(kOdd)).toDouble(),
        0.5);
}

void tst_projectwindow::deletingAProjectKeepsItsContracts()
{
    for (const QString& s : rowsOf(kOdd))
        QVERIFY2(ExecuteSQL(s), qPrintable(s));
    open();
    QVERIFY(window_->GetRecord(kOdd));
    // First No, which must leave the project stored, then Yes on the same project.
    boxes_->answer(vbNo);
    window_->cmdDelete_Click();
    QCOMPARE(count("projects", kOdd), QStringLiteral("1"));
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(boxes_->texts().last(),
             QStringLiteral("Deleting this Project will delete all records associated to this "
                            "Project. Proceed?"));
    QCOMPARE(boxes_->boxes().last().title, QStringLiteral("Delete All Records"));
    QCOMPARE(count("projects", kOdd), QStringLiteral("0"));
    // The rows in the other tables still carry the deleted project's number.
    for (const char* t : {"contracts", "vendor_history", "proposals"})
        QCOMPARE(count(t, kOdd), QStringLiteral("1"));
    QVERIFY(!window_->nodes()->Item(QStringLiteral("PJ") + kOdd));
    QVERIFY(mainTree_.calls.contains(QStringLiteral("remove PJ") + kOdd));
    // With its project gone the window falls back to the list and has no current key, so a later
    // save cannot aim at the deleted row.
    QCOMPARE(window_->currentFrameType(), 0);
    QVERIFY(window_->parentKey().isEmpty());
}

void tst_projectwindow::pageShowsItsInputsNamed()
{
    // Colour and captions are set before the window is built, and put back at the end because they
    // are globals that later tests share.
    FormColor = 0xC0C0C0;
    ToolbarCaption = true;
    open();
    window_->resize(1000, 800);
    QVERIFY(window_->GetRecord(kOdd));
    QGroupBox* frame = page()->frame(0);
    QCOMPARE(frame->objectName(), QStringLiteral("fraProject"));
    QList<QWidget*> shown;
    // Direct children alone, so the inner parts of a compound input are not counted. Hidden
    // widgets, captions and the dividing rules are left out, which leaves the inputs.
    for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && !qobject_cast<QLabel*>(w) && !w->objectName().startsWith("Line")) {
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            shown << w;
        }
    // Nine text inputs, six combos, seven dates, two numbers and one phone number make 25. A row
    // added to the page changes this figure.
    QCOMPARE(shown.size(), 25);
    // A caption that overlaps an input would hide part of it, so every pair is compared.
    for (QLabel* label : frame->findChildren<QLabel*>())
        for (QWidget* w : shown)
            QVERIFY2(!label->geometry().intersects(w->geometry()),
                     qPrintable(label->text() + " covers " + w->objectName()));
    QVERIFY(window_->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/project-page.png")));
    click(QStringLiteral("H"));
    QVERIFY(window_->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/project-list.png")));
    FormColor = 0;
    ToolbarCaption = false;
}

// As a tab of the main window's frame: another window in front restores
// this one to a smaller size; back in front, its page is as wide as its
// window again, not as it was while it waited behind.
void tst_projectwindow::thePageFillsItsWindowAfterAnotherWasInFront()
{
    QMdiArea area;
    area.resize(1100, 800);
    area.show();
    window_ = new frmProjects;
    QMdiSubWindow* projects = area.addSubWindow(window_.data());
    // A size clearly smaller than the area, so a page that kept its width from the restored state
    // would be too narrow once maximized.
    projects->resize(500, 400);
    projects->show();
    QTest::qWait(50);
    projects->showMaximized();
    QTest::qWait(50);
    // A new project's page, as "Add Project" opens it.
    QVERIFY(window_->addNew());
    // Climbs from the page to the pane named picPage and compares the widths. The allowance is 300
    // twips, 20 pixels at 96 dots per inch, plus 30 pixels. Without such a pane the answer is
    // false.
    const auto pageFills = [this] {
        const QWidget* pane = page()->parentWidget();
        while (pane && pane->objectName() != QLatin1String("picPage"))
            pane = pane->parentWidget();
        return pane && page()->width() >= pane->width() - qv::twips(300) - 30;
    };
    QVERIFY(page());
    // Layout follows in the event loop, so the condition is tried again until it holds or the time
    // runs out.
    QTRY_VERIFY(pageFills());
    QMdiSubWindow* other = area.addSubWindow(new QWidget);
    other->show();
    area.setActiveSubWindow(other);
    QTest::qWait(50);
    area.setActiveSubWindow(projects);
    QTest::qWait(50);
    QVERIFY(projects->isMaximized());
    QTRY_VERIFY(pageFills());
    // Taken out of the area before the area goes out of scope, which would delete its children.
    // cleanup() then closes the window as in the other tests.
    area.removeSubWindow(window_.data());
    window_->setParent(nullptr);
}

// Goes through the loader and the calls by window that other parts of the program use, instead of
// the fixture's open().
void tst_projectwindow::callersOpenItByNameAndFindAnyRecord()
{
    QCOMPARE(LoadForm(QStringLiteral("frmProjects"), true), 1);
    window_ = qobject_cast<frmProjects*>(FindOpenForm(QStringLiteral("frmProjects")));
    QVERIFY(window_);
    // P-2 is completed and so not in the first list; a caller must reach it all the same.
    QCOMPARE(recordwindow::GetRecord(window_, QStringLiteral("P-2")), std::optional<bool>(true));
    QCOMPARE(page()->KeyText(), QStringLiteral("P-2"));
    // The search opens by code and key; the project becomes the current one.
    QCOMPARE(recordwindow::ParseKey(window_, QStringLiteral("PJ") + kOdd),
             std::optional<bool>(true));
    QCOMPARE(page()->KeyText(), kOdd);
    QCOMPARE(window_->parentKey(), kOdd);
    // Saved, it is the project updated, not a new one refused as taken.
    setText(1, QStringLiteral("Found 'again'"));
    window_->cmdModify_click();
    // A box here would mean that the save took the project for a new one and found its number in
    // use.
    QVERIFY(boxes_->boxes().isEmpty());
    QCOMPARE(single("select project_title from projects where project_number = " + q(kOdd)),
             QStringLiteral("Found 'again'"));
    // The code CO is not this window's, so the key is refused although the number after it exists,
    // and the page stays on the project shown.
    QCOMPARE(recordwindow::ParseKey(window_, QStringLiteral("CO") + kOdd),
             std::optional<bool>(false));
    QCOMPARE(page()->KeyText(), kOdd);
    // A number no row has gives an empty page for a new project.
    QVERIFY(window_->ViewRecord(QStringLiteral("P-9"), 1));
    QVERIFY(page()->KeyText().isEmpty());
    QVERIFY(window_->parentKey().isEmpty());
    QVERIFY(recordwindow::cmdAdd_Click(window_));
    QCOMPARE(window_->currentFrameType(), 1);
}

// Go to (or the navigation tree) on another user's project: the rights
// box. On a project another user has deleted meanwhile: no word of rights,
// the user has them. Either way no Projects window is left open on an
// empty page.
void tst_projectwindow::aProjectRefusedByGoToLeavesNoWindow_data()
{
    // told says whether a box is expected. P-3 exists but belongs to Other, so a level 1 user is
    // refused. P-404 is in no row, and a level 5 user gets no box.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("told");
    QTest::newRow("another user's") << 1 << "P-3" << true;
    QTest::newRow("deleted meanwhile") << 5 << "P-404" << false;
}
void tst_projectwindow::aProjectRefusedByGoToLeavesNoWindow()
{
    QFETCH(int, level);
    QFETCH(QString, project);
    QFETCH(bool, told);
    SecurityLevel = level;
    CurrentUserID = QStringLiteral("ann");
    if (told)
        boxes_->answer(vbOK);
    QCOMPARE(recordwindow::OpenRecordWindow(QStringLiteral("frmProjects"), project),
             std::optional<bool>(false));
    // A window closed by deleteLater() lives until the event loop runs. Handling those deletions
    // now makes the search for an open window below see the final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Counting the boxes also proves the silent case: the deleted project must not bring up a
    // message about rights or anything else.
    QCOMPARE(boxes_->boxes().size(), told ? 1 : 0);
    if (told)
        QCOMPARE(boxes_->boxes()[0].title, QStringLiteral("Permission Denied"));
    QVERIFY(!FindOpenForm(QStringLiteral("frmProjects")));
}

QTEST_MAIN(tst_projectwindow)
#include "tst_projectwindow.moc"
