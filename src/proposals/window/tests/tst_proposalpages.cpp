// The clause, vendor proposal and line item pages in the proposal window, as
// their user drives them: a standard clause picked into a clause, a line
// filled from a standard item, a vendor's proposal that is only shown, and
// the bid viewer opened from both and leading back to a vendor's proposal.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "core/style/RowList.h"
#include "navigation/KeyedTree.h"
#include "proposals/window/frmProposal.h"
#include "records/RecordPage.h"
#include "reference/frmLineItems.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qv;
using namespace qv::records;
using reference::frmLineItems;

namespace
{

// Holds a quote, which must be doubled inside SQL, and a comma, which also divides the parts of
// record keys such as "1,P'1,A".
const QString kOdd = QStringLiteral("P'1,A");

// Returns null when no viewer is open, so tests use it both to get the window and to prove that
// none appeared.
frmLineItems* popUp()
{
    return qobject_cast<frmLineItems*>(FindOpenForm(QStringLiteral("frmLineItems")));
}

// The first row of the list whose column shows the text; -1.
int rowOf(const RowListView* list, int column, const QString& text)
{
    // Compares the whole text as shown, so looking for "8" does not stop at "18".
    for (int i = 0; i < list->rows()->size(); ++i)
        if (list->rows()->text(i, column) == text)
            return i;
    return -1;
}

} // namespace

// Two windows take part: the proposal window, held in window_, and the line item window, which
// popUp() finds by name as it may open and close within a test. The database is kept for the whole
// run, while tables, message script and windows are renewed around each test.
class tst_proposalpages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void aStandardClauseIsPickedIntoTheClause();
    void aStandardItemFillsTheLine();
    void theLineItemButtonListsTheLinesBids();
    void aLineEnteredHereListsItsOwnBids();
    void viewOpensTheBidsProposalThenItsVendorProposal();
    void vendorProposalsAreOnlyShown();

private:
    // Returns null when the window cannot be loaded, so callers wrap it in QVERIFY before they use
    // window_.
    frmProposal* open();
    // Fetched anew at each call, since the window changes its page when another screen is chosen.
    // Null if the current page is no RecordPage.
    RecordPage* page() const { return qobject_cast<RecordPage*>(window_->page()); }
    QString text(InputKind kind, int index) const { return page()->inputText({kind, index}); }
    void set(InputKind kind, int index, const QString& t)
    {
        page()->setInputText({kind, index}, t);
    }
    // Finds the button by its object name, for example "cmdButton(0)". Use it only on a page that
    // has this button, because the search result is used without a check.
    void press(int button)
    {
        page()->findChild<QPushButton*>(QStringLiteral("cmdButton(%1)").arg(button))->click();
    }
    // Picks the clause of that title in the picker the page's button opens.
    void pickClause(const QString& title, const std::function<void()>& meanwhile = {})
    {
        // Must be set before the button is pressed: the press opens the picker, and this function
        // then acts as the user in front of it.
        reference::SetModalShow([&](frmLineItems& w) {
            // Runs when the picker has already been filled but nothing is chosen yet, which allows
            // a test to change the table behind the list.
            if (meanwhile)
                meanwhile();
            // Column 1 of the picker shows the clause title.
            w.ListView1()->setCurrentRow(rowOf(w.ListView1(), 1, title));
            w.cmdView()->click();
        });
        press(0);
        // The function refers to this call's arguments by reference, so it must not stay installed
        // after the return.
        reference::SetModalShow(nullptr);
    }
    QString single(const QString& sql) const { return GetSingleValue(sql); }

    // Declared ahead of db_, which is built from it, so that it outlives the database on
    // destruction.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    // Turns null when the window is deleted, also when a test deletes it itself, so cleanup()
    // cannot delete it twice.
    QPointer<frmProposal> window_;
};

void tst_proposalpages::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    // Global settings that init() does not touch; every test runs as this user at this level.
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
    // Both windows are opened by name in these tests, so each has to be registered before the
    // first one runs.
    RegisterProposalWindow();
    reference::RegisterLineItemsWindow();
}

