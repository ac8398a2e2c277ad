// The contract financial window driven as its callers and its user drive it:
// through its public operations, its tree, its tool bar and its button bar,
// with the message boxes answered by script, on the engine under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "contracts/financials/frmContractFinancial.h"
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
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/MemoInput.h"
#include "toolkit/inputs/NumberInput.h"
#include "toolkit/inputs/PhoneInput.h"

#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace qv;
using namespace qv::records;

using qv::records::checks::q;

namespace
{

// The quote tests two spellings of one number. SQL text must take it through q(kC), while tree
// keys carry it as it is, so "PA_" + kC reads PA_C'7. Swapping the two breaks the statement or
// misses the node.
const QString kC = QStringLiteral("C'7"); // a contract number holding a quote

} // namespace

// Tests open the window on contract C'7 while C-2 stands beside it with rows that must survive,
// then compare what the page shows, what the tree holds and what the tables store. The fixture
// supplies window_, boxes_ and host_; an answer must be queued in boxes_ before the call that
// raises the box. Frame types equal tool bar button numbers and pair with the key codes: 1 FI, 2
// PA, 3 EN, 4 EQ, 5 FU, 6 BU and 7 BD.
class tst_financialwindow : public QObject,
                            protected qv::records::checks::WindowFixture<frmContractFinancial>
{
    Q_OBJECT

private slots:
    // Qt Test finds the tests because they are private slots, so a test declared in another
    // section would not run. A slot ending in _data fills the table for the slot of the same name,
    // and init and cleanup run around every row of that table, not once per function.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensAContractWithoutAPage();
    void unknownOrBlankContract_data();
    void unknownOrBlankContract();
    void categoriesListTheirRecords_data();
    void categoriesListTheirRecords();
    void listRowsOpenTheirRecord_data();
    void listRowsOpenTheirRecord();
    void numberedPagesTakeTheNextNumber_data();
    void numberedPagesTakeTheNextNumber();
    void financialInformationIsOneRowPerContract();
    void purchaseOrders_data();
    void purchaseOrders();
    void aRenamedPurchaseOrderMovesInOneStatement();
    void budgetLineNumbers_data();
    void budgetLineNumbers();
    void aRenamedLineTakesItsDetails();
    void aFailedRenameChangesNothing();
    void aRefusedLineInsertAsksFirst();
    void detailsBelongToAStoredLine();
    void aDetailOpenedByNumberTakesItsLine();
    void aDuplicateDetailTakesTheNextNumber();
    void deletes_data();
    void deletes();
    void detailsButtonFollowsTheBudgetPages();
    void saveCurrentOfAnotherPageWritesNothing();
    void rebuiltToolbarKeepsTheRecordsStates();
    void phoneNumbersKeepTheirDigits();
    void encumbrancePhonesListAsEveryList_data();
    void encumbrancePhonesListAsEveryList();
};

void tst_financialwindow::initTestCase()
{
    // Set up once for the whole run, with the window's registration passed in. Rows that a test
    // changes are put back by init, not here.
    setUpProgram(RegisterFinancialWindow);
}

void tst_financialwindow::cleanupTestCase()
{
    tearDownProgram();
}

void tst_financialwindow::init()
{
    const QStringList sql = {
        "delete from contracts",
        "delete from contract_financial_info",
        "delete from payments",
        "delete from encumbrances",
        "delete from equipment_materials_purchase",
        "delete from funds_recoup",
        "delete from contract_budget",
        "delete from contract_budget_detail",
        "delete from accounts",
        "delete from audit_trail",
        "insert into contracts (contract_number, title) values (" + q(kC) + ", 'Quoted')",
        "insert into contracts (contract_number, title) values ('C-2', 'Other')",
        "insert into accounts (account_number, account_name) values ('A1', 'Travel')",
        "insert into payments (payment_number, payment_date, payment_for, payment_amount, "
        "contract_number) values (41, '2026-03-04 00:00:00', 'Rent', 1234.5, 'C-2')",
        "insert into payments (payment_number, payment_for, contract_number) values (3, "
        "'Fees', " +
            q(kC) + ")",
        "insert into encumbrances (encumbrance_number, encumbrance, amount, contact_name, "
        "contact_phone, contact_phone_extension, contract_number) values (2, 'Office lease', "
        "10, 'Pat', '5551234567', '12', " +
            q(kC) + ")",
        "insert into equipment_materials_purchase (purchase_order, date_ordered, description, "
        "contract_number) values ('PO''9', '2026-01-02 00:00:00', 'Desks', " +
            q(kC) + ")",
        "insert into equipment_materials_purchase (purchase_order, contract_number) values "
        "('PO-2', 'C-2')",
        "insert into funds_recoup (recoup_record_number, amount_recoup, contract_number) values "
        "(4, 250, " +
            q(kC) + ")",
        "insert into contract_budget (line_number, line_item, contract_number) values (3, "
        "'Travel', " +
            q(kC) + ")",
        "insert into contract_budget (line_number, line_item, contract_number) values (4, "
        "'Payments', " +
            q(kC) + ")",
        "insert into contract_budget (line_number, line_item, contract_number) values (3, "
        "'Other', 'C-2')",
        "insert into contract_budget_detail (detail_number, account_number, "
        "estimated_need_amount, line_number, contract_number) values (12, 'A1', 99.5, 3, " +
            q(kC) + ")",
        "insert into contract_budget_detail (detail_number, line_number, contract_number) "
        "values (13, 3, " +
            q(kC) + ")",
        "insert into contract_budget_detail (detail_number, line_number, contract_number) "
        "values (20, 3, 'C-2')",
    };
    // A broken seed statement stops the test here, before it can appear as a puzzling mismatch in
    // a later check.
    QCOMPARE(test::FirstFailing(sql), QString());
    // A new script per test means texts() starts empty. Within one test it keeps growing, which is
    // why some checks read last() or a total size instead of a single text.
    boxes_ = std::make_unique<test::ScriptedMessages>();
    host_.texts.clear();
}

