// The analysis window driven as its callers and its user drive it: through
// its public operations, its tree and side panel, its pages and its button
// bar, with the message boxes answered by script, on the engine under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/style/RowList.h"
#include "costbenefit/frmCBAnalysis.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "records/PageToolbar.h"
#include "records/RecordPage.h"
#include "records/tests/WindowTestSupport.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace qv;
using namespace qv::records;

using qv::records::checks::day;
using qv::records::checks::q;

namespace
{

// The apostrophe tests the quoting on the way into the database, and that the text comes back
// unchanged in tree and page.
const QString kQuoted = QStringLiteral("O'Brien's plan");

} // namespace

// Each test starts from the rows that init stores and opens the window itself, because some tests
// must change rows or the security level first. The window under test and the scripted message
// boxes are held in window_ and boxes_, which come from the fixture.
class tst_cbwindow : public QObject, protected qv::records::checks::WindowFixture<frmCBAnalysis>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensWithTheOpenAnalyses();
    void levelOneListsOwnAndOwnerlessOnly();
    void analysisCostAndBenefitAreStoredWithTheirParents();
    void rowsWithoutTheirParentAreRefused_data();
    void rowsWithoutTheirParentAreRefused();
    void categoryListsShowTheirCells();
    void deletesTakeTheChildrenWithThem_data();
    void deletesTakeTheChildrenWithThem();
    void aFailedDeleteKeepsEverything();
    void aFailedCostDeleteKeepsItsBenefits();
    void callersOpenACompletedAnalysisOnItsPage();
    void pagesShowTheirInputsNamed();
};

void tst_cbwindow::initTestCase()
{
    setUpProgram(RegisterAnalysisWindow, {.admin = false, .audit = false, .statusHost = false});
}

void tst_cbwindow::cleanupTestCase()
{
    tearDownProgram();
}

