// The vendor window driven as its callers and its user drive it: through its
// public operations, its tree and side panel, its pages and its button bar,
// with the message boxes answered by script, on the engine under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/startup/ShellHelpers.h"
#include "core/style/RowList.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "records/PageToolbar.h"
#include "records/RecordPage.h"
#include "records/tests/WindowTestSupport.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/MemoInput.h"
#include "toolkit/inputs/NumberInput.h"
#include "toolkit/inputs/PhoneInput.h"
#include "vendors/frmVendor.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

using namespace qv;
using namespace qv::records;

using qv::records::checks::day;
using qv::records::checks::q;

namespace
{

// The apostrophe would end a text literal in SQL if it were not doubled, and the ampersand could
// be taken for a shortcut mark by a widget; the name must come through both unchanged.
const QString kQuoted = QStringLiteral("O'Brien & Sons");

} // namespace

// Each test starts from the same three vendors, written by init, opens its own window through the
// fixture and closes it in cleanup. The fixture's window_ and boxes_ are the shared state: answers
// are queued in boxes_ before the call that raises a message, and the boxes shown are read back
// afterwards. Most checks are made twice, once in the window and once in the table with a query.
class tst_vendorwindow : public QObject, protected qv::records::checks::WindowFixture<frmVendor>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensWithTheActiveVendors();
    void showAllAndReturnToDefault();
    void theTreeShowsEachVendorsNumberAndName();
    void getRecordLooksAmongTheInactiveOnce_data();
    void getRecordLooksAmongTheInactiveOnce();
    void aNewVendorGetsTheNextNumber();
    void anEmptyNameRefusesTheSave();
    void anUnlistedVendorIsUpdatedNotStoredAgain();
    void subRecordsRoundTrip_data();
    void subRecordsRoundTrip();
    void aSubRecordWithoutAVendorIsRefused();
    void categoryListsShowTheirCells();
    void historyRemarksKeepTheirLineBreaks();
    void valuesReadBackAsStored();
    void aSaveKeepsWhatAnotherUserChangedMeanwhile();
    void deletingAVendorRemovesItsRowsFromSixTables();
    void aFailedVendorDeleteKeepsEverything();
    void aDeletedVendorsNumberIsNotGivenToTheNextVendor();
    void addressButtonsOpenOnlyGoodAddresses_data();
    void addressButtonsOpenOnlyGoodAddresses();
    void pagesShowTheirInputsNamedAndClear();
    void callersOpenItByNameAndFindAnyRecord();
    void aVendorAnotherUserDeletedLeavesTheTreeOnceChosen();
    void aVendorAnotherUserDeletedLeavesTheTreeOnceASaveUnderItIsRefused();
};

void tst_vendorwindow::initTestCase()
{
    // Passing the registration function here is what lets a later test load the window by its name
    // alone.
    setUpProgram(RegisterVendorWindow, {.audit = false, .statusHost = false});
}

void tst_vendorwindow::cleanupTestCase()
{
    tearDownProgram();
}