void tst_financialwindow::cleanup()
{
    // Qt Test calls cleanup after a failed check too, so a window left open by an early return
    // does not reach the next test.
    closeWindow();
}

void tst_financialwindow::opensAContractWithoutAPage()
{
    // Opening a contract selects no record: there is no page and the frame type is -1, while the
    // tree already has its root and the six categories.
    QVERIFY(open(kC));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Contract Financial"));
    QCOMPARE(window_->parentKey(), kC);
    QVERIFY(!window_->page());
    QCOMPARE(window_->currentFrameType(), -1);
    KeyedTree* tree = window_->nodes();
    KeyedNode* root = tree->topLevelItem(0);
    QCOMPARE(KeyedTree::Key(root), "CO_" + kC);
    QCOMPARE(root->text(0), "Contract #" + kC);
    // The codes prefix the tree keys and their order is the order of the nodes. Budget details
    // (BD) are missing here because they hang under a budget line, not under the contract.
    const QStringList codes = {"FI", "PA", "EN", "EQ", "FU", "BU"};
    const QStringList captions = {"Financial Information", "Payments",
                                  "Encumbrances",          "Equipment + Materials Purchase",
                                  "Funds Recoup",          "Financial Budgets"};
    QCOMPARE(root->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(KeyedTree::Key(root->child(i)), codes[i] + "_" + kC);
        QCOMPARE(root->child(i)->text(0), captions[i]);
        // Categories start without children; records are added to the tree when a category is
        // clicked, as categoriesListTheirRecords shows.
        QCOMPARE(root->child(i)->childCount(), 0);
    }
    // Button 7 is the details button. It stays off until a budget page is shown.
    QVERIFY(!window_->tbrHeader()->isButtonEnabled(7));

    // A page, then the root again: no page.
    QVERIFY(window_->ParseKey(QStringLiteral("PA3")));
    QVERIFY(window_->page());
    click("CO_" + kC);
    QVERIFY(!window_->page());
    // CO is the contract's own code and names no record page, so the key is refused quietly,
    // without a message box.
    QVERIFY(!window_->ParseKey(QStringLiteral("CO12")));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_financialwindow::unknownOrBlankContract_data()
{
    // The second column is the exact message. Two spaces count as blank and get a different text
    // from a number that is well formed but not stored; O'Hara also puts a quote through the
    // lookup.
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("blank") << "  "
                           << "Invalid Contract Number.  Unloading Form.";
    QTest::newRow("unknown") << "O'Hara"
                             << "Contract #O'Hara not found.  Unloading Form.";
}

void tst_financialwindow::unknownOrBlankContract()
{
    QFETCH(QString, number);
    QFETCH(QString, text);
    // Queued before open, because the box appears while open is still running.
    boxes_->answer(vbOK);
    QVERIFY(!open(number));
    QCOMPARE(boxes_->texts(), QStringList{text});
    // Nothing can be added under it.
    QCOMPARE(window_->nodes()->Count(), 0);
    // The window outlives the failed open for a moment, since its tree was just read. The check
    // therefore polls while events are processed until the guarded pointer turns null; a plain
    // QVERIFY could look too early.
    QTRY_VERIFY(window_.isNull());
}

void tst_financialwindow::categoriesListTheirRecords_data()
{
    // The list row and the tree node can carry different keys for one record: the purchase row is
    // EQPO'9 but its node is EQPO'9,C'7, and detail 12 is BD12 in the list but BD12,3 in the tree.
    // In the cells a missing date or amount shows as one space, a missing text as an empty string.
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<QString>("rowKey");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("nodeText");
    QTest::newRow("payments") << "PA_"
                              << QStringList{"Payment Date", "Payment For", "Payment Amount",
                                             "Invoice #", "Invoice Date"}
                              << QStringList{" ", "Fees", " ", "", " "} << "PA3"
                              << "PA3"
                              << "New Payment";
    // The telephone cell joins two columns: 5551234567 with extension 12 becomes (555) 123-4567,
    // then two spaces and x12.
    QTest::newRow("encumbrances")
        << "EN_" << QStringList{"Encumbrance Amount", "Contact", "Contact Phone #", "Encumbrance"}
        << QStringList{"$10.00", "Pat", "(555) 123-4567  x12", "Office lease"} << "EN2"
        << "EN2"
        << "Office lease";
    QTest::newRow("purchases") << "EQ_"
                               << QStringList{"Purchase Order #", "Date Ordered", "Description"}
                               << QStringList{"PO'9", "01/02/2026", "Desks"} << "EQPO'9"
                               << "EQPO'9," + kC << "PO'9";
    QTest::newRow("funds") << "FU_" << QStringList{"Recoup Date", "Recoup Amount", "Description"}
                           << QStringList{" ", "$250.00", ""} << "FU4"
                           << "FU4"
                           << "No Recoup Date";
    QTest::newRow("budget lines") << "BU_" << QStringList{"Line #", "Line Item", "Remarks"}
                                  << QStringList{"3", "Travel", ""} << "BU3"
                                  << "BU3," + kC << "Travel";
    // This category key ends in a line number instead of the contract number, so the test body
    // must not append kC to it.
    QTest::newRow("details of line 3")
        << "BD_3"
        << QStringList{"Detail #", "Account Name", "Estimated Need Amount", "Last Revision",
                       "Remarks"}
        << QStringList{"12", "Travel", "$99.50", " ", ""} << "BD12"
        << "BD12,3"
        << "Detail - 12";
    // With nothing stored, the list still has one row holding a notice. That row has an empty key
    // and adds no node, which the empty node column tells the test body.
    QTest::newRow("no financial information")
        << "FI_"
        << QStringList{"Record Date", "Award Amount", "First Pmt Due", "First Pmt Amount", "Terms"}
        << QStringList{"No Financial Information"} << ""
        << ""
        << "";
}

void tst_financialwindow::categoriesListTheirRecords()
{
    QFETCH(QString, category);
    QFETCH(QStringList, header);
    QFETCH(QStringList, firstRow);
    QFETCH(QString, rowKey);
    QFETCH(QString, node);
    QFETCH(QString, nodeText);
    QVERIFY(open(kC));
    const QString categoryKey = category == "BD_3" ? category : category + kC;
    // The node BD_3 does not exist until the budget lines have been listed, so the parent category
    // has to be clicked first.
    if (category == "BD_3") {
        click("BU_" + kC);
        QVERIFY(window_->nodes()->Item("BD_3"));
    }
    // Twice: the second listing replaces the first.
    click(categoryKey);
    click(categoryKey);
    RowListView* view = window_->page()->ListViewControl();
    QVERIFY(view);
    RowListModel* list = view->rows();
    QStringList captions;
    for (int i = 0; i < list->columnCount(); ++i)
        captions << list->headerData(i, Qt::Horizontal).toString();
    QCOMPARE(captions, header);
    QVERIFY(list->size() >= 1);
    const int row = 0;
    QStringList cells;
    for (int i = 0; i < firstRow.size(); ++i)
        cells << list->text(row, i);
    QCOMPARE(cells, firstRow);
    QCOMPARE(list->key(row), rowKey);
    KeyedNode* parent = window_->nodes()->Item(categoryKey);
    // An empty node stands for the notice row: the category must stay without children even though
    // its list has a row.
    if (node.isEmpty()) {
        QCOMPARE(parent->childCount(), 0);
    } else {
        KeyedNode* item = window_->nodes()->Item(node);
        QVERIFY2(item, qPrintable(node));
        QCOMPARE(item->text(0), nodeText);
        QCOMPARE(item->parent(), parent);
        // Counting the children by key catches a second click that appends instead of replacing.
        // Looking up the key alone would still succeed with a duplicate in the tree.
        int same = 0;
        for (int i = 0; i < parent->childCount(); ++i)
            same += KeyedTree::Key(parent->child(i)) == node;
        QCOMPARE(same, 1);
    }
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_financialwindow::listRowsOpenTheirRecord_data()
{
    // Keys are accepted with and without the part after the comma: EQPO'9 and EQPO'9,C'7 open the
    // same purchase. PA41 exists but belongs to C-2, so the payment page opens with no record in
    // it.
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("keyText");
    QTest::newRow("payment") << "PA3" << 2 << "3";
    QTest::newRow("purchase with the contract") << "EQPO'9," + kC << 4 << "PO'9";
    QTest::newRow("purchase alone") << "EQPO'9" << 4 << "PO'9";
    QTest::newRow("budget line with the contract") << "BU3," + kC << 6 << "3";
    QTest::newRow("detail with its line") << "BD12,3" << 7 << "12";
    QTest::newRow("detail alone") << "BD13" << 7 << "13";
    QTest::newRow("a number of another contract") << "PA41" << 2 << "";
}

void tst_financialwindow::listRowsOpenTheirRecord()
{
    QFETCH(QString, key);
    QFETCH(int, frameType);
    QFETCH(QString, keyText);
    QVERIFY(open(kC));
    // No category is clicked first, so a record opens from its key alone, without its node
    // standing in the tree.
    QVERIFY(window_->ParseKey(key));
    QCOMPARE(window_->currentFrameType(), frameType);
    QCOMPARE(page()->KeyText().isEmpty() ? QString() : page()->KeyText(), keyText);
    ctlAMDCButton2* bar = window_->ctlButton();
    // Delete follows whether a record was loaded. Save stays off in both cases because nothing has
    // been typed yet.
    QCOMPARE(bar->isButtonEnabled(ctlAMDCButton2::Delete), !keyText.isEmpty());
    QVERIFY(!bar->isButtonEnabled(ctlAMDCButton2::Save));
    QCOMPARE(window_->storedKey(), keyText);
    // Delete in the tool bar menus is on just for the button of the page shown. For PA3 that is
    // button 2; for PA41 it is on for none, since no record was loaded.
    for (int b = 1; b <= 7; ++b)
        QCOMPARE(window_->tbrHeader()->isEntryEnabled(b, PageToolbar::DeleteCurrent),
                 b == frameType && !keyText.isEmpty());
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_financialwindow::numberedPagesTakeTheNextNumber_data()
{
    // The node column also carries the expected number. Numbers run over the whole table, not per
    // contract: C'7 has payment 3, yet its new payment is 42, because C-2 holds 41. In the same
    // way the new detail is 21 after C-2's 20.
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("node");
    QTest::newRow("payment") << 2 << "payments"
                             << "payment_number" << int(InputKind::Text) << 1 << "payment_for"
                             << "PA42";
    QTest::newRow("encumbrance") << 3 << "encumbrances"
                                 << "encumbrance_number" << int(InputKind::Text) << 1
                                 << "encumbrance"
                                 << "EN3";
    QTest::newRow("funds recoup") << 5 << "funds_recoup"
                                  << "recoup_record_number" << int(InputKind::Text) << 2
                                  << "recoup_reason"
                                  << "FU5";
    QTest::newRow("budget detail") << 7 << "contract_budget_detail"
                                   << "detail_number" << int(InputKind::Text) << 0 << "remarks"
                                   << "BD21,3";
}

void tst_financialwindow::numberedPagesTakeTheNextNumber()
{
    QFETCH(int, frameType);
    QFETCH(QString, table);
    QFETCH(QString, keyField);
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(QString, column);
    QFETCH(QString, node);
    QVERIFY(open(kC));
    if (frameType == 7) {
        // The line listed, so that its details node stands in the tree.
        click("BU_" + kC);
        click("BU3," + kC);
    }
    window_->tbrHeader_ButtonClick(frameType);
    QCOMPARE(window_->currentFrameType(), frameType);
    // The typed quote has to reach the table unchanged, which shows that the statement escapes it.
    type(InputKind(kind), index, QStringLiteral("O'Brien"));
    QVERIFY(window_->isChanged());
    QVERIFY(window_->tbrHeader()->isEntryEnabled(frameType, PageToolbar::SaveCurrent));
    window_->cmdModify_click();
    QVERIFY2(boxes_->boxes().isEmpty(), qPrintable(boxes_->texts().join('|')));
    QVERIFY(!window_->isChanged());
    // Drops the two-letter code and whatever follows a comma: "BD21,3" gives "21,3" and then "21",
    // while "PA42" gives "42".
    const QString number = node.mid(2).section(',', 0, 0);
    QCOMPARE(page()->KeyText(), number);
    QCOMPARE(single("select " + column + " from " + table + " where " + keyField + " = " + number),
             QStringLiteral("O'Brien"));
    // The page never asks for the contract, so this shows that the new row was filed under the
    // contract the window is open on.
    QCOMPARE(single("select contract_number from " + table + " where " + keyField + " = " + number),
             kC);
    QVERIFY2(window_->nodes()->Item(node), qPrintable(node));
    // Saved again, the same row changes.
    const int rows = count(table);
    type(InputKind(kind), index, QStringLiteral("Again"));
    window_->cmdModify_click();
    QCOMPARE(count(table), rows);
    QCOMPARE(single("select " + column + " from " + table + " where " + keyField + " = " + number),
             QStringLiteral("Again"));
    QVERIFY(boxes_->boxes().isEmpty());
}

// Follows the page whose record is the contract's single row: the first save inserts it, and each
// later way in, whether by the button, a new record or a cleared page, has to come back to that
// row.
void tst_financialwindow::financialInformationIsOneRowPerContract()
{
    // A row of another contract takes key 8, so the new row must get 9, and an update without the
    // contract condition would overwrite 'old'.
    QVERIFY(ExecuteSQL("insert into contract_financial_info (record_key, terms, contract_number) "
                       "values (8, 'old', 'C-2')"));
    QVERIFY(open(kC));
    // No row yet: an empty page dated today, the other buttons held back.
    window_->tbrHeader_ButtonClick(1);
    QVERIFY(page()->KeyText().isEmpty());
    QCOMPARE(page()->TreeText(), QDate::currentDate().toString("MM/dd/yyyy"));
    // The other buttons come back once the row is stored; the same button is tested again below,
    // after the save.
    QVERIFY(!window_->tbrHeader()->isButtonEnabled(2));
    type(InputKind::Text, 1, QStringLiteral("Net 30"));
    type(InputKind::Number, 0, QStringLiteral("1234.5"));
    window_->cmdModify_click();
    QCOMPARE(page()->KeyText(), QStringLiteral("9"));
    QCOMPARE(single("select terms from contract_financial_info where record_key = 9"),
             QStringLiteral("Net 30"));
    // Compared as a number, since the text form of a stored amount may differ, for instance in
    // trailing zeros.
    QCOMPARE(
        single("select award_amount from contract_financial_info where record_key = 9").toDouble(),
        1234.5);
    QVERIFY(window_->nodes()->Item(QStringLiteral("FI9")));

    // "Financial" and a new record show the stored row; a cleared page saved
    // keeps its key.
    click("PA_" + kC);
    window_->tbrHeader_ButtonClick(1);
    QCOMPARE(page()->KeyText(), QStringLiteral("9"));
    QVERIFY(window_->tbrHeader()->isButtonEnabled(2));
    // For the other pages a new record is an empty one. Here it loads row 9 again, which keeps the
    // contract from gaining a second row.
    window_->cmdAdd_Click();
    QCOMPARE(page()->KeyText(), QStringLiteral("9"));
    // Clearing empties the inputs but must not lose which row is meant: the save below has to
    // update key 9, not insert key 10.
    window_->cmdClear_Click();
    type(InputKind::Text, 1, QStringLiteral("Net 60"));
    window_->cmdModify_click();
    QCOMPARE(count("contract_financial_info", "contract_number = " + q(kC)), 1);
    QCOMPARE(single("select terms from contract_financial_info where contract_number = " + q(kC)),
             QStringLiteral("Net 60"));
    QCOMPARE(
        single("select record_key from contract_financial_info where contract_number = " + q(kC)),
        QStringLiteral("9"));
    QCOMPARE(single("select terms from contract_financial_info where record_key = 8"),
             QStringLiteral("old"));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_financialwindow::purchaseOrders_data()
{
    // A new purchase with the order typed: the boxes it gives and what is
    // stored under the contract afterwards.
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("stored");
    // The count starts from the one seeded purchase PO'9, so 2 means that a row was inserted and 1
    // that nothing was. PO-2 is accepted although C-2 has it, because an order number has to be
    // unique within its contract only.
    QTest::newRow("new, with a quote") << "PO'10" << QStringList{} << 2;
    QTest::newRow("the same order as another contract's") << "PO-2" << QStringList{} << 2;
    QTest::newRow("taken within the contract")
        << "PO'9"
        << QStringList{"Purchase Order # already exists.  Unable to change Purchase Order #."} << 1;
    QTest::newRow("empty") << "  "
                           << QStringList{"The textboxes in red are required to save the record."}
                           << 1;
}

void tst_financialwindow::purchaseOrders()
{
    QFETCH(QString, order);
    QFETCH(QStringList, texts);
    QFETCH(int, stored);
    QVERIFY(open(kC));
    window_->tbrHeader_ButtonClick(4);
    type(InputKind::Text, 0, order);
    // A second field is filled, so the page holds a change beyond the order, and the update
    // further down has a column to look at.
    type(InputKind::Text, 2, QStringLiteral("Acme"));
    // One OK is queued for each expected box, and none when the save should go through silently.
    for (int i = 0; i < texts.size(); ++i)
        boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(), texts);
    // A refused save leaves the page marked as changed, so the user's other input is not taken for
    // saved.
    QCOMPARE(window_->isChanged(), !texts.isEmpty());
    QCOMPARE(count("equipment_materials_purchase", "contract_number = " + q(kC)), stored);
    if (texts.isEmpty()) {
        QVERIFY(window_->nodes()->Item("EQ" + order + "," + kC));
        // Saved again, it is updated under its order.
        type(InputKind::Text, 2, QStringLiteral("Acme 2"));
        window_->cmdModify_click();
        // Still no box: on the second save the order is the record's own and must not be reported
        // as already existing.
        QCOMPARE(boxes_->texts(), texts);
        QCOMPARE(single("select make from equipment_materials_purchase where purchase_order = " +
                        q(order) + " and contract_number = " + q(kC)),
                 QStringLiteral("Acme 2"));
    } else if (!order.trimmed().isEmpty()) {
        QCOMPARE(page()->KeyText(), QString());
    }
}

// Changes the key of a stored purchase, first declining and then confirming the question. The row
// must be moved by an update, keeping its other columns, and not written anew under the second
// order.
void tst_financialwindow::aRenamedPurchaseOrderMovesInOneStatement()
{
    QVERIFY(open(kC));
    QVERIFY(window_->ParseKey("EQPO'9," + kC));
    QVERIFY(window_->nodes()->Item("EQPO'9," + kC) == nullptr); // not listed yet
    // Declined: the order reads as before, nothing is written.
    type(InputKind::Text, 0, QStringLiteral("PO'11"));
    boxes_->answer(vbNo);
    window_->cmdModify_click();
    QCOMPARE(page()->KeyText(), QStringLiteral("PO'9"));
    // Declining restores the key input but does not count as a save, so the page stays changed and
    // can be saved again.
    QVERIFY(window_->isChanged());
    // Confirmed.
    type(InputKind::Text, 0, QStringLiteral("PO'11"));
    boxes_->answer(vbYes);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts().last(),
             QStringLiteral("Purchase Order # has been changed.  Do you wish to continue?"));
    QVERIFY(!window_->isChanged());
    // Exactly two status texts in total: the declined attempt before must have sent none.
    QCOMPARE(host_.texts, (QStringList{"Updating Purchase Order #PO'9 to PO'11 ..... ",
                                       "Purchase Order #PO'9 updated successfully to PO'11."}));
    QCOMPARE(count("equipment_materials_purchase", "contract_number = " + q(kC)), 1);
    // The description was never typed in this test, so finding Desks under PO'11 shows that the
    // old row itself was moved.
    QCOMPARE(single("select description from equipment_materials_purchase where purchase_order "
                    "= 'PO''11'"),
             QStringLiteral("Desks"));
    QVERIFY(window_->nodes()->Item("EQPO'11," + kC));
    // The window must now treat PO'11 as the stored key. If it kept PO'9, the next save would look
    // like another rename.
    QCOMPARE(window_->storedKey(), QStringLiteral("PO'11"));
    // One audit row of type U for the whole rename. A rename made of several updates to this table
    // would leave more.
    QCOMPARE(count("audit_trail", "transaction_type = 'U' and table_name like "
                                  "'equipment_materials_purchase%'"),
             1);
}

void tst_financialwindow::budgetLineNumbers_data()
{
    // A budget line opened (or new) and its number typed: the box it gives,
    // what the key input reads afterwards and the lines of the contract.
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keyAfter");
    QTest::addColumn<QString>("lines");
    QTest::newRow("new line") << ""
                              << "7"
                              << ""
                              << "7"
                              << "3,4,7";
    QTest::newRow("new line 0") << ""
                                << "0"
                                << "Invalid Line # entered."
                                << "0"
                                << "3,4";
    QTest::newRow("new line taken") << ""
                                    << "4"
                                    << "Line # already exists.  Unable to change Line #."
                                    << "0"
                                    << "3,4";
    QTest::newRow("renamed to a taken number") << "3"
                                               << "4"
                                               << "Line # already exists.  Unable to change Line #."
                                               << "3"
                                               << "3,4";
    QTest::newRow("renamed to 0") << "3"
                                  << "0"
                                  << "Invalid Line # entered."
                                  << "3"
                                  << "3,4";
}

void tst_financialwindow::budgetLineNumbers()
{
    QFETCH(QString, opened);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, keyAfter);
    QFETCH(QString, lines);
    QVERIFY(open(kC));
    if (opened.isEmpty())
        window_->tbrHeader_ButtonClick(6);
    else
        QVERIFY(window_->ParseKey("BU" + opened));
    type(InputKind::Text, 0, QStringLiteral("Line"));
    type(InputKind::Number, 0, typed);
    // Decides whether the question about the changed number comes first. Renaming 3 to 4 asks it,
    // and the taken number is reported after Yes. Renaming 3 to 0 is refused at once, and a new
    // line has no old number to ask about.
    const bool rename = !opened.isEmpty() && typed.toInt() > 0;
    if (rename)
        boxes_->answer(vbYes);
    // Queued after the Yes, because the refusal is the second box when both appear.
    if (!text.isEmpty())
        boxes_->answer(vbOK);
    window_->cmdModify_click();
    // Takes the last box, because a rename to a taken number shows the question before the refusal
    // that this column names.
    QCOMPARE(boxes_->texts().isEmpty() ? QString() : boxes_->texts().last(), text);
    QCOMPARE(page()->KeyText(), keyAfter);
    QCOMPARE(numbers("contract_budget", "line_number", "contract_number = " + q(kC)), lines);
    QCOMPARE(window_->isChanged(), !text.isEmpty());
    if (text.isEmpty()) {
        // Saved again, the line written is updated, not refused as taken.
        type(InputKind::Text, 0, QStringLiteral("Line again"));
        window_->cmdModify_click();
        QVERIFY2(boxes_->boxes().isEmpty(), qPrintable(boxes_->texts().join('|')));
        QCOMPARE(single("select line_item from contract_budget where line_number = " + typed +
                        " and contract_number = " + q(kC)),
                 QStringLiteral("Line again"));
    }
}

void tst_financialwindow::aRenamedLineTakesItsDetails()
{
    QVERIFY(open(kC));
    click("BU_" + kC);
    click("BU3," + kC);
    QCOMPARE(window_->subParentKey(), QStringLiteral("3"));
    type(InputKind::Number, 0, QStringLiteral("5"));
    boxes_->answer(vbYes);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(), QStringList{"Line # has been changed.  Do you wish to continue?"});
    QCOMPARE(host_.texts,
             (QStringList{"Updating Line #3 to 5 ..... ", "Line #3 updated successfully to 5."}));
    // Details 12 and 13 moved. Had they stayed on 3, they would belong to a line that no longer
    // exists.
    QCOMPARE(count("contract_budget_detail", "line_number = 5 and contract_number = " + q(kC)), 2);
    QCOMPARE(count("contract_budget_detail", "line_number = 3"), 1); // C-2's own
    QCOMPARE(count("contract_budget", "line_number = 3"), 1);
    QVERIFY(!window_->nodes()->Item("BU3," + kC));
    QVERIFY(window_->nodes()->Item("BU5," + kC));
    QVERIFY(window_->nodes()->Item("BD_5"));
    QCOMPARE(window_->subParentKey(), QStringLiteral("5"));
}

