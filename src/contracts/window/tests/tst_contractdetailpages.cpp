// The eight detail pages of a contract as a user works them in the contract
// window: a record added from the page's button, saved under the next
// number, listed under its category with its caption, opened again from the
// tree and from the list, changed, and deleted (audited), on the engine
// under test, for a contract whose number holds a quote.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "contracts/ContractOperations.h"
#include "contracts/window/frmContracts.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/style/RowList.h"
#include "navigation/KeyedTree.h"
#include "records/PageDescription.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "records/tests/WindowTestSupport.h"
#include "toolkit/ctlLV.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTest>

using namespace qv;
using namespace qv::records;

namespace
{

// The quote is the point of this value: it passes through SQL text and through tree keys such as
// RP_O'Neil-5, so a statement that joins it in without quoting breaks.
const QString kContract = QStringLiteral("O'Neil-5");

// Gives a complete SQL literal, outer quotes included, so callers add none of their own: O'Neil-5
// becomes 'O''Neil-5'.
QString q(const QString& s)
{
    return Sql::quote(s);
}

// Results are compared as text, so counts are checked against "0" or "1" and keys against their
// digits.
QString single(const QString& sql)
{
    return GetSingleValue(sql);
}

} // namespace

// The database is made once for the whole run, while rows, message script and window are made
// afresh for each test function and each of its data rows. Tests drive the window through its own
// button and tree entry points and then read the tables directly, so that what the page shows and
// what was stored are checked apart from each other.
class tst_contractdetailpages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase and cleanupTestCase run once, init and
    // cleanup around each data row, and a slot ending in _data fills the table for the test it is
    // named after.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void aRecordGoesInAndComesOut_data();
    void aRecordGoesInAndComesOut();
    void pagesShowTheirCaptionsAndFocus_data();
    void pagesShowTheirCaptionsAndFocus();
    void deletingAPlanTakesItsReportsAndLeavesNoCurrentPlan();

private:
    void click(const QString& key);
    // "txtInput(1)=text", "cmbLookup(0)=key": the user's entries.
    void enter(const QStringList& entries);
    QString inputText(const QString& name) const;
    // Null when the window shows something other than a RecordPage, so tests check it with QVERIFY
    // before relying on it. The page is looked up on each call because the current page changes as
    // nodes and buttons are used.
    RecordPage* page() const { return qobject_cast<RecordPage*>(window_->page()); }

    // Declared before db_, which is built on it: members are destroyed in reverse order, so the
    // database goes first.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    // Clears itself if the window is deleted elsewhere, so cleanup never deletes it twice.
    QPointer<frmContracts> window_;
};

void tst_contractdetailpages::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    // Stands before the first statement, since all that follows needs the database.
    QV_REQUIRE_DB(*db_);
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
    // The delete test counts rows in audit_trail, so auditing has to be on before any record is
    // deleted.
    AuditEnabled = true;
    RegisterContractWindow();
    // Done before init makes the first window, since a window takes its delete and renumber hooks
    // while it is constructed.
    InstallContractOperations();
    // The three lookup records are the choices entered in cmbLookup(0) by the data rows: 901 on
    // the coordination page, 902 on reviews and 903 on reporting plans. Their descriptions come
    // back as the captions of the saved records' tree nodes, one of them with a quote in it.
    const QStringList sql = {
        "insert into contracts (contract_number, title) values (" + q(kContract) + ", 'Pier')",
        "insert into contracts (contract_number, title) values ('X-1', 'Other')",
        "insert into lookup_table (record_no, lookup_type, description) values (901, 37, "
        "'Legal review')",
        "insert into lookup_table (record_no, lookup_type, description) values (902, 53, "
        "'Annual')",
        "insert into lookup_table (record_no, lookup_type, description) values (903, 17, " +
            q("O'Hara report") + ")",
    };
    // FirstFailing is expected to give an empty string, so a failure prints the statement that did
    // not run.
    QCOMPARE(test::FirstFailing(sql), QString());
}

// Switches auditing off before the database goes, then releases the database before the folder it
// was built on.
void tst_contractdetailpages::cleanupTestCase()
{
    AuditEnabled = false;
    db_.reset();
    folder_.reset();
}

