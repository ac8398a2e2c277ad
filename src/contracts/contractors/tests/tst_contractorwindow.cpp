// The contract contractors window driven as its callers and its user drive
// it: through its public operations, its tree, its tool bar and its button
// bar, with the message boxes answered by script, on the engine under test.
// The contract's number holds a quote and a comma.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "contracts/contractors/frmContractContractors.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "core/style/RowList.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "records/PageToolbar.h"
#include "records/RecordPage.h"
#include "records/tests/WindowTestSupport.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QTest>

using namespace qv;
using namespace qv::records;

using qv::records::checks::q;

namespace
{

// Both characters matter: the quote must be doubled in SQL, and the comma also separates the parts
// of a tree key, as in SU15,C'7,1.
const QString kC = QStringLiteral("C'7,1"); // a quote and a comma

} // namespace

// The fixture supplies the window, the scripted message boxes and the recorded status texts. Each
// test opens its own window on data that init has put back.
class tst_contractorwindow : public QObject,
                             protected qv::records::checks::WindowFixture<frmContractContractors>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensAContractWithoutAPage();
    void anUnknownContractOpensNothing();
    void categoriesListTheirRecords_data();
    void categoriesListTheirRecords();
    void keysOpenTheirRecord_data();
    void keysOpenTheirRecord();
    void aNewContactTakesTheNextNumber();
    void chosenKeysOfNewRecords_data();
    void chosenKeysOfNewRecords();
    void aJustAddedSubcontractorIsLoaded();
    void aChangedVendorMovesItsRow();
    void aChangedClientTakesItsBillings();
    void aFailedClientChangeChangesNothing();
    void aDuplicateRefusedByTheDatabase_data();
    void aDuplicateRefusedByTheDatabase();
    void anEndedVendorKeepsItsKey();
    void billingsBelongToAClientOfTheContract();
    void aBillingOpenedByNumberTakesItsClient();
    void taxAmountLimitAndTwoDecimals();
    void deletingAClientTakesItsBillings();
    void billingButtonFollowsTheClientPages();

private:
    void choose(const QString& key);
};

void tst_contractorwindow::initTestCase()
{
    // A global, set once for the whole run. The ended-vendor test depends on lists that leave
    // ended vendors out.
    ShowAllCombo = false;
    setUpProgram(RegisterContractorsWindow);
}

void tst_contractorwindow::cleanupTestCase()
{
    tearDownProgram();
}

// Runs before each test and each data row, so no test sees what another has stored or answered.
void tst_contractorwindow::init()
{
    // The quoted contract holds contact 12, vendors 15 and 17, issue 4, client 5 and billing 3.
    // Contract C-2 holds vendor 16, client 6 and billing 4, so a statement that forgets to name
    // the contract is caught. Vendor 18 and client 7 are left free for the tests to choose.
    const QStringList sql = {
        "delete from contracts",
        "delete from vendors",
        "delete from clients",
        "delete from contract_contacts",
        "delete from subcontractors",
        "delete from contract_deliverables",
        "delete from performance_evaluations",
        "delete from protests_issues",
        "delete from contract_clients",
        "delete from contract_billing",
        "insert into contracts (contract_number, title) values (" + q(kC) + ", 'Quoted')",
        "insert into contracts (contract_number, title) values ('C-2', 'Other')",
        "insert into vendors (vendor_number, vendor_name) values (15, 'Acme')",
        "insert into vendors (vendor_number, vendor_name) values (16, 'Builder')",
        "insert into vendors (vendor_number, vendor_name, date_ended) values (17, 'Ended Co', "
        "'2000-01-01 00:00:00')",
        "insert into vendors (vendor_number, vendor_name) values (18, 'Delta')",
        "insert into clients (client_number, organization_name) values (5, 'Alpha')",
        "insert into clients (client_number, organization_name) values (6, 'Beta')",
        "insert into clients (client_number, organization_name) values (7, 'Gamma')",
        "insert into contract_contacts (contact_no, name, phone, extension, contract_number) "
        "values (12, 'O''Brien', '5551234567', '9', " +
            q(kC) + ")",
        "insert into subcontractors (vendor_number, remarks, contract_number) values (15, "
        "'first', " +
            q(kC) + ")",
        "insert into subcontractors (vendor_number, remarks, contract_number) values (17, "
        "'old', " +
            q(kC) + ")",
        "insert into subcontractors (vendor_number, work_description, contract_number) values "
        "(16, 'Paint', 'C-2')",
        "insert into protests_issues (issue_number, contact, contract_number) values (4, "
        "'Pat', " +
            q(kC) + ")",
        "insert into contract_clients (client_number, remarks, contract_number) values (5, "
        "'main', " +
            q(kC) + ")",
        "insert into contract_clients (client_number, remarks, contract_number) values (6, "
        "'other', 'C-2')",
        "insert into contract_billing (record_number, invoice_no, contract_number, "
        "client_number) values (3, 'INV-3', " +
            q(kC) + ", 5)",
        "insert into contract_billing (record_number, invoice_no, contract_number, "
        "client_number) values (4, 'INV-4', 'C-2', 6)",
    };
    // An empty text means that the statements all ran; otherwise the comparison shows the one that
    // failed.
    QCOMPARE(test::FirstFailing(sql), QString());
    // A fresh script, so answers and boxes of the test before do not carry over.
    boxes_ = std::make_unique<test::ScriptedMessages>();
    host_.texts.clear();
}