// Makes the second half of a rename fail and checks that the first half is undone, so that a line
// and its details never end up under different numbers.
void tst_financialwindow::aFailedRenameChangesNothing()
{
    // Details of two lines may not share a line number and remarks: moving
    // line 3's details onto line 4's fails after the line itself moved.
    QVERIFY(ExecuteSQL("delete from contract_budget where line_number = 4"));
    QVERIFY(ExecuteSQL("update contract_budget_detail set remarks = 'x' where detail_number = 12"));
    QVERIFY(ExecuteSQL("insert into contract_budget_detail (detail_number, remarks, line_number, "
                       "contract_number) values (14, 'x', 4, " +
                       q(kC) + ")"));
    QVERIFY(ExecuteSQL("create unique index ux_test_line on contract_budget_detail "
                       "(contract_number, line_number, remarks)"));
    QVERIFY(open(kC));
    QVERIFY(window_->ParseKey(QStringLiteral("BU3")));
    type(InputKind::Number, 0, QStringLiteral("4"));
    boxes_->answer(vbYes).answer(vbOK);
    window_->cmdModify_click();
    // Dropped before the checks, because a failed check returns from the test at once and init
    // resets rows, not indexes.
    QVERIFY(ExecuteSQL("drop index ux_test_line"));
    QCOMPARE(boxes_->boxes().size(), 2); // the question, then the failure
    QCOMPARE(page()->KeyText(), QStringLiteral("3"));
    QVERIFY(window_->isChanged());
    // The status told what was under way, then nothing: no success.
    QCOMPARE(host_.texts, (QStringList{"Updating Line #3 to 4 ..... ", QString()}));
    QCOMPARE(count("contract_budget", "line_number = 3 and contract_number = " + q(kC)), 1);
    QCOMPARE(count("contract_budget_detail", "line_number = 3 and contract_number = " + q(kC)), 2);
}