// Each table starts from the same rows, so the next number is known: 31 for a new action, since
// the highest is 30, though it belongs to X-1. For plans the contract's own plan 40 is the
// highest, so a new plan becomes 41. Numbering within the contract alone would give the first
// action number 1 and fail the test.
void tst_contractdetailpages::init()
{
    // Another contract holds the highest numbers: a new record numbers on
    // from them. The contract has one plan, for its reports.
    const QStringList sql = {
        "delete from contract_actions",
        "delete from contract_coordination_approval",
        "delete from contract_flags",
        "delete from contract_notes",
        "delete from contract_reviews",
        "delete from contract_status",
        "delete from contract_reporting_plan",
        "delete from contract_reports",
        "delete from audit_trail",
        "insert into contract_actions (action_number, contract_number) values (30, 'X-1')",
        "insert into contract_coordination_approval (record_no, contract_number) values (30, "
        "'X-1')",
        "insert into contract_flags (flag_number, contract_number) values (30, 'X-1')",
        "insert into contract_notes (note_number, contract_number) values (30, 'X-1')",
        "insert into contract_reviews (review_no, contract_number) values (30, 'X-1')",
        "insert into contract_status (status_record_no, contract_number) values (30, 'X-1')",
        "insert into contract_reporting_plan (report_plan_no, contract_number) values (30, 'X-1')",
        "insert into contract_reporting_plan (report_plan_no, description, contract_number) "
        "values (40, 'Quarterly', " +
            q(kContract) + ")",
        "insert into contract_reports (report_number, contract_number, report_plan_no) values "
        "(30, 'X-1', 30)",
    };
    QCOMPARE(test::FirstFailing(sql), QString());
    // Made before the window, so that a message raised while the window opens is already caught by
    // the script.
    boxes_ = std::make_unique<test::ScriptedMessages>();
    window_ = new frmContracts;
    window_->resize(900, 600);
    // The tests send mouse clicks and check the keyboard focus, both of which need a window that
    // is shown.
    window_->show();
    QVERIFY(window_->GetRecord(kContract));
}

// The window goes before the message script, so a box raised while it closes still meets the
// script. The unsaved mark is cleared first because a test that stopped half way can leave entries
// on the page.
void tst_contractdetailpages::cleanup()
{
    if (window_) {
        window_->setChanged(false);
        delete window_.data();
    }
    // An answer still waiting means a question the test expected was never asked.
    QVERIFY2(boxes_->allAnswersUsed(), "an answer was left unused");
    boxes_.reset();
}

// Takes the full tree key, such as RP40 for a plan or RP_O'Neil-5 for the category above it. A
// failed check returns from this helper, not from the calling test, and prints the key.
void tst_contractdetailpages::click(const QString& key)
{
    QVERIFY2(qv::records::checks::ClickNode(*window_, key), qPrintable(key));
}

// Splits each entry at its first equals sign, so the value may hold further ones:
// "txtInput(1)=Call O'Neil" sets text input 1 to "Call O'Neil". A combo takes the key of its
// choice and not the text shown, as in "cmbLookup(0)=901", and the choice has to be in its list
// already.
void tst_contractdetailpages::enter(const QStringList& entries)
{
    for (const QString& entry : entries) {
        const int eq = entry.indexOf(QLatin1Char('='));
        const InputRef ref = ParseInputName(entry.left(eq));
        QVERIFY2(page()->input(ref), qPrintable(entry));
        const QString value = entry.mid(eq + 1);
        if (ref.kind == InputKind::Combo)
            QVERIFY(SetComboValue(page()->combo(ref.index), value));
        else
            page()->setInputText(ref, value);
    }
}

// Reads back in the form that enter takes, a combo as its key, so an entry's value can be compared
// directly with what a reopened page shows.
QString tst_contractdetailpages::inputText(const QString& name) const
{
    const InputRef ref = ParseInputName(name);
    if (ref.kind == InputKind::Combo)
        return GetComboValue(page()->combo(ref.index));
    return page()->inputText(ref);
}

