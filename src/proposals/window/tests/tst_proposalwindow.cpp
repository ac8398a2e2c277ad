// The proposal window driven as its callers and its user drive it: its
// public operations, its tree and side panel, the proposal page and the
// button bar, with the message boxes answered by script.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowCalls.h"
#include "core/style/RowList.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "proposals/window/frmProposal.h"
#include "records/PageToolbar.h"
#include "records/RecordPage.h"
#include "records/tests/WindowTestSupport.h"

#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace qv;
using namespace qv::records;

using qv::records::checks::day;
using qv::records::checks::q;

namespace
{

// A proposal number with a quote and a comma in it.
const QString kOdd = QStringLiteral("P'1,A");

// One row of the proposal in every table that holds its number, the
// proposal itself last.
QStringList rowsOf(const QString& number)
{
    // Quoted once here, so a number with a quote in it can be joined into the statements below as
    // it is.
    const QString n = q(number);
    // Thirteen statements, one row for each table. The tests can therefore expect a count of
    // exactly 1 where the rows are kept or moved, and 0 where they are deleted.
    return {
        "insert into contracts (contract_number, proposal_number) values ('C-1', " + n + ")",
        "insert into proposal_scoring (proposal_number, requirement_no, vendor_number) values (" +
            n + ", 1, 1)",
        "insert into proposal_requirements (requirement_no, proposal_number) values (1, " + n + ")",
        "insert into proposal_clauses (proposal_number, line_number) values (" + n + ", 1)",
        "insert into proposal_notes (note_number, proposal_number) values (1, " + n + ")",
        "insert into proposal_status (status_record_no, proposal_number) values (1, " + n + ")",
        "insert into ad_tracking (ad_number, proposal_number) values (1, " + n + ")",
        "insert into proposal_mailing (mailing_number, proposal_number) values (1, " + n + ")",
        "insert into proposal_coordination_approval (coord_record_no, proposal_number) values "
        "(1, " +
            n + ")",
        "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no) values (" + n +
            ", 1, 1)",
        "insert into vendor_proposals (vendor_number, proposal_number) values (1, " + n + ")",
        "insert into proposal_line_items (proposal_number, line_no) values (" + n + ", 1)",
        "insert into proposals (proposal_number, title) values (" + n + ", 'Odd')",
    };
}

} // namespace

// Each test starts from the three proposals init() stores, opens the window, and drives it by node
// clicks, typed text and button handlers before comparing page, tree and tables. The fixture base
// supplies the window, the scripted boxes and the shared helpers. Box answers must be queued
// before the action that asks for them. QObject stays the first base, as moc requires.
class tst_proposalwindow : public QObject, protected qv::records::checks::WindowFixture<frmProposal>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensWithTheCurrentProposals();
    void statusRowsAreReadAsShown();
    void subRecordsAreReadAsShown_data();
    void subRecordsAreReadAsShown();
    void aLevelOneUserSeesOwnAndOwnerless();
    void getRecordLooksAmongTheExpiredOnce_data();
    void getRecordLooksAmongTheExpiredOnce();
    void aNewProposalIsCheckedAndSaved_data();
    void aNewProposalIsCheckedAndSaved();
    void theHiddenClassificationKeepsItsValue();
    void aNumberChangeRewritesThirteenTables_data();
    void aNumberChangeRewritesThirteenTables();
    void aFailedNumberChangeKeepsEveryTable();
    void deletingAProposalKeepsItsContracts();
    void deleteDoesNothingOnTheListPage();
    void theToolBarNamesEachPage_data();
    void theToolBarNamesEachPage();
    void theProposalsButtonStartsANewProposal_data();
    void theProposalsButtonStartsANewProposal();

private:
    QString count(const QString& table, const QString& number) const
    {
        // The number is quoted but the table name is joined in as given, so pass fixed names from
        // the table lists. The count comes back as text and is compared with text.
        return single("select count(*) from " + table + " where proposal_number = " + q(number));
    }
};