void tst_financialwindow::aRefusedLineInsertAsksFirst()
{
    // The database refuses the new line as not unique although its number
    // is free: the user is asked, and No writes nothing.
    QVERIFY(ExecuteSQL("create unique index ux_test_item on contract_budget (line_item)"));
    QVERIFY(open(kC));
    window_->tbrHeader_ButtonClick(6);
    type(InputKind::Number, 0, QStringLiteral("9"));
    type(InputKind::Text, 0, QStringLiteral("Travel"));
    boxes_->answer(vbNo);
    window_->cmdModify_click();
    // Dropped ahead of the checks for the same reason as in aFailedRenameChangesNothing.
    QVERIFY(ExecuteSQL("drop index ux_test_item"));
    QCOMPARE(boxes_->texts(),
             QStringList{"Line number 9 already exists.\r\nDo you wish to overwrite it?"});
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Duplicate Item"));
    QCOMPARE(boxes_->boxes().first().icon(), int(vbQuestion));
    // No leaves the typed line on the page, still unsaved, so the user can change it and try
    // again.
    QVERIFY(window_->isChanged());
    QCOMPARE(count("contract_budget", "line_number = 9"), 0);
    QVERIFY(!window_->nodes()->Item("BU9," + kC));
}

// Covers three ways to reach a detail without a valid line: none was chosen, the chosen one
// belongs to another contract, or the line was deleted after the detail was stored.
void tst_financialwindow::detailsBelongToAStoredLine()
{
    QVERIFY(open(kC));
    // No line current: the message and the line page.
    window_->tbrHeader_ButtonClick(7);
    type(InputKind::Text, 0, QStringLiteral("lost"));
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(), QStringList{"You must create a Budget Item first."});
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Missing Budget Item"));
    QCOMPARE(window_->currentFrameType(), 6);
    // The three seeded details, so the refused one was not written.
    QCOMPARE(count("contract_budget_detail"), 3);

    // Line 3 of another contract is no line of this one.
    QVERIFY(window_->GetRecord(QStringLiteral("C-2")));
    QVERIFY(window_->ParseKey(QStringLiteral("BU3")));
    QVERIFY(window_->GetRecord(kC));
    QVERIFY(window_->subParentKey().isEmpty());
    QVERIFY(ExecuteSQL("delete from contract_budget where contract_number = " + q(kC)));
    QVERIFY(window_->ParseKey(QStringLiteral("BD12,3")));
    type(InputKind::Text, 0, QStringLiteral("orphan"));
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    // The count includes the box from the start of the test, so the second save raised exactly one
    // more.
    QCOMPARE(boxes_->texts().size(), 2);
    QCOMPARE(single("select remarks from contract_budget_detail where detail_number = 12"),
             QString());
}