// One row for each detail page, by frame type. The change column holds two items of different
// form: the first is an input entry for enter, the last a column=value pair to look up in the
// table.
void tst_contractdetailpages::aRecordGoesInAndComesOut_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QStringList>("entries"); // what the user enters
    QTest::addColumn<QStringList>("stored");  // column=value read back from the row
    QTest::addColumn<QString>("caption");     // the record's node in the tree
    QTest::addColumn<QStringList>("change");  // a later edit, and what it stores
    // 51 characters, one more than the flag's caption keeps: the column has to hold the full text
    // while the tree node ends in "crane hire".
    const QString longFlag = QStringLiteral("Late delivery of O'Neil's parts and the crane hired");
    QTest::newRow("actions") << 4 << "contract_actions"
                             << "action_number"
                             << QStringList{"txtInput(1)=Call O'Neil", "txtInput(2)=Pat"}
                             << QStringList{"action=Call O'Neil", "initiated_by=Pat"}
                             << "Call O'Neil" << QStringList{"txtInput(2)=Lee", "initiated_by=Lee"};
    QTest::newRow("coordination and approvals")
        << 5 << "contract_coordination_approval"
        << "record_no" << QStringList{"cmbLookup(0)=901", "txtInput(1)=Sent to O'Hara"}
        << QStringList{"coord_type=901", "description=Sent to O'Hara"} << "Legal review"
        << QStringList{"txtInput(2)=Back", "remarks=Back"};
    // The change enters 1,234 with its grouping comma and expects the column to hold plain 1234.
    QTest::newRow("flags") << 6 << "contract_flags"
                           << "flag_number" << QStringList{"txtInput(1)=" + longFlag}
                           << QStringList{"flag_description=" + longFlag} << longFlag.left(50)
                           << QStringList{"mskInput(0)=1,234", "contract_line_number=1234"};
    // The date is not among the stored columns; it is checked through the caption and again when
    // the reopened page shows the first entry.
    QTest::newRow("notes") << 7 << "contract_notes"
                           << "note_number"
                           << QStringList{"wwDate(0)=03/05/2004", "txtInput(1)=O'Neil called"}
                           << QStringList{"subject=O'Neil called"} << "03/05/2004"
                           << QStringList{"txtInput(2)=About the pier", "note=About the pier"};
    QTest::newRow("reviews") << 8 << "contract_reviews"
                             << "review_no" << QStringList{"cmbLookup(0)=902", "txtInput(1)=Fine"}
                             << QStringList{"review_type=902", "findings=Fine"} << "Annual"
                             << QStringList{"txtInput(2)=O'K", "remarks=O'K"};
    QTest::newRow("status") << 9 << "contract_status"
                            << "status_record_no"
                            << QStringList{"wwDate(0)=03/05/2004", "txtInput(1)=On hold"}
                            << QStringList{"remarks=On hold"} << "03/05/2004"
                            << QStringList{"txtInput(1)=Resumed", "remarks=Resumed"};
    QTest::newRow("reporting plans")
        << 10 << "contract_reporting_plan"
        << "report_plan_no" << QStringList{"cmbLookup(0)=903", "txtInput(1)=Monthly"}
        << QStringList{"report_type=903", "description=Monthly"} << "O'Hara report"
        << QStringList{"txtInput(3)=Mail", "method=Mail"};
    // report_plan_no is expected although no entry sets it: the value 40 has to come from the plan
    // chosen in the tree beforehand.
    QTest::newRow("reports") << 11 << "contract_reports"
                             << "report_number"
                             << QStringList{"wwDate(0)=03/05/2004", "txtInput(1)=Q1"}
                             << QStringList{"remarks=Q1", "report_plan_no=40"} << "03/05/2004"
                             << QStringList{"txtInput(1)=Q1 late", "remarks=Q1 late"};
}