void tst_contractorwindow::cleanup()
{
    closeWindow();
}

// The user picks the row with this key in the page's first list.
void tst_contractorwindow::choose(const QString& key)
{
    // The first list is the one that holds the key on the subcontractor and client pages.
    LookupCombo* list = page()->combo(0);
    for (int i = 0; i < list->rowCount(); ++i)
        if (list->rowKey(i) == key) {
            list->setSelectedIndex(i);
            // Setting the index in code is not a user's pick, so the signal that reports one is
            // sent by hand.
            emit list->activated(i);
            return;
        }
    // QFAIL leaves only this helper. The calling test carries on, already marked as failed.
    QFAIL(qPrintable("no row keyed " + key));
}

// Opens the window both ways, by name through the loader and directly on a contract, then checks
// the tree as it stands before any category is clicked.
void tst_contractorwindow::opensAContractWithoutAPage()
{
    QCOMPARE(LoadForm(QStringLiteral("frmContractContractors"), false), std::int16_t(1));
    auto* loaded = qobject_cast<frmContractContractors*>(
        FindOpenForm(QStringLiteral("frmContractContractors")));
    QVERIFY(loaded);
    // Removed at once, so that the window opened next is the only one.
    delete loaded;

    QVERIFY(open(kC));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Contract Contractors"));
    QCOMPARE(window_->parentKey(), kC);
    // The contract has no page of its own, so opening it leaves the page area empty.
    QVERIFY(!window_->page());
    KeyedNode* root = window_->nodes()->topLevelItem(0);
    QCOMPARE(KeyedTree::Key(root), "CO_" + kC);
    QCOMPARE(root->text(0), "Contract #" + kC);
    const QStringList codes = {"CT", "SU", "DE", "PE", "PR", "CL"};
    const QStringList captions = {"Contacts",         "Subcontractors",  "Deliverables",
                                  "Performance Eval", "Protests/Issues", "Contract Clients"};
    // Six and not seven: billings have no category under the contract, since they appear below
    // their client.
    QCOMPARE(root->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(KeyedTree::Key(root->child(i)), codes[i] + "_" + kC);
        QCOMPARE(root->child(i)->text(0), captions[i]);
        // The categories start empty although the contract has records; a category is filled when
        // it is clicked.
        QCOMPARE(root->child(i)->childCount(), 0);
    }
    // No client is showing, so billings are not offered.
    QVERIFY(!window_->tbrHeader()->isButtonEnabled(7));
    // Contact 12 exists and opens as CT12, but the prefix in lower case is refused, without a
    // message and without a page.
    QVERIFY(!window_->ParseKey(QStringLiteral("ct12")));
    QVERIFY(!window_->page());
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_contractorwindow::anUnknownContractOpensNothing()
{
    // Fault mended: a contract that does not exist is refused, so nothing
    // can be filed under it.
    boxes_->answer(vbOK);
    // This number holds a quote and a comma too, so the refusal comes from the missing row and not
    // from a broken statement.
    QVERIFY(!open(QStringLiteral("O'Hara,9")));
    QCOMPARE(boxes_->texts(), QStringList{"Contract #O'Hara,9 not found.  Unloading Form."});
    QCOMPARE(window_->nodes()->Count(), 0);
    // The window goes away by itself a little later, so the check lets events run until the
    // pointer is null.
    QTRY_VERIFY(window_.isNull());
}

// Each row gives the category to click, the list's captions and first row, that row's key, and the
// tree node expected below the category.
void tst_contractorwindow::categoriesListTheirRecords_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<QString>("rowKey");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("nodeText");
    // The phone cell joins two columns: the ten stored digits are laid out as a number and the
    // extension 9 follows as x9.
    QTest::newRow("contacts") << "CT_" + kC << QStringList{"Contact Name", "Phone #", "Remarks"}
                              << QStringList{"O'Brien", "(555) 123-4567  x9", ""} << "CT12"
                              << "CT12"
                              << "O'Brien";
    // The first cell shows a single blank for the missing date, where the other empty cells hold
    // nothing. The tree uses the words from the page instead.
    QTest::newRow("protests") << "PR_" + kC
                              << QStringList{"Date Initiated", "Due Date", "Contact",
                                             "Contact Phone #"}
                              << QStringList{" ", "", "Pat", ""} << "PR4"
                              << "PR4"
                              << "No Date Initiated";
    // The list row is keyed CL5 alone, while the tree node carries the contract after the comma.
    QTest::newRow("clients") << "CL_" + kC << QStringList{"Client Name", "Remarks"}
                             << QStringList{"Alpha", "main"} << "CL5"
                             << "CL5," + kC << "Alpha";
    // Filed under the client, so both the category and the node end in client 5. The billing of
    // client 6 must not appear.
    QTest::newRow("billings of client 5")
        << "BI_5" << QStringList{"Invoice #", "Job #", "Work Order #", "Invoice Date", "Due Date"}
        << QStringList{"INV-3", "", "", "", ""} << "BI3"
        << "BI3,5"
        << "INV-3";
    // An empty category shows one line saying so. That line has no key, and no node is made for
    // it.
    QTest::newRow("no deliverables")
        << "DE_" + kC << QStringList{"Due Date", "Date Delivered", "Deliverable", "Remarks"}
        << QStringList{"No Deliverables"} << ""
        << ""
        << "";
}