void tst_financialwindow::aDetailOpenedByNumberTakesItsLine()
{
    QVERIFY(ExecuteSQL("insert into contract_budget_detail (detail_number, remarks, line_number, "
                       "contract_number) values (15, 'four', 4, " +
                       q(kC) + ")"));
    QVERIFY(open(kC));
    QVERIFY(window_->ParseKey(QStringLiteral("BU3")));
    QVERIFY(window_->ParseKey(QStringLiteral("BD15")));
    QCOMPARE(page()->KeyText(), QStringLiteral("15"));
    QCOMPARE(window_->subParentKey(), QStringLiteral("4"));
    type(InputKind::Text, 0, QStringLiteral("four!"));
    window_->cmdModify_click();
    QCOMPARE(single("select remarks from contract_budget_detail where detail_number = 15"),
             QStringLiteral("four!"));
    // The save wrote the remark and left the detail on its own line.
    QCOMPARE(single("select line_number from contract_budget_detail where detail_number = 15"),
             QStringLiteral("4"));
    QVERIFY(boxes_->boxes().isEmpty());
}

// Checks what a save does when the number on the page is already in use. The detail must move on
// to a free number without asking, and the row that owns the number must not be overwritten.
void tst_financialwindow::aDuplicateDetailTakesTheNextNumber()
{
    QVERIFY(open(kC));
    QVERIFY(window_->ParseKey(QStringLiteral("BU3")));
    window_->tbrHeader_ButtonClick(7);
    type(InputKind::Text, 0, QStringLiteral("mine"));
    // The number the page holds was taken by another contract's detail.
    page()->setKeyText(QStringLiteral("20"));
    window_->cmdModify_click();
    QVERIFY2(boxes_->boxes().isEmpty(), qPrintable(boxes_->texts().join('|')));
    QCOMPARE(page()->KeyText(), QStringLiteral("22")); // the next key (21) and one retry
    QCOMPARE(single("select remarks from contract_budget_detail where detail_number = 22"),
             QStringLiteral("mine"));
    QCOMPARE(single("select contract_number from contract_budget_detail where detail_number = 20"),
             QStringLiteral("C-2"));
}

