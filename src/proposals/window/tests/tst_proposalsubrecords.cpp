// The proposal window's sub-records on small stand-in pages: numbers typed
// within the proposal (clauses), a page that is only shown (vendor
// proposals), the tool bar's buttons, and deletes of one record.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/style/RowList.h"
#include "navigation/KeyedTree.h"
#include "proposals/window/frmProposal.h"
#include "records/PageRegistry.h"
#include "records/PageRows.h"
#include "records/PageToolbar.h"
#include "records/RecordPage.h"
#include "toolkit/ctlAMDCButton2.h"

#include <QTest>
#include <QToolButton>

using namespace qv;
using namespace qv::records;

namespace
{

// The quote would end an SQL literal early, so the statements below pass the number through
// Sql::quote. The comma is also what divides a sub-record's number from its proposal in a tree
// key: "CL4,P'1,A" has two commas and must split at the first.
const QString kOdd = QStringLiteral("P'1,A");

// A page of text boxes bound to the first columns of its statement.
PageDescription smallPage(int screen, const char* code, const QStringList& columns, int key,
                          int caption)
{
    PageDescription d;
    d.className = QStringLiteral("ctlPR%1").arg(screen);
    d.pageCode = QString::fromLatin1(code);
    // Frame numbers run one behind screen numbers, so screen 2 gets frame 1 and screen 10 gets
    // frame 9.
    d.frameNumber = screen - 1;
    d.width = 6630;
    d.height = 3000;
    d.frames = {FrameSpec{QStringLiteral("fraProposal"),
                          QStringLiteral(" Stand-in"),
                          QRect(30, 0, 6555, 2900),
                          {InputKind::Text, 0}}};
    // A column's place in the list is also its box's index: the third column becomes txtInput(2),
    // at 100 + 360 * 2 = 820. The key and caption arguments count through the same list, so
    // reordering the columns means changing both.
    PageRows rows(d);
    for (int i = 0; i < columns.size(); ++i)
        rows.add(QStringLiteral("txtInput(%1)").arg(i), columns[i], columns[i] + ":", 100 + 360 * i)
            .maxLength(60);
    d.keyRule = KeyRule::Input;
    d.keyInput = {InputKind::Text, key};
    d.treeText.input = {InputKind::Text, caption};
    return d;
}

} // namespace

// Each test opens its own window with open(), works it through the handlers its buttons and tree
// call, and then reads the page, the tree and the tables. Answers to message boxes are queued in
// boxes_ before the call that raises them, since the box comes up inside that call. The database
// lasts for the whole run, while init() puts the rows back before each test.
class tst_proposalsubrecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void theToolBarOffersItsButtons();
    void clauseNumbersAreTypedWithinTheProposal_data();
    void clauseNumbersAreTypedWithinTheProposal();
    void aChangedClauseNumberIsRewrittenFirst_data();
    void aChangedClauseNumberIsRewrittenFirst();
    void aSubRecordWithoutAProposalIsRefused();
    void vendorProposalsAreOnlyShown();
    void aLineItemTakesItsBidsAlong_data();
    void aLineItemTakesItsBidsAlong();

private:
    frmProposal* open();
    // Asked for afresh at each use, because the window's current page changes with the screen. The
    // cast gives null for a page that is not a RecordPage, so callers go to a record's screen
    // first.
    RecordPage* page() const { return qobject_cast<RecordPage*>(window_->page()); }
    void setText(int index, const QString& text)
    {
        page()->setInputText({InputKind::Text, index}, text);
    }
    QString single(const QString& sql) const { return GetSingleValue(sql); }

    // The database is built on the folder and so is declared after it: members are destroyed in
    // reverse order.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    // Does not own the window. It turns null if the window is destroyed elsewhere, which is what
    // cleanup() tests before deleting it.
    QPointer<frmProposal> window_;
};

void tst_proposalsubrecords::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
    RegisterProposalWindow();
    // For clauses the key is box 2, line_number, and the tree caption is box 0, clause_keyword.
    // The tests below set boxes by these indexes.
    RegisterPageDescription(
        smallPage(2, "CL", {"clause_keyword", "added_clause_detail", "line_number"}, 2, 0));
    RegisterPageDescription(smallPage(10, "VP", {"vendor_number"}, 0, 0));
    RegisterPageDescription(smallPage(11, "LI", {"item_name", "line_no"}, 1, 0));
}