void tst_contractorwindow::categoriesListTheirRecords()
{
    QFETCH(QString, category);
    QFETCH(QStringList, header);
    QFETCH(QStringList, firstRow);
    QFETCH(QString, rowKey);
    QFETCH(QString, node);
    QFETCH(QString, nodeText);
    QVERIFY(open(kC));
    // The billings category of a client comes into being only when the clients are listed, so they
    // are clicked first.
    if (category == "BI_5") {
        click("CL_" + kC);
        QVERIFY(window_->nodes()->Item("BI_5"));
    }
    // Twice: the second listing replaces the first.
    click(category);
    click(category);
    RowListView* view = window_->page()->ListViewControl();
    QVERIFY(view);
    RowListModel* list = view->rows();
    QStringList captions;
    for (int i = 0; i < list->columnCount(); ++i)
        captions << list->headerData(i, Qt::Horizontal).toString();
    QCOMPARE(captions, header);
    // One row in each case: the data holds a single match, or the line that says there is none. A
    // second click that added instead of replacing would give two.
    QCOMPARE(list->size(), 1);
    const int row = 0;
    QStringList cells;
    for (int i = 0; i < firstRow.size(); ++i)
        cells << list->text(row, i);
    QCOMPARE(cells, firstRow);
    QCOMPARE(list->key(row), rowKey);
    KeyedNode* parent = window_->nodes()->Item(category);
    if (node.isEmpty()) {
        // The line that says there are no records must not turn up in the tree.
        QCOMPARE(parent->childCount(), 0);
    } else {
        KeyedNode* item = window_->nodes()->Item(node);
        QVERIFY2(item, qPrintable(node));
        QCOMPARE(item->text(0), nodeText);
        QCOMPARE(item->parent(), parent);
        QCOMPARE(parent->childCount(), 1);
    }
    QVERIFY(boxes_->boxes().isEmpty());
}