void tst_financialwindow::deletes_data()
{
    // The key is what gets opened, the node is what must leave the tree. The where text has no
    // contract in it; the test body adds that. The budget line row names the details table, so it
    // tests that deleting the line removes its details.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("node");
    QTest::newRow("payment") << "PA3"
                             << "payments"
                             << "payment_number = 3"
                             << "PA3";
    // The contract gets two rows, 5 and 6. Opening 5 and deleting must remove both, hence the
    // condition that matches every key.
    QTest::newRow("financial information, every row of the contract") << "FI5"
                                                                      << "contract_financial_info"
                                                                      << "record_key > 0"
                                                                      << "FI5";
    QTest::newRow("purchase") << "EQPO'9"
                              << "equipment_materials_purchase"
                              << "purchase_order = 'PO''9'"
                              << "EQPO'9," + kC;
    QTest::newRow("budget line with its details") << "BU3"
                                                  << "contract_budget_detail"
                                                  << "line_number = 3"
                                                  << "BU3," + kC;
    QTest::newRow("detail") << "BD12,3"
                            << "contract_budget_detail"
                            << "detail_number = 12"
                            << "BD12,3";
}

void tst_financialwindow::deletes()
{
    QFETCH(QString, key);
    QFETCH(QString, table);
    QFETCH(QString, where);
    QFETCH(QString, node);
    const QString code = key.left(2);
    // The seed has no financial information, so it is added here. Row 7 of C-2 shows whether the
    // delete stops at the contract.
    if (code == "FI") {
        for (const char* k : {"5", "6"})
            QVERIFY(ExecuteSQL(QStringLiteral("insert into contract_financial_info (record_key, "
                                              "contract_number) values (%1, %2)")
                                   .arg(k, q(kC))));
        QVERIFY(ExecuteSQL("insert into contract_financial_info (record_key, contract_number) "
                           "values (7, 'C-2')"));
    }
    QVERIFY(open(kC));
    // Listing the category puts the record's node in the tree; without it the later check that the
    // node is gone would prove nothing. A detail needs two steps, first the lines and then BD_3.
    click(code == "BD" ? "BU_" + kC : code + "_" + kC);
    if (code == "BD")
        click("BD_3");
    QVERIFY2(window_->nodes()->Item(node), qPrintable(node));
    QVERIFY(window_->ParseKey(key));
    const QString mine = where + " and contract_number = " + q(kC);
    // No: nothing changes.
    boxes_->answer(vbNo);
    window_->cmdDelete_Click();
    QCOMPARE(boxes_->texts(), QStringList{"Do you wish to delete the current record?"});
    QVERIFY(count(table, mine) >= 1);
    // Yes: only this contract's rows go.
    const int others = count(table, "contract_number = 'C-2'");
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(count(table, mine), 0);
    QCOMPARE(count(table, "contract_number = 'C-2'"), others);
    QVERIFY(!window_->nodes()->Item(node));
    // After a delete the page is empty. A key held in a number input reads 0 when empty, one held
    // as text reads as an empty string, so both are accepted.
    QVERIFY(page()->KeyText().isEmpty() || page()->KeyText() == "0");
    QVERIFY(!window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Delete));
    QVERIFY(!window_->isChanged());
    QVERIFY(count("audit_trail", "transaction_type = 'D'") >= 1);
    if (code == "BU") {
        QCOMPARE(count("contract_budget", "line_number = 3 and contract_number = " + q(kC)), 0);
        QCOMPARE(count("contract_budget_detail", "contract_number = 'C-2'"), 1);
    }
}

