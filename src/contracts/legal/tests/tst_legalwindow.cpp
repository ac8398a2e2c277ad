// The contract legal window driven as its callers and its user drive it:
// through its public operations, its tree, its tool bar and its button bar,
// with the message boxes answered by script, on the engine under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "contracts/legal/LegalPages.h"
#include "contracts/legal/frmContractLegal.h"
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
#include "reference/frmLineItems.h"
#include "toolkit/ctlAMDCButton2.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace qv;
using namespace qv::records;

using qv::records::checks::q;

namespace
{

// A contract number holding a comma and a quote.
const QString kC = QStringLiteral("C,8'x");
// Its rows in any table.
const QString kMine = "contract_number = " + q(kC);

} // namespace

// Each test opens the window on the rows that init() writes anew, acts through the window's public
// operations and then compares three things: the page, the tree and the database. The fixture base
// holds the window, the scripted message boxes and the host that records status texts. Answers
// must be scripted before the action that raises the box. Many tests end by checking that no box
// was left over or came unasked.
class tst_legalwindow : public QObject,
                        protected qv::records::checks::WindowFixture<frmContractLegal>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensAContractWithoutAPage();
    void unknownOrBlankContract_data();
    void unknownOrBlankContract();
    void theLoaderOpensIt();
    void categoriesListTheirRecords_data();
    void categoriesListTheirRecords();
    void keysOpenTheirRecord_data();
    void keysOpenTheirRecord();
    void numberedPagesTakeTheNextNumber_data();
    void numberedPagesTakeTheNextNumber();
    void theBondCheckBoxIsStoredAsZeroOrOne();
    void typedNumbers_data();
    void typedNumbers();
    void aRenumberMovesTheRowInOneStatement_data();
    void aRenumberMovesTheRowInOneStatement();
    void aFailedRenumberChangesNothing();
    void aJustAddedClauseIsRenumbered();
    void aRefusedInsertAsksFirst();
    void aPickedClauseIsStoredOnSave();
    void deletes_data();
    void deletes();
    void amendmentsButtonHoldsTheOthersBack();
};

void tst_legalwindow::initTestCase()
{
    // The registration function is handed to the fixture, so the program is set up with this
    // window known to the loader.
    setUpProgram(RegisterLegalWindow);
}

void tst_legalwindow::cleanupTestCase()
{
    tearDownProgram();
}

void tst_legalwindow::init()
{
    const QString c = q(kC);
    // Runs before each data row as well as each plain test, so the tables are emptied first. The
    // contract under test gets amendment 12, clauses 5 and 6, requirement 3, bond 8 and waivers 3
    // and 4. Contract C-2 gets amendment 40, clause 7 and waiver 9, which must never show up under
    // the first one. The expected numbers in the tests below rest on these rows.
    const QStringList sql = {
        "delete from contracts",
        "delete from amendments",
        "delete from contract_clauses",
        "delete from compliance_req_tracking",
        "delete from performance_bond",
        "delete from waivers_exemptions_exceptions",
        "delete from lookup_table",
        "delete from standard_contract_clauses",
        "delete from audit_trail",
        "insert into contracts (contract_number, title) values (" + c + ", 'Quoted')",
        "insert into contracts (contract_number, title) values ('C-2', 'Other')",
        "insert into lookup_table (record_no, lookup_type, description) values (901, 19, "
        "'Open')",
        "insert into lookup_table (record_no, lookup_type, description) values (902, 51, "
        "'Exemption')",
        "insert into amendments (amendment_number, amendment_date, description, contract_number) "
        "values (12, '2026-03-04 00:00:00', 'Extend the term of the contract by one year', " +
            c + ")",
        "insert into amendments (amendment_number, description, contract_number) values (40, "
        "'Other', 'C-2')",
        "insert into contract_clauses (line_number, clause_keyword, remarks, contract_number) "
        "values (5, 'Venue', 'Courts\r\nof X', " +
            c + ")",
        "insert into contract_clauses (line_number, clause_keyword, contract_number) values (6, "
        "'Notice', " +
            c + ")",
        "insert into contract_clauses (line_number, clause_keyword, contract_number) values (7, "
        "'Theirs', 'C-2')",
        "insert into compliance_req_tracking (requirement_number, requirement, status, "
        "status_date, remarks, contract_number) values (3, ' Insurance proof ', 901, "
        "'2026-05-06 00:00:00', 'yearly', " +
            c + ")",
        "insert into performance_bond (bond_key, bond_number, description, date_bond_expires, "
        "bond_issued_by, bond_required, contract_number) values (8, 'B''1', 'Surety', "
        "'2027-01-31 00:00:00', 'Acme', 1, " +
            c + ")",
        "insert into waivers_exemptions_exceptions (item_number, item_type, description, "
        "contract_number) values (3, 902, 'Tax', " +
            c + ")",
        "insert into waivers_exemptions_exceptions (item_number, description, contract_number) "
        "values (4, 'Plain', " +
            c + ")",
        "insert into waivers_exemptions_exceptions (item_number, description, contract_number) "
        "values (9, 'Theirs', 'C-2')",
    };
    // Compares with an empty string so that a failure prints the statement that did not run.
    QCOMPARE(test::FirstFailing(sql), QString());
    // New boxes for each test, so an answer left unused by one test cannot reply to a question in
    // the next.
    boxes_ = std::make_unique<test::ScriptedMessages>();
    host_.texts.clear();
}