// The keys are tried with and without the part after the comma, and with records that exist only
// under the other contract, where an empty key text is expected.
void tst_contractorwindow::keysOpenTheirRecord_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("keyText");
    QTest::newRow("contact") << "CT12" << 1 << "12";
    // The contract itself contains a comma, so the vendor number has to end at the first one for
    // the key to read 15.
    QTest::newRow("subcontractor with the contract") << "SU15," + kC << 2 << "15";
    QTest::newRow("subcontractor alone") << "SU15" << 2 << "15";
    QTest::newRow("client with the contract") << "CL5," + kC << 6 << "5";
    QTest::newRow("billing with its client") << "BI3,5" << 7 << "3";
    QTest::newRow("billing alone") << "BI3" << 7 << "3";
    // Vendor 16 is stored under C-2 only. The page opens, but with no record on it.
    QTest::newRow("a vendor of another contract") << "SU16,C-2" << 2 << "";
    QTest::newRow("a billing of another contract") << "BI4" << 7 << "";
}

void tst_contractorwindow::keysOpenTheirRecord()
{
    QFETCH(QString, key);
    QFETCH(int, frameType);
    QFETCH(QString, keyText);
    QVERIFY(open(kC));
    // True even where the record is not found: the key was understood and its page shown.
    QVERIFY(window_->ParseKey(key));
    QCOMPARE(window_->currentFrameType(), frameType);
    const QString shown = page()->KeyText();
    // Pages with a chosen key answer -1 when nothing is chosen; here that counts as no key.
    QCOMPARE(shown == "-1" ? QString() : shown, keyText);
    QCOMPARE(window_->storedKey(), keyText);
    // Delete is offered only when a stored record was found.
    QCOMPARE(window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Delete), !keyText.isEmpty());
    // Showing a record fills the inputs, which must not count as an edit by the user.
    QVERIFY(!window_->isChanged());
    QVERIFY(boxes_->boxes().isEmpty());
}

// Contact 12 is the highest number stored, so the save has to give out 13. The quote in the name
// must come through the insert unharmed.
void tst_contractorwindow::aNewContactTakesTheNextNumber()
{
    QVERIFY(open(kC));
    window_->tbrHeader_ButtonClick(1);
    type(InputKind::Text, 1, QStringLiteral("D'Arcy"));
    type(InputKind::Text, 6, QStringLiteral("darcy@example.org"));
    window_->setChanged(true);
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    QCOMPARE(single("select name from contract_contacts where contact_no = 13 and "
                    "contract_number = " +
                    q(kC)),
             QStringLiteral("D'Arcy"));
    // The new node is in the tree right after the save, without its category having been clicked.
    QCOMPARE(window_->nodes()->Item("CT13")->text(0), QStringLiteral("D'Arcy"));
    QVERIFY(boxes_->boxes().isEmpty());
}

// Two mistakes for each chosen key: none picked, and one the contract already has. The texts are
// those built by chosenKeyTexts.
void tst_contractorwindow::chosenKeysOfNewRecords_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("no vendor") << 2 << ""
                               << "You must select a Vendor first."
                               << "Missing Vendor";
    QTest::newRow("a vendor the contract has") << 2 << "15"
                                               << "Vendor already exists.  Unable to change Vendor."
                                               << "Vendor already Exists";
    QTest::newRow("no client") << 6 << ""
                               << "You must select a Client first."
                               << "Missing Client";
    QTest::newRow("a client the contract has") << 6 << "5"
                                               << "Client already exists.  Unable to change Client."
                                               << "Client already Exists";
}

void tst_contractorwindow::chosenKeysOfNewRecords()
{
    QFETCH(int, frameType);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QVERIFY(open(kC));
    window_->tbrHeader_ButtonClick(frameType);
    // An empty key in the data means that the user picks nothing.
    if (!key.isEmpty())
        choose(key);
    type(InputKind::Text, 0, QStringLiteral("typed"));
    // Counted over the whole table, so a row stored under the wrong contract would show as well.
    const int before = count(frameType == 2 ? "subcontractors" : "contract_clients");
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(), QStringList{text});
    QCOMPARE(boxes_->boxes().first().title, title);
    QVERIFY(window_->isChanged());
    // The refused choice is taken back to none, while the typed text below stays, so the user only
    // has to choose again.
    QCOMPARE(page()->KeyText(), QStringLiteral("-1"));
    QCOMPARE(page()->inputText({InputKind::Text, 0}), QStringLiteral("typed"));
    QCOMPARE(count(frameType == 2 ? "subcontractors" : "contract_clients"), before);
}