void tst_cbwindow::init()
{
    // Both globals are set again for each test, so one that changes them, as
    // levelOneListsOwnAndOwnerlessOnly does, need not restore them.
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
    // Three analyses cover the completion cases: 1 is open, 2 completes today and 3 was completed
    // yesterday, so only 3 is hidden by default. Cost 5 and benefit 6 belong to analysis 3. The
    // highest numbers differ from table to table, so a new record shows where its number came
    // from: 4 for an analysis, 6 for a cost, 7 for a benefit. The deletes come first to keep the
    // inserts from meeting rows of an earlier run.
    const QStringList sql = {
        "delete from benefits",
        "delete from costs",
        "delete from cost_benefit_risk_analysis",
        "delete from security where user_id = 'ann'",
        "delete from lookup_table where record_no = 9101",
        "insert into security (user_id, first_name, last_name) values ('ann', 'Ann', 'Lee')",
        "insert into lookup_table (record_no, lookup_type, description) values (9101, 15, "
        "'High')",
        "insert into cost_benefit_risk_analysis (CBA_number, description, analysis_date, "
        "analyst_id, criticality_level) values (1, 'Plan', '2004-03-05 00:00:00', 'ann', 9101)",
        "insert into cost_benefit_risk_analysis (CBA_number, description, completion_date) "
        "values (2, " +
            q(kQuoted) + ", " + day(0) + ")",
        "insert into cost_benefit_risk_analysis (CBA_number, description, completion_date) "
        "values (3, 'Done', " +
            day(-1) + ")",
        "insert into costs (cost_number, item, cost, CBA_number) values (5, 'Trucks', 1234.5, 3)",
        "insert into benefits (benefit_number, description, cost_number, CBA_number) values "
        "(6, 'Speed', 5, 3)",
    };
    QCOMPARE(test::FirstFailing(sql), QString());
    // A new script for each test, so the count of boxes starts at zero and no answer is left over
    // from the test before.
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_cbwindow::cleanup()
{
    closeWindow();
}

// Checks the default tree, then the list page, then the switch to completed analyses and back, and
// last an emptied table. All steps share one window, so each starts from the state the one before
// leaves.
void tst_cbwindow::opensWithTheOpenAnalyses()
{
    open();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Cost-Benefit/Risk Analysis"));
    KeyedTree* tree = window_->nodes();
    KeyedNode* root = tree->topLevelItem(0);
    QCOMPARE(KeyedTree::Key(root), QStringLiteral("H"));
    QCOMPARE(root->text(0), QStringLiteral("CB/RA"));
    // One completing today is listed, one completed yesterday is not.
    QVERIFY(tree->Item(QStringLiteral("CB1")));
    QCOMPARE(tree->Item(QStringLiteral("CB2"))->text(0), kQuoted);
    QVERIFY(!tree->Item(QStringLiteral("CB3")));
    QCOMPARE(window_->trvMinor()->ViewCaption(), QStringLiteral("Display Completed CB/RA"));
    KeyedNode* plan = tree->Item(QStringLiteral("CB1"));
    // A category's key joins its code and the parent's number with an underscore, so the costs of
    // analysis 1 are CO_1; a single record has no underscore, as in CO6.
    tree->expandItem(plan);
    QCOMPARE(plan->childCount(), 1);
    QCOMPARE(KeyedTree::Key(plan->child(0)), QStringLiteral("CO_1"));
    QCOMPARE(plan->child(0)->text(0), QStringLiteral("Costs"));

    click(QStringLiteral("H"));
    QCOMPARE(window_->currentFrameType(), 0);
    RowListModel* list = window_->page()->ListViewControl()->rows();
    QCOMPARE(list->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Criticality Level"));
    QCOMPARE(list->size(), 2);
    // Ordered by description: the quoted one after "Plan".
    const int first = 0;
    // O sorts before P, so "O'Brien's plan" is row 0 and "Plan" is row 1.
    QCOMPARE(checks::ChosenKey(*window_, first), QStringLiteral("CB2"));
    QCOMPARE(list->text(first, 1), QStringLiteral(" "));
    const int second = 1;
    QCOMPARE(list->text(second, 1), QStringLiteral("03/05/2004"));
    QCOMPARE(list->text(second, 2), QStringLiteral("Ann Lee"));
    QCOMPARE(list->text(second, 3), QStringLiteral("High"));

    window_->trvMinor_ShowAll(true);
    QVERIFY(tree->Item(QStringLiteral("CB3")));
    QCOMPARE(window_->page()->ListViewControl()->rows()->size(), 3);
    window_->trvMinor_ReturnDefault();
    QVERIFY(!tree->Item(QStringLiteral("CB3")));
    QVERIFY(ExecuteSQL(QStringLiteral("delete from cost_benefit_risk_analysis")));
    window_->trvMinor_ShowAll(false);
    // With the analyses deleted directly in the database, the next fill leaves only the root in
    // the tree, and the list page shows its empty text in row 0.
    QCOMPARE(window_->nodes()->Count(), 1);
    QCOMPARE(window_->page()->ListViewControl()->rows()->text(0, 0),
             QStringLiteral("No Cost-Benefit/Risk Analysis"));
    QVERIFY(boxes_->boxes().isEmpty());
}

// At level 1 a user sees the analyses he owns and those without an owner. O'Hara owns 1, nobody
// owns 2, and 3 is ann's: it stays out of the tree even when completed ones are shown. The quote
// in the user id also tests that the list condition is built with it escaped.
void tst_cbwindow::levelOneListsOwnAndOwnerlessOnly()
{
    QVERIFY(ExecuteSQL("update cost_benefit_risk_analysis set owner_id = " + q("O'Hara") +
                       " where CBA_number = 1"));
    QVERIFY(ExecuteSQL("update cost_benefit_risk_analysis set owner_id = 'ann' where "
                       "CBA_number = 3"));
    SecurityLevel = 1;
    CurrentUserID = QStringLiteral("O'Hara");
    open();
    KeyedTree* tree = window_->nodes();
    QVERIFY(tree->Item(QStringLiteral("CB1")));
    QVERIFY(tree->Item(QStringLiteral("CB2")));
    window_->trvMinor_ShowAll(true);
    QVERIFY(!tree->Item(QStringLiteral("CB3")));
    // Nor is another user's analysis found by its number.
    QVERIFY(!window_->GetRecord(QStringLiteral("3")));
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
}

// Stores one record per level, each under the one saved just before, then reads all three back
// through the tree. The numbers drawn are 4, 6 and 7, one past the highest in each table, although
// analysis 4 has no costs or benefits yet.
void tst_cbwindow::analysisCostAndBenefitAreStoredWithTheirParents()
{
    open();
    window_->cmdAdd_Click();
    QCOMPARE(window_->currentFrameType(), 1);
    setText(1, kQuoted + " 2");
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QCOMPARE(page()->KeyText(), QStringLiteral("4"));
    QCOMPARE(single("select description from cost_benefit_risk_analysis where CBA_number = 4"),
             kQuoted + " 2");
    KeyedNode* node = window_->nodes()->Item(QStringLiteral("CB4"));
    QVERIFY(node);
    QCOMPARE(node->text(0), kQuoted + " 2");
    QVERIFY(window_->nodes()->Item(QStringLiteral("CO_4")));

    // A cost under it: numbered over the whole table, stored with it.
    window_->tbrHeader_ButtonClick(2);
    QCOMPARE(window_->currentFrameType(), 2);
    setText(1, QStringLiteral("Tools"));
    page()->setInputText({InputKind::Number, 0}, QStringLiteral("1234.5"));
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QCOMPARE(page()->KeyText(), QStringLiteral("6"));
    QCOMPARE(single("select CBA_number from costs where cost_number = 6"), QStringLiteral("4"));
    QCOMPARE(single("select cost from costs where cost_number = 6").toDouble(), 1234.5);
    KeyedNode* cost = window_->nodes()->Item(QStringLiteral("CO6"));
    QVERIFY(cost);
    QCOMPARE(KeyedTree::Key(cost->parent()), QStringLiteral("CO_4"));
    QVERIFY(window_->nodes()->Item(QStringLiteral("BE_6")));

    // A benefit of that cost, keyed by its own number alone.
    window_->tbrHeader_ButtonClick(3);
    setText(1, QStringLiteral("Faster"));
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QCOMPARE(page()->KeyText(), QStringLiteral("7"));
    QCOMPARE(single("select cost_number from benefits where benefit_number = 7"),
             QStringLiteral("6"));
    // Deleting a whole analysis goes by CBA_number in all three tables, so a benefit has to carry
    // that number beside its cost's.
    QCOMPARE(single("select CBA_number from benefits where benefit_number = 7"),
             QStringLiteral("4"));
    KeyedNode* benefit = window_->nodes()->Item(QStringLiteral("BE7"));
    QVERIFY(benefit);
    QCOMPARE(KeyedTree::Key(benefit->parent()), QStringLiteral("BE_6"));

    // Read back from the tree, changed and stored again in place.
    click(QStringLiteral("CO6"));
    QCOMPARE(page()->inputText({InputKind::Text, 1}), QStringLiteral("Tools"));
    click(QStringLiteral("BE7"));
    QCOMPARE(page()->inputText({InputKind::Text, 1}), QStringLiteral("Faster"));
    setText(1, QStringLiteral("Faster still"));
    window_->cmdModify_click();
    // Benefit 6 from init and the new 7; a count of 3 would mean that the change had inserted a
    // row.
    QCOMPARE(single("select count(*) from benefits"), QStringLiteral("2"));
    QCOMPARE(window_->nodes()->Item(QStringLiteral("BE7"))->text(0),
             QStringLiteral("Faster still"));
    click(QStringLiteral("CB4"));
    QCOMPARE(page()->inputText({InputKind::Text, 1}), kQuoted + " 2");
}

// The last column is the page shown after the refusal: a cost stays on its own page 2, while a
// benefit saved on page 3 is sent to page 2.
void tst_cbwindow::rowsWithoutTheirParentAreRefused_data()
{
    QTest::addColumn<QString>("analysis");
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("shownAfter");
    QTest::newRow("cost without analysis") << "" << 2 << "Missing CB/RA" << 2;
    // Analysis 1 is chosen because it has no costs, so the cost is the only parent missing.
    QTest::newRow("benefit without cost") << "1" << 3 << "Missing Cost Item" << 2;
}

void tst_cbwindow::rowsWithoutTheirParentAreRefused()
{
    QFETCH(QString, analysis);
    QFETCH(int, frameType);
    QFETCH(QString, title);
    QFETCH(int, shownAfter);
    open();
    if (!analysis.isEmpty())
        QVERIFY(window_->GetRecord(analysis));
    // The button opens the page even without a parent; the refusal comes with the save below.
    window_->tbrHeader_ButtonClick(frameType);
    QCOMPARE(window_->currentFrameType(), frameType);
    setText(1, QStringLiteral("Orphan"));
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->boxes().size(), 1);
    QCOMPARE(boxes_->boxes().first().title, title);
    QCOMPARE(window_->currentFrameType(), shownAfter);
    // Nothing stored, no analysis made up; a cost keeps its input, a benefit
    // leads to the cost page where the missing cost is made.
    if (shownAfter == frameType) {
        QVERIFY(window_->isChanged());
        QCOMPARE(page()->inputText({InputKind::Text, 1}), QStringLiteral("Orphan"));
    }
    QCOMPARE(single("select count(*) from costs"), QStringLiteral("1"));
    QCOMPARE(single("select count(*) from benefits"), QStringLiteral("1"));
    QCOMPARE(single("select count(*) from cost_benefit_risk_analysis"), QStringLiteral("3"));
}

// Cost 8 has no item, a negative amount and a description over two lines, so one row covers "New
// Record", -$5.00 and the joining of lines. It has no benefits either, which gives the empty list
// at the end.
void tst_cbwindow::categoryListsShowTheirCells()
{
    QString lines = "insert into costs (cost_number, cost, description, CBA_number) values (8, "
                    "-5, 'one' || char(13) || char(10) || 'two', 3)";
    // PostgreSQL calls this function chr, where the statement above says char.
    if (test::testingPostgres())
        lines.replace(QStringLiteral("char("), QStringLiteral("chr("));
    QVERIFY(ExecuteSQL(lines));
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("3")));
    click(QStringLiteral("CO_3"));
    RowListModel* list = window_->page()->ListViewControl()->rows();
    QCOMPARE(list->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Cost"));
    QCOMPARE(list->size(), 2);
    // Rows are looked up by key, so the checks do not depend on the order of the list.
    QMap<QString, int> rows;
    for (int i = 0; i < 2; ++i)
        rows[list->key(i)] = i;
    QCOMPARE(list->text(rows["CO5"], 0), QStringLiteral("Trucks"));
    QCOMPARE(list->text(rows["CO5"], 1), QStringLiteral("$1,234.50"));
    QCOMPARE(list->text(rows["CO8"], 0), QStringLiteral("New Record"));
    QCOMPARE(list->text(rows["CO8"], 1), QStringLiteral("-$5.00"));
    QCOMPARE(list->text(rows["CO8"], 2), QStringLiteral("one two"));
    QVERIFY(window_->nodes()->Item(QStringLiteral("BE_5")));
    click(QStringLiteral("BE_5"));
    list = window_->page()->ListViewControl()->rows();
    QCOMPARE(list->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Benefit Amount"));
    QCOMPARE(list->text(0, 0), QStringLiteral("Speed"));
    // Benefit 6 was stored without an amount, and a null shows as $0.00.
    QCOMPARE(list->text(0, 1), QStringLiteral("$0.00"));
    QCOMPARE(KeyedTree::Key(window_->nodes()->Item(QStringLiteral("BE6"))->parent()),
             QStringLiteral("BE_5"));
    click(QStringLiteral("BE_8"));
    QCOMPARE(window_->page()->ListViewControl()->rows()->text(0, 0),
             QStringLiteral("No Benefit Information"));
}

// Each row deletes at one level of analysis 3 and states how many of its analyses, costs and
// benefits are left: deleting cost 5 leaves 1, 0 and 0, because its benefit goes with it.
void tst_cbwindow::deletesTakeTheChildrenWithThem_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("left"); // analyses, costs, benefits of analysis 3
    QTest::newRow("analysis") << "CB3"
                              << "Delete All Records" << QStringList{"0", "0", "0"};
    QTest::newRow("cost") << "CO5"
                          << "Delete Record" << QStringList{"1", "0", "0"};
    QTest::newRow("benefit") << "BE6"
                             << "Delete Record" << QStringList{"1", "1", "0"};
}