void tst_legalwindow::cleanup()
{
    // Qt Test calls this after a failed test too, so a window left open halfway does not reach the
    // next one.
    closeWindow();
}

void tst_legalwindow::opensAContractWithoutAPage()
{
    QVERIFY(open(kC));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Contract Legal"));
    QCOMPARE(window_->parentKey(), kC);
    QVERIFY(!window_->page());
    KeyedTree* tree = window_->nodes();
    KeyedNode* root = tree->topLevelItem(0);
    // Node keys are a two-letter code, an underscore and the contract number. The number itself
    // holds a comma and a quote, so the key must not be split at the first comma without care.
    QCOMPARE(KeyedTree::Key(root), "CO_" + kC);
    QCOMPARE(root->text(0), "Contract #" + kC);
    const QStringList codes = {"AM", "CL", "RT", "PE", "WA"};
    const QStringList captions = {"Amendments", "Contract Clauses",
                                  "Compliance Requirement Tracking", "Performance Bonds",
                                  "Waiver Exemptions/Exceptions"};
    // The count is checked before the loop, because child(i) returns null for an index beyond the
    // children.
    QCOMPARE(root->childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(KeyedTree::Key(root->child(i)), codes[i] + "_" + kC);
        QCOMPARE(root->child(i)->text(0), captions[i]);
        // The categories are empty at first: their records are filed only when a category is
        // listed.
        QCOMPARE(root->child(i)->childCount(), 0);
    }
    PageToolbar* bar = window_->tbrHeader();
    QCOMPARE(bar->buttonCount(), 5);
    QCOMPARE(bar->button(3)->toolTip(),
             QStringLiteral("Add, Modify, or Delete Compliance Requirement Tracking Information"));

    // A page, then the root again: no page.
    QVERIFY(window_->ParseKey(QStringLiteral("PE8")));
    QVERIFY(window_->page());
    click("CO_" + kC);
    QVERIFY(!window_->page());
    // The root's code with a number, an unknown code and a known code in lower case are all turned
    // down. The codes are therefore case-sensitive, and the refusal shows no box.
    for (const char* key : {"CO12", "LE12", "am12"})
        QVERIFY(!window_->ParseKey(QString::fromLatin1(key)));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_legalwindow::unknownOrBlankContract_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    // A blank number gets its own message, because "Contract #" with nothing after it would tell
    // the user little.
    QTest::newRow("blank") << "  "
                           << "Invalid Contract Number.  Unloading Form.";
    QTest::newRow("unknown") << "O'Hara,1"
                             << "Contract #O'Hara,1 not found.  Unloading Form.";
}

void tst_legalwindow::unknownOrBlankContract()
{
    QFETCH(QString, number);
    QFETCH(QString, text);
    // Scripted ahead, since the box appears while open() is still running.
    boxes_->answer(vbOK);
    QVERIFY(!open(number));
    QCOMPARE(boxes_->texts(), QStringList{text});
    // Nothing can be filed under it.
    QCOMPARE(window_->nodes()->Count(), 0);
    // The window closes itself through the event loop and not inside open(), so the test waits for
    // the pointer to turn null.
    QTRY_VERIFY(window_.isNull());
}

void tst_legalwindow::theLoaderOpensIt()
{
    QVERIFY(LoadForm(QStringLiteral("frmContractLegal"), true) > 0);
    auto* form = qobject_cast<frmContractLegal*>(FindOpenForm(QStringLiteral("frmContractLegal")));
    QVERIFY(form);
    // Handed to the fixture, so that page() works on this window and cleanup() closes it.
    window_ = form;
    // As the reminder list opens a waiver.
    QVERIFY(window_->GetRecord(kC));
    // The contract has to be loaded first: item number 3 identifies a waiver only within its
    // contract. The second argument is the frame type.
    QVERIFY(window_->ViewRecord(QStringLiteral("3"), 5));
    QCOMPARE(window_->currentFrameType(), 5);
    QCOMPARE(page()->KeyText(), QStringLiteral("3"));
}