// Takes one record through its whole life on one page. The steps build on each other: the key
// given by the first save serves to find the record in the table, the tree and the list, and later
// to show that the second save and the delete touched that same row.
void tst_contractdetailpages::aRecordGoesInAndComesOut()
{
    QFETCH(int, frameType);
    QFETCH(QString, table);
    QFETCH(QString, keyColumn);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, stored);
    QFETCH(QString, caption);
    QFETCH(QStringList, change);
    // Reports differ from the other pages throughout: they need a current plan, hang under the
    // plan's node and carry the plan in their tree key.
    const bool report = frameType == 11;
    if (report) {
        // The plan the report is filed under, chosen in the tree.
        click("RP_" + kContract);
        click(QStringLiteral("RP40"));
        QCOMPARE(window_->subParentKey(), QStringLiteral("40"));
    }

    // Added from the page's button and saved under the next number.
    window_->tbrHeader_ButtonClick(frameType);
    // Tool bar buttons go by the same numbers as frame types, so the page shown has to match the
    // number pressed.
    QCOMPARE(window_->currentFrameType(), frameType);
    QVERIFY(page());
    QVERIFY(page()->KeyText().isEmpty());
    const QString code = page()->description().pageCode;
    // Read before the save, since afterwards the maximum would include the new record itself.
    const QString expectedKey =
        QString::number(single("select max(" + keyColumn + ") from " + table).toInt() + 1);
    enter(entries);
    QVERIFY(window_->isChanged());
    window_->cmdModify_click();
    // The save has to go through without a single message; the texts of any that appeared are
    // printed on failure.
    QVERIFY2(boxes_->boxes().isEmpty(), qPrintable(boxes_->texts().join('|')));
    QVERIFY(!window_->isChanged());
    const QString key = page()->KeyText();
    QCOMPARE(key, expectedKey);
    // The key columns are numeric, so the key goes in without quotes; the comparison just above
    // has shown it to be the expected number.
    const QString where = " from " + table + " where " + keyColumn + " = " + key;
    QCOMPARE(single("select contract_number" + where), kContract);
    for (const QString& s : stored) {
        const int eq = s.indexOf('=');
        QCOMPARE(single("select " + s.left(eq) + where), s.mid(eq + 1));
    }

    // Under its category, with the page's caption.
    const QString category = report ? QStringLiteral("RE_40") : code + "_" + kContract;
    // A new action becomes AC31 under AC_O'Neil-5. A report's key also names its plan: RE31,40
    // under RE_40.
    const QString nodeKey = code + key + (report ? QStringLiteral(",40") : QString());
    KeyedNode* node = window_->nodes()->Item(nodeKey);
    QVERIFY2(node, qPrintable(nodeKey));
    QCOMPARE(KeyedTree::Key(node->parent()), category);
    QCOMPARE(node->text(0), caption);
    // Frame type 10 is the reporting plan. Saving plan 41 has to add the node RE_41 at once, or
    // there would be no place in the tree for its reports.
    if (frameType == 10)
        QVERIFY(window_->nodes()->Item("RE_" + key)); // the saved plan files reports

    // Opened again from the tree, then from the category's list.
    const QString firstEntry = entries.first().left(entries.first().indexOf('='));
    const QString firstValue = entries.first().mid(entries.first().indexOf('=') + 1);
    // Empties the page first, so that the values seen after reopening come from the record and are
    // not left over from typing.
    window_->cmdAdd_Click();
    QVERIFY(page()->KeyText().isEmpty());
    click(category);
    click(nodeKey);
    QCOMPARE(window_->currentFrameType(), frameType);
    QCOMPARE(page()->KeyText(), key);
    QCOMPARE(inputText(firstEntry), firstValue);

    click(category);
    RowListView* list = window_->page()->ListViewControl();
    // List rows are keyed by code and number alone: a report is RE31 here, without the ",40" of
    // its tree key.
    const int row = list->rows()->findKey(code + key);
    QVERIFY(row >= 0);
    list->setCurrentRow(row);
    // The double click goes to the viewport, the widget that receives an item view's mouse events,
    // at the middle of the row's first cell.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualRect(list->rows()->index(row, 0)).center());
    // Waits with the event loop running, as the page may change only after the click has been
    // handled.
    QTRY_COMPARE(window_->currentFrameType(), frameType);
    QCOMPARE(page()->KeyText(), key);
    QCOMPARE(inputText(firstEntry), firstValue);
    // Filling the page from the table must not count as an edit by the user.
    QVERIFY(!window_->isChanged());

    // Changed and saved again: the same row.
    enter({change.first()});
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    // The key stays as it was and the count below is one: the second save has to update the row,
    // not add another.
    QCOMPARE(page()->KeyText(), key);
    const int eq = change.last().indexOf('=');
    QCOMPARE(single("select " + change.last().left(eq) + where), change.last().mid(eq + 1));
    QCOMPARE(single("select count(*)" + where), QStringLiteral("1"));

    // Deleted, with the audit trail holding the delete.
    boxes_->answer(vbYes);
    // Queued before the delete is called, because the question is put and answered within that
    // call.
    window_->cmdDelete_Click();
    // The list covers the whole test, so this also shows that reopening and the second save raised
    // no message.
    QCOMPARE(boxes_->texts(), QStringList{"Do you wish to delete the current record?"});
    QCOMPARE(single("select count(*)" + where), QStringLiteral("0"));
    QVERIFY(!window_->nodes()->Item(nodeKey));
    // After the delete the page is left blank, with no key that a later save could take for an
    // existing record.
    QVERIFY(page()->KeyText().isEmpty());
    // The table name is matched by its beginning, so an entry with more text after the name counts
    // too. init emptied audit_trail, so what is found here was written during this test.
    QVERIFY(single("select count(*) from audit_trail where transaction_type = 'D' and "
                   "table_name like " +
                   q(table + "%"))
                .toInt() >= 1);
}