void tst_contractorwindow::aJustAddedSubcontractorIsLoaded()
{
    // Fault mended: saving a subcontractor just added again updates it.
    QVERIFY(open(kC));
    window_->tbrHeader_ButtonClick(2);
    // Vendor 18 is on neither contract, so the first save is an insert.
    choose(QStringLiteral("18"));
    type(InputKind::Text, 1, QStringLiteral("new"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    QCOMPARE(window_->nodes()->Item("SU18," + kC)->text(0), QStringLiteral("Delta"));
    // Same page, no reload in between: the second save has to know that the row is now stored.
    type(InputKind::Text, 1, QStringLiteral("again"));
    window_->setChanged(true);
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    QVERIFY(boxes_->boxes().isEmpty());
    QCOMPARE(single("select remarks from subcontractors where vendor_number = 18 and "
                    "contract_number = " +
                    q(kC)),
             QStringLiteral("again"));
    // Vendors 15, 17 and 18. A second insert would have made four, or been refused as taken.
    QCOMPARE(count("subcontractors", "contract_number = " + q(kC)), 3);
}

void tst_contractorwindow::aChangedVendorMovesItsRow()
{
    // Gives the contract a second free-standing vendor to collide with in the last part of the
    // test.
    QVERIFY(ExecuteSQL("insert into subcontractors (vendor_number, contract_number) values (16, " +
                       q(kC) + ")"));
    QVERIFY(open(kC));
    click("SU_" + kC);
    click("SU15," + kC);
    QCOMPARE(page()->KeyText(), QStringLiteral("15"));
    // Picking another vendor on a stored record means changing its key, which is why the save asks
    // first.
    choose(QStringLiteral("18"));
    type(InputKind::Text, 1, QStringLiteral("moved"));
    boxes_->answer(vbYes);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(), QStringList{"Vendor has been changed.  Do you wish to continue?"});
    QVERIFY(!window_->isChanged());
    // The two status texts with both keys filled in, first the old and then the new.
    QCOMPARE(host_.texts, (QStringList{"Updating Vendor #15 to 18 ..... ",
                                       "Vendor #15 updated successfully to 18."}));
    // The row was moved, not copied: nothing is left under the old vendor.
    QCOMPARE(count("subcontractors", "vendor_number = 15"), 0);
    QCOMPARE(single("select remarks from subcontractors where vendor_number = 18 and "
                    "contract_number = " +
                    q(kC)),
             QStringLiteral("moved"));
    QVERIFY(!window_->nodes()->Item("SU15," + kC));
    QVERIFY(window_->nodes()->Item("SU18," + kC));
    // The window now goes by the new key, so the next change starts from 18 and not from 15.
    QCOMPARE(window_->storedKey(), QStringLiteral("18"));

    // Back to a vendor the contract has: asked, then refused; the page
    // shows the stored vendor again.
    choose(QStringLiteral("16"));
    window_->setChanged(true);
    // Forgets the first question, so the comparison below covers the second save alone.
    boxes_->clear();
    boxes_->answer(vbYes).answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(), (QStringList{"Vendor has been changed.  Do you wish to continue?",
                                           "Vendor already exists.  Unable to change Vendor."}));
    QCOMPARE(page()->KeyText(), QStringLiteral("18"));
    // Vendors 16, 17 and 18: the refused change neither added nor removed a row.
    QCOMPARE(count("subcontractors", "contract_number = " + q(kC)), 3);
}

void tst_contractorwindow::aChangedClientTakesItsBillings()
{
    QVERIFY(open(kC));
    // ViewRecord takes the key without its two-letter prefix and the page number beside it.
    window_->ViewRecord("5," + kC, 6);
    // Showing a client makes it the one that billings are filed under.
    QCOMPARE(window_->subParentKey(), QStringLiteral("5"));
    choose(QStringLiteral("7"));
    boxes_->answer(vbYes);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(), QStringList{"Client has been changed.  Do you wish to continue?"});
    QCOMPARE(host_.texts, (QStringList{"Updating Client #5 to 7 ..... ",
                                       "Client #5 updated successfully to 7."}));
    QCOMPARE(count("contract_clients", "client_number = 7 and contract_number = " + q(kC)), 1);
    QCOMPARE(count("contract_clients", "client_number = 5"), 0);
    // Billing 3 belonged to client 5 and has followed it to 7. Billing 4, of the other contract's
    // client 6, stays where it was.
    QCOMPARE(single("select client_number from contract_billing where record_number = 3"),
             QStringLiteral("7"));
    QCOMPARE(single("select client_number from contract_billing where record_number = 4"),
             QStringLiteral("6"));
    // The held client changes with the row, so a billing added next is filed under 7.
    QCOMPARE(window_->subParentKey(), QStringLiteral("7"));
    QVERIFY(window_->nodes()->Item("BI_7"));
}