// Qt Test calls this before each test and before each data row of a test, so no row sees what an
// earlier one stored. Vendor 1 has no end date, vendor 2 ends today and vendor 3 ended yesterday:
// two active vendors and one inactive. The highest number is 3, which is why the tests expect 4
// for a new vendor.
void tst_vendorwindow::init()
{
    const QStringList sql = {
        "delete from vendors",
        "delete from vendor_contacts",
        "delete from vendor_services",
        "delete from vendor_products",
        "delete from vendor_history",
        "delete from vendor_qualifications",
        "delete from lookup_table where lookup_type in (48, 49)",
        "insert into vendors (vendor_number, vendor_name, vendor_phone, security_class, "
        "preferred_provider_list, prequalified) values (1, 'Acme', '5551234567', 'S2', 1, 0)",
        "insert into vendors (vendor_number, vendor_name, date_ended) values (2, " + q(kQuoted) +
            ", " + day(0) + ")",
        "insert into vendors (vendor_number, vendor_name, date_ended) values (3, 'Old Co', " +
            day(-1) + ")",
        "insert into lookup_table (record_no, lookup_type, description) values (9001, 49, "
        "'Cleaning')",
    };
    // The comparison with an empty text passes when no statement failed; otherwise the report
    // shows what FirstFailing returned.
    QCOMPARE(test::FirstFailing(sql), QString());
    // A new script for each test lets the checks count boxes from zero and leaves no unused answer
    // for the next test.
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_vendorwindow::cleanup()
{
    closeWindow();
}

// Follows one window from opening to choosing a vendor: the page and tree at first, the categories
// of a vendor on expanding it, then the list page reached from the root and a vendor opened from
// one of its rows.
void tst_vendorwindow::opensWithTheActiveVendors()
{
    open();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vendors"));
    QCOMPARE(window_->currentFrameType(), 1);
    QCOMPARE(page()->objectName(), QStringLiteral("cFrame"));
    // The vendor page is shown but no vendor is chosen yet, so there is no parent for a
    // sub-record.
    QVERIFY(window_->parentKey().isEmpty());
    KeyedTree* tree = window_->nodes();
    KeyedNode* root = tree->topLevelItem(0);
    QCOMPARE(KeyedTree::Key(root), QStringLiteral("H"));
    QCOMPARE(root->text(0), QStringLiteral("Vendors"));
    // Listed by name; one that ends today is still active.
    QCOMPARE(root->childCount(), 2);
    // Acme sorts before O'Brien. Vendor 3 ended yesterday, so it is neither counted nor found by
    // its key.
    QCOMPARE(KeyedTree::Key(root->child(0)), QStringLiteral("VE1"));
    QCOMPARE(root->child(1)->text(0), kQuoted);
    QVERIFY(!tree->Item(QStringLiteral("VE3")));
    const QStringList categories = {"Vendor Contacts", "Vendor Services", "Vendor Products",
                                    "Vendor History", "Vendor Qualifications"};
    // A category's key has an underscore before the vendor's number, a record's key has none: CO_1
    // is the contacts category of vendor 1, while CO1 is contact number 1.
    const QStringList codes = {"CO_", "SE_", "PR_", "HI_", "QU_"};
    // Until a vendor is chosen only its own button is offered.
    QVERIFY(window_->tbrHeader()->isButtonEnabled(1));
    QVERIFY(!window_->tbrHeader()->isButtonEnabled(2));
    // A vendor's categories come when it is first opened.
    KeyedNode* acme = tree->Item(QStringLiteral("VE1"));
    // Its row offers to open before it has children.
    QCOMPARE(acme->childCount(), 0);
    // The model must report children although none exist yet, or the row would show no mark to
    // expand it and the categories could not be reached from there.
    QVERIFY(tree->nodeModel()->hasChildren(tree->indexFromItem(acme)));
    tree->expandItem(acme);
    QCOMPARE(acme->childCount(), 5);
    // Expanding the node also brought vendor 1 onto the page.
    QCOMPARE(page()->KeyText(), QStringLiteral("1"));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(acme->child(i)->text(0), categories[i]);
        QCOMPARE(KeyedTree::Key(acme->child(i)), codes[i] + "1");
    }
    // The offer is to show the inactive ones because the tree starts with the active vendors only.
    QCOMPARE(window_->trvMinor()->ViewCaption(), QStringLiteral("Display Inactive Vendors"));
    QVERIFY(window_->trvMinor()->ShowView());

    // The root lists the vendors on the list page.
    click(QStringLiteral("H"));
    QCOMPARE(window_->currentFrameType(), 0);
    RowListModel* list = window_->page()->ListViewControl()->rows();
    QCOMPARE(list->size(), 2);
    QCOMPARE(list->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Phone #"));
    // The table holds the ten digits 5551234567; the list adds the brackets, blank and dash.
    QCOMPARE(list->text(0, 1), QStringLiteral("(555) 123-4567"));
    // This column is a date that vendor 1 has not got: a null date shows as one blank, not as an
    // empty text.
    QCOMPARE(list->text(0, 3), QStringLiteral(" "));
    // Keyed by the page's code and the number, as choosing a row names it.
    QCOMPARE(list->key(1), QStringLiteral("VE2"));
    QCOMPARE(checks::ChosenKey(*window_, 1), QStringLiteral("VE2"));
    // A row opens its vendor.
    window_->ctl_ObjectEvent(QStringLiteral("Change"), {{QStringLiteral("sType"), "VE2"}});
    // Choosing a row sends a Change event with the row's key, which leaves the list, frame type 0,
    // for the vendor's own page.
    QCOMPARE(window_->currentFrameType(), 1);
    QCOMPARE(line(1)->text(), kQuoted);
    QCOMPARE(window_->parentKey(), QStringLiteral("2"));
    QVERIFY(boxes_->boxes().isEmpty());
}

// Switches between all vendors and the active ones and checks tree and list after each switch,
// since both must follow: three rows with vendor 3, two without it. Then the table is emptied to
// see what stands in for no rows.
void tst_vendorwindow::showAllAndReturnToDefault()
{
    open();
    window_->trvMinor_ShowAll(true);
    // Showing all vendors also moves the window from the vendor page to the list page, so the
    // list's rows can be read directly below.
    QCOMPARE(window_->currentFrameType(), 0);
    QVERIFY(window_->nodes()->Item(QStringLiteral("VE3")));
    QCOMPARE(window_->page()->ListViewControl()->rows()->size(), 3);
    window_->trvMinor_ReturnDefault();
    QVERIFY(!window_->nodes()->Item(QStringLiteral("VE3")));
    QCOMPARE(window_->page()->ListViewControl()->rows()->size(), 2);
    // No vendors at all: the root alone and the list's one row.
    QVERIFY(ExecuteSQL(QStringLiteral("delete from vendors")));
    // The rows were deleted behind the window's back, so the tree must be filled again before it
    // can show that none are left.
    window_->trvMinor_ShowAll(false);
    QCOMPARE(window_->nodes()->Count(), 1);
    const RowListModel* shown = window_->page()->ListViewControl()->rows();
    QCOMPARE(shown->text(0, 0), QStringLiteral("No Vendors"));
    // The row that says there are none has no key, so it cannot be mistaken for a vendor's row.
    QVERIFY(shown->key(0).isEmpty());
}

void tst_vendorwindow::theTreeShowsEachVendorsNumberAndName()
{
    // Names as they come: a blank one (shown as a new record), letters
    // beyond ASCII, quotes, a number kept as text.
    QCOMPARE(test::FirstFailing({
                 "insert into vendors (vendor_number, vendor_name) values (4, '   ')",
                 "insert into vendors (vendor_number, vendor_name) values (5, 'Zoë Ærø')",
                 "insert into vendors (vendor_number, vendor_name) values (6, '\"Quoted\" Ltd')",
                 "insert into vendors (vendor_number, vendor_name) values (7, '0042')",
             }),
             QString());
    // Writes each vendor node as key, text, image, pending mark and indicator, joined by bars. The
    // first arg call fills the key and text together, and each later one takes the lowest marker
    // still left, so image, pending and indicator land in that order.
    const auto tree = [this] {
        QStringList nodes;
        KeyedNode* root = window_->nodes()->Item(QStringLiteral("H"));
        for (int i = 0; root && i < root->childCount(); ++i) {
            KeyedNode* n = root->child(i);
            nodes << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(KeyedTree::Key(n), n->text(0))
                         .arg(n->image())
                         .arg(n->pending())
                         .arg(n->showsIndicator());
        }
        return nodes;
    };
    open();
    const QStringList listed = tree();
    // Six nodes: vendors 1 and 2 from init and the four added here. Vendor 3 is inactive and stays
    // out.
    QCOMPARE(listed.size(), 6);
    QVERIFY(listed.contains(QStringLiteral("VE6|\"Quoted\" Ltd|1|1|1")));
    // The leading zeros must survive: a name read as a number would show as 42.
    QVERIFY(listed.contains(QStringLiteral("VE7|0042|1|1|1")));
    QVERIFY(listed.contains(QStringLiteral("VE5|Zoë Ærø|1|1|1")));
    QVERIFY(listed.contains(QStringLiteral("VE4|New Record|1|1|1")));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_vendorwindow::getRecordLooksAmongTheInactiveOnce_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("showsAll");
    QTest::newRow("active") << "1" << true << false;
    QTest::newRow("inactive") << "3" << true << true;
    QTest::newRow("unknown") << "99" << false << true;
}

// GetRecord first looks among the vendors shown. If the number is not there, it shows all vendors
// and looks again, once. Number 1 is found at the first look, so the view stays as it was; 3 is
// found at the second; 99 is not found at all, yet the view of all vendors stays on.
void tst_vendorwindow::getRecordLooksAmongTheInactiveOnce()
{
    QFETCH(QString, number);
    QFETCH(bool, found);
    QFETCH(bool, showsAll);
    open();
    // Vendor 2 is chosen first so that a failed search has something to leave in place; otherwise
    // an empty page would pass as unchanged.
    QVERIFY(window_->GetRecord(QStringLiteral("2")));
    QCOMPARE(window_->GetRecord(number), found);
    QCOMPARE(window_->showsAll(), showsAll);
    // A vendor not found leaves the one shown, and the current vendor, as
    // they were.
    const QString shown = found ? number : QStringLiteral("2");
    QCOMPARE(window_->parentKey(), shown);
    QCOMPARE(page()->KeyText(), shown);
    QVERIFY(boxes_->boxes().isEmpty());
}

// Adds a vendor and saves it, then compares the page, the table and the tree. The name is typed
// with blanks at both ends to show where they are kept and where they are cut.
void tst_vendorwindow::aNewVendorGetsTheNextNumber()
{
    open();
    window_->cmdAdd_Click();
    setText(1, QStringLiteral("  O'Hara Supply "));
    QVERIFY(window_->isChanged());
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QVERIFY(!window_->isChanged());
    // The number follows the highest one stored, 3, although vendor 3 is inactive and not in the
    // tree: 3 + 1 gives 4.
    QCOMPARE(page()->KeyText(), QStringLiteral("4"));
    QCOMPARE(window_->parentKey(), QStringLiteral("4"));
    QCOMPARE(single("select vendor_name from vendors where vendor_number = 4"),
             QStringLiteral("O'Hara Supply"));
    KeyedNode* node = window_->nodes()->Item(QStringLiteral("VE4"));
    QVERIFY(node);
    // The tree takes the name as it was typed, blanks included, while the table above holds it
    // trimmed.
    QCOMPARE(node->text(0), QStringLiteral("  O'Hara Supply "));
    // A vendor just saved has its five categories at once, unlike one listed on opening, which
    // gets them when it is expanded.
    QCOMPARE(node->childCount(), 5);
    // Only the number, the name and the check boxes are stored.
    QVERIFY(single("select vendor_address from vendors where vendor_number = 4").isEmpty());
    // An unticked check box is stored as 0, not left null.
    QCOMPARE(single("select prequalified from vendors where vendor_number = 4"),
             QStringLiteral("0"));
}

// A refused save must change nothing: no row, no node, no number on the page, and the typed texts
// still waiting as unsaved changes. The address is filled in to show that another input does not
// make up for the name.
void tst_vendorwindow::anEmptyNameRefusesTheSave()
{
    open();
    window_->cmdAdd_Click();
    // Blanks alone count as no name, so the required check must look at the trimmed text.
    setText(1, QStringLiteral("   "));
    setText(2, QStringLiteral("1 Main St"));
    // The answer is queued before the save, because the box is raised and answered inside that
    // call.
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(),
             QStringList{QStringLiteral("The textboxes in red are required to save the record.")});
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Save Cancelled"));
    QVERIFY(RecordPage::isMarkedRequired(line(1)));
    QVERIFY(window_->isChanged());
    QVERIFY(page()->KeyText().isEmpty());
    QCOMPARE(single("select count(*) from vendors"), QStringLiteral("3"));
    // Vendor 4 would have been the next number, so its node would be here if the save had gone
    // through.
    QVERIFY(!window_->nodes()->Item(QStringLiteral("VE4")));
}