void tst_proposalsubrecords::cleanupTestCase()
{
    // The database goes first, as it was set up on the folder.
    db_.reset();
    folder_.reset();
}

void tst_proposalsubrecords::init()
{
    // Clears the tables that carry a proposal number, then the vendors, so that rows from the test
    // before, such as vendor 8 of the line item test, do not carry over. Clause 4 of B-2 is there
    // to show that a number taken in one proposal is free in another; it also counts as one in the
    // clause totals checked below.
    QStringList sql;
    for (const QString& t : ProposalRenumberTables())
        sql << "delete from " + t;
    sql << "delete from vendors"
        << "insert into vendors (vendor_number, vendor_name) values (7, 'Acme')"
        << "insert into proposals (proposal_number, title) values (" + Sql::quote(kOdd) + ", 'Odd')"
        << "insert into proposals (proposal_number, title) values ('B-2', 'Beta')"
        << "insert into proposal_clauses (proposal_number, line_number, clause_keyword) values "
           "('B-2', 4, 'Other')";
    QCOMPARE(test::FirstFailing(sql), QString());
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_proposalsubrecords::cleanup()
{
    if (window_) {
        // Tests of a refused save end with the window still marked as changed. The mark is taken
        // off before the window is deleted, and boxes_ outlives the window.
        window_->setChanged(false);
        delete window_.data();
    }
    // An answer left in the queue means that an expected box did not come up, so this check covers
    // the tests that do not count their boxes.
    QVERIFY2(boxes_->allAnswersUsed(), "an answer was left unused");
    boxes_.reset();
}

frmProposal* tst_proposalsubrecords::open()
{
    // Nothing else here owns the window; cleanup() deletes it through window_. A test that wants
    // its rows read on opening has to insert them before calling this.
    window_ = new frmProposal;
    window_->resize(900, 650);
    window_->show();
    return window_.data();
}

void tst_proposalsubrecords::theToolBarOffersItsButtons()
{
    open();
    PageToolbar* bar = window_->tbrHeader();
    // Ten buttons: vendor proposals have none, line items take the tenth.
    QCOMPARE(bar->buttonCount(), 10);
    // Buttons are asked for by screen number, which skips 10: screens 1 to 9 and 11 make the ten
    // buttons. The object name counts from zero, so screen 11 is tbrHeader(10).
    QVERIFY(!bar->button(10));
    QCOMPARE(bar->button(11)->objectName(), QStringLiteral("tbrHeader(10)"));
    QCOMPARE(bar->button(11)->accessibleName(), QStringLiteral("Line Item"));
    QVERIFY(window_->GetRecord(kOdd));
    // Scores are offered on the requirements and scoring pages only.
    for (const auto& [screen, offered] :
         std::vector<std::pair<int, bool>>{{2, false}, {8, true}, {9, true}, {1, false}}) {
        // The last pair goes back to screen 1 to show that the button is switched off again after
        // having been on.
        window_->DisplayScreen(screen);
        QCOMPARE(bar->isButtonEnabled(9), offered);
    }
    // An empty requirements page has nothing to score.
    window_->tbrHeader_ButtonClick(8);
    QVERIFY(!bar->isButtonEnabled(9));
    // Screen 10 has no button but can still be reached through a record's key.
    QVERIFY(window_->ParseKey(QStringLiteral("VP7")));
    QCOMPARE(window_->currentFrameType(), 10);
}

void tst_proposalsubrecords::clauseNumbersAreTypedWithinTheProposal_data()
{
    // An empty message stands for a save that must succeed. A number that is not valid stays as
    // the page's key, while one already taken leaves the key empty.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("keyAfter");
    QTest::newRow("free here, taken elsewhere") << "4" << QString() << "4";
    QTest::newRow("zero") << "0"
                          << "Invalid Line # entered."
                          << "0";
    QTest::newRow("not a number") << "x"
                                  << "Invalid Line # entered."
                                  << "x";
    QTest::newRow("taken here") << "3"
                                << "Line # already exists.  Unable to change Line #." << QString();
}

void tst_proposalsubrecords::clauseNumbersAreTypedWithinTheProposal()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, keyAfter);
    // With B-2's clause 4 from init() there are now two clauses. Typing 4 is therefore free in
    // this proposal, and typing 3 is not.
    QVERIFY(ExecuteSQL("insert into proposal_clauses (proposal_number, line_number) values (" +
                       Sql::quote(kOdd) + ", 3)"));
    open();
    QVERIFY(window_->GetRecord(kOdd));
    window_->tbrHeader_ButtonClick(2);
    setText(0, QStringLiteral("Warranty"));
    setText(2, typed);
    if (!message.isEmpty())
        boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(page()->KeyText(), keyAfter);
    if (!message.isEmpty()) {
        QCOMPARE(boxes_->texts(), QStringList{message});
        QVERIFY(window_->isChanged());
        // Still the two clauses from before, so the refused save inserted nothing.
        QCOMPARE(single("select count(*) from proposal_clauses"), QStringLiteral("2"));
        return;
    }
    QVERIFY(boxes_->boxes().isEmpty());
    QCOMPARE(single("select clause_keyword from proposal_clauses where line_number = 4 and "
                    "proposal_number = " +
                    Sql::quote(kOdd)),
             QStringLiteral("Warranty"));
    KeyedNode* node = window_->nodes()->Item("CL4," + kOdd);
    QVERIFY(node);
    // Its key is read from the front: the record opens again from the tree.
    window_->cmdClear_Click();
    // The page was cleared just before, so the 4 read next can come from nowhere but this node's
    // key.
    window_->trvMinor_NodeClick(node);
    QCOMPARE(page()->KeyText(), QStringLiteral("4"));
    QCOMPARE(window_->parentKey(), kOdd);
}