void tst_cbwindow::deletesTakeTheChildrenWithThem()
{
    QFETCH(QString, node);
    QFETCH(QString, title);
    QFETCH(QStringList, left);
    // Another analysis's rows stay.
    QVERIFY(ExecuteSQL("insert into costs (cost_number, CBA_number) values (9, 1)"));
    QVERIFY(ExecuteSQL("insert into benefits (benefit_number, cost_number, CBA_number) values "
                       "(10, 9, 1)"));
    open();
    // Analysis 3 is completed and so not in the default tree; it is fetched by number. The clicks
    // then walk down through its costs and benefits to the node to delete.
    QVERIFY(window_->GetRecord(QStringLiteral("3")));
    click(QStringLiteral("CO_3"));
    click(QStringLiteral("BE_5"));
    click(node);
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(boxes_->boxes().size(), 1);
    QCOMPARE(boxes_->boxes().first().title, title);
    QCOMPARE(single("select count(*) from cost_benefit_risk_analysis where CBA_number = 3"),
             left[0]);
    QCOMPARE(single("select count(*) from costs where CBA_number = 3"), left[1]);
    QCOMPARE(single("select count(*) from benefits where CBA_number = 3"), left[2]);
    QCOMPARE(single("select count(*) from benefits where CBA_number = 1"), QStringLiteral("1"));
    QVERIFY(!window_->nodes()->Item(node));
}