// A vendor can be on the page without having a node. GetRecord shows all vendors to reach number
// 3, and going back to the default view takes its node away while the page keeps it. Whether a
// save updates or inserts must therefore depend on the number on the page and not on the tree.
void tst_vendorwindow::anUnlistedVendorIsUpdatedNotStoredAgain()
{
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("3")));
    window_->trvMinor_ReturnDefault();
    QVERIFY(!window_->nodes()->Item(QStringLiteral("VE3")));
    setText(1, QStringLiteral("Old Co Renamed"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    // An insert in place of the update would make this count 4.
    QCOMPARE(single("select count(*) from vendors"), QStringLiteral("3"));
    QCOMPARE(single("select vendor_name from vendors where vendor_number = 3"),
             QStringLiteral("Old Co Renamed"));
    QCOMPARE(page()->KeyText(), QStringLiteral("3"));
}

// One row for each kind of sub-record. The frame types are the pages' places in the vendor page
// table, and the column is the one the first text input is stored in, which also gives the tree
// its caption.
void tst_vendorwindow::subRecordsRoundTrip_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("emptyText");
    QTest::addColumn<int>("textIndex");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("caption");
    QTest::newRow("contacts") << 2 << "CO"
                              << "vendor_contacts"
                              << "contact_no"
                              << "No Vendor Contacts" << 1 << "name"
                              << "Pat O'Neil";
    QTest::newRow("services") << 3 << "SE"
                              << "vendor_services"
                              << "service_record_no"
                              << "No Vendor Services" << 1 << "service_name"
                              << "Mowing";
    QTest::newRow("products") << 4 << "PR"
                              << "vendor_products"
                              << "product_record_no"
                              << "No Vendor Products" << 1 << "product_name"
                              << "Gravel";
    // History has no name column here: its remarks serve as the caption in the tree.
    QTest::newRow("history") << 5 << "HI"
                             << "vendor_history"
                             << "report_number"
                             << "No Vendor History Information" << 1 << "remarks"
                             << "Late once";
    QTest::newRow("qualifications")
        << 6 << "QU"
        << "vendor_qualifications"
        << "qual_record_no"
        << "No Vendor Qualification Information" << 1 << "reference_name"
        << "City hall";
}