void tst_legalwindow::categoriesListTheirRecords_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<QString>("rowKey");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("nodeText");
    // Captions in the tree are cut: the first 30 characters of the description, up to "contrac",
    // and then three dots. The list shows the same description in full.
    QTest::newRow("amendments") << "AM_" << QStringList{"Amendment Date", "Description"}
                                << QStringList{"", "Extend the term of the contract by one year"}
                                << "AM12"
                                << "AM12"
                                << "Extend the term of the contrac...";
    // The stored remarks hold a line break, which the list shows as a blank. The row key is "CL5"
    // alone, while the tree node adds the contract; the two forms differ only on the pages with
    // typed numbers, clauses and waivers.
    QTest::newRow("clauses") << "CL_" << QStringList{"Line #", "Clause Keyword", "Remarks"}
                             << QStringList{"Line 5", "Venue", "Courts of X"} << "CL5"
                             << "CL5," + kC << "Venue";
    // The stored requirement has blanks around it that neither the list nor the tree shows, and
    // status 901 appears as its lookup text, "Open".
    QTest::newRow("requirements") << "RT_"
                                  << QStringList{"Requirement #", "Status", "Status Date",
                                                 "Remarks"}
                                  << QStringList{"Insurance proof", "Open", "05/06/2026", "yearly"}
                                  << "RT3"
                                  << "RT3"
                                  << "Insurance proof";
    QTest::newRow("bonds") << "PE_"
                           << QStringList{"Bond #", "Description", "Bond Expires", "Bond Issued By"}
                           << QStringList{"B'1", "Surety", "01/31/2027", "Acme"} << "PE8"
                           << "PE8"
                           << "B'1";
    // The caption comes from the item number and the type's description, so lookup 902 gives "Item
    // 3 - Exemption".
    QTest::newRow("waivers") << "WA_" << QStringList{"Item #", "Item Type", "Description"}
                             << QStringList{"3", "Exemption", "Tax"} << "WA3"
                             << "WA3," + kC << "Item 3 - Exemption";
}

void tst_legalwindow::categoriesListTheirRecords()
{
    QFETCH(QString, category);
    QFETCH(QStringList, header);
    QFETCH(QStringList, firstRow);
    QFETCH(QString, rowKey);
    QFETCH(QString, node);
    QFETCH(QString, nodeText);
    QVERIFY(open(kC));
    // Twice: the second listing replaces the first.
    click(category + kC);
    click(category + kC);
    // Frame type 0 is the list, whichever category was clicked.
    QCOMPARE(window_->currentFrameType(), 0);
    RowListView* view = window_->page()->ListViewControl();
    QVERIFY(view);
    RowListModel* list = view->rows();
    QStringList captions;
    for (int i = 0; i < list->columnCount(); ++i)
        captions << list->headerData(i, Qt::Horizontal).toString();
    QCOMPARE(captions, header);
    const int row = 0;
    // Checked before the cells are read, so an empty list fails here and not on a missing row.
    QVERIFY(list->size() > row);
    QStringList cells;
    for (int i = 0; i < firstRow.size(); ++i)
        cells << list->text(row, i);
    // The amendment date as the database gives it, whatever its form.
    if (category == "AM_")
        cells[0] = QString();
    QCOMPARE(cells, firstRow);
    QCOMPARE(list->key(row), rowKey);
    KeyedNode* item = window_->nodes()->Item(node);
    QVERIFY2(item, qPrintable(node));
    QCOMPARE(item->text(0), nodeText);
    QCOMPARE(item->parent(), window_->nodes()->Item(category + kC));
    // Counts the siblings that carry the same key; each comparison adds 0 or 1. Had the second
    // click added to the first listing, the result would be 2.
    int same = 0;
    for (int i = 0; i < item->parent()->childCount(); ++i)
        same += KeyedTree::Key(item->parent()->child(i)) == node;
    QCOMPARE(same, 1);
    // Other contracts' rows stay out.
    QCOMPARE(list->size(), category == "CL_" || category == "WA_" ? 2 : 1);

    // A row opens its record.
    window_->ctl_ObjectEvent(QStringLiteral("Change"), {{QStringLiteral("sType"), rowKey}});
    QVERIFY(window_->currentFrameType() > 0);
    // Cuts off the two-letter page code: "CL5" leaves "5".
    QCOMPARE(page()->KeyText(), rowKey.mid(2));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_legalwindow::keysOpenTheirRecord_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("keyText");
    QTest::newRow("amendment") << "AM12" << 1 << "12";
    QTest::newRow("clause with the contract") << "CL5," + kC << 2 << "5";
    QTest::newRow("clause alone, as a search hit") << "CL6" << 2 << "6";
    QTest::newRow("requirement") << "RT3" << 3 << "3";
    QTest::newRow("bond") << "PE8" << 4 << "8";
    QTest::newRow("waiver with the contract") << "WA4," + kC << 5 << "4";
    // Clause 7 exists, but under C-2. The page opens without a record and does not show the other
    // contract's row.
    QTest::newRow("another contract's clause") << "CL7" << 2 << "";
    QTest::newRow("another contract's amendment") << "AM40" << 1 << "";
    QTest::newRow("waivers page alone") << "WA" << 5 << "";
}