void tst_proposalwindow::initTestCase()
{
    setUpProgram(RegisterProposalWindow, {.admin = false, .audit = false, .statusHost = false});
}

void tst_proposalwindow::cleanupTestCase()
{
    tearDownProgram();
}

void tst_proposalwindow::init()
{
    // The user and the security level are program-wide, and the level-one test lowers the level,
    // so both are set again before each test.
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
    QStringList sql;
    for (const QString& t : ProposalRenumberTables())
        sql << "delete from " + t;
    // Three proposals cover the cases of date and owner. A-1 has no expiration date and belongs to
    // the current user, B-2 expires today and belongs to someone else, and X-9 expired yesterday
    // and has no owner. Tests that count proposals rely on there being three.
    sql << "insert into proposals (proposal_number, title, owner_id) values ('A-1', 'Alpha', "
           "'Admin')"
        << "insert into proposals (proposal_number, title, expiration_date, owner_id) values "
           "('B-2', 'Beta', " +
               day(0) + ", 'Other')"
        << "insert into proposals (proposal_number, title, expiration_date) values ('X-9', "
           "'Expired', " +
               day(-1) + ")";
    QCOMPARE(test::FirstFailing(sql), QString());
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_proposalwindow::cleanup()
{
    closeWindow();
}

void tst_proposalwindow::opensWithTheCurrentProposals()
{
    open();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Proposals"));
    QCOMPARE(window_->currentFrameType(), 1);
    KeyedTree* tree = window_->nodes();
    KeyedNode* root = tree->topLevelItem(0);
    QCOMPARE(KeyedTree::Key(root), QStringLiteral("H"));
    QCOMPARE(root->text(0), QStringLiteral("Proposals"));
    // By title; one that expires today is still current.
    QCOMPARE(root->childCount(), 2);
    QCOMPARE(KeyedTree::Key(root->child(0)), QStringLiteral("PRA-1"));
    QCOMPARE(root->child(1)->text(0), QStringLiteral("Beta"));
    // Yesterday's date is enough to keep X-9 out of the tree until the expired proposals are asked
    // for.
    QVERIFY(!tree->Item(QStringLiteral("PRX-9")));
    QCOMPARE(window_->trvMinor()->ViewCaption(), QStringLiteral("Display Expired Proposals"));
    // No proposal is chosen yet, so there is nothing a clause could belong to.
    QVERIFY(!window_->tbrHeader()->isButtonEnabled(2));

    KeyedNode* alpha = tree->Item(QStringLiteral("PRA-1"));
    tree->expandItem(alpha);
    QCOMPARE(alpha->childCount(), 9);
    QCOMPARE(KeyedTree::Key(alpha->child(0)), QStringLiteral("CL_A-1"));
    QCOMPARE(alpha->child(8)->text(0), QStringLiteral("Proposal Line Items"));

    // A category lists its rows, or says it has none.
    click(QStringLiteral("AD_A-1"));
    // Frame type 0 is the list page; the record screens count from 1.
    QCOMPARE(window_->currentFrameType(), 0);
    RowListModel* list = window_->page()->ListViewControl()->rows();
    QCOMPARE(list->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ad Cost"));
    // The alignment value may carry vertical flags as well, so the horizontal part is masked out
    // before comparing.
    QCOMPARE(list->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                 Qt::AlignHorizontal_Mask,
             int(Qt::AlignRight));
    // An empty category still has one row, which holds this text in place of a record.
    QCOMPARE(list->text(0, 0), QStringLiteral("No Proposal Ad Tracking Information"));
    QVERIFY(ExecuteSQL("insert into ad_tracking (ad_number, proposal_number, ad_cost) values "
                       "(4, 'A-1', 1234.5)"));
    // The row was added behind the window's back. Clicking the node again reads the table anew,
    // and the placeholder gives way to the record, with 1234.5 shown as currency.
    click(QStringLiteral("AD_A-1"));
    QCOMPARE(list->text(0, 0), QStringLiteral("New Record"));
    QCOMPARE(list->text(0, 1), QStringLiteral("$1,234.50"));

    // The root lists the proposals on the list page.
    click(QStringLiteral("H"));
    // The list is fetched again after the move to the root, so the checks do not rest on the model
    // of the category page.
    list = window_->page()->ListViewControl()->rows();
    QCOMPARE(list->size(), 2);
    QCOMPARE(list->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Proposal #"));
    // The rows are in title order, Alpha before Beta, so row 1 stands for B-2.
    QCOMPARE(checks::ChosenKey(*window_, 1), QStringLiteral("PRB-2"));
    QVERIFY(boxes_->boxes().isEmpty());
}

// A proposal's status rows are read as they are shown: in the order of
// their numbers, each row's texts made from its values, and a sort by the
// date orders them by the date, rows without one first.
void tst_proposalwindow::statusRowsAreReadAsShown()
{
    // The dates are ten days ago, none, and 400 days ago, for records 1, 2 and 3. Number order and
    // date order therefore differ, and a sort that did nothing would be noticed.
    QVERIFY(ExecuteSQL("insert into proposal_status (status_record_no, proposal_number, "
                       "status_date, remarks) values (1, 'A-1', " +
                       day(-10) + ", 'O''Brien called'), (2, 'A-1', null, null), (3, 'A-1', " +
                       day(-400) + ", 'early')"));
    open();
    window_->nodes()->expandItem(window_->nodes()->Item(QStringLiteral("PRA-1")));
    click(QStringLiteral("ST_A-1"));
    // A failed check inside a helper returns from the helper but not from the test, so the test
    // has to stop itself before using a page that may not be there.
    if (QTest::currentTestFailed())
        return;
    RowListView* view = window_->page()->ListViewControl();
    RowListModel* list = view->rows();
    QVERIFY(list->source());
    // Reads the keys afresh at each call, since sorting changes the order of the rows.
    const auto keys = [list] { return checks::ListedKeys(*list); };
    QCOMPARE(keys(), (QStringList{"ST1", "ST2", "ST3"}));
    QCOMPARE(list->text(0, 0), QStringLiteral("No Status"));
    QCOMPARE(list->text(0, 2), QStringLiteral("O'Brien called"));
    // Record 2 has no date, and its tree node takes this caption instead.
    QCOMPARE(window_->nodes()->Item(QStringLiteral("ST2"))->text(0), QStringLiteral("New Record"));
    view->sortByColumn(1, Qt::AscendingOrder);
    // Rising: no date (2), then 400 days ago (3), then ten days ago (1). Falling is the exact
    // reverse, which puts the row without a date last.
    QCOMPARE(keys(), (QStringList{"ST2", "ST3", "ST1"}));
    view->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(keys(), (QStringList{"ST1", "ST3", "ST2"}));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_proposalwindow::subRecordsAreReadAsShown_data()
{
    // The table name is how the test finds the page's code in the window's description, so the
    // code is not repeated in the data.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("numbers"); // in number order
    QTest::addColumn<QString>("node");        // one row's tree key after the code
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("sorted"); // by that column, rising
    // The vendor's name is read by a sub-select, and sorts by it.
    QTest::newRow("mailing") << "proposal_mailing"
                             << QStringList{"insert into proposal_mailing (mailing_number, "
                                            "proposal_number, vendor_number) values (1, 'A-1', "
                                            "72), (2, 'A-1', 71), (3, 'A-1', null), (4, 'B-2', 71)"}
                             << QStringList{"1", "2", "3"} << "1"
                             << "O'Brien" << 0 << QStringList{"3", "2", "1"};
    // Numbered within the proposal: the tree's keys name it, and the
    // numbers and amounts sort by value.
    QTest::newRow("line items")
        << "proposal_line_items"
        << QStringList{"insert into proposal_line_items (proposal_number, line_no, item_name, "
                       "estimated_cost) values ('A-1', 10, 'Bolts', 100), ('A-1', 2, 'Nuts', "
                       "5.5), ('A-1', 1, 'O''Brien''s', 20), ('B-2', 3, 'Other', 1)"}
        << QStringList{"1", "2", "10"} << "10,A-1"
        << "Line Item #10" << 2 << QStringList{"2", "1", "10"};
}

void tst_proposalwindow::subRecordsAreReadAsShown()
{
    QFETCH(QString, table);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, numbers);
    QFETCH(QString, node);
    QFETCH(QString, caption);
    QFETCH(int, column);
    QFETCH(QStringList, sorted);
    // Vendors are not cleared by init(). The delete comes first so that rows left by a run that
    // stopped early do not get in the way of the inserts; the last statement of the test removes
    // them again.
    const QStringList vendors{"delete from vendors where vendor_number in (71, 72)",
                              "insert into vendors (vendor_number, vendor_name) values (71, "
                              "'Acme'), (72, 'O''Brien')"};
    QCOMPARE(test::FirstFailing(vendors + rows), QString());
    open();
    QString code;
    // Looks up the tree code of the page that stores its records in this table. If none matches,
    // the code stays empty and the next check stops the test.
    for (const PageSpec& p : window_->description().pages)
        if (p.table == table)
            code = p.code;
    QVERIFY(!code.isEmpty());
    window_->nodes()->expandItem(window_->nodes()->Item(QStringLiteral("PRA-1")));
    click(code + QStringLiteral("_A-1"));
    if (QTest::currentTestFailed())
        return;
    RowListView* view = window_->page()->ListViewControl();
    RowListModel* list = view->rows();
    QVERIFY(list->source());
    // The code's length is passed so that the listed keys lose that prefix and can be compared as
    // bare numbers.
    const auto keys = [&] { return checks::ListedKeys(*list, code.size()); };
    // Line items were inserted as 10, 2, 1 and must list as 1, 2, 10; compared as text, 10 would
    // come before 2. The B-2 rows in the same tables must not show up.
    QCOMPARE(keys(), numbers);
    // A line item's node key ends with its proposal, as in "10,A-1" after the code, while a
    // mailing's is its number alone.
    KeyedNode* shown = window_->nodes()->Item(code + node);
    QVERIFY(shown);
    QCOMPARE(shown->text(0), caption);
    view->sortByColumn(column, Qt::AscendingOrder);
    QCOMPARE(keys(), sorted);
    // Reversing the expected order is valid because no two rows share a value in the sorted
    // column. New data with equal values would need its falling order written out.
    std::reverse(sorted.begin(), sorted.end());
    view->sortByColumn(column, Qt::DescendingOrder);
    QCOMPARE(keys(), sorted);
    QVERIFY(boxes_->boxes().isEmpty());
    QVERIFY(ExecuteSQL("delete from vendors where vendor_number in (71, 72)"));
}

void tst_proposalwindow::aLevelOneUserSeesOwnAndOwnerless()
{
    // Set before the window opens, so that the first filling of the tree already goes by this
    // level.
    SecurityLevel = 1;
    open();
    // The expired proposals are shown so that X-9, the one without an owner, can be seen at all.
    window_->trvMinor_ShowAll(true);
    KeyedTree* tree = window_->nodes();
    QVERIFY(tree->Item(QStringLiteral("PRA-1")));
    QVERIFY(tree->Item(QStringLiteral("PRX-9")));
    // B-2 is still current and the expired ones are shown too, so its owner is what keeps it out.
    QVERIFY(!tree->Item(QStringLiteral("PRB-2")));
    window_->trvMinor_ReturnDefault();
    QVERIFY(!tree->Item(QStringLiteral("PRX-9")));
    QVERIFY(tree->Item(QStringLiteral("PRA-1")));
}

void tst_proposalwindow::getRecordLooksAmongTheExpiredOnce_data()
{
    QTest::addColumn<QString>("number");
    // When true, the number is given without the node code and the window adds it: B-2 is sought
    // as PRB-2. When false, the text is taken as the complete key, so X-9 alone matches no node.
    QTest::addColumn<bool>("appendNodeKey");
    QTest::addColumn<bool>("found");
    QTest::newRow("current") << "B-2" << true << true;
    QTest::newRow("expired") << "X-9" << true << true;
    QTest::newRow("unknown") << "Z-0" << true << false;
    // Without appendNodeKey the key is the node's whole key.
    QTest::newRow("node key") << "PRX-9" << false << true;
    QTest::newRow("number as node key") << "X-9" << false << false;
}

void tst_proposalwindow::getRecordLooksAmongTheExpiredOnce()
{
    QFETCH(QString, number);
    QFETCH(bool, appendNodeKey);
    QFETCH(bool, found);
    open();
    // Opens A-1 first, so that an unsuccessful search has a shown record it could disturb.
    QVERIFY(window_->GetRecord(QStringLiteral("A-1")));
    QVERIFY(!window_->showsAll());
    // As the tree, the search and the go-to dialog call it, by name.
    QCOMPARE(recordwindow::GetRecord(window_, number, appendNodeKey), std::optional<bool>(found));
    // The expired proposals stay listed once they were sought.
    QCOMPARE(window_->showsAll(), number != QLatin1String("B-2"));
    // Only B-2 is found without widening the tree. The other searches bring in the expired
    // proposals, and X-9 is then listed even if the search itself failed.
    QCOMPARE(window_->nodes()->Item(QStringLiteral("PRX-9")) != nullptr,
             number != QLatin1String("B-2"));
    // A proposal not found leaves the one shown, and the current one.
    const QString shown = found ? number.right(3) : QStringLiteral("A-1");
    // The numbers used here have three characters, so the last three of both "PRX-9" and "X-9"
    // give X-9.
    QCOMPARE(window_->parentKey(), shown);
    QCOMPARE(page()->KeyText(), shown);
    QCOMPARE(window_->currentFrameType(), 1);
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_proposalwindow::aNewProposalIsCheckedAndSaved_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    // The outer blanks are dropped before storing, while the quote and the comma inside the number
    // are kept.
    QTest::newRow("quote and comma, trimmed") << "  " + kOdd + " " << QString() << kOdd;
    QTest::newRow("blank") << "   "
                           << "Proposal # must contain a value." << QString();
    QTest::newRow("taken") << "B-2"
                           << "Proposal # already exists.  Unable to change Proposal #."
                           << QString();
}

void tst_proposalwindow::aNewProposalIsCheckedAndSaved()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    open();
    // Starts an empty record. Box 0 takes the number and box 1 the title.
    window_->cmdAdd_Click();
    setText(0, typed);
    setText(1, QStringLiteral("Gamma"));
    if (!message.isEmpty())
        boxes_->answer(vbOK);
    window_->cmdModify_click();
    if (!message.isEmpty()) {
        QCOMPARE(boxes_->texts(), QStringList{message});
        QVERIFY(window_->isChanged());
        // The key stays empty after a refusal, so the page still stands for a record that was not
        // stored.
        QVERIFY(page()->KeyText().isEmpty());
        QCOMPARE(single("select count(*) from proposals"), QStringLiteral("3"));
        // Typing a number already in use must not turn the insert into an update: B-2 would then
        // be called Gamma.
        QCOMPARE(single("select title from proposals where proposal_number = 'B-2'"),
                 QStringLiteral("Beta"));
        return;
    }
    QVERIFY(boxes_->boxes().isEmpty());
    QVERIFY(!window_->isChanged());
    QCOMPARE(single("select title from proposals where proposal_number = " + q(stored)),
             QStringLiteral("Gamma"));
    QCOMPARE(window_->parentKey(), stored);
    // The new node is in the tree without a reload by the test, under "PR" and the trimmed number,
    // with the title as its caption.
    KeyedNode* node = window_->nodes()->Item(QStringLiteral("PR") + stored);
    QVERIFY(node);
    QCOMPARE(node->text(0), QStringLiteral("Gamma"));
    // It opens again by its number.
    QVERIFY(window_->GetRecord(stored));
    QCOMPARE(page()->KeyText(), stored);
}

void tst_proposalwindow::theHiddenClassificationKeepsItsValue()
{
    // The value is put straight into the table before the window opens, because the user has no
    // box for it. Saving another field must write it back unchanged and not blank it.
    QVERIFY(ExecuteSQL("update proposals set security_class = 'S2' where proposal_number = 'A-1'"));
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("A-1")));
    setText(1, QStringLiteral("Alpha Two"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    QCOMPARE(single("select title from proposals where proposal_number = 'A-1'"),
             QStringLiteral("Alpha Two"));
    QCOMPARE(single("select security_class from proposals where proposal_number = 'A-1'"),
             QStringLiteral("S2"));
}

void tst_proposalwindow::aNumberChangeRewritesThirteenTables_data()
{
    QTest::addColumn<int>("answer");
    // Left empty where the user answers no; the test then types N-3, a free number, so that the
    // answer alone stops the change.
    QTest::addColumn<QString>("to");
    QTest::newRow("yes") << int(vbYes) << "N'2,B";
    QTest::newRow("no") << int(vbNo) << QString();
    QTest::newRow("taken") << int(vbYes) << "B-2";
}

void tst_proposalwindow::aNumberChangeRewritesThirteenTables()
{
    QFETCH(int, answer);
    QFETCH(QString, to);
    for (const QString& s : rowsOf(kOdd))
        QVERIFY2(ExecuteSQL(s), qPrintable(s));
    open();
    QVERIFY(window_->GetRecord(kOdd));
    const QString typed = to.isEmpty() ? QStringLiteral("N-3") : to;
    setText(0, typed);
    // Answers are used in the order the boxes appear: the question first, then the message about
    // the number being taken.
    boxes_->answer(answer);
    const bool taken = to == QLatin1String("B-2");
    if (taken)
        boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts().first(),
             QStringLiteral("Proposal # has been changed.  Do you wish to continue?"));
    const bool moved = answer == vbYes && !taken;
    // The number under which the rows must be found: the typed one after a change that went
    // through, otherwise the old one. The checks below follow from this one value.
    const QString now = moved ? to : kOdd;
    // Walks the program's own list of tables, so a table added there also needs a row in rowsOf(),
    // or its count here is 0.
    for (const QString& t : ProposalRenumberTables())
        QCOMPARE(count(t, now), QStringLiteral("1"));
    QCOMPARE(page()->KeyText(), now);
    QCOMPARE(window_->parentKey(), now);
    QCOMPARE(window_->isChanged(), !moved);
    QCOMPARE(bool(window_->nodes()->Item(QStringLiteral("PR") + now)), true);
    if (moved)
        QVERIFY(!window_->nodes()->Item(QStringLiteral("PR") + kOdd));
    // The title tells this refusal from a failed statement, which would also leave the rows where
    // they were.
    if (taken)
        QCOMPARE(boxes_->boxes().last().title, QStringLiteral("Number already Exists"));
}

void tst_proposalwindow::aFailedNumberChangeKeepsEveryTable()
{
    for (const QString& s : rowsOf(kOdd))
        QVERIFY2(ExecuteSQL(s), qPrintable(s));
    open();
    QVERIFY(window_->GetRecord(kOdd));
    setText(0, QStringLiteral("N-3"));
    // The bids table is away: the tenth statement fails after nine ran.
    QVERIFY(ExecuteSQL("alter table vendor_line_item_bid rename to bids_away"));
    // Yes to the changed number, then OK to the box that reports the failure.
    boxes_->answer(vbYes).answer(vbOK);
    window_->cmdModify_click();
    // The table gets its name back before the first check on the result. A failed check ends the
    // test, and the tests after it need the table to be there.
    QVERIFY(ExecuteSQL("alter table bids_away rename to vendor_line_item_bid"));
    QCOMPARE(boxes_->boxes().size(), 2);
    // One row under the old number in all thirteen tables means that the nine updates which had
    // run were undone with the tenth.
    for (const QString& t : ProposalRenumberTables())
        QCOMPARE(count(t, kOdd), QStringLiteral("1"));
    QCOMPARE(count("proposals", "N-3"), QStringLiteral("0"));
    QVERIFY(window_->isChanged());
    QCOMPARE(window_->parentKey(), kOdd);
}

void tst_proposalwindow::deletingAProposalKeepsItsContracts()
{
    for (const QString& s : rowsOf(kOdd))
        QVERIFY2(ExecuteSQL(s), qPrintable(s));
    open();
    QVERIFY(window_->GetRecord(kOdd));
    // Answering no comes first and must leave the proposal in place, so the second attempt starts
    // from the same rows.
    boxes_->answer(vbNo);
    window_->cmdDelete_Click();
    QCOMPARE(count("proposals", kOdd), QStringLiteral("1"));
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    // The refused attempt left a box in the list too, so the last one is read.
    QCOMPARE(boxes_->boxes().last().title, QStringLiteral("Delete All Records"));
    QCOMPARE(boxes_->texts().last(),
             QStringLiteral("Deleting this proposal will delete all records associated to this "
                            "proposal. Proceed?"));
    // The list for deleting is not the one for renumbering: contracts are renumbered along with
    // their proposal but outlive it, as the count after this loop shows.
    for (const QString& t : ProposalDeleteTables())
        QCOMPARE(count(t, kOdd), QStringLiteral("0"));
    QCOMPARE(count("contracts", kOdd), QStringLiteral("1"));
    QCOMPARE(single("select count(*) from proposals"), QStringLiteral("3"));
    // With the proposal gone, the window keeps no current number, drops the node and goes back to
    // the list page.
    QVERIFY(window_->parentKey().isEmpty());
    QVERIFY(!window_->nodes()->Item(QStringLiteral("PR") + kOdd));
    QCOMPARE(window_->currentFrameType(), 0);
}

void tst_proposalwindow::deleteDoesNothingOnTheListPage()
{
    open();
    // A-1 is opened before going to the list, so there is a proposal that a delete could take by
    // mistake. Without a question and with all three rows still stored, the button did nothing.
    QVERIFY(window_->GetRecord(QStringLiteral("A-1")));
    click(QStringLiteral("H"));
    QCOMPARE(window_->currentFrameType(), 0);
    window_->cmdDelete_Click();
    QVERIFY(boxes_->boxes().isEmpty());
    QCOMPARE(single("select count(*) from proposals"), QStringLiteral("3"));
}

void tst_proposalwindow::theToolBarNamesEachPage_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    // The caption serves as the name of the data row as well, so captions have to differ from one
    // another.
    const auto row = [](int frameType, const char* caption, const char* toolTip) {
        QTest::newRow(caption) << frameType << QString::fromLatin1(caption)
                               << QString::fromLatin1(toolTip);
    };
    row(1, "Proposals", "Add, Modify, or Delete Proposal Information");
    row(2, "Clauses", "Add, Modify, or Delete Proposal Clauses Information");
    row(3, "Status", "Add, Modify, or Delete Proposal Status Information");
    row(4, "Notes", "Add, Modify, or Delete Proposal Notes Information");
    row(5, "Mailing", "Add, Modify, or Delete Proposal Mailing Information");
    row(6, "Ad Track", "Add, Modify, or Delete Proposal Ad Trackings");
    row(7, "Coord/Appr", "Add, Modify, or Delete Coordination/Approvals");
    row(8, "Req.", "Add, Modify, or Delete Proposal Requirements");
    row(9, "Scoring", "Add, Modify, or Delete Proposal Scoring Information");
    // The vendor proposals have no button: line items take the tenth.
    row(11, "Line Item", "Add, Modify, or Delete Proposal Line Items");
}