void tst_proposalsubrecords::aChangedClauseNumberIsRewrittenFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("stored");
    QTest::newRow("yes") << int(vbYes) << "6"
                         << "6";
    QTest::newRow("no") << int(vbNo) << "6"
                        << "3";
    QTest::newRow("taken") << int(vbYes) << "5"
                           << "3";
}

void tst_proposalsubrecords::aChangedClauseNumberIsRewrittenFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, to);
    QFETCH(QString, stored);
    // The keywords K3 and K5 tell the two rows apart once a number has changed: K3 found under 6
    // proves that the old row moved and no new one was made.
    for (const int n : {3, 5})
        QVERIFY(ExecuteSQL(QStringLiteral("insert into proposal_clauses (proposal_number, "
                                          "line_number, clause_keyword) values (%1, %2, 'K%2')")
                               .arg(Sql::quote(kOdd))
                               .arg(n)));
    open();
    QVERIFY(window_->GetRecord(kOdd));
    QVERIFY(window_->ViewRecord("3," + kOdd, 2));
    QCOMPARE(page()->KeyText(), QStringLiteral("3"));
    setText(1, QStringLiteral("detail"));
    setText(2, to);
    boxes_->answer(answer);
    // A taken number brings up a second box after the question, so its answer is queued second.
    if (to == QLatin1String("5"))
        boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts().first(),
             QStringLiteral("Line # has been changed.  Do you wish to continue?"));
    QCOMPARE(page()->KeyText(), stored);
    QCOMPARE(
        single("select count(*) from proposal_clauses where proposal_number = " + Sql::quote(kOdd)),
        QStringLiteral("2"));
    QCOMPARE(single("select clause_keyword from proposal_clauses where line_number = " + stored +
                    " and proposal_number = " + Sql::quote(kOdd)),
             QStringLiteral("K3"));
    const bool moved = stored == QLatin1String("6");
    // When the change is declined or refused, the edits stay on the page unsaved.
    QCOMPARE(window_->isChanged(), !moved);
    if (moved) {
        // The detail typed in the same edit has to reach the row under its new number, so the
        // renumbering must come before the ordinary save.
        QCOMPARE(single("select added_clause_detail from proposal_clauses where line_number = 6"),
                 QStringLiteral("detail"));
        QVERIFY(window_->nodes()->Item("CL6," + kOdd));
        QVERIFY(!window_->nodes()->Item("CL3," + kOdd));
    }
}