void tst_legalwindow::keysOpenTheirRecord()
{
    QFETCH(QString, key);
    QFETCH(int, frameType);
    QFETCH(QString, keyText);
    QVERIFY(open(kC));
    // True means that the key names a page of this window, not that the record was found: "CL7"
    // and the bare "WA" succeed too and leave the page empty.
    QVERIFY(window_->ParseKey(key));
    QCOMPARE(window_->currentFrameType(), frameType);
    const QString shown = page()->KeyText();
    // Without a record the pages with typed numbers read "0" and the others read nothing. Both are
    // taken as empty, so one expected value serves all five pages.
    QCOMPARE(shown == "0" ? QString() : shown, keyText);
    QCOMPARE(window_->storedKey(), keyText);
    // Delete is offered only when a stored record is shown, which the expected key tells.
    QCOMPARE(window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Delete), !keyText.isEmpty());
    QVERIFY(!window_->isChanged());
    // The tree node of a listed record opens it the same way.
    if (!keyText.isEmpty() && key.contains(',')) {
        // The category is listed first because the record's node does not exist before that. Only
        // keys with a comma come here, the ones that already have the form of a tree node.
        click(key.left(2) + "_" + kC);
        click(key);
        QCOMPARE(window_->currentFrameType(), frameType);
        QCOMPARE(page()->KeyText(), keyText);
    }
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_legalwindow::numberedPagesTakeTheNextNumber_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("next");
    // The highest number of the whole table, whatever its contract.
    QTest::newRow("amendment") << 1 << "amendments"
                               << "amendment_number" << 1 << "description"
                               << "41";
    QTest::newRow("requirement") << 3 << "compliance_req_tracking"
                                 << "requirement_number" << 1 << "requirement"
                                 << "4";
    QTest::newRow("bond") << 4 << "performance_bond"
                          << "bond_key" << 1 << "bond_number"
                          << "9";
}

