// The clause picker and the bid viewer as their user drives them: what they
// list, how a clause is picked into the page that asked (a stand-in page of
// the page engine), and what the bid lists show.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "core/style/RowList.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "reference/frmLineItems.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>

using namespace qv;
using namespace qv::reference;
using records::InputKind;
using records::PageDescription;
using records::RecordPage;

namespace
{

// A page that takes the picked clause's number into its first box.
PageDescription standInPage(QStringList* picked)
{
    // The page has a single text box and a hook for the clause handed to it. The hook notes the
    // item in the test's list and writes it into the box, so a test can check both the call and
    // its result. The list must outlive the page, as the hook keeps a pointer to it.
    PageDescription d;
    d.className = QStringLiteral("ctlStandIn");
    d.pageCode = QStringLiteral("CL");
    d.width = 6630;
    d.height = 2000;
    records::PageRows rows(d);
    rows.add("txtInput(0)", "clause_keyword", "Clause Keyword:", 100).maxLength(15);
    d.clauseItemHook = [picked](RecordPage& page, const QString& item) {
        *picked << item;
        page.setInputText({InputKind::Text, 0}, item);
    };
    return d;
}

// Gives each row as one string of its cells as drawn, joined by "|". Hidden columns are included,
// so a clause row begins with the blank of its first column, and an empty last cell leaves a
// closing "|".
QStringList rowTexts(const RowListView* list)
{
    const RowListModel* rows = list->rows();
    QStringList out;
    for (int i = 0; i < rows->size(); ++i) {
        QStringList cells;
        for (int c = 0; c < rows->columnCount(); ++c)
            cells << rows->text(i, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Reads the captions from the model, so the caption of a column closed to no width is listed too.
QStringList headers(const RowListView* list)
{
    QStringList out;
    for (int c = 0; c < list->rows()->columnCount(); ++c)
        out << list->rows()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// A double click on a row's cell, as the list reports it.
void doubleClick(RowListView* list, int row, int column)
{
    // Sending the signal does not select the row. The window acts on the selection, so a test has
    // to call setCurrentRow first.
    emit list->doubleClicked(list->rows()->index(row, column));
}

// Finds the window by name in either mode, and gives null once it has been closed.
frmLineItems* openViewer()
{
    return qobject_cast<frmLineItems*>(FindOpenForm(QStringLiteral("frmLineItems")));
}

} // namespace

class tst_lineitems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void clausesArePickedIntoThePage_data();
    void clausesArePickedIntoThePage();
    void noClausesOffersOnlyThePlaceholder();
    void closingThePickerPicksNothing();
    void bidsOfOneLine();
    void bidsOfOneVendor_data();
    void bidsOfOneVendor();
    void thePickerTakesOverAnOpenViewer();

private:
    // Opens the picker with `user` playing the person in front of it, then brings back exec.
    // Without such a function exec would wait for input that does not come. A check that fails
    // inside `user` leaves that function but not the test around it.
    void pick(const std::function<void(frmLineItems&)>& user, bool contract = false)
    {
        SetModalShow(user);
        OpenClausePicker(contract, page_);
        SetModalShow(nullptr);
    }

    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    QStringList picked_;
    QWidget* host_ = nullptr;
    RecordPage* page_ = nullptr;
};

void tst_lineitems::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
    // Opening a window registers it as well; the second call has no further effect.
    RegisterLineItemsWindow();
}

void tst_lineitems::cleanupTestCase()
{
    // The database was built on the folder, so it goes first.
    db_.reset();
    folder_.reset();
}

void tst_lineitems::init()
{
    // Each test starts from empty tables and two clause types, 1 for 'Services' and 2 for 'Lease',
    // which the clauses refer to by number.
    for (const char* s :
         {"delete from standard_contract_clauses", "delete from standard_proposal_clauses",
          "delete from vendor_line_item_bid", "delete from vendors", "delete from lookup_table",
          "insert into lookup_table (record_no, lookup_type, description) values (1, 44, "
          "'Services')",
          "insert into lookup_table (record_no, lookup_type, description) values (2, 4, 'Lease')"})
        QVERIFY2(ExecuteSQL(QString::fromLatin1(s)), s);
    boxes_ = std::make_unique<test::ScriptedMessages>();
    picked_.clear();
    host_ = new QWidget;
    host_->resize(800, 600);
    // The page is a child of the host window, so deleting the host in cleanup deletes the page
    // too. The host is also the window that the pop-up is attached to.
    page_ = new RecordPage(standInPage(&picked_), host_);
    host_->show();
}

void tst_lineitems::cleanup()
{
    // A test may leave a viewer open. It is deleted before the host, which is its parent by then;
    // a deleted child takes itself off its parent's list, so it is not deleted twice.
    if (frmLineItems* w = openViewer())
        delete w;
    delete host_;
    host_ = nullptr;
    // Together these two checks fail a test in which a message box came up that it did not deal
    // with, or one it expected stayed away.
    QVERIFY2(boxes_->allAnswersUsed(), "an answer was left unused");
    QVERIFY(boxes_->boxes().isEmpty());
    boxes_.reset();
}

void tst_lineitems::clausesArePickedIntoThePage_data()
{
    // The rows go through the four ways to choose a clause, each once, and through both clause
    // tables, each twice.
    QTest::addColumn<bool>("contract");
    QTest::addColumn<QString>("how");
    QTest::newRow("contract, Select") << true << "button";
    QTest::newRow("contract, Enter") << true << "enter";
    QTest::newRow("proposal, Insert") << false << "insert";
    QTest::newRow("proposal, double-click") << false << "double";
}

void tst_lineitems::clausesArePickedIntoThePage()
{
    QFETCH(bool, contract);
    QFETCH(QString, how);
    const QString table = contract ? "standard_contract_clauses" : "standard_proposal_clauses";
    const QString key = contract ? "cont_clause_record_no" : "prop_clause_record_no";
    const QString type = contract ? "contract_type" : "proposal_type";
    // Entered in the order 4, 9, 12, which is not the order of the titles, so the list shows that
    // it is sorted. One title has a quote mark, one keyword has outer spaces, and one clause has
    // no type.
    for (const QString& values : {QStringLiteral("4, 'Warranty', 'WARR', 2"),
                                  QStringLiteral("9, 'Audit O''Neil', 'AUD', 1"),
                                  QStringLiteral("12, 'Bonding', ' BOND ', null")})
        QVERIFY(ExecuteSQL("insert into " + table + " (" + key +
                           ", clause_title, clause_keyword, " + type + ") values (" + values +
                           ")"));
    // Shows afterwards that the picker was opened at all: if it were not, the checks inside the
    // function would be passed over unnoticed.
    bool ran = false;
    pick(
        [&](frmLineItems& w) {
            ran = true;
            QVERIFY(w.isVisible());
            QVERIFY(w.isModal());
            QCOMPARE(w.parentWidget(), host_);
            QCOMPARE(w.windowTitle(), contract ? QStringLiteral(" Standard Contract Clauses")
                                               : QStringLiteral(" Standard Proposal Clauses"));
            QCOMPARE(headers(w.ListView1()),
                     (QStringList{" ", "Clause Title", "Clause Keyword",
                                  contract ? "Contract Type" : "Proposal Type"}));
            // By title; the keyword as stored; the type's description.
            QCOMPARE(rowTexts(w.ListView1()),
                     (QStringList{" |Audit O'Neil|AUD|Services", " |Bonding| BOND |",
                                  " |Warranty|WARR|Lease"}));
            // The first column has no width where a row can be chosen.
            QCOMPARE(w.ListView1()->header()->sectionSize(0), 0);
            QCOMPARE(w.cmdView()->text(), QStringLiteral("Select"));
            QVERIFY(w.cmdView()->isEnabled() && w.cmdView()->isVisible());
            // Row 2 is 'Warranty', the clause with number 4. Row and number differ, so handing
            // over the position instead of the key would be noticed below.
            w.ListView1()->setCurrentRow(2);
            // The key clicks send a press and a release, and the picker acts on the release. The
            // double click goes to the row selected above.
            if (how == "button")
                w.cmdView()->click();
            else if (how == "enter")
                QTest::keyClick(w.ListView1(), Qt::Key_Return);
            else if (how == "insert")
                QTest::keyClick(w.ListView1(), Qt::Key_Insert);
            else
                doubleClick(w.ListView1(), 2, 1);
            // Picked, the picker is closed: no window of that name is open.
            QVERIFY(!openViewer());
        },
        contract);
    QVERIFY(ran);
    // Comparing the whole list also shows that the clause was handed over just once.
    QCOMPARE(picked_, QStringList{"4"});
    QCOMPARE(page_->inputText({InputKind::Text, 0}), QStringLiteral("4"));
    QVERIFY(!openViewer());
}

void tst_lineitems::noClausesOffersOnlyThePlaceholder()
{
    // The table is empty, so the list holds the placeholder alone. Its four cells are the marker,
    // the message and a blank for each of the other two columns.
    pick([&](frmLineItems& w) {
        QCOMPARE(rowTexts(w.ListView1()),
                 QStringList{"NoRecords|No Standard Proposal Clauses| | "});
        QVERIFY(!w.cmdView()->isEnabled());
        w.ListView1()->setCurrentRow(0);
        // Clicked, it stays off; once the list is left it is on, and picking
        // the placeholder hands "-1", which the page takes as no clause.
        emit w.ListView1()->clicked(w.ListView1()->rows()->index(0, 0));
        QVERIFY(!w.cmdView()->isEnabled());
        // The event is sent straight to the list, where the window's event filter sees it, so the
        // test does not depend on which window really has the focus.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(w.ListView1(), &out);
        QVERIFY(w.cmdView()->isEnabled());
        w.cmdView()->click();
        QVERIFY(!openViewer());
    });
    // The page's hook was not run for "-1", so the box stays empty as well.
    QVERIFY(picked_.isEmpty());
    QCOMPARE(page_->inputText({InputKind::Text, 0}), QString());
}

// Ends the picker in two ways, by its Close button and by a function that returns without doing
// anything. In the first a real clause is selected, which shows that a selection alone hands
// nothing over.
void tst_lineitems::closingThePickerPicksNothing()
{
    QVERIFY(ExecuteSQL("insert into standard_proposal_clauses (prop_clause_record_no, "
                       "clause_title) values (3, 'Scope')"));
    pick([&](frmLineItems& w) {
        w.ListView1()->setCurrentRow(0);
        w.cmdClose()->click();
    });
    // A modal show that ends any other way closes it as well.
    pick([&](frmLineItems&) {});
    QVERIFY(picked_.isEmpty());
    QVERIFY(!openViewer());
}

void tst_lineitems::bidsOfOneLine()
{
    for (const char* s :
         {"insert into vendors (vendor_number, vendor_name) values (7, ' Acme ')",
          "insert into vendors (vendor_number, vendor_name) values (8, 'Zenith')",
          "insert into vendors (vendor_number, vendor_name) values (5, 'Other line')",
          "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount, "
          "proposed_completion_period) values ('P''1', 7, 3, 0, 1200)",
          "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount, "
          "proposed_completion_period) values ('P''1', 8, 3, 1234.5, null)",
          // The vendor of this bid was deleted: listed with an empty name.
          "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount) "
          "values ('P''1', 9, 3, null)",
          "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount) "
          "values ('P''1', 5, 4, 10)",
          "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount) "
          "values ('P2', 7, 3, 10)"})
        QVERIFY2(ExecuteSQL(QString::fromLatin1(s)), s);
    OpenBidViewer(page_, QStringLiteral("P'1"), 3, QString(), QString());
    frmLineItems* w = openViewer();
    QVERIFY(w && w->isVisible() && !w->isModal());
    QVERIFY(w->listsOneLine());
    QCOMPARE(w->windowTitle(), QStringLiteral(" Bids for Line Item #3"));
    QCOMPARE(headers(w->ListView1()), (QStringList{"Vendor Number", "Vendor Name", "  Bid Amount  ",
                                                   "Proposed Completion Period", " "}));
    QStringList rows = rowTexts(w->ListView1());
    rows.sort(); // the vanished vendor's empty name sorts apart on each engine
    // Vendor 7 has an amount of zero, shown as "$0.00", while the null amount of vendor 9 stays
    // empty. A null period shows one space, and the last column is a blank in each row. The name '
    // Acme ' has lost its outer spaces.
    QCOMPARE(rows, (QStringList{"7|Acme|$0.00|1,200| ", "8|Zenith|$1,234.50| | ", "9||| | "}));
    QCOMPARE(w->ListView1()->header()->sectionSize(0), 0);
    QCOMPARE(w->cmdView()->text().trimmed(), QStringLiteral("View"));
    QVERIFY(w->cmdView()->isVisible() && w->cmdView()->isEnabled());
    QVERIFY(w->ListView1()->rows()->index(0, 2).data(Qt::TextAlignmentRole).toInt() &
            Qt::AlignRight);
    // The heading is aligned like the values below it.
    QVERIFY(w->ListView1()->rows()->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
            Qt::AlignRight);

    // A click on a header sorts by it; the same header again reverses the order.
    QHeaderView* header = w->ListView1()->header();
    // A point just inside the Vendor Name heading. The click goes to the header's viewport, as
    // that is the widget that receives its mouse events.
    const QPoint name(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
    // In rising order the empty name and "Acme" come before "Zenith", which puts it in the last of
    // the three rows; in falling order it comes first.
    QCOMPARE(w->ListView1()->rows()->text(2, 1), QStringLiteral("Zenith"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
    QCOMPARE(w->ListView1()->rows()->text(0, 1), QStringLiteral("Zenith"));
    // Filled again, the list stands in the statement's order (by name) until
    // a header is clicked again.
    OpenBidViewer(page_, QStringLiteral("P'1"), 3, QString(), QString());
    QStringList names;
    for (int i = 0; i < w->ListView1()->rows()->size(); ++i)
        names << w->ListView1()->rows()->text(i, 1);
    QCOMPARE(names.size(), 3);
    // The list was last sorted in falling order, so "Acme" before "Zenith" shows that the refill
    // dropped that order. The empty name is left out of the check because its place depends on the
    // database.
    QVERIFY2(names.indexOf("Acme") < names.indexOf("Zenith"), qPrintable(names.join(',')));

    // A line without bids: the placeholder, and nothing to view.
    OpenBidViewer(page_, QStringLiteral("P'1"), 6, QString(), QString());
    // The viewer already open was refilled; no second one was made.
    QCOMPARE(openViewer(), w);
    QCOMPARE(rowTexts(w->ListView1()), QStringList{"NoRecords|No Line Item Bids| | | "});
    QVERIFY(!w->cmdView()->isEnabled());
}

void tst_lineitems::bidsOfOneVendor_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("bids") << "7" << QStringList{"3|$10.00|45| ", "1,200|| | "};
    QTest::newRow("no bids") << "8" << QStringList{"NoRecords|No Line Item Bids| | "};
    // A vendor number that is not a number finds nothing.
    QTest::newRow("not a number") << "7 or 1=1" << QStringList{"NoRecords|No Line Item Bids| | "};
}

void tst_lineitems::bidsOfOneVendor()
{
    QFETCH(QString, vendor);
    QFETCH(QStringList, rows);
    // The bid of vendor 9 on the same proposal must not show up in any of the cases, least of all
    // for the vendor text that is not a number.
    for (const char* s :
         {"insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount, "
          "proposed_completion_period) values ('P1', 7, 3, 10, 45)",
          "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no) values "
          "('P1', 7, 1200)",
          "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no) values "
          "('P1', 9, 2)"})
        QVERIFY2(ExecuteSQL(QString::fromLatin1(s)), s);
    // The line number plays no part once a vendor is given, so -1 does no harm here.
    OpenBidViewer(page_, QStringLiteral("P1"), -1, vendor, QStringLiteral("O'Neil & Co"));
    frmLineItems* w = openViewer();
    QVERIFY(w);
    QVERIFY(!w->listsOneLine() && !w->picksClauses());
    QCOMPARE(w->windowTitle(), QStringLiteral(" Line Item Bids for O'Neil & Co"));
    QCOMPARE(headers(w->ListView1()),
             (QStringList{"Line #", "  Bid Amount  ", "Proposed Completion Period", " "}));
    QCOMPARE(rowTexts(w->ListView1()), rows);
    // Unlike in the two lists to choose from, the first column is visible: it holds the line
    // number.
    QVERIFY(w->ListView1()->header()->sectionSize(0) > 0);
    QVERIFY(!w->cmdView()->isVisible());
    // Nothing is chosen here: a double-click or Enter leaves it open.
    w->ListView1()->setCurrentRow(0);
    // The row is selected, so it is the mode that keeps the double click and the Enter key from
    // doing anything.
    doubleClick(w->ListView1(), 0, 0);
    QTest::keyClick(w->ListView1(), Qt::Key_Return);
    QCOMPARE(openViewer(), w);
}

void tst_lineitems::thePickerTakesOverAnOpenViewer()
{
    QVERIFY(ExecuteSQL("insert into standard_contract_clauses (cont_clause_record_no, "
                       "clause_title) values (6, 'Scope')"));
    OpenBidViewer(page_, QStringLiteral("P1"), 2, QString(), QString());
    // A QPointer, so that the test can tell below whether the window was destroyed.
    QPointer<frmLineItems> viewer = openViewer();
    QVERIFY(viewer && viewer->isVisible());
    pick(
        [&](frmLineItems& w) {
            // The one instance, now the modal picker of the page.
            QCOMPARE(&w, viewer.data());
            // Both flags must have changed over, or the button would act as the viewer's.
            QVERIFY(w.picksClauses() && !w.listsOneLine());
            QVERIFY(w.isModal());
            QCOMPARE(w.cmdView()->text(), QStringLiteral("Select"));
            w.ListView1()->setCurrentRow(0);
            w.cmdView()->click();
        },
        true);
    QCOMPARE(picked_, QStringList{"6"});
    // Its bids are gone with it; the next viewer starts afresh.
    QVERIFY(!viewer);
    // The picker left its window modal, so a viewer without modality shows that this is a new one
    // or was set back.
    OpenBidViewer(page_, QStringLiteral("P1"), 2, QString(), QString());
    QVERIFY(openViewer() && !openViewer()->isModal());
}

// Supplies a main() with a QApplication, which the widgets need. The test class is declared in a
// source file and not in a header, so its moc output is included below.
QTEST_MAIN(tst_lineitems)
#include "tst_lineitems.moc"