void tst_proposalsubrecords::aSubRecordWithoutAProposalIsRefused()
{
    open();
    window_->tbrHeader_ButtonClick(2);
    // A valid line number, so that the lack of a proposal is the one reason left to refuse.
    setText(2, QStringLiteral("1"));
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(),
             QStringList{QStringLiteral("Please choose or save a proposal first.")});
    // The clause and the two proposals from init(): neither a clause without a proposal nor a
    // blank proposal was written.
    QCOMPARE(single("select count(*) from proposal_clauses"), QStringLiteral("1"));
    QCOMPARE(single("select count(*) from proposals"), QStringLiteral("2"));
    QVERIFY(window_->isChanged());
}

void tst_proposalsubrecords::vendorProposalsAreOnlyShown()
{
    QVERIFY(ExecuteSQL("insert into vendor_proposals (vendor_number, proposal_number) values (7, " +
                       Sql::quote(kOdd) + ")"));
    open();
    QVERIFY(window_->GetRecord(kOdd));
    window_->trvMinor_NodeClick(window_->nodes()->Item("VP_" + kOdd));
    QCOMPARE(window_->page()->ListViewControl()->rows()->text(0, 0), QStringLiteral("Acme"));
    QVERIFY(!window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Add));
    QVERIFY(window_->ParseKey(QStringLiteral("VP7")));
    QCOMPARE(page()->KeyText(), QStringLiteral("7"));
    // Even a change event sent for this page must not mark the window as changed, and the save
    // that follows must pass without a box.
    window_->ctl_ObjectEvent(QStringLiteral("Change"), {{QStringLiteral("sType"), "VP"}});
    QVERIFY(!window_->isChanged());
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
}

// The vendors' bids on a line item are filed under its line number: they move
// with it when the number changes and go with it when it is deleted, so that
// a new line under the old number starts without another item's bids. Another
// proposal's bids on the same number stay as they are.
void tst_proposalsubrecords::aLineItemTakesItsBidsAlong_data()
{
    QTest::addColumn<bool>("deleted");
    // Counts are kept as text because single() returns text.
    QTest::addColumn<QString>("bidsOnLine3");
    QTest::addColumn<QString>("bidsOnLine6");
    QTest::newRow("renumbered 3 to 6") << false << "0"
                                       << "2";
    QTest::newRow("deleted") << true << "0"
                             << "0";
}

void tst_proposalsubrecords::aLineItemTakesItsBidsAlong()
{
    QFETCH(bool, deleted);
    QFETCH(QString, bidsOnLine3);
    QFETCH(QString, bidsOnLine6);
    const QString odd = Sql::quote(kOdd);
    QCOMPARE(test::FirstFailing(
                 {"insert into vendors (vendor_number, vendor_name) values (8, 'O''Brien Paving')",
                  "insert into proposal_line_items (proposal_number, line_no, item_name) values (" +
                      odd + ", 3, 'Gravel')",
                  "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, "
                  "bid_amount) values (" +
                      odd + ", 7, 3, 100), (" + odd + ", 8, 3, 200), ('B-2', 7, 3, 300)"}),
             QString());
    open();
    QVERIFY(window_->GetRecord(kOdd));
    QVERIFY(window_->ViewRecord("3," + kOdd, 11));
    QCOMPARE(page()->KeyText(), QStringLiteral("3"));
    if (deleted) {
        boxes_->answer(vbYes);
        window_->cmdDelete_Click();
        QCOMPARE(single("select count(*) from proposal_line_items where proposal_number = " + odd),
                 QStringLiteral("0"));
    } else {
        // Box 1 is line_no on this page, whereas on the clause page the number is in box 2.
        setText(1, QStringLiteral("6"));
        boxes_->answer(vbYes);
        window_->cmdModify_click();
        QCOMPARE(single("select line_no from proposal_line_items where proposal_number = " + odd),
                 QStringLiteral("6"));
    }
    const auto bids = [&](int line) {
        return single(QStringLiteral("select count(*) from vendor_line_item_bid where "
                                     "proposal_number = %1 and line_no = %2")
                          .arg(odd)
                          .arg(line));
    };
    QCOMPARE(bids(3), bidsOnLine3);
    QCOMPARE(bids(6), bidsOnLine6);
    QCOMPARE(single("select count(*) from vendor_line_item_bid where proposal_number = 'B-2' "
                    "and line_no = 3"),
             QStringLiteral("1"));
}

// The test class is declared in this source file, so the moc output has to be included after it.
QTEST_MAIN(tst_proposalsubrecords)
#include "tst_proposalsubrecords.moc"