// Adds a record through the tool bar and saves it twice: the first save must insert it under the
// next number, the second must update that same row. Amendment 40 belongs to C-2 and still counts,
// so the next one is 41; requirements go from 3 to 4 and bonds from 8 to 9.
void tst_legalwindow::numberedPagesTakeTheNextNumber()
{
    QFETCH(int, frameType);
    QFETCH(QString, table);
    QFETCH(QString, keyField);
    QFETCH(int, index);
    QFETCH(QString, column);
    QFETCH(QString, next);
    QVERIFY(open(kC));
    // Tool bar button and frame type share their number, so the one value opens the page and
    // checks it.
    window_->tbrHeader_ButtonClick(frameType);
    QCOMPARE(window_->currentFrameType(), frameType);
    // The quote in the text shows that the save escapes what was typed.
    type(InputKind::Text, index, QStringLiteral("O'Brien"));
    QVERIFY(window_->isChanged());
    QVERIFY(window_->tbrHeader()->isEntryEnabled(frameType, PageToolbar::SaveCurrent));
    window_->cmdModify_click();
    QVERIFY2(boxes_->boxes().isEmpty(), qPrintable(boxes_->texts().join('|')));
    QVERIFY(!window_->isChanged());
    QCOMPARE(page()->KeyText(), next);
    QCOMPARE(single("select " + column + " from " + table + " where " + keyField + " = " + next),
             QStringLiteral("O'Brien"));
    // The number is taken across contracts, but the row must be filed under the open one.
    QCOMPARE(single("select contract_number from " + table + " where " + keyField + " = " + next),
             kC);
    // Numbers given by the save are unique in the table, so the tree key needs no contract:
    // "AM41".
    QVERIFY(window_->nodes()->Item(window_->pageCode() + next));
    // Saved again, the same row changes.
    const int rows = count(table);
    type(InputKind::Text, index, QStringLiteral("Again"));
    window_->cmdModify_click();
    QCOMPARE(count(table), rows);
    QCOMPARE(single("select " + column + " from " + table + " where " + keyField + " = " + next),
             QStringLiteral("Again"));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_legalwindow::theBondCheckBoxIsStoredAsZeroOrOne()
{
    // Leaves bond_required out, so the column holds Null for bond 10.
    QVERIFY(ExecuteSQL("insert into performance_bond (bond_key, bond_number, contract_number) "
                       "values (10, 'B-null', " +
                       q(kC) + ")"));
    QVERIFY(open(kC));
    // A new bond left unticked: 0, never nothing.
    window_->tbrHeader_ButtonClick(4);
    type(InputKind::Text, 1, QStringLiteral("B-new"));
    window_->cmdModify_click();
    QCOMPARE(single("select bond_required from performance_bond where bond_number = 'B-new'"),
             QStringLiteral("0"));
    // A stored Null shows clear and is written back as 0; a ticked box as 1.
    QVERIFY(window_->ParseKey(QStringLiteral("PE10")));
    QVERIFY(!qobject_cast<QCheckBox*>(page()->input(InputKind::Check, 0))->isChecked());
    // Another field is changed so that there is something to save; the check box itself is never
    // touched, and its 0 still replaces the Null.
    type(InputKind::Text, 2, QStringLiteral("described"));
    window_->cmdModify_click();
    QCOMPARE(single("select bond_required from performance_bond where bond_key = 10"),
             QStringLiteral("0"));
    QVERIFY(window_->ParseKey(QStringLiteral("PE8")));
    QVERIFY(qobject_cast<QCheckBox*>(page()->input(InputKind::Check, 0))->isChecked());
    // The fixture takes the text "0" or "1" for a check box, as the column stores it.
    type(InputKind::Check, 0, QStringLiteral("0"));
    QVERIFY(window_->isChanged());
    window_->cmdModify_click();
    QCOMPARE(single("select bond_required from performance_bond where bond_key = 8"),
             QStringLiteral("0"));
    // Ticked again without reopening the bond, so the second save starts from the state the first
    // one left.
    type(InputKind::Check, 0, QStringLiteral("1"));
    window_->cmdModify_click();
    QCOMPARE(single("select bond_required from performance_bond where bond_key = 8"),
             QStringLiteral("1"));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_legalwindow::typedNumbers_data()
{
    // A clause or waiver opened (or new) and its number typed: the box it
    // gives, what the key input reads afterwards and the numbers of the
    // contract.
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("keyAfter");
    QTest::addColumn<QString>("stored");
    QTest::newRow("new line") << 2 << ""
                              << "1,200"
                              << ""
                              << ""
                              << "1200"
                              << "5,6,1200";
    QTest::newRow("new line used only by another contract") << 2 << ""
                                                            << "7"
                                                            << ""
                                                            << ""
                                                            << "7"
                                                            << "5,6,7";
    QTest::newRow("new line 0") << 2 << ""
                                << "0"
                                << "Invalid Line # entered."
                                << "Invalid Line #"
                                << "0"
                                << "5,6";
    QTest::newRow("new line blank") << 2 << ""
                                    << ""
                                    << "Invalid Line # entered."
                                    << "Invalid Line #"
                                    << "0"
                                    << "5,6";
    QTest::newRow("new line taken") << 2 << ""
                                    << "6"
                                    << "Line # already exists.  Unable to change Line #."
                                    << "Line Number already Exists"
                                    << "0"
                                    << "5,6";
    QTest::newRow("line renumbered to a taken number")
        << 2 << "5"
        << "6"
        << "Line # already exists.  Unable to change Line #."
        << "Line Number already Exists"
        << "5"
        << "5,6";
    // A number below 1 is refused before the question about the change, so one box appears here
    // and two when the number is taken.
    QTest::newRow("line renumbered to -3") << 2 << "5"
                                           << "-3"
                                           << "Invalid Line # entered."
                                           << "Invalid Line #"
                                           << "5"
                                           << "5,6";
    QTest::newRow("new item") << 5 << ""
                              << "9"
                              << ""
                              << ""
                              << "9"
                              << "3,4,9";
    QTest::newRow("new item taken") << 5 << ""
                                    << "4"
                                    << "Item # already exists.  Unable to change Item #."
                                    << "Item Number already Exists"
                                    << "0"
                                    << "3,4";
    QTest::newRow("item renumbered to a taken number")
        << 5 << "3"
        << "4"
        << "Item # already exists.  Unable to change Item #."
        << "Item Number already Exists"
        << "3"
        << "3,4";
    QTest::newRow("new item abc") << 5 << ""
                                  << "abc"
                                  << "Invalid Item # entered."
                                  << "Invalid Item #"
                                  << "0"
                                  << "3,4";
}

void tst_legalwindow::typedNumbers()
{
    QFETCH(int, frameType);
    QFETCH(QString, opened);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, keyAfter);
    QFETCH(QString, stored);
    const bool clause = frameType == 2;
    const QString table = clause ? "contract_clauses" : "waivers_exemptions_exceptions";
    const QString key = clause ? "line_number" : "item_number";
    QVERIFY(open(kC));
    // An empty `opened` means a new record from the tool bar; otherwise the stored one is opened
    // by its key.
    if (opened.isEmpty())
        window_->tbrHeader_ButtonClick(frameType);
    else
        QVERIFY(window_->ParseKey((clause ? "CL" : "WA") + opened));
    // A change besides the number, so the page would still have something to save when the number
    // is refused.
    type(InputKind::Text, 0, QStringLiteral("typed"));
    type(InputKind::Number, 0, typed);
    // Tells whether the question about a changed number will come: only for a stored record and a
    // number above 0. For 5 to 6 the answers are Yes to that question and then OK to the refusal;
    // for 5 to -3 only the OK is needed.
    const bool renumber = !opened.isEmpty() && typed.toInt() > 0;
    if (renumber)
        boxes_->answer(vbYes);
    if (!text.isEmpty())
        boxes_->answer(vbOK);
    window_->cmdModify_click();
    // The last box is the one that counts, since a refused renumbering has asked its question
    // before. Where no text is expected, there must be no box at all.
    QCOMPARE(boxes_->texts().isEmpty() ? QString() : boxes_->texts().last(), text);
    if (!text.isEmpty())
        QCOMPARE(boxes_->boxes().last().title, title);
    QCOMPARE(page()->KeyText(), keyAfter);
    QCOMPARE(numbers(table, key, kMine), stored);
    // After a refusal the page stays changed, so what the user typed is not lost and can be saved
    // under another number.
    QCOMPARE(window_->isChanged(), !text.isEmpty());
    if (text.isEmpty()) {
        QVERIFY(window_->nodes()->Item((clause ? "CL" : "WA") + keyAfter + "," + kC));
        // Saved again, the row written is updated, not refused as taken.
        type(InputKind::Text, 0, QStringLiteral("again"));
        window_->cmdModify_click();
        QVERIFY2(boxes_->boxes().isEmpty(), qPrintable(boxes_->texts().join('|')));
        QCOMPARE(single("select " + QString(clause ? "clause_keyword" : "description") + " from " +
                        table + " where " + key + " = " + keyAfter +
                        " and contract_number = " + q(kC)),
                 QStringLiteral("again"));
    }
}

void tst_legalwindow::aRenumberMovesTheRowInOneStatement_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("status");
    QTest::newRow("clause to a number another contract uses")
        << 2 << "5"
        << "7" << QStringList{"Updating Line #5 to 7 ..... ", "Line #5 updated successfully to 7."};
    QTest::newRow("waiver") << 5 << "3"
                            << "11"
                            << QStringList{"Updating Item #3 to 11 ..... ",
                                           "Item #3 updated successfully to 11."};
}