// Deleting an analysis runs over benefits, costs and then the analyses. With the last table
// renamed, the final statement fails after the first two, so the unchanged counts show that those
// were undone. The window must also keep the analysis in its tree and on its page.
void tst_cbwindow::aFailedDeleteKeepsEverything()
{
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("3")));
    // The analyses' table is away: the last statement fails.
    QVERIFY(ExecuteSQL("alter table cost_benefit_risk_analysis rename to cbra_away"));
    // Yes to the question, then OK to the error message: the two boxes counted below.
    boxes_->answer(vbYes).answer(vbOK);
    window_->cmdDelete_Click();
    // Renamed back before the checks on the result, because a failing check leaves the function at
    // once and the later tests would find the table gone.
    QVERIFY(ExecuteSQL("alter table cbra_away rename to cost_benefit_risk_analysis"));
    QCOMPARE(boxes_->boxes().size(), 2);
    QCOMPARE(single("select count(*) from costs"), QStringLiteral("1"));
    QCOMPARE(single("select count(*) from benefits"), QStringLiteral("1"));
    QVERIFY(window_->nodes()->Item(QStringLiteral("CB3")));
    QCOMPARE(page()->KeyText(), QStringLiteral("3"));
    // Reported under the routine the window's deletes have always named.
    QVERIFY2(boxes_->boxes().last().text.contains(QStringLiteral("frmCB/RA-cmdDelete_Click")),
             qPrintable(boxes_->boxes().last().text));
}