void tst_contractorwindow::aFailedClientChangeChangesNothing()
{
    // Fault mended: the client and its billings move in one transaction.
    // The billings cannot follow (a billing of client 7 has the same
    // invoice), so the client stays as it was.
    QVERIFY(ExecuteSQL("insert into contract_billing (record_number, invoice_no, "
                       "contract_number, client_number) values (9, 'INV-3', 'C-2', 7)"));
    // Moving billing 3 to client 7 would give a second pair of 7 and INV-3, which this index
    // refuses.
    QVERIFY(ExecuteSQL("create unique index ux_test_bill on contract_billing "
                       "(client_number, invoice_no)"));
    QVERIFY(open(kC));
    window_->ViewRecord(QStringLiteral("5"), 6);
    choose(QStringLiteral("7"));
    // Yes to the question about the change, then OK to the message about the failure.
    boxes_->answer(vbYes).answer(vbOK);
    window_->cmdModify_click();
    // Dropped before the results are checked, because a failing check ends the test and the index
    // would stay behind for the next one.
    QVERIFY(ExecuteSQL("drop index ux_test_bill"));
    QCOMPARE(boxes_->boxes().size(), 2); // the question, then the failure
    // The page goes back to the stored client, but the record still counts as changed.
    QCOMPARE(page()->KeyText(), QStringLiteral("5"));
    QVERIFY(window_->isChanged());
    // The status told what was under way, then nothing: no success.
    QCOMPARE(host_.texts, (QStringList{"Updating Client #5 to 7 ..... ", QString()}));
    QCOMPARE(count("contract_clients", "contract_number = " + q(kC)), 1);
    QCOMPARE(count("contract_clients", "client_number = 5 and contract_number = " + q(kC)), 1);
    // The billing still names client 5, so the two tables agree.
    QCOMPARE(single("select client_number from contract_billing where record_number = 3"),
             QStringLiteral("5"));
}

void tst_contractorwindow::aDuplicateRefusedByTheDatabase_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // Vendor 16 on the other contract already has this work description. The new row for vendor 18
    // repeats it, so the index refuses the row although its key is free.
    QTest::newRow("subcontractor")
        << 2 << "create unique index ux_test_dup on subcontractors (work_description)"
        << "18"
        << "Paint"
        << "Vendor already exists.  Unable to change Vendor."
        << "Vendor already Exists";
    // The same with remarks: client 6 on C-2 has the text that is typed for client 7.
    QTest::newRow("contract client")
        << 6 << "create unique index ux_test_dup on contract_clients (remarks)"
        << "7"
        << "other"
        << "Client already exists for this Contract.\r\nPlease choose a different Client."
        << "Duplicate Client";
}

void tst_contractorwindow::aDuplicateRefusedByTheDatabase()
{
    // The key is free when checked, yet the database refuses the row as not
    // unique: said, and never stored under another key.
    QFETCH(int, frameType);
    QFETCH(QString, index);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, title);
    const QString table = frameType == 2 ? "subcontractors" : "contract_clients";
    const int before = count(table);
    QVERIFY(ExecuteSQL(index));
    QVERIFY(open(kC));
    window_->tbrHeader_ButtonClick(frameType);
    choose(key);
    // Text 0 is the work description on one page and the remarks on the other, the column that
    // each index covers.
    type(InputKind::Text, 0, typed);
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    // Dropped ahead of the checks, so a failure here leaves no index for later tests.
    QVERIFY(ExecuteSQL("drop index ux_test_dup"));
    QCOMPARE(boxes_->texts(), QStringList{text});
    QCOMPARE(boxes_->boxes().first().title, title);
    QVERIFY(window_->isChanged());
    // The choice stays on the page, unlike a key found taken before the save, which is reset to
    // -1.
    QCOMPARE(page()->KeyText(), key);
    QCOMPARE(count(table), before);
    // A row that was not stored must not leave a node in the tree.
    QVERIFY(!window_->nodes()->Item((frameType == 2 ? "SU" : "CL") + key + "," + kC));
}