void tst_legalwindow::aRenumberMovesTheRowInOneStatement()
{
    QFETCH(int, frameType);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, status);
    const bool clause = frameType == 2;
    const QString code = clause ? "CL" : "WA";
    const QString table = clause ? "contract_clauses" : "waivers_exemptions_exceptions";
    const QString key = clause ? "line_number" : "item_number";
    const QString changedText = clause ? "Line # has been changed.  Do you wish to continue?"
                                       : "Item # has been changed.  Do you wish to continue?";
    QVERIFY(open(kC));
    // Listed first so that the old node exists in the tree; only then does its absence at the end
    // show that it was removed.
    click(code + "_" + kC);
    click(code + from + "," + kC);
    const QString before = numbers(table, key, kMine);
    // Declined: the number reads as before, nothing is written.
    type(InputKind::Number, 0, to);
    // The question comes at the save and not while typing. After No the input shows the stored
    // number again, but the page still counts as changed.
    boxes_->answer(vbNo);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(), QStringList{changedText});
    QCOMPARE(page()->KeyText(), from);
    QVERIFY(window_->isChanged());
    QCOMPARE(numbers(table, key, kMine), before);
    // Confirmed, with another edit: one audited update, then the edit.
    type(InputKind::Number, 0, to);
    // Both indexes are the remarks input of their page, 1 for clauses and 3 for waivers, which is
    // why one query on the remarks column serves both.
    type(InputKind::Text, clause ? 1 : 3, QStringLiteral("O'Brien"));
    boxes_->answer(vbYes);
    window_->cmdModify_click();
    // Both are the same question, once declined and once confirmed.
    QCOMPARE(boxes_->texts().size(), 2);
    QVERIFY(!window_->isChanged());
    // The host's texts are not cleared in between, so this also shows that the declined attempt
    // reported no status.
    QCOMPARE(host_.texts, status);
    QCOMPARE(count(table, key + " = " + from + " and contract_number = " + q(kC)), 0);
    QCOMPARE(single("select remarks from " + table + " where " + key + " = " + to +
                    " and contract_number = " + q(kC)),
             QStringLiteral("O'Brien"));
    // Each table starts with three rows, two of this contract and one of C-2. A copy left under
    // the old number would make four.
    QCOMPARE(count(table), 3);
    // The tree must follow the database: the old node is gone and the new one stands under the new
    // key, without the category being listed again.
    QVERIFY(!window_->nodes()->Item(code + from + "," + kC));
    QVERIFY(window_->nodes()->Item(code + to + "," + kC));
    QCOMPARE(window_->storedKey(), to);
    QCOMPARE(count("audit_trail", "transaction_type = 'U' and table_name like '" + table + "%'"),
             1); // the renumbering statement
}