// Takes one sub-record through its whole life: started from the empty row of its category's list,
// saved, found in the list, opened by key, changed and deleted. Table, tree and page are compared
// at each stage, and the row of vendor 2 must outlive them all.
void tst_vendorwindow::subRecordsRoundTrip()
{
    QFETCH(int, frameType);
    QFETCH(QString, code);
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, emptyText);
    QFETCH(int, textIndex);
    QFETCH(QString, column);
    QFETCH(QString, caption);
    // Another vendor's row holds number 7: numbers run over the whole table.
    QVERIFY(ExecuteSQL("insert into " + table + " (" + key + ", vendor_number) values (7, 2)"));
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    const QString category = code + "_1";
    click(category);
    QCOMPARE(window_->currentFrameType(), 0);
    RowListModel* list = window_->page()->ListViewControl()->rows();
    // Vendor 1 has none of these records yet. The row of vendor 2 must not show here, or the list
    // would hold it in place of this text.
    QCOMPARE(list->text(0, 0), emptyText);
    QVERIFY(window_->tbrHeader()->isButtonEnabled(frameType));

    // The empty row starts a new record of the category, for vendor 1.
    window_->ctl_ObjectEvent(QStringLiteral("Change"), {{QStringLiteral("sType"), QString()}});
    QCOMPARE(window_->currentFrameType(), frameType);
    QCOMPARE(window_->parentKey(), QStringLiteral("1"));
    setText(textIndex, caption);
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QVERIFY(!window_->isChanged());
    // Vendor 1 has no such record, but number 7 is taken by vendor 2, so the new one is 8.
    // Counting within vendor 1 alone would give 1.
    QCOMPARE(page()->KeyText(), QStringLiteral("8"));
    QCOMPARE(single("select vendor_number from " + table + " where " + key + " = 8"),
             QStringLiteral("1"));
    QCOMPARE(single("select " + column + " from " + table + " where " + key + " = 8"), caption);
    KeyedNode* node = window_->nodes()->Item(code + "8");
    QVERIFY(node);
    // The new node must hang under the category of vendor 1, such as CO_1, since its own key, CO8,
    // does not tell whose record it is.
    QCOMPARE(KeyedTree::Key(node->parent()), category);
    QCOMPARE(node->text(0), caption);

    // Listed, opened from the list, changed, deleted.
    click(category);
    QCOMPARE(window_->page()->ListViewControl()->rows()->key(0), code + "8");
    QCOMPARE(checks::ChosenKey(*window_, 0), code + "8");
    QVERIFY(window_->ParseKey(code + "8"));
    QCOMPARE(page()->inputText({InputKind::Text, textIndex}), caption);
    setText(textIndex, caption + "!");
    window_->cmdModify_click();
    // Two rows are vendor 2's number 7 and this number 8: saving the changed record updated it and
    // added none.
    QCOMPARE(single("select count(*) from " + table), QStringLiteral("2"));
    QCOMPARE(window_->nodes()->Item(code + "8")->text(0), caption + "!");
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    // Deleting one sub-record has its own title; deleting a vendor with all its records asks under
    // Delete All Records.
    QCOMPARE(boxes_->boxes().last().title, QStringLiteral("Delete Record"));
    QCOMPARE(single("select count(*) from " + table), QStringLiteral("1"));
    QVERIFY(!window_->nodes()->Item(code + "8"));
    // After the delete the page is left without a record number, but vendor 1 stays the current
    // vendor, so a further record could be added under it.
    QVERIFY(page()->KeyText().isEmpty());
    QCOMPARE(window_->parentKey(), QStringLiteral("1"));
}

// A sub-record is stored with its vendor's number, so a save without a chosen vendor is refused
// with a message, and the typed text stays on the page as an unsaved change.
void tst_vendorwindow::aSubRecordWithoutAVendorIsRefused()
{
    open();
    // The tool bar keeps this button disabled until a vendor is chosen. Calling its handler
    // directly gets past that, so that the check in the save itself is reached.
    window_->tbrHeader_ButtonClick(2);
    QCOMPARE(window_->currentFrameType(), 2);
    setText(1, QStringLiteral("Nobody"));
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->boxes().size(), 1);
    // The title is the noParentTitle of the window description, which tells this refusal from the
    // one for an empty required input.
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Missing Vendor"));
    QVERIFY(window_->isChanged());
    QCOMPARE(single("select count(*) from vendor_contacts"), QStringLiteral("0"));
    QCOMPARE(single("select count(*) from vendors"), QStringLiteral("3"));
}

// Checks how stored values turn into list cells and tree texts, above all where a value is null,
// has blanks round it or contains a line break. The list and the tree have separate rules, so the
// same record is read in both.
void tst_vendorwindow::categoryListsShowTheirCells()
{
    const QStringList sql = {
        "insert into vendor_contacts (contact_no, name, phone, extension, last_contact_date, "
        "remarks, vendor_number) values (1, ' Pat ', '5551234567', '12', '2004-03-05 "
        "00:00:00', 'one' || char(13) || char(10) || 'two', 1)",
        "insert into vendor_contacts (contact_no, extension, vendor_number) values (2, '9', 1)",
        "insert into vendor_services (service_record_no, contact_ext, vendor_number) values (1, "
        "'9', 1)",
        "insert into vendor_history (report_number, project_number, vendor_number) values (1, "
        "'P-1', 1)",
    };
    // The loop takes a copy of each statement because it may be altered: PostgreSQL names the
    // function that makes a character from its code chr, where these statements write char.
    for (QString s : sql) {
        if (test::testingPostgres())
            s.replace(QStringLiteral("char("), QStringLiteral("chr("));
        QVERIFY2(ExecuteSQL(s), qPrintable(s));
    }
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    click(QStringLiteral("CO_1"));
    RowListModel* list = window_->page()->ListViewControl()->rows();
    QCOMPARE(list->size(), 2);
    const int pat = 0;
    QCOMPARE(list->text(pat, 0), QStringLiteral(" Pat "));
    // The extension follows the telephone after two blanks and an x.
    QCOMPARE(list->text(pat, 1), QStringLiteral("(555) 123-4567  x12"));
    QCOMPARE(list->text(pat, 3), QStringLiteral("03/05/2004"));
    // The CR LF pair counts as one break and becomes a single blank, not two.
    QCOMPARE(list->text(pat, 4), QStringLiteral("one two"));
    // The list keeps the blanks round the name, as checked above, while the tree trims them.
    QCOMPARE(window_->nodes()->Item(QStringLiteral("CO1"))->text(0), QStringLiteral("Pat"));
    // A contact's extension needs a telephone; a nameless one is a new record.
    QCOMPARE(list->text(1, 1), QString());
    QCOMPARE(list->text(1, 0), QStringLiteral("New Record"));
    QCOMPARE(list->text(1, 3), QStringLiteral(" "));
    click(QStringLiteral("SE_1"));
    // Services differ from contacts: an extension without a telephone is still shown, with its two
    // leading blanks.
    QCOMPARE(window_->page()->ListViewControl()->rows()->text(0, 3), QStringLiteral("  x9"));
    click(QStringLiteral("HI_1"));
    const RowListModel* shown = window_->page()->ListViewControl()->rows();
    QCOMPARE(shown->text(0, 0), QStringLiteral("New Record"));
    // The same record without remarks reads New Record in the first column of the list but No
    // Remarks in the tree.
    QCOMPARE(window_->nodes()->Item(QStringLiteral("HI1"))->text(0), QStringLiteral("No Remarks"));
}