// The same failure one level down: the benefits of cost 5 are deleted first, then the costs table
// is not found. Both rows must still be there afterwards, with the page still on cost 5.
void tst_cbwindow::aFailedCostDeleteKeepsItsBenefits()
{
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("3")));
    click(QStringLiteral("CO_3"));
    click(QStringLiteral("CO5"));
    QCOMPARE(page()->KeyText(), QStringLiteral("5"));
    // The costs' table is away: the benefits go first, then the cost fails.
    QVERIFY(ExecuteSQL("alter table costs rename to costs_away"));
    boxes_->answer(vbYes).answer(vbOK);
    window_->cmdDelete_Click();
    QVERIFY(ExecuteSQL("alter table costs_away rename to costs"));
    QCOMPARE(boxes_->boxes().size(), 2);
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Delete Record"));
    QVERIFY2(boxes_->boxes().last().text.contains(QStringLiteral("frmCB/RA-cmdDelete_Click")),
             qPrintable(boxes_->boxes().last().text));
    QCOMPARE(single("select count(*) from costs"), QStringLiteral("1"));
    QCOMPARE(single("select count(*) from benefits"), QStringLiteral("1"));
    QVERIFY(window_->nodes()->Item(QStringLiteral("CO5")));
    QCOMPARE(page()->KeyText(), QStringLiteral("5"));
}