void tst_legalwindow::aFailedRenumberChangesNothing()
{
    // Another contract's line 7 blocks the move where line numbers are
    // unique across contracts: the update fails after the check passed.
    QVERIFY(ExecuteSQL("create unique index ux_test_line on contract_clauses (line_number)"));
    QVERIFY(open(kC));
    QVERIFY(window_->ParseKey(QStringLiteral("CL5")));
    // 7 is free within this contract, so the window's own check lets it through and only the index
    // stops the update.
    type(InputKind::Number, 0, QStringLiteral("7"));
    type(InputKind::Text, 0, QStringLiteral("edited"));
    // The answers are used in the order the boxes appear: Yes to the question, then OK to the
    // failure message.
    boxes_->answer(vbYes).answer(vbOK);
    window_->cmdModify_click();
    // Dropped before the comparisons, because a failed comparison ends the test at once and would
    // leave the index in place for the tests that follow.
    QVERIFY(ExecuteSQL("drop index ux_test_line"));
    QCOMPARE(boxes_->boxes().size(), 2); // the question, then the failure
    // The stored number is back, no success was told, nothing was written.
    QCOMPARE(page()->KeyText(), QStringLiteral("5"));
    QCOMPARE(window_->storedKey(), QStringLiteral("5"));
    // The keyword typed along with the number is still waiting to be saved.
    QVERIFY(window_->isChanged());
    // The status told what was under way, then nothing: no success.
    QCOMPARE(host_.texts, (QStringList{"Updating Line #5 to 7 ..... ", QString()}));
    QCOMPARE(numbers("contract_clauses", "line_number", kMine), QStringLiteral("5,6"));
    // The number is moved before the other fields are written, so when the move fails the edit
    // must not reach the table either.
    QCOMPARE(single("select clause_keyword from contract_clauses where line_number = 5 and "
                    "contract_number = " +
                    q(kC)),
             QStringLiteral("Venue"));
    QCOMPARE(count("contract_clauses"), 3);
}

void tst_legalwindow::aJustAddedClauseIsRenumbered()
{
    QVERIFY(open(kC));
    window_->tbrHeader_ButtonClick(2);
    type(InputKind::Number, 0, QStringLiteral("9"));
    type(InputKind::Text, 0, QStringLiteral("Fresh"));
    window_->cmdModify_click();
    // The first save must leave 9 as the stored number. The next save compares the input with it
    // to tell a renumbering from a new record.
    QCOMPARE(window_->storedKey(), QStringLiteral("9"));
    // Given another number before it is shown again: moved, not copied.
    type(InputKind::Number, 0, QStringLiteral("10"));
    boxes_->answer(vbYes);
    window_->cmdModify_click();
    // A single text shows that adding the line asked nothing and that only the change from 9 to 10
    // raised the question.
    QCOMPARE(boxes_->texts(), QStringList{"Line # has been changed.  Do you wish to continue?"});
    QCOMPARE(numbers("contract_clauses", "line_number", kMine), QStringLiteral("5,6,10"));
    QVERIFY(!window_->nodes()->Item("CL9," + kC));
    QVERIFY(window_->nodes()->Item("CL10," + kC));
    // A waiver likewise.
    window_->tbrHeader_ButtonClick(5);
    type(InputKind::Number, 0, QStringLiteral("20"));
    window_->cmdModify_click();
    type(InputKind::Number, 0, QStringLiteral("21"));
    boxes_->answer(vbYes);
    window_->cmdModify_click();
    // 20 must be missing from the list; "3,4,20,21" would mean that the second save had inserted
    // another waiver.
    QCOMPARE(numbers("waivers_exemptions_exceptions", "item_number", kMine),
             QStringLiteral("3,4,21"));
}

void tst_legalwindow::aRefusedInsertAsksFirst()
{
    // The database refuses the new clause as not unique although its number
    // is free within the contract: the user is asked, and No writes nothing.
    QVERIFY(ExecuteSQL("create unique index ux_test_keyword on contract_clauses "
                       "(clause_keyword)"));
    QVERIFY(open(kC));
    window_->tbrHeader_ButtonClick(2);
    type(InputKind::Number, 0, QStringLiteral("9"));
    type(InputKind::Text, 0, QStringLiteral("Venue"));
    boxes_->answer(vbNo);
    window_->cmdModify_click();
    QVERIFY(ExecuteSQL("drop index ux_test_keyword"));
    // The question names the number and not the keyword, since its text has a place for the key
    // only.
    QCOMPARE(boxes_->texts(),
             QStringList{"Line 9 already exists.\r\nDo you wish to overwrite it?"});
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Duplicate Line"));
    QCOMPARE(boxes_->boxes().first().icon(), int(vbQuestion));
    // After No the new clause is still on the page, unsaved, so the user can change it and try
    // again.
    QVERIFY(window_->isChanged());
    QCOMPARE(count("contract_clauses", "line_number = 9"), 0);
    QVERIFY(!window_->nodes()->Item("CL9," + kC));
}