// Guards two rules for text of several lines. Remarks the user did not touch keep the exact line
// ends they were stored with, even when another input of the record is saved; remarks the user
// edits are written with CR LF throughout.
void tst_vendorwindow::historyRemarksKeepTheirLineBreaks()
{
    // Remarks stored by another program: a CR LF pair and a bare LF.
    QString insert = "insert into vendor_history (report_number, project_number, remarks, "
                     "vendor_number) values (1, 'P-1', 'Late' || char(13) || char(10) || "
                     "'twice' || char(10) || 'again', 1)";
    if (test::testingPostgres())
        insert.replace(QStringLiteral("char("), QStringLiteral("chr("));
    QVERIFY(ExecuteSQL(insert));
    // Reads the column's text straight from the record set, so the carriage returns and line feeds
    // can be compared exactly.
    const auto stored = [] {
        RecordSetPtr rs = BuildRecordSet(
            QStringLiteral("select remarks from vendor_history where report_number = 1"), true);
        return rs && !rs->eof() ? rs->value(0).toString() : QString();
    };
    // Checks the starting point: had the engine altered the line ends on insert, the later
    // comparisons would prove nothing.
    QCOMPARE(stored(), QStringLiteral("Late\r\ntwice\nagain"));
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    click(QStringLiteral("HI_1"));
    // Every break shows as one blank, in the list and in the tree.
    const RowListModel* shown = window_->page()->ListViewControl()->rows();
    QCOMPARE(shown->text(0, 2), QStringLiteral("Late twice again"));
    QCOMPARE(window_->nodes()->Item(QStringLiteral("HI1"))->text(0),
             QStringLiteral("Late twice again"));
    QVERIFY(window_->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/vendor-history-list.png")));

    // Saved with the remarks left alone: the row keeps its bytes.
    QVERIFY(window_->ParseKey(QStringLiteral("HI1")));
    auto* remarks = qobject_cast<MemoInput*>(page()->input(InputKind::Text, 1));
    QVERIFY(remarks);
    // The input must hand back the mixed line ends as loaded, although an editor usually keeps one
    // kind of break; otherwise a mere look at the record would count as a change.
    QCOMPARE(remarks->text(), QStringLiteral("Late\r\ntwice\nagain"));
    // Only the date is changed. This makes the save a real one while the remarks stay as they
    // were.
    type(InputKind::Date, 0, QStringLiteral("03/05/2004"));
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    // The date is now in the table, so the save did take place and the unchanged remarks below are
    // not the result of a save that was skipped.
    QCOMPARE(count("vendor_history", "date_project_rated is not null"), 1);
    QCOMPARE(stored(), QStringLiteral("Late\r\ntwice\nagain"));

    // Edited, the remarks are stored with CR LF line ends throughout.
    remarks->setFocus();
    // The cursor goes to the end first, so the typed line is added after the last one.
    remarks->moveCursor(QTextCursor::End);
    QTest::keyClick(remarks, Qt::Key_Return);
    QTest::keyClicks(remarks, QStringLiteral("late"));
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    // The bare line feed between twice and again has become CR LF, and the Return typed before
    // late is stored as CR LF too.
    QCOMPARE(stored(), QStringLiteral("Late\r\ntwice\r\nagain\r\nlate"));
    QCOMPARE(window_->nodes()->Item(QStringLiteral("HI1"))->text(0),
             QStringLiteral("Late twice again late"));
    QVERIFY(window_->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/vendor-history-page.png")));
}

// Passes values through the different kinds of input, check box, telephone, number and lookup, and
// reads the columns back to see that what is shown and what is stored agree.
void tst_vendorwindow::valuesReadBackAsStored()
{
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    auto* preferred = qobject_cast<QCheckBox*>(page()->input(InputKind::Check, 0));
    QVERIFY(preferred->isChecked());
    // The same ten digits take another form here than in the list: dashes only, without brackets.
    QCOMPARE(qobject_cast<PhoneInput*>(page()->input(InputKind::Phone, 0))->text(),
             QStringLiteral("555-123-4567"));
    qobject_cast<QCheckBox*>(page()->input(InputKind::Check, 1))->setChecked(true);
    QVERIFY(window_->isChanged());
    window_->cmdModify_click();
    QCOMPARE(single("select prequalified from vendors where vendor_number = 1"),
             QStringLiteral("1"));
    // The class was set by init and not edited here, so saving the check box must leave it alone.
    QCOMPARE(single("select security_class from vendors where vendor_number = 1"),
             QStringLiteral("S2"));

    // A service's cost with two decimals, its category by key; months whole.
    window_->tbrHeader_ButtonClick(3);
    setText(1, QStringLiteral("Cleaning"));
    page()->setInputText({InputKind::Number, 0}, QStringLiteral("0.5"));
    // The combo is set by the record number of the lookup row that init adds, and that number, not
    // the description, is what the service stores.
    page()->combo(0)->setFieldValue(QStringLiteral("9001"));
    window_->cmdModify_click();
    QCOMPARE(single("select service_category from vendor_services where vendor_number = 1"),
             QStringLiteral("9001"));
    // Compared as a number, since engines may write the decimals of the text differently; 0.5 has
    // an exact binary form, so the comparison is safe from rounding.
    QCOMPARE(single("select service_cost from vendor_services where vendor_number = 1").toDouble(),
             0.5);
    window_->tbrHeader_ButtonClick(6);
    page()->setInputText({InputKind::Number, 0}, QStringLiteral("1,234"));
    window_->cmdModify_click();
    // The comma typed as a thousands mark is dropped before storing: 1,234 becomes 1234.
    QCOMPARE(single("select number_of_months from vendor_qualifications"), QStringLiteral("1234"));
}

// A save writes only the columns the user changed since the record was loaded or last saved.
// Writing the whole page back would undo what somebody else stored in the meantime. The test lets
// another user change eight columns of the contact, then saves changes to other columns from the
// window.
void tst_vendorwindow::aSaveKeepsWhatAnotherUserChangedMeanwhile()
{
    QString insert =
        "insert into vendor_contacts (contact_no, name, city, state, zip, phone, extension, "
        "e_mail, last_contact_date, tickler_date, remarks, vendor_number) values (1, 'Pat', ' "
        "Springfield ', 9001, '12345', '5551234567', '12', 'pat@acme.com', '2004-03-05 "
        "00:00:00', null, 'one' || char(13) || char(10) || 'two', 1)";
    if (test::testingPostgres())
        insert.replace(QStringLiteral("char("), QStringLiteral("chr("));
    QVERIFY(ExecuteSQL(insert));
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    QVERIFY(window_->ParseKey(QStringLiteral("CO1")));
    QCOMPARE(page()->inputText({InputKind::Text, 1}), QStringLiteral("Pat"));

    // While the contact is shown another user changes most of it.
    test::OtherUser other;
    // The window is not told of this update, so the page goes on showing Springfield, the old zip
    // and the old remarks.
    QCOMPARE(other.run({"update vendor_contacts set city = 'Shelbyville', state = null, zip = "
                        "'54321', phone = '5559876543', extension = null, last_contact_date = "
                        "'2005-01-02 00:00:00', tickler_date = '2006-02-03 00:00:00', remarks = "
                        "'Theirs' where contact_no = 1"}),
             QString());
    // The other user's values as a condition; it is used again after each save, since every one of
    // them could bring back old values.
    const QString theirs = "city = 'Shelbyville' and state is null and zip = '54321' and phone = "
                           "'5559876543' and extension is null and last_contact_date = "
                           "'2005-01-02 00:00:00' and tickler_date = '2006-02-03 00:00:00' and "
                           "remarks = 'Theirs'";

    // The user changes what the contact is for, and saves: both are kept.
    setText(7, QStringLiteral("O'Hara's pumps"));
    // The page still holds the values loaded before the other user's update. If they were all
    // written, the city would be Springfield again and the count below would be 0.
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QVERIFY(!window_->isChanged());
    QCOMPARE(count("vendor_contacts", theirs + " and name = 'Pat' and e_mail = 'pat@acme.com' and "
                                               "contact_for = 'O''Hara''s pumps'"),
             1);

    // Saved again after another change of each: what was saved is the
    // page's from then on, the other user's new name stays.
    QCOMPARE(other.run({"update vendor_contacts set name = 'Lee' where contact_no = 1"}),
             QString());
    // The page still has the name Pat and the user has not edited it, so the new name Lee must
    // survive while the e-mail is changed.
    setText(6, QStringLiteral("sales@acme.com"));
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QCOMPARE(count("vendor_contacts", theirs + " and name = 'Lee' and e_mail = 'sales@acme.com' "
                                               "and contact_for = 'O''Hara''s pumps'"),
             1);

    // A save that changes nothing (an edit typed back) is a save all the
    // same.
    setText(6, QStringLiteral("x"));
    // The text ends as it began, yet the window counts as changed: the mark is set by the editing
    // and is not taken back when the value matches again.
    setText(6, QStringLiteral("sales@acme.com"));
    QVERIFY(window_->isChanged());
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QVERIFY(!window_->isChanged());
    // With nothing to write, the save must still end like any other, with the changed mark cleared
    // and the Save button disabled.
    QVERIFY(!window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save));
    QCOMPARE(count("vendor_contacts", theirs + " and name = 'Lee'"), 1);
    QCOMPARE(count("vendor_contacts"), 1);
}

// Gives each of the five sub-tables one row for vendor 1 and one for vendor 2, deletes vendor 1
// and expects one row left in each. A delete without the vendor's number in its condition would
// leave 0, a forgotten table 2.
void tst_vendorwindow::deletingAVendorRemovesItsRowsFromSixTables()
{
    const QStringList tables = {"vendor_contacts", "vendor_services", "vendor_products",
                                "vendor_history", "vendor_qualifications"};
    const QStringList keys = {"contact_no", "service_record_no", "product_record_no",
                              "report_number", "qual_record_no"};
    for (int i = 0; i < tables.size(); ++i) {
        QVERIFY(ExecuteSQL("insert into " + tables[i] + " (" + keys[i] +
                           ", vendor_number) values (1, 1)"));
        QVERIFY(ExecuteSQL("insert into " + tables[i] + " (" + keys[i] +
                           ", vendor_number) values (2, 2)"));
    }
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    // The title shows that the question about the whole vendor was asked, not the one about a
    // single record.
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Delete All Records"));
    for (const QString& t : tables)
        QCOMPARE(single("select count(*) from " + t), QStringLiteral("1"));
    QCOMPARE(single("select count(*) from vendors where vendor_number = 1"), QStringLiteral("0"));
    // With the vendor gone there is no record to show, so the window goes to the list page and has
    // no current vendor.
    QCOMPARE(window_->currentFrameType(), 0);
    QVERIFY(window_->parentKey().isEmpty());
    QVERIFY(!window_->nodes()->Item(QStringLiteral("VE1")));
    // Only vendor 2 is left to list: vendor 1 is deleted and vendor 3 is inactive.
    QCOMPARE(window_->page()->ListViewControl()->rows()->size(), 1);
}

// The deletes for a vendor succeed or fail together. They run in the order of the window
// description, contacts first, so by the time the history table is found to be gone the contact
// has already been deleted and must come back.
void tst_vendorwindow::aFailedVendorDeleteKeepsEverything()
{
    QVERIFY(ExecuteSQL("insert into vendor_contacts (contact_no, vendor_number) values (1, 1)"));
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    // The history table is away: the fifth statement fails.
    QVERIFY(ExecuteSQL("alter table vendor_history rename to vendor_history_away"));
    // Two answers are queued in the order the boxes come: yes to the question, then OK to the
    // message about the failure.
    boxes_->answer(vbYes).answer(vbOK);
    window_->cmdDelete_Click();
    // The table gets its name back before anything is compared, because a failed comparison leaves
    // the test at once and every later init needs the table.
    QVERIFY(ExecuteSQL("alter table vendor_history_away rename to vendor_history"));
    QCOMPARE(boxes_->boxes().size(), 2);
    // The contact's delete came before the failing statement, so this row is here only if that
    // delete was undone.
    QCOMPARE(single("select count(*) from vendor_contacts"), QStringLiteral("1"));
    QCOMPARE(single("select count(*) from vendors where vendor_number = 1"), QStringLiteral("1"));
    QVERIFY(window_->nodes()->Item(QStringLiteral("VE1")));
    // The page goes on showing vendor 1 as before the attempt, in step with the table.
    QCOMPARE(page()->KeyText(), QStringLiteral("1"));
    // Reported under the routine the window's deletes have always named.
    QVERIFY2(boxes_->boxes().last().text.contains(QStringLiteral("frmVendor-cmdDelete_Click")),
             qPrintable(boxes_->boxes().last().text));
}

void tst_vendorwindow::aDeletedVendorsNumberIsNotGivenToTheNextVendor()
{
    // The bids, scores and subcontracts of a deleted vendor stay under its
    // number: a vendor added later must not take that number and with it
    // another firm's bids.
    QVERIFY(ExecuteSQL("delete from vendor_line_item_bid"));
    // The bid belongs to vendor 3, which has the highest number. That is the case that matters:
    // taking the highest number left after the delete, 2, and adding 1 would give 3 again.
    QVERIFY(ExecuteSQL("insert into vendor_line_item_bid (proposal_number, vendor_number, "
                       "line_no, bid_amount) values ('RFP-1', 3, 1, 16)"));
    open();
    // Vendor 3 is inactive, so this call also brings it into view before it is deleted.
    QVERIFY(window_->GetRecord(QStringLiteral("3")));
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(single("select count(*) from vendors where vendor_number = 3"), QStringLiteral("0"));
    window_->cmdAdd_Click();
    setText(1, QStringLiteral("Fresh Paving Co"));
    window_->cmdModify_click();
    const QString fresh = page()->KeyText();
    // The number 3 is passed over, so the new vendor starts without the bid left under it.
    QCOMPARE(fresh, QStringLiteral("4"));
    QCOMPARE(single("select vendor_name from vendors where vendor_number = 4"),
             QStringLiteral("Fresh Paving Co"));
    QCOMPARE(single("select count(*) from vendor_line_item_bid where vendor_number = " + fresh),
             QStringLiteral("0"));
    // The init of this class does not empty the bid table, so the test clears it before and after
    // its own use.
    QVERIFY(ExecuteSQL("delete from vendor_line_item_bid"));
}

// Each row names a page, the place of its button and its text input, the typed text and the
// address expected to be opened. An empty expectation means that nothing may be opened.
void tst_vendorwindow::addressButtonsOpenOnlyGoodAddresses_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("textIndex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opened");
    QTest::newRow("vendor mail") << 1 << 0 << 6 << "sales@acme.com"
                                 << "mailto:sales@acme.com";
    // The question mark and the equals sign must be encoded. Left plain, they would start the
    // fields of a mailto address, and typed text could add more to the message than a recipient.
    QTest::newRow("vendor mail with fields") << 1 << 0 << 6 << "a@b.c?attach=x"
                                             << "mailto:a@b.c%3Fattach%3Dx";
    // An address typed without a scheme is completed with http before it is opened.
    QTest::newRow("vendor web") << 1 << 1 << 7 << "acme.com"
                                << "http://acme.com";
    // A path to a program is not a web address, so the click must open nothing.
    QTest::newRow("vendor program") << 1 << 1 << 7 << "/bin/sh"
                                    << "";
    QTest::newRow("contact mail") << 2 << 0 << 6 << "pat@acme.com"
                                  << "mailto:pat@acme.com";
}