void tst_contractorwindow::anEndedVendorKeepsItsKey()
{
    // Fault mended: an ended vendor is not listed, yet the subcontractor
    // keeps it when saved.
    QVERIFY(open(kC));
    // Vendor 17 has an end date in the past, yet the contract still has a row for it.
    window_->ViewRecord(QStringLiteral("17"), 2);
    QCOMPARE(page()->KeyText(), QStringLiteral("17"));
    type(InputKind::Text, 1, QStringLiteral("kept"));
    window_->setChanged(true);
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QVERIFY(!window_->isChanged());
    // The update found its row by vendor 17, so the key was not lost on the way through the list.
    QCOMPARE(single("select remarks from subcontractors where vendor_number = 17 and "
                    "contract_number = " +
                    q(kC)),
             QStringLiteral("kept"));
    // A key missing from the list could have been written as null; no row may end up like that.
    QCOMPARE(count("subcontractors", "vendor_number is null"), 0);
}

void tst_contractorwindow::billingsBelongToAClientOfTheContract()
{
    QVERIFY(open(kC));
    // No client held: the message, then the clients page; nothing stored.
    window_->ViewRecord(QString(), 7);
    type(InputKind::Text, 1, QStringLiteral("lost"));
    window_->setChanged(true);
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(), QStringList{"You must create a Client Item first."});
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Missing Client Information"));
    // The billing page gives way to the clients page, as missingSubParentShowsItsPage asks.
    QCOMPARE(window_->currentFrameType(), 6);

    // Fault mended: a client held from another contract is no client of
    // this one.
    window_->ViewRecord(QStringLiteral("6,C-2"), 6);
    window_->ViewRecord(QString(), 7);
    // The client is forced on the window by hand. The save must check it against the contract's
    // own clients and not just for being filled in.
    window_->setSubParentKey(QStringLiteral("6"));
    type(InputKind::Text, 1, QStringLiteral("lost"));
    window_->setChanged(true);
    boxes_->clear();
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(), QStringList{"You must create a Client Item first."});
    // Still the two billings from init; neither attempt stored anything.
    QCOMPARE(count("contract_billing"), 2);

    // Fault mended: opening another contract forgets the client.
    window_->ViewRecord(QStringLiteral("5"), 6);
    QCOMPARE(window_->subParentKey(), QStringLiteral("5"));
    // The same window moves on to another contract, where client 5 would be the wrong one to file
    // under.
    QVERIFY(window_->GetRecord(QStringLiteral("C-2")));
    QVERIFY(window_->subParentKey().isEmpty());
}