void tst_legalwindow::aPickedClauseIsStoredOnSave()
{
    // init() emptied this table, so clause 31 is the only row the picker can offer, and row 0
    // below has to be this one.
    QVERIFY(ExecuteSQL("insert into standard_contract_clauses (cont_clause_record_no, "
                       "clause_keyword, remarks, contract_clause) values (31, 'Force', "
                       "'majeure', 'Acts of God')"));
    QVERIFY(open(kC));
    QVERIFY(window_->ParseKey(QStringLiteral("CL6")));
    QVERIFY(!window_->isChanged());
    // "Add Standard Contract Clause": the picker of contract clauses, the
    // one row picked.
    auto* button = page()->findChild<QPushButton*>(QStringLiteral("cmdButton(0)"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Add Standard Contract Clause"));
    bool shown = false;
    // Stands in for showing the picker modally, where the click below would wait for a user. It
    // chooses the first row and presses the view button, as the user would.
    reference::SetModalShow([&](reference::frmLineItems& picker) {
        shown = true;
        QCOMPARE(picker.windowTitle(), QStringLiteral(" Standard Contract Clauses"));
        picker.ListView1()->setCurrentRow(0);
        picker.cmdView()->click();
    });
    button->click();
    // Taken back at once, because the function refers to a local variable of this test and must
    // not be called after it ends.
    reference::SetModalShow(nullptr);
    // Without this check a picker that never opened would go unnoticed until the keyword
    // comparison.
    QVERIFY(shown);
    QCOMPARE(page()->inputText({InputKind::Text, 0}), QStringLiteral("Force"));
    QCOMPARE(page()->KeyText(), QStringLiteral("6"));
    QVERIFY(window_->isChanged());
    QVERIFY(window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save));
    QCOMPARE(single("select clause_keyword from contract_clauses where line_number = 6"),
             QStringLiteral("Notice"));
    window_->cmdModify_click();
    QCOMPARE(single("select clause_keyword from contract_clauses where line_number = 6"),
             QStringLiteral("Force"));
    // The standard clause's text goes into added_clause_detail, the page's own column for details.
    QCOMPARE(single("select added_clause_detail from contract_clauses where line_number = 6"),
             QStringLiteral("Acts of God"));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_legalwindow::deletes_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("node");
    QTest::newRow("amendment") << "AM12"
                               << "amendments"
                               << "amendment_number = 12"
                               << "AM12";
    QTest::newRow("clause") << "CL5"
                            << "contract_clauses"
                            << "line_number = 5"
                            << "CL5," + kC;
    QTest::newRow("requirement") << "RT3"
                                 << "compliance_req_tracking"
                                 << "requirement_number = 3"
                                 << "RT3";
    QTest::newRow("bond") << "PE8"
                          << "performance_bond"
                          << "bond_key = 8"
                          << "PE8";
    QTest::newRow("waiver") << "WA3"
                            << "waivers_exemptions_exceptions"
                            << "item_number = 3"
                            << "WA3," + kC;
}

// Asks for the deletion three times, with Yes on the list, No on the record and Yes on the record,
// and only the last may remove anything. The row, its tree node and the audit trail are checked
// along the way.
void tst_legalwindow::deletes()
{
    QFETCH(QString, key);
    QFETCH(QString, table);
    QFETCH(QString, where);
    QFETCH(QString, node);
    QVERIFY(open(kC));
    // The category is listed first, so the record has a node whose later removal can be seen.
    click(key.left(2) + "_" + kC);
    QVERIFY2(window_->nodes()->Item(node), qPrintable(node));
    // On the list the question is asked too, and nothing is deleted.
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(boxes_->texts(), QStringList{"Do you wish to delete the current record?"});
    QCOMPARE(count(table, where + " and contract_number = " + q(kC)), 1);
    QVERIFY(window_->nodes()->Item(node));
    // The contract must still be the open one: a Yes on the list must not reach the parent record.
    QCOMPARE(window_->parentKey(), kC);
    // Forgets the first question, so the next comparison sees only the one asked on the record
    // page.
    boxes_->clear();
    QVERIFY(window_->ParseKey(key));
    const QString mine = where + " and contract_number = " + q(kC);
    boxes_->answer(vbNo);
    window_->cmdDelete_Click();
    QCOMPARE(boxes_->texts(), QStringList{"Do you wish to delete the current record?"});
    QCOMPARE(count(table, mine), 1);
    // Taken before the deletion: 1 for amendments, clauses and waivers, 0 for requirements and
    // bonds. The same count afterwards shows that the delete stayed within the contract.
    const int others = count(table, "contract_number = 'C-2'");
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(count(table, mine), 0);
    QCOMPARE(count(table, "contract_number = 'C-2'"), others);
    QVERIFY(!window_->nodes()->Item(node));
    // With the record gone there is nothing stored to delete, and the emptied page does not count
    // as changed.
    QVERIFY(!window_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Delete));
    QVERIFY(!window_->isChanged());
    // A single entry after three attempts: neither the Yes on the list nor the No on the record
    // was audited as a deletion.
    QCOMPARE(count("audit_trail", "transaction_type = 'D'"), 1);
}

void tst_legalwindow::amendmentsButtonHoldsTheOthersBack()
{
    QVERIFY(open(kC));
    PageToolbar* bar = window_->tbrHeader();
    // The contract has amendment 12, but the button opens the page without a record. The key is
    // empty, so buttons 2 to 5 are switched off.
    window_->tbrHeader_ButtonClick(1);
    for (int b = 2; b <= 5; ++b)
        QVERIFY(!bar->isButtonEnabled(b));
    // Another route to a record page offers them again.
    QVERIFY(window_->ParseKey(QStringLiteral("RT3")));
    for (int b = 1; b <= 5; ++b)
        QVERIFY(bar->isButtonEnabled(b));
}

QTEST_MAIN(tst_legalwindow)
#include "tst_legalwindow.moc"