void tst_proposalwindow::theToolBarNamesEachPage()
{
    QFETCH(int, frameType);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    // The setting is program-wide and has to be on when the window is built. It is put back
    // straight after, before a failing check could end the test and leave it on for the next one.
    ToolbarCaption = true;
    open();
    ToolbarCaption = false;
    QToolButton* button = window_->tbrHeader()->button(frameType);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolTip(), toolTip);
}

void tst_proposalwindow::theProposalsButtonStartsANewProposal_data()
{
    // Both ways in must lead to the same empty page: from a record, whose values and key have to
    // go, and from the list, where no record is shown.
    QTest::addColumn<bool>("proposalShown");
    QTest::newRow("a proposal shown") << true;
    QTest::newRow("none chosen yet") << false;
}

void tst_proposalwindow::theProposalsButtonStartsANewProposal()
{
    QFETCH(bool, proposalShown);
    open();
    PageToolbar* bar = window_->tbrHeader();
    if (proposalShown) {
        QVERIFY(window_->GetRecord(QStringLiteral("A-1")));
        // Shows that the buttons are on while A-1 is shown, so finding them off further down is
        // the work of the click.
        for (const int f : {2, 8, 11})
            QVERIFY(bar->isButtonEnabled(f));
    } else {
        // From the list of proposals.
        click(QStringLiteral("H"));
        QCOMPARE(window_->currentFrameType(), 0);
    }
    window_->tbrHeader_ButtonClick(1);
    QCOMPARE(window_->currentFrameType(), 1);
    // An empty page for a new proposal, none of whose records can be added.
    QVERIFY(page()->KeyText().isEmpty());
    QVERIFY(line(1)->text().isEmpty());
    QVERIFY(window_->parentKey().isEmpty());
    QVERIFY(!window_->isChanged());
    // Screen 10 is left out because it has no button; asking for it would test nothing.
    for (const int f : {2, 3, 4, 5, 6, 7, 8, 9, 11})
        QVERIFY2(!bar->isButtonEnabled(f), qPrintable(QString::number(f)));
    // Pressed again, it stays so.
    window_->tbrHeader_ButtonClick(1);
    QVERIFY(page()->KeyText().isEmpty());
    QVERIFY(!bar->isButtonEnabled(2));

    // Once the new proposal is stored its records are offered.
    setText(0, QStringLiteral("N-1"));
    setText(1, QStringLiteral("New one"));
    // Typing a number is not enough: sub-records are filed under a stored proposal, so the buttons
    // wait for the save.
    QVERIFY(!bar->isButtonEnabled(2));
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QCOMPARE(single("select title from proposals where proposal_number = 'N-1'"),
             QStringLiteral("New one"));
    QCOMPARE(window_->parentKey(), QStringLiteral("N-1"));
    // Scoring, screen 9, is not in this list. It is offered from the requirements and scoring
    // pages, and the window is still on the proposal page, as the check after the loop confirms.
    for (const int f : {2, 3, 4, 5, 6, 7, 8, 11})
        QVERIFY2(bar->isButtonEnabled(f), qPrintable(QString::number(f)));
    QVERIFY(!bar->isButtonEnabled(9));
    // The proposal shown before is as it was.
    QCOMPARE(single("select title from proposals where proposal_number = 'A-1'"),
             QStringLiteral("Alpha"));
}

QTEST_MAIN(tst_proposalwindow)
#include "tst_proposalwindow.moc"