void tst_contractorwindow::aBillingOpenedByNumberTakesItsClient()
{
    // Fault mended: a billing named by its number alone finds its row and
    // takes its client from it, whichever client was held.
    QVERIFY(ExecuteSQL("insert into contract_clients (client_number, contract_number) values "
                       "(7, " +
                       q(kC) + ")"));
    QVERIFY(open(kC));
    // Holds client 7 on purpose, while billing 3 belongs to client 5.
    window_->ViewRecord(QStringLiteral("7"), 6);
    QCOMPARE(window_->subParentKey(), QStringLiteral("7"));
    window_->ViewRecord(QStringLiteral("3"), 7);
    QCOMPARE(page()->KeyText(), QStringLiteral("3"));
    // The held client now comes from the billing's own row.
    QCOMPARE(window_->subParentKey(), QStringLiteral("5"));
    type(InputKind::Text, 2, QStringLiteral("J-1"));
    window_->setChanged(true);
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    // The save writes the held client along with the row, so a stale 7 would have moved the
    // billing to another client.
    QCOMPARE(single("select client_number from contract_billing where record_number = 3"),
             QStringLiteral("5"));
    QCOMPARE(single("select job_number from contract_billing where record_number = 3"),
             QStringLiteral("J-1"));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_contractorwindow::taxAmountLimitAndTwoDecimals()
{
    QVERIFY(open(kC));
    click("CL_" + kC);
    // Clicking the client makes it the held one; the tool bar button then opens a new billing
    // under it.
    click("CL5," + kC);
    window_->tbrHeader_ButtonClick(7);
    type(InputKind::Text, 1, QStringLiteral("INV-9"));
    type(InputKind::Number, 0, QStringLiteral("12"));
    // Number 1 is the tax amount; 10000 is just above the limit of 9999.99.
    type(InputKind::Number, 1, QStringLiteral("10000"));
    type(InputKind::Number, 2, QStringLiteral(".5"));
    window_->setChanged(true);
    // Two boxes are expected: the page's own message about the limit, then the window's notice
    // that the save was cancelled.
    boxes_->answer(vbOK).answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(),
             (QStringList{"Tax Amount cannot be larger than $9,999.99.",
                          "The textboxes in red are required to save the record."}));
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Value to High"));
    QCOMPARE(boxes_->boxes().last().title, QStringLiteral("Save Cancelled"));
    QVERIFY(RecordPage::isMarkedRequired(page()->input(InputKind::Number, 1)));
    QVERIFY(window_->isChanged());
    // The check runs before anything is written, so the table still holds its two rows.
    QCOMPARE(count("contract_billing"), 2);

    // Exactly the limit is accepted, because the check refuses only what is greater.
    type(InputKind::Number, 1, QStringLiteral("9999.99"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    // The check that accepts the amount also takes the red mark off again.
    QVERIFY(!RecordPage::isMarkedRequired(page()->input(InputKind::Number, 1)));
    const QString record = page()->KeyText();
    // The highest number in the table is 4, on the other contract, so the next one is 5: the count
    // runs across contracts.
    QCOMPARE(record, QStringLiteral("5"));
    const QString where = " from contract_billing where record_number = 5";
    QCOMPARE(single("select client_number" + where), QStringLiteral("5"));
    QCOMPARE(single("select contract_number" + where), kC);
    QCOMPARE(single("select amount_invoiced" + where).toDouble(), 12.0);
    QCOMPARE(single("select tax_amount" + where).toDouble(), 9999.99);
    // An amount typed without a leading zero is read as 0.5.
    QCOMPARE(single("select amount_received" + where).toDouble(), 0.5);
    // Billing 5 under client 5: the two numbers are equal only by chance.
    QVERIFY(window_->nodes()->Item("BI5,5"));
}

// One question covers the client and its billings. The billing table is named in deleteFirst of
// the clients row.
void tst_contractorwindow::deletingAClientTakesItsBillings()
{
    QVERIFY(open(kC));
    click("CL_" + kC);
    click("CL5," + kC);
    QVERIFY(window_->nodes()->Item("BI_5"));
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(boxes_->texts(), QStringList{"Do you wish to delete the current record?"});
    QCOMPARE(count("contract_clients", "contract_number = " + q(kC)), 0);
    QCOMPARE(count("contract_billing", "contract_number = " + q(kC)), 0);
    // The other contract keeps its client and its billing, so the delete went no further than this
    // client.
    QCOMPARE(count("contract_billing", "contract_number = 'C-2'"), 1);
    QCOMPARE(count("contract_clients", "contract_number = 'C-2'"), 1);
    QVERIFY(!window_->nodes()->Item("CL5," + kC));
    // The billings category belongs to the client's node and leaves the tree with it.
    QVERIFY(!window_->nodes()->Item("BI_5"));
}

// Follows the button for page 7 from page to page: off beside the subcontractors, on with a stored
// client or a billing, off for a new client.
void tst_contractorwindow::billingButtonFollowsTheClientPages()
{
    QVERIFY(open(kC));
    PageToolbar* bar = window_->tbrHeader();
    window_->tbrHeader_ButtonClick(2);
    QVERIFY(!bar->isButtonEnabled(7));
    window_->ViewRecord(QStringLiteral("5"), 6);
    QVERIFY(bar->isButtonEnabled(7));
    window_->tbrHeader_ButtonClick(7);
    QCOMPARE(window_->currentFrameType(), 7);
    // The button stays on while its own page shows, even for a new billing.
    QVERIFY(bar->isButtonEnabled(7));
    // A new client has no billings yet.
    window_->tbrHeader_ButtonClick(6);
    // This comes from the window's own tbrHeader_ButtonClick, which switches the button off when
    // the client's key is still -1.
    QVERIFY(!bar->isButtonEnabled(7));
    QVERIFY(boxes_->boxes().isEmpty());
}

// As the class with its slots is declared in this .cpp file, the moc output must be included after
// it.
QTEST_MAIN(tst_contractorwindow)
#include "tst_contractorwindow.moc"