// Captions are compared exactly, and the spaces around " Reporting Plan " and before "
// Coordination / Approvals" belong to them. The labels are two samples from each page, not the
// full set.
void tst_contractdetailpages::pagesShowTheirCaptionsAndFocus_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("frameCaption");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("actions") << 4 << "Contract Actions"
                             << "txtInput(1)" << QStringList{"Action:", "Plan. Completion:"};
    QTest::newRow("coordination and approvals")
        << 5 << " Coordination / Approvals"
        << "cmbLookup(0)" << QStringList{"Coordination Type:", "Approved By:"};
    QTest::newRow("flags") << 6 << "Contract Flags"
                           << "txtInput(1)" << QStringList{"Flag Description:", "Exceptions:"};
    QTest::newRow("notes") << 7 << "Contract Notes"
                           << "wwDate(0)" << QStringList{"Note Date:", "Author:"};
    QTest::newRow("reviews") << 8 << "Contract Reviews"
                             << "cmbLookup(0)" << QStringList{"Review Type:", "Next Review Due:"};
    QTest::newRow("status") << 9 << "Contract Status"
                            << "wwDate(0)" << QStringList{"Status Date:", "Status:"};
    QTest::newRow("reporting plans")
        << 10 << " Reporting Plan "
        << "cmbLookup(0)" << QStringList{"Report Type:", "Outside Report To:"};
    QTest::newRow("reports") << 11 << "Contract Reports"
                             << "wwDate(0)" << QStringList{"Report Date:", "Approved By:"};
}

void tst_contractdetailpages::pagesShowTheirCaptionsAndFocus()
{
    QFETCH(int, frameType);
    QFETCH(QString, frameCaption);
    QFETCH(QString, focus);
    QFETCH(QStringList, labels);
    // A widget gets keyboard focus only in the active window, so activation is asked for before
    // the page is opened.
    window_->activateWindow();
    window_->tbrHeader_ButtonClick(frameType);
    QVERIFY(boxes_->boxes().isEmpty()); // no loader error
    QVERIFY(page());
    QCOMPARE(page()->frame(0)->title(), frameCaption);
    QStringList shown;
    // findChildren searches all levels, so labels inside the page's frames are found as well.
    for (QLabel* label : page()->findChildren<QLabel*>())
        shown << label->text();
    for (const QString& label : labels)
        QVERIFY2(shown.contains(label), qPrintable(label));
    QWidget* target = page()->input(ParseInputName(focus));
    QVERIFY(target);
    // A compound input may hand its focus to an inner widget. The check accepts the proxy, the
    // input itself or a child of it, and waits because activation can arrive later through the
    // event loop.
    QWidget* focused = target->focusProxy() ? target->focusProxy() : target;
    QTRY_VERIFY(focused->hasFocus() || target->isAncestorOf(QApplication::focusWidget()));
}

// Covers the link between plans and reports from both ends: opening a report has to make its plan
// current, and deleting the plan has to remove its reports and clear the current plan.
void tst_contractdetailpages::deletingAPlanTakesItsReportsAndLeavesNoCurrentPlan()
{
    QVERIFY(ExecuteSQL("insert into contract_reports (report_number, remarks, contract_number, "
                       "report_plan_no) values (31, 'Q2', " +
                       q(kContract) + ", 40)"));
    // A report opened by its number alone brings its plan with it.
    QVERIFY(window_->ParseKey(QStringLiteral("RE31")));
    // RE31 names no plan, unlike the tree key RE31,40, so the 40 has to be found from the report's
    // own row.
    QCOMPARE(window_->subParentKey(), QStringLiteral("40"));
    // Makes the plan the current record; otherwise the delete below would act on report 31.
    QVERIFY(window_->ParseKey(QStringLiteral("RP40")));
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(single("select count(*) from contract_reporting_plan where report_plan_no = 40"),
             QStringLiteral("0"));
    // The page table names contract_reports in the plan's deleteFirst. Without that, report 31
    // would stay behind, pointing at a plan that is gone.
    QCOMPARE(single("select count(*) from contract_reports where report_plan_no = 40"),
             QStringLiteral("0"));
    // A key left at 40 would let the next report be filed under the deleted plan.
    QVERIFY(window_->subParentKey().isEmpty());
    QVERIFY(!window_->nodes()->Item(QStringLiteral("RP40")));
}

// Supplies main, which runs the slots above. The moc output is included below it because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_contractdetailpages)
#include "tst_contractdetailpages.moc"