// Analysis 3 is hidden in the default tree, yet asking for it by number has to show it. ParseKey
// then takes BE6 as code and number and lands on the benefit page, frame type 3.
void tst_cbwindow::callersOpenACompletedAnalysisOnItsPage()
{
    // As the search, the go-to dialog and the main tree do: the window by
    // name, the analysis by its number, then the record by code and key.
    QCOMPARE(LoadForm(QStringLiteral("frmCBAnalysis"), true), 1);
    window_ = qobject_cast<frmCBAnalysis*>(FindOpenForm(QStringLiteral("frmCBAnalysis")));
    QVERIFY(window_);
    QCOMPARE(recordwindow::GetRecord(window_, QStringLiteral("3")), std::optional<bool>(true));
    QCOMPARE(page()->inputText({InputKind::Text, 1}), QStringLiteral("Done"));
    QCOMPARE(recordwindow::ParseKey(window_, QStringLiteral("BE6")), std::optional<bool>(true));
    QCOMPARE(window_->currentFrameType(), 3);
    QCOMPARE(page()->inputText({InputKind::Text, 1}), QStringLiteral("Speed"));
    // A key that is not a number shows nothing and fails nothing.
    QCOMPARE(recordwindow::GetRecord(window_, QStringLiteral("1 or 1=1")),
             std::optional<bool>(false));
}

// Goes through the three pages and checks that each visible input placed directly in the frame has
// an accessible name and that no label overlaps one. A new row with a wrong top or left in the
// page descriptions shows up here.
void tst_cbwindow::pagesShowTheirInputsNamed()
{
    FormColor = 0xC0C0C0;
    ToolbarCaption = true;
    open();
    window_->resize(1000, 800);
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    for (int f = 1; f <= 3; ++f) {
        window_->tbrHeader_ButtonClick(f);
        QCOMPARE(window_->currentFrameType(), f);
        QGroupBox* frame = page()->frame(0);
        QCOMPARE(frame->objectName(), QStringLiteral("fraCostBenefit"));
        QList<QWidget*> shown;
        // Only direct children count, so the inner parts of a compound input, such as a combo's
        // line edit, need no name of their own.
        for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && !qobject_cast<QLabel*>(w)) {
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
                shown << w;
            }
        for (QLabel* label : frame->findChildren<QLabel*>())
            for (QWidget* w : shown)
                QVERIFY2(!label->geometry().intersects(w->geometry()),
                         qPrintable(label->text() + " covers " + w->objectName()));
        // The picture is only saved, not compared; the check fails if the file cannot be written.
        QVERIFY(window_->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/cb-page-%1.png").arg(f)));
    }
    click(QStringLiteral("H"));
    QVERIFY(window_->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/cb-list.png")));
    // init does not set these two globals, so they are put back here for the tests that follow.
    FormColor = 0;
    ToolbarCaption = false;
}

QTEST_MAIN(tst_cbwindow)
#include "tst_cbwindow.moc"