void tst_proposalpages::cleanupTestCase()
{
    // The reverse of the order of creation, as the database was built on the folder.
    db_.reset();
    folder_.reset();
}

void tst_proposalpages::init()
{
    QStringList sql;
    for (const QString& t : ProposalRenumberTables())
        sql << "delete from " + t;
    // These tables are emptied as well because tests insert fixed record numbers into them, which
    // would collide with rows from an earlier test. Vendors 7 and 8 share one name, so a lookup by
    // name cannot tell them apart.
    sql << "delete from vendors"
        << "delete from standard_items"
        << "delete from standard_proposal_clauses"
        << "delete from lookup_table"
        << "insert into vendors (vendor_number, vendor_name) values (7, 'Acme')"
        << "insert into vendors (vendor_number, vendor_name) values (8, 'Acme')"
        << "insert into proposals (proposal_number, title) values (" + Sql::quote(kOdd) + ", 'Odd')"
        << "insert into proposals (proposal_number, title) values ('B-2', 'Beta')";
    QCOMPARE(test::FirstFailing(sql), QString());
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_proposalpages::cleanup()
{
    // The viewer is a form of its own and may still be open when a test ends, so it is removed
    // separately and before the proposal window.
    if (frmLineItems* w = popUp())
        delete w;
    if (window_) {
        // Edits left by the test are dropped so that the window does not go away while marked as
        // changed.
        window_->setChanged(false);
        delete window_.data();
    }
    // A leftover answer means that an expected message box was never shown.
    QVERIFY2(boxes_->allAnswersUsed(), "an answer was left unused");
    boxes_.reset();
}

frmProposal* tst_proposalpages::open()
{
    // Opened through the loader, as the bid viewer's View finds it.
    if (LoadForm(QStringLiteral("frmProposal"), true) == 1)
        window_ = qobject_cast<frmProposal*>(FindOpenForm(QStringLiteral("frmProposal")));
    if (window_)
        window_->resize(900, 700);
    // Null if loading failed or if the form found under that name is not a frmProposal.
    return window_.data();
}

void tst_proposalpages::aStandardClauseIsPickedIntoTheClause()
{
    // Three cases for the picker: a keyword with blanks around it and a text of several lines, a
    // clause whose text is null, and one that is deleted while the picker is open.
    for (const char* s :
         {"insert into standard_proposal_clauses (prop_clause_record_no, clause_title, "
          "clause_keyword, proposal_clause) values (5, 'Warranty', '  WARR ', 'Line one\n  two  ')",
          "insert into standard_proposal_clauses (prop_clause_record_no, clause_title, "
          "clause_keyword, proposal_clause) values (6, 'No text', 'O''NEIL', null)",
          "insert into standard_proposal_clauses (prop_clause_record_no, clause_title, "
          "clause_keyword, proposal_clause) values (7, 'Withdrawn', 'GONE', 'gone')"})
        QVERIFY2(ExecuteSQL(QString::fromLatin1(s)), s);
    QVERIFY(open());
    QVERIFY(window_->GetRecord(kOdd));
    window_->tbrHeader_ButtonClick(2);
    QCOMPARE(page()->description().className, QStringLiteral("ctlPR2"));
    set(InputKind::Text, 1, QStringLiteral("typed"));
    set(InputKind::Number, 0, QStringLiteral("12.6"));
    // Entering the values above may already have marked the page, so the mark is cleared; the one
    // checked after the pick then comes from the pick.
    window_->setChanged(false);

    // The page opens on its button; after the picker the line number has the focus.
    QVERIFY(QTest::qWaitForWindowActive(window_));
    // The window has to be active by now, since QApplication reports no focus widget while none of
    // its windows is.
    page()->SetControlFocus();
    QCOMPARE(QApplication::focusWidget(), page()->findChild<QWidget*>("cmdButton(0)"));
    // The keyword arrives trimmed, the text as stored; the page is changed.
    pickClause(QStringLiteral("Warranty"));
    QCOMPARE(QApplication::focusWidget(), page()->input(InputKind::Number, 0));
    // Stored as '  WARR ' and shown without the blanks, while the clause text below keeps its line
    // break and its inner and trailing blanks.
    QCOMPARE(text(InputKind::Text, 0), QStringLiteral("WARR"));
    QCOMPARE(text(InputKind::Text, 1), QStringLiteral("Line one\n  two  "));
    QVERIFY(window_->isChanged());
    // A clause without text leaves the text as it is.
    pickClause(QStringLiteral("No text"));
    QCOMPARE(text(InputKind::Text, 0), QStringLiteral("O'NEIL"));
    QCOMPARE(text(InputKind::Text, 1), QStringLiteral("Line one\n  two  "));
    // A clause deleted after it was listed empties the keyword alone.
    pickClause(QStringLiteral("Withdrawn"), [] {
        // The row is still in the open list but no longer in the table when View is pressed, so
        // the page looks for a clause that has gone.
        QVERIFY(
            ExecuteSQL("delete from standard_proposal_clauses where prop_clause_record_no = 7"));
    });
    QCOMPARE(text(InputKind::Text, 0), QString());
    // Keys that are not a clause's number change nothing.
    set(InputKind::Text, 0, QStringLiteral("K"));
    // Clause 5 exists, so the item "5 or 1=1" would bring in a keyword if only its leading digits
    // were read or if it went into the query as it is. Calling by name also checks that the page
    // offers SetClauseItem to be invoked; otherwise the call returns false.
    for (const char* item : {"-1", "", "5 or 1=1", "x"})
        QVERIFY(QMetaObject::invokeMethod(page(), "SetClauseItem",
                                          Q_ARG(QString, QString::fromLatin1(item))));
    QCOMPARE(text(InputKind::Text, 0), QStringLiteral("K"));

    // The line number typed is the key, as a whole number.
    QCOMPARE(page()->KeyText(), QStringLiteral("13"));
    // 12.6 was typed, and the caption uses the same rounded number as the key.
    QCOMPARE(page()->TreeText(), QStringLiteral("Line #13"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    QCOMPARE(single("select clause_keyword from proposal_clauses where line_number = 13 and "
                    "proposal_number = " +
                    Sql::quote(kOdd)),
             QStringLiteral("K"));
    // The key of the node is made of the rounded line number and the proposal number:
    // "CL13,P'1,A".
    KeyedNode* node = window_->nodes()->Item("CL13," + kOdd);
    QVERIFY(node);
    QCOMPARE(node->text(0), QStringLiteral("Line #13"));
    set(InputKind::Number, 0, QStringLiteral("x"));
    // Text that is no number gives key 0 and not an empty key.
    QCOMPARE(page()->KeyText(), QStringLiteral("0"));
    window_->setChanged(false);
    // Covers the whole test: neither the picks, the unusable keys nor the save may have shown a
    // message.
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_proposalpages::aStandardItemFillsTheLine()
{
    QStringList sql;
    int record = 11;
    // Records run from 11 to 19 in the order of the types. Types 77, 56, 79 and 15 get 11 to 14
    // for the first standard item and 16 to 19 for the second; type 80 gets 15, which is set by
    // hand in combo 5.
    for (const int type : {77, 56, 79, 15, 80, 77, 56, 79, 15})
        sql << QStringLiteral("insert into lookup_table (record_no, lookup_type, description) "
                              "values (%1, %2, 'L%1')")
                   .arg(record++)
                   .arg(type);
    // Two standard items of one name, told apart by their number.
    sql << "insert into standard_items (standard_item_no, item_name, item_description, "
           "external_remarks, last_update, standard_cost, item_category, item_type, "
           "unit_of_measure, criticality_level, commodity_service_flag) values (21, 'Desk', "
           "'First', 'ext', '2024-03-05 10:30:00', 99.5, 11, 12, 13, 14, 1)"
        << "insert into standard_items (standard_item_no, item_name, item_description, "
           "standard_cost, item_category, item_type, unit_of_measure, criticality_level) values "
           "(22, 'Desk', ' Second ', 5, 16, 17, 18, 19)";
    QCOMPARE(test::FirstFailing(sql), QString());
    QVERIFY(open());
    QVERIFY(window_->GetRecord(kOdd));
    window_->tbrHeader_ButtonClick(11);
    QCOMPARE(page()->description().className, QStringLiteral("ctlPR11"));
    LookupCombo* items = page()->combo(0);
    // Selects by the row's key, because both items read "Desk" in the list. A key that is not
    // listed leaves the choice as it was.
    const auto choose = [&](const QString& key) {
        for (int i = 0; i < items->rowCount(); ++i)
            if (items->rowKey(i) == key)
                items->setCurrentIndex(i); // as the user picks it
    };
    set(InputKind::Number, 0, QStringLiteral("1"));
    set(InputKind::Text, 0, QStringLiteral("typed"));
    set(InputKind::Text, 2, QStringLiteral("typed remarks"));
    set(InputKind::Text, 3, QStringLiteral("internal"));
    set(InputKind::Number, 1, QStringLiteral("3"));
    set(InputKind::Number, 3, QStringLiteral("7"));
    // Combo 5 is not filled from the standard item, so this value has to survive both picks below.
    SetComboValue(page()->combo(5), QStringLiteral("15"));
    set(InputKind::Check, 1, QStringLiteral("1"));

    choose(QStringLiteral("21"));
    QCOMPARE(text(InputKind::Text, 1), QStringLiteral("First"));
    // The stored time of 10:30 is dropped and only the day is shown.
    QCOMPARE(text(InputKind::Date, 0), QStringLiteral("03/05/2024"));
    QCOMPARE(text(InputKind::Check, 0), QStringLiteral("1"));
    // The other "Desk": its own values, empty where it has none.
    choose(QStringLiteral("22"));
    QCOMPARE(text(InputKind::Text, 0), QStringLiteral("Desk"));
    // Stored as ' Second ' and shown without the blanks around it.
    QCOMPARE(text(InputKind::Text, 1), QStringLiteral("Second"));
    // Item 22 has no external remarks. Neither the typed remarks nor 'ext' from item 21 may
    // remain, or the line would mix values of two items.
    QCOMPARE(text(InputKind::Text, 2), QString());
    // Combos 1 to 4 take category, type, unit and criticality of item 22: 15 + 1 = 16 up to 15 + 4
    // = 19. Item 21 would have given 11 to 14.
    for (int c = 1; c <= 4; ++c)
        QCOMPARE(GetComboValue(page()->combo(c)), QString::number(15 + c));
    // Item 22 was stored without the flag, so the box that item 21 had ticked must be cleared
    // again.
    QCOMPARE(text(InputKind::Check, 0), QStringLiteral("0"));
    // Compared as numbers, since the page may show the cost with decimals.
    QCOMPARE(text(InputKind::Number, 2).toDouble(), 5.0);
    QCOMPARE(text(InputKind::Date, 0), QString());
    // What a standard item does not name stays as typed.
    QCOMPARE(text(InputKind::Number, 0), QStringLiteral("1"));
    QCOMPARE(text(InputKind::Text, 3), QStringLiteral("internal"));
    QCOMPARE(text(InputKind::Number, 1), QStringLiteral("3"));
    QCOMPARE(text(InputKind::Number, 3), QStringLiteral("7"));
    QCOMPARE(GetComboValue(page()->combo(5)), QStringLiteral("15"));
    QCOMPARE(text(InputKind::Check, 1), QStringLiteral("1"));
    // A refill of the lists keeps the chosen item, not its namesake.
    page()->RefreshComboLists(0);
    // Both rows have the same text, so the refill has to find the choice again by its number; by
    // name it could end on item 21.
    QCOMPARE(GetComboValue(items), QStringLiteral("22"));
    QVERIFY(window_->isChanged());
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    // The number of the standard item is stored with the line, next to the values copied from it.
    QCOMPARE(single("select standard_item_no from proposal_line_items where line_no = 1"),
             QStringLiteral("22"));

    // A stored line shows its own values, whatever its standard item says now.
    QVERIFY(ExecuteSQL("update standard_items set item_name = 'Changed', item_description = "
                       "'Changed' where standard_item_no = 22"));
    window_->cmdAdd_Click();
    // The key is the line number and then the proposal number. The page was emptied just before,
    // so all values checked below come from the table.
    QVERIFY(window_->ViewRecord("1," + kOdd, 11));
    QCOMPARE(text(InputKind::Text, 0), QStringLiteral("Desk"));
    QCOMPARE(text(InputKind::Text, 1), QStringLiteral("Second"));
    QCOMPARE(text(InputKind::Text, 3), QStringLiteral("internal"));
    QCOMPARE(GetComboValue(items), QStringLiteral("22"));
    // Loading sets the standard item combo too, but that must not count as a user's pick: it would
    // overwrite the line with 'Changed' and mark it as edited.
    QVERIFY(!window_->isChanged());
    // The blank item marks the line changed and fills nothing.
    choose(QStringLiteral("-1"));
    // Key -1 is the blank row. Choosing it alters the line, so it counts as an edit, yet there is
    // no item to copy values from.
    QVERIFY(window_->isChanged());
    QCOMPARE(text(InputKind::Text, 0), QStringLiteral("Desk"));
    window_->setChanged(false);
    QCOMPARE(page()->TreeText(), QStringLiteral("Line Item #1"));
}

void tst_proposalpages::theLineItemButtonListsTheLinesBids()
{
    // Both bids are for the same line, and their vendors have the same name, so only vendor number
    // and amount tell them apart.
    for (const char* s :
         {"insert into proposal_line_items (proposal_number, line_no, item_name) values "
          "('B-2', 3, 'Chair')",
          "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount) "
          "values ('B-2', 7, 3, 12)",
          "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount) "
          "values ('B-2', 8, 3, 15)"})
        QVERIFY2(ExecuteSQL(QString::fromLatin1(s)), s);
    QVERIFY(open());
    QVERIFY(window_->GetRecord(QStringLiteral("B-2")));
    window_->tbrHeader_ButtonClick(11);
    // Without a line number above 0 the user is asked for one.
    for (const char* line : {"", "0", "-2", "x"}) {
        set(InputKind::Number, 0, QString::fromLatin1(line));
        // One answer for each pass, as every one of the four entries brings up the message once.
        boxes_->answer(vbOK);
        press(0);
        QCOMPARE(boxes_->boxes().last().text, QStringLiteral("Please enter a Line Item number."));
        QCOMPARE(boxes_->boxes().last().title, QStringLiteral("Missing Value"));
        // The refusal comes before any window is opened.
        QVERIFY(!popUp());
    }
    window_->setChanged(false);
    // Shows a stored line, which puts the valid number 3 in place of the last rejected entry.
    QVERIFY(window_->ViewRecord(QStringLiteral("3,B-2"), 11));
    press(0);
    frmLineItems* viewer = popUp();
    QVERIFY(viewer && viewer->isVisible() && viewer->listsOneLine());
    QCOMPARE(viewer->windowTitle(), QStringLiteral(" Bids for Line Item #3"));
    // The two vendors called Acme, each with its own bid.
    const RowListModel* rows = viewer->ListView1()->rows();
    QCOMPARE(rows->size(), 2);
    // The row is looked up by the vendor number in column 0, so the test does not depend on the
    // order of the list. Column 2 holds the amount as currency.
    QCOMPARE(rows->text(rowOf(viewer->ListView1(), 0, "7"), 2), QStringLiteral("$12.00"));
    QCOMPARE(rows->text(rowOf(viewer->ListView1(), 0, "8"), 2), QStringLiteral("$15.00"));
}

// A line added and saved in the window lists its own proposal's bids, also
// after a line of another proposal was shown on the page.
void tst_proposalpages::aLineEnteredHereListsItsOwnBids()
{
    for (const char* s :
         {"insert into proposal_line_items (proposal_number, line_no, item_name) values "
          "('B-2', 3, 'Chair')",
          "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount) "
          "values ('B-2', 7, 3, 12)"})
        QVERIFY2(ExecuteSQL(QString::fromLatin1(s)), s);
    QVERIFY(open());
    QVERIFY(window_->GetRecord(QStringLiteral("B-2")));
    QVERIFY(window_->ViewRecord(QStringLiteral("3,B-2"), 11));
    window_->setChanged(false);
    QVERIFY(window_->GetRecord(kOdd));
    window_->tbrHeader_ButtonClick(11);
    set(InputKind::Number, 0, QStringLiteral("3"));
    set(InputKind::Text, 0, QStringLiteral("Desk"));
    window_->cmdModify_click();
    QCOMPARE(single("select item_name from proposal_line_items where proposal_number = " +
                    Sql::quote(kOdd) + " and line_no = 3"),
             QStringLiteral("Desk"));
    // Added after the line was saved and by a different vendor, so the list can show it only if it
    // is read when the button is pressed.
    QVERIFY(ExecuteSQL("insert into vendor_line_item_bid (proposal_number, vendor_number, "
                       "line_no, bid_amount) values (" +
                       Sql::quote(kOdd) + ", 8, 3, 99)"));
    press(0);
    frmLineItems* viewer = popUp();
    QVERIFY(viewer && viewer->listsOneLine());
    const RowListModel* rows = viewer->ListView1()->rows();
    QCOMPARE(rows->size(), 1);
    QCOMPARE(rows->text(0, 0), QStringLiteral("8"));
    QCOMPARE(rows->text(0, 2), QStringLiteral("$99.00"));
}

void tst_proposalpages::viewOpensTheBidsProposalThenItsVendorProposal()
{
    // Vendor 8 has a proposal under both numbers, so the proposal must take part in the lookup.
    // Vendor 9 has a bid and a proposal but no row in the vendors table.
    for (const char* s :
         {"insert into proposal_line_items (proposal_number, line_no) values ('B-2', 3)",
          "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount) "
          "values ('B-2', 8, 3, 15)",
          "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount) "
          "values ('B-2', 9, 3, 1)",
          "insert into vendor_proposals (vendor_number, proposal_number, company_information) "
          "values (8, 'B-2', 'second Acme')",
          "insert into vendor_proposals (vendor_number, proposal_number, company_information) "
          "values (8, 'P''1,A', 'not this one')",
          "insert into vendor_proposals (vendor_number, proposal_number, company_information) "
          "values (9, 'B-2', 'vendor gone')"})
        QVERIFY2(ExecuteSQL(QString::fromLatin1(s)), s);
    for (const QString& vendor : {QStringLiteral("8"), QStringLiteral("9")}) {
        QVERIFY(open());
        QVERIFY(window_->GetRecord(QStringLiteral("B-2")));
        QVERIFY(window_->ViewRecord(QStringLiteral("3,B-2"), 11));
        press(0);
        // Guarded, because View may close and delete the viewer; the check after the click accepts
        // a deleted window as well as a hidden one.
        QPointer<frmLineItems> viewer = popUp();
        QVERIFY(viewer);
        // Meanwhile the window moves on to another proposal.
        QVERIFY(window_->GetRecord(kOdd));
        const int row = rowOf(viewer->ListView1(), 0, vendor);
        QVERIFY(row >= 0);
        viewer->ListView1()->setCurrentRow(row);
        viewer->cmdView()->click();
        QVERIFY(!viewer || !viewer->isVisible());
        // The window had moved to another proposal, so B-2 can only come from the bid chosen in
        // the viewer.
        QCOMPARE(window_->parentKey(), QStringLiteral("B-2"));
        // Screen 10 is the vendor proposal page, not the line item page the viewer was opened
        // from.
        QCOMPARE(window_->currentFrameType(), 10);
        QCOMPARE(page()->KeyText(), vendor);
        QCOMPARE(text(InputKind::Text, 3),
                 vendor == "8" ? QStringLiteral("second Acme") : QStringLiteral("vendor gone"));
        // A vendor that no longer exists shows no name.
        QCOMPARE(text(InputKind::Text, 0), vendor == "8" ? QStringLiteral("Acme") : QString());
        delete window_.data();
        // No event loop runs between the two passes, so windows waiting for deleteLater() are
        // deleted here. Otherwise the second pass could still find one by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_proposalpages::vendorProposalsAreOnlyShown()
{
    // The second bid on the same line belongs to the other vendor called Acme and must not appear
    // in this vendor's list.
    for (const char* s :
         {"insert into vendor_proposals (vendor_number, proposal_number, bid_date, "
          "company_information, related_info) values (8, 'P''1,A', '2024-02-01 00:00:00', "
          "'Company', null)",
          "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount) "
          "values ('P''1,A', 8, 2, 30)",
          "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount) "
          "values ('P''1,A', 7, 2, 40)"})
        QVERIFY2(ExecuteSQL(QString::fromLatin1(s)), s);
    QVERIFY(open());
    QVERIFY(window_->GetRecord(kOdd));
    // This key names just the vendor; the proposal is the one currently shown in the window.
    QVERIFY(window_->ParseKey(QStringLiteral("VP8")));
    QCOMPARE(page()->description().className, QStringLiteral("ctlPR10"));
    QCOMPARE(text(InputKind::Text, 0), QStringLiteral("Acme"));
    QCOMPARE(text(InputKind::Text, 3), QStringLiteral("Company"));
    // The related information was stored as null and is shown as an empty text.
    QCOMPARE(text(InputKind::Text, 13), QString());
    QCOMPARE(page()->KeyText(), QStringLiteral("8"));
    QCOMPARE(page()->TreeText(), QStringLiteral("Acme"));
    // Nothing can be typed, added, cleared or saved; Delete stays.
    QVERIFY(qobject_cast<QLineEdit*>(page()->input(InputKind::Text, 0))->isReadOnly());
    // The page can only be read, so the buttons that would start, empty or store a record are off,
    // while removing the whole proposal is still possible.
    ctlAMDCButton2* bar = window_->ctlButton();
    QVERIFY(!bar->isButtonEnabled(ctlAMDCButton2::Add));
    QVERIFY(!bar->isButtonEnabled(ctlAMDCButton2::Clear));
    QVERIFY(!bar->isButtonEnabled(ctlAMDCButton2::Save));
    QVERIFY(bar->isButtonEnabled(ctlAMDCButton2::Delete));
    set(InputKind::Text, 3, QStringLiteral("edited by code"));
    // Even a value set from code does not mark the window, so nothing waits to be saved on this
    // page.
    QVERIFY(!window_->isChanged());

    // Its button lists this vendor's bids on every line.
    press(0);
    frmLineItems* viewer = popUp();
    QVERIFY(viewer && !viewer->listsOneLine());
    QCOMPARE(viewer->windowTitle(), QStringLiteral(" Line Item Bids for Acme"));
    // Only the bid of 30 from vendor 8 is listed. A list gathered by vendor name would also hold
    // the 40 from vendor 7.
    QCOMPARE(viewer->ListView1()->rows()->size(), 1);
    QCOMPARE(viewer->ListView1()->rows()->text(0, 1), QStringLiteral("$30.00"));

    // Writing the key looks the vendor up, and says when it has no name.
    for (const auto& [key, shown] :
         std::vector<std::pair<QString, QString>>{{"7", "Acme"},
                                                  {"", "No Vendor Name"},
                                                  {"41", "No Vendor Name"},
                                                  {"7 or 1=1", "No Vendor Name"}}) {
        page()->setKeyText(key);
        // The key is kept exactly as written even when no vendor is found; only the name tells the
        // user so. The text "7 or 1=1" begins with an existing number and still must not find
        // Acme.
        QCOMPARE(page()->KeyText(), key);
        QCOMPARE(text(InputKind::Text, 0), shown);
    }
    // Cleared, the page still knows its vendor for the button.
    page()->setKeyText(QStringLiteral("8"));
    page()->Clear();
    // Clearing empties what is shown but not the key, because the button needs the vendor number
    // to list the bids.
    QCOMPARE(page()->KeyText(), QStringLiteral("8"));
    QVERIFY(boxes_->boxes().isEmpty());
}

// Creates the QApplication and runs the test slots. The generated .moc file follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_proposalpages)
#include "tst_proposalpages.moc"