void tst_financialwindow::detailsButtonFollowsTheBudgetPages()
{
    QVERIFY(open(kC));
    PageToolbar* bar = window_->tbrHeader();
    QCOMPARE(bar->buttonCount(), 7);
    QCOMPARE(bar->button(4)->toolTip(),
             QStringLiteral("Add, Modify, or Delete Equipment + Materials Purchase Information"));
    // Pairs of the button pressed and whether the details button is on afterwards. The last step
    // leaves the budget pages, so the button must also go off again and not merely come on.
    const QList<QPair<int, bool>> steps = {{2, false}, {6, true}, {7, true}, {3, false}};
    for (const auto& [shown, details] : steps) {
        window_->tbrHeader_ButtonClick(shown);
        QCOMPARE(window_->currentFrameType(), shown);
        QCOMPARE(bar->isButtonEnabled(7), details);
    }
}

void tst_financialwindow::saveCurrentOfAnotherPageWritesNothing()
{
    QVERIFY(open(kC));
    window_->tbrHeader_ButtonClick(2);
    // Save of button 1 and then of button 3 are chosen while neither page is the one shown. The
    // window may change to that page, and ends on 3, but must not store an empty record for it.
    window_->tbrHeader_ButtonMenuClick(1, PageToolbar::SaveCurrent);
    window_->tbrHeader_ButtonMenuClick(3, PageToolbar::SaveCurrent);
    QCOMPARE(window_->currentFrameType(), 3);
    QCOMPARE(count("contract_financial_info"), 0);
    // One encumbrance and two payments are the seeded counts, so neither the page that was left
    // nor the one entered was written.
    QCOMPARE(count("encumbrances"), 1);
    QCOMPARE(count("payments"), 2);
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_financialwindow::rebuiltToolbarKeepsTheRecordsStates()
{
    QVERIFY(open(kC));
    QVERIFY(window_->ParseKey(QStringLiteral("FU4")));
    // Typing makes the record unsaved, so both Save and Delete should be on for button 5 before
    // the tool bar is built again.
    type(InputKind::Text, 1, QStringLiteral("changed"));
    window_->BuildToolbar();
    // Fetched after the rebuild, so that the states read below belong to the new tool bar.
    PageToolbar* bar = window_->tbrHeader();
    for (int b = 1; b <= 7; ++b) {
        // Button 5 is the page shown. Add stays on for all seven, because it does not depend on a
        // loaded record.
        QCOMPARE(bar->isEntryEnabled(b, PageToolbar::SaveCurrent), b == 5);
        QCOMPARE(bar->isEntryEnabled(b, PageToolbar::DeleteCurrent), b == 5);
        QVERIFY(bar->isEntryEnabled(b, PageToolbar::AddNew));
    }
    QVERIFY(!bar->isButtonEnabled(7));
}

void tst_financialwindow::phoneNumbersKeepTheirDigits()
{
    QVERIFY(open(kC));
    QVERIFY(window_->ParseKey(QStringLiteral("EN2")));
    // The leading zero is the point: handled as a number, 0123456789 would be stored as 123456789.
    // The punctuation is removed before storing.
    type(InputKind::Phone, 0, QStringLiteral("(012) 345-6789"));
    window_->cmdModify_click();
    QCOMPARE(single("select contact_phone from encumbrances where encumbrance_number = 2"),
             QStringLiteral("0123456789"));
    // Opened again so that the input is filled from the stored digits, and not left as it was
    // typed. The input writes 012-345-6789, a different form from the list's parentheses.
    QVERIFY(window_->ParseKey(QStringLiteral("EN2")));
    QCOMPARE(page()->inputText({InputKind::Phone, 0}), QStringLiteral("012-345-6789"));
    QVERIFY(boxes_->boxes().isEmpty());
}

// The contact's telephone in the encumbrance list has the form of every
// other list: digits beyond ten stand inside the area code's parentheses, and
// an extension without a telephone shows nothing.
void tst_financialwindow::encumbrancePhonesListAsEveryList_data()
{
    // The last seven digits form the local number and whatever precedes them goes into the
    // parentheses. So 15551234567 gives (1555) 123-4567, and 1234567, with nothing before it,
    // leaves them empty.
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("shown");
    QTest::newRow("eleven digits") << "15551234567"
                                   << ""
                                   << "(1555) 123-4567";
    QTest::newRow("eleven digits, extension") << "15551234567"
                                              << "7"
                                              << "(1555) 123-4567  x7";
    QTest::newRow("extension alone") << ""
                                     << "9"
                                     << "";
    QTest::newRow("seven digits") << "1234567"
                                  << ""
                                  << "() 123-4567";
}

void tst_financialwindow::encumbrancePhonesListAsEveryList()
{
    QFETCH(QString, phone);
    QFETCH(QString, extension);
    QFETCH(QString, shown);
    // An empty column in the test data is written as null, not as an empty text, so the list has
    // to cope with missing values.
    QVERIFY(ExecuteSQL("update encumbrances set contact_phone = " +
                       (phone.isEmpty() ? QStringLiteral("null") : q(phone)) +
                       ", contact_phone_extension = " +
                       (extension.isEmpty() ? QStringLiteral("null") : q(extension)) +
                       " where encumbrance_number = 2"));
    QVERIFY(open(kC));
    click("EN_" + kC);
    RowListView* list = window_->page()->ListViewControl();
    QVERIFY(list);
    QCOMPARE(list->rows()->size(), 1);
    // Column 2 is the telephone, after the amount and the contact.
    QCOMPARE(list->rows()->text(0, 2), shown);
    QVERIFY(boxes_->boxes().isEmpty());
}

// Supplies main with the Qt application that the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_financialwindow)
#include "tst_financialwindow.moc"