void tst_vendorwindow::addressButtonsOpenOnlyGoodAddresses()
{
    QFETCH(int, frameType);
    QFETCH(int, button);
    QFETCH(int, textIndex);
    QFETCH(QString, text);
    QFETCH(QString, opened);
    QStringList urls;
    // The opener is replaced by one that only notes the address, so no mail program or browser
    // starts during the test.
    setUrlOpener([&](const QUrl& u) {
        // The fully encoded form keeps %3F and %3D visible; a decoded text would look the same
        // whether or not the characters had been encoded.
        urls << u.toString(QUrl::FullyEncoded);
        return true;
    });
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    window_->tbrHeader_ButtonClick(frameType);
    setText(textIndex, text);
    auto* b = page()->findChild<QPushButton*>(QStringLiteral("cmdButton(%1)").arg(button));
    QVERIFY(b);
    // The button stands where other inputs have a label, so its text is also the input's
    // accessible name.
    QCOMPARE(page()->input(InputKind::Text, textIndex)->accessibleName(), b->text());
    b->click();
    // The opener refers to the local list of addresses, so it is taken out before the test ends.
    setUrlOpener(nullptr);
    QCOMPARE(urls, opened.isEmpty() ? QStringList() : QStringList{opened});
}

// Goes through all six pages, checks the names and places of their inputs and saves a picture of
// each page and of the list. The pictures are for a person to look at; the test only checks that
// they could be written.
void tst_vendorwindow::pagesShowTheirInputsNamedAndClear()
{
    // The program's usual settings, for pictures as a person sees them.
    FormColor = 0xC0C0C0;
    // This and the form colour are global settings that every window shares, so both are set back
    // at the end.
    ToolbarCaption = true;
    open();
    window_->resize(1000, 800);
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    // The frame types 1 to 6 are the pages; 0 is the list, which gets its picture after the loop.
    for (int f = 1; f <= 6; ++f) {
        window_->tbrHeader_ButtonClick(f);
        QCOMPARE(window_->currentFrameType(), f);
        QGroupBox* frame = page()->frame(0);
        QCOMPARE(frame->objectName(), QStringLiteral("fraVendor"));
        // Every input a person sees is named by its caption, and no label
        // covers an input.
        QList<QWidget*> shown;
        // Only the frame's direct children are taken, so the inner parts of a compound input need
        // no name of their own. Hidden widgets, labels and the drawn lines are left out, as they
        // are not inputs a person sees.
        for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && !qobject_cast<QLabel*>(w) && w->objectName() != "Line1" &&
                !w->objectName().startsWith("Line")) {
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
                shown << w;
            }
        for (QLabel* label : frame->findChildren<QLabel*>())
            for (QWidget* w : shown)
                QVERIFY2(!label->geometry().intersects(w->geometry()),
                         qPrintable(label->text() + " covers " + w->objectName()));
        QVERIFY(
            page()->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/vendor-page-%1.png").arg(f)));
    }
    click(QStringLiteral("H"));
    QVERIFY(window_->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/vendor-list.png")));
    FormColor = 0;
    ToolbarCaption = false;
}

// Goes the way other windows go: load by name, find the open window, then call it through the
// recordwindow functions. This covers the registration as well, which opening the window directly
// would not need.
void tst_vendorwindow::callersOpenItByNameAndFindAnyRecord()
{
    // As the search and the go-to dialog do: the window by name, the vendor
    // by its number (an inactive one too), then the record by code and key.
    QVERIFY(ExecuteSQL("insert into vendor_contacts (contact_no, name, vendor_number) values "
                       "(5, 'Lee', 3)"));
    QCOMPARE(LoadForm(QStringLiteral("frmVendor"), true), 1);
    // The window found is put in the fixture's window_, so that its helpers read this window and
    // cleanup closes it.
    window_ = qobject_cast<frmVendor*>(FindOpenForm(QStringLiteral("frmVendor")));
    QVERIFY(window_);
    // The result is an optional, so the comparison fails both for false and for no answer at all.
    QCOMPARE(recordwindow::GetRecord(window_, QStringLiteral("3")), std::optional<bool>(true));
    QCOMPARE(recordwindow::ParseKey(window_, QStringLiteral("CO5")), std::optional<bool>(true));
    QCOMPARE(window_->currentFrameType(), 2);
    QCOMPARE(line(1)->text(), QStringLiteral("Lee"));
    // The contact belongs to vendor 3, so opening it must leave vendor 3 as the current one.
    QCOMPARE(window_->parentKey(), QStringLiteral("3"));
    // No page has the code XX, so the key is answered with false.
    QCOMPARE(recordwindow::ParseKey(window_, QStringLiteral("XX5")), std::optional<bool>(false));
}

// Another user deletes a listed vendor; choosing it in this window's tree
// says it was deleted. The window then no longer lists it: no node of it is
// left chosen and opened with its categories offering new records under it.
void tst_vendorwindow::aVendorAnotherUserDeletedLeavesTheTreeOnceChosen()
{
    // The tree is filled while vendor 2 still exists, so its node stands for a row that is about
    // to go.
    open();
    QVERIFY(window_->nodes()->Item(QStringLiteral("VE2")));
    QCOMPARE(test::OtherUser().run({QStringLiteral("delete from vendors where vendor_number = 2")}),
             QString());
    boxes_->answer(vbOK);
    click(QStringLiteral("VE2"));
    // The message is made of the page's caption, Vendors, and the record's number.
    QCOMPARE(boxes_->texts(), QStringList{"Vendors record #2 was deleted by another user."});
    // The check is repeated while events are handled, because the node may be removed only after
    // the click has returned.
    QTRY_VERIFY(!window_->nodes()->Item(QStringLiteral("VE2")));
    // The categories must go with the vendor's node, or a new contact could be started under a
    // vendor that no longer exists.
    QVERIFY(!window_->nodes()->Item(QStringLiteral("CO_2")));
    QVERIFY(window_->nodes()->Item(QStringLiteral("VE1")));
}

// The vendor is chosen and its contacts listed before another user deletes
// it; a contact typed under it is refused on Save ("was deleted by another
// user"). Told gone, the vendor leaves the window's tree as it does when its
// own node is chosen: no node of it stays offering records under it.
void tst_vendorwindow::aVendorAnotherUserDeletedLeavesTheTreeOnceASaveUnderItIsRefused()
{
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("2")));
    click(QStringLiteral("CO_2"));
    QCOMPARE(test::OtherUser().run({QStringLiteral("delete from vendors where vendor_number = 2")}),
             QString());
    // The empty key starts a new contact. The window does not yet know that the vendor is gone, so
    // vendor 2 is still the current one and the typing can begin.
    window_->ctl_ObjectEvent(QStringLiteral("Change"), {{QStringLiteral("sType"), QString()}});
    QCOMPARE(window_->parentKey(), QStringLiteral("2"));
    setText(1, QStringLiteral("Pat O'Neil"));
    boxes_->answer(vbOK);
    // Here the save has to find out that the parent row is missing before it inserts the contact.
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(), QStringList{"Vendors record #2 was deleted by another user. Your "
                                          "changes were not saved."});
    // A contact stored now would have no vendor and could not be reached from the tree.
    QCOMPARE(single("select count(*) from vendor_contacts"), QStringLiteral("0"));
    QTRY_VERIFY(!window_->nodes()->Item(QStringLiteral("VE2")));
    QVERIFY(!window_->nodes()->Item(QStringLiteral("CO_2")));
    QVERIFY(window_->nodes()->Item(QStringLiteral("VE1")));
}

// QTEST_MAIN supplies the main function that runs the private slots. The class with Q_OBJECT is
// declared in a source file, so its generated meta-object code has to be included after it.
QTEST_MAIN(tst_vendorwindow)
#include "tst_vendorwindow.moc"
