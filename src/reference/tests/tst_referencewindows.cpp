// The reference-list windows driven as their user drives them: the panel's
// inputs, the button bar, the list's clicks and keys, with the message boxes
// answered by script, on the engine under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"
#include "records/RecordPage.h"
#include "reference/ReferenceWindow.h"
#include "reference/ReferenceWindows.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/inputs/LookupCombo.h"

#include "toolkit/forms/ComboLists.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace qv;
using namespace qv::reference;
using records::InputKind;

// Opens a ReferenceWindow from one of several descriptions, works its panel, buttons and list,
// then compares what the window shows with what the database holds. The database and its folder
// are shared by all the tests; the tables are emptied and the look-up rows put back before each
// one. Answers to message boxes are queued before the action that opens the box, because the box
// is answered while that action is still running. After each test cleanup closes the window and
// fails the test if an answer was left over or a box went unanswered, so a test that queues
// nothing also proves that nothing was asked.
class tst_referencewindows : public QObject
{
    Q_OBJECT

private slots:
    // QTest knows these four by name: the first pair runs once around the whole class, the second
    // around each test and each data row of a test.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void emptyTableStartsBlankAndNumbersFromOne();
    void blankTextsAreStoredByTheWindowsRule_data();
    void blankTextsAreStoredByTheWindowsRule();
    void listCellsFollowTheirColumnRules();
    void savingAShownRowUpdatesItAndItsListRow();
    void aSaveKeepsWhatAnotherUserChangedMeanwhile();
    void aQuoteSavesShowsAndDeletes();
    void aRefusedSaveChangesNothing();
    void aRowAnotherUserDeletedIsNotAddedAgain();
    void thePanelReadsItsRowWhenChosen_data();
    void thePanelReadsItsRowWhenChosen();
    void headerClicksSortByTheShownText();
    void listClicksAndKeys();
    void aScreenReaderPressesARowAsAClickDoes();
    void keysTypedTogetherReachTheRowFound();
    void theListReadsOnlyWhatItShows();
    void aKeyLetGoAfterScrollingAwayKeepsTheChosenRecord();
    void clearAsksOnlyAboutEdits();
    void closingWithChangesAsks_data();
    void closingWithChangesAsks();
    void broadcastOnceOnLeavingOnlyAfterAChange();
    void combosRefillByKindAndKeepTheirChoice();
    void lookupWindowStartsWithNoType();
    void lookupWindowListsATypeAndNumbersAcrossTheTable();
    void lookupDescriptionIsCleaned();
    void lookupDeleteTakesTheListLine();
    void lookupWindowClosesWithNoTypeChosen();
    void everyLabelReadsWhole_data();
    void everyLabelReadsWhole();
    // QTest pairs data with a test by name alone, so the header test needs a slot of its own to
    // run over the same five windows.
    void everyColumnHeaderReadsWhole_data() { everyLabelReadsWhole_data(); }
    void everyColumnHeaderReadsWhole();

private:
    ReferenceWindow* open(const ReferenceDescription& d);
    void type(InputKind kind, int index, const QString& text);
    // Goes through the button itself, so the test also covers the way from the button to the
    // window's handler.
    void press(int button) { w_->ctlButton()->button(button)->click(); }
    QStringList listTexts(int column = 0) const;
    // The list's row showing this key; -1.
    int row(const QString& key) const;
    // Column 0 is the key, which some windows hide, so the first column a user sees there is
    // column 1.
    QString cell(int row, int column) const { return w_->ListView1()->rows()->text(row, column); }
    void choose(const QString& typeName);

    // Declared ahead of db_, which is built on it: members are destroyed in reverse order, so the
    // database still goes first if cleanupTestCase has not run.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    // Made anew for each test, so neither queued answers nor recorded boxes carry over into the
    // next.
    std::unique_ptr<test::ScriptedMessages> boxes_;
    // Turns null when the window is deleted, which lets a test delete its window itself without
    // cleanup touching it again. It does not own the window.
    QPointer<ReferenceWindow> w_;
};

void tst_referencewindows::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    // Set once for the whole run and not put back by init, so a test that changes the user or the
    // level has to restore them.
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
}

void tst_referencewindows::cleanupTestCase()
{
    // The database is closed before the folder it was built on goes away.
    db_.reset();
    folder_.reset();
}

void tst_referencewindows::init()
{
    // The tables are emptied before a test, not after it, so rows left by a test that stopped
    // halfway cannot reach the next one.
    for (const char* table : {"doc_references", "standard_items", "standard_contract_clauses",
                              "standard_proposal_clauses", "lookup_table"})
        QVERIFY(ExecuteSQL(QStringLiteral("delete from ") + QLatin1String(table)));
    // Several tests count on these numbers. 57 is the highest, so the next look-up value is 58
    // whichever type it is added to. Of type 10, Statute (5) comes before Policy (6) by number but
    // after it by description, which tells the two orders apart.
    const QStringList rows = {
        "insert into lookup_table (record_no, lookup_type, description) values (5, 10, 'Statute')",
        "insert into lookup_table (record_no, lookup_type, description) values (6, 10, 'Policy')",
        "insert into lookup_table (record_no, lookup_type, description) values (7, 43, 'Lease')",
        "insert into lookup_table (record_no, lookup_type, description) values (8, 77, 'Tools')",
        "insert into lookup_table (record_no, lookup_type, description) values (57, 33, 'Cash')",
        "insert into lookup_table (record_no, lookup_type, description) values (9, 33, 'Bank')",
    };
    for (const QString& s : rows)
        QVERIFY2(ExecuteSQL(s), qPrintable(s));
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_referencewindows::cleanup()
{
    if (w_) {
        // Closing with unsaved edits asks a question. The answer is queued only when there are
        // such edits, since one left unused would fail the test just as an unanswered box does.
        if (w_->recordChanged())
            boxes_->answer(vbNo);
        w_->setUnloadMode(3);
        w_->close();
        delete w_;
    }
    // Both results are taken before the script is dropped, and it is dropped before the checks,
    // because a failing check returns from cleanup at once.
    const bool used = boxes_->allAnswersUsed();
    const int unanswered = boxes_->unanswered();
    boxes_.reset();
    QVERIFY2(used, "an answer was left over");
    QCOMPARE(unanswered, 0);
}

ReferenceWindow* tst_referencewindows::open(const ReferenceDescription& d)
{
    // Assigning to w_ does not delete the window it pointed to before, so a test that opens a
    // second one deletes the first itself.
    w_ = new ReferenceWindow(d);
    w_->resize(900, 700);
    w_->show();
    return w_;
}

void tst_referencewindows::type(InputKind kind, int index, const QString& text)
{
    // Sets the text through the panel and not by keystrokes. The tests rely on this marking the
    // record as changed, which in turn enables Save.
    w_->page()->setInputText({kind, index}, text);
}

QStringList tst_referencewindows::listTexts(int column) const
{
    QStringList out;
    // Reads every row, so it suits short lists only. The long-list tests look at single rows
    // instead, because reading through the list changes which pages it holds.
    for (int i = 0; i < w_->ListView1()->rows()->size(); ++i)
        out << cell(i, column);
    return out;
}

int tst_referencewindows::row(const QString& key) const
{
    // Compares whole texts, so "1" does not find the row of key "10".
    for (int i = 0; i < w_->ListView1()->rows()->size(); ++i)
        if (cell(i, 0) == key)
            return i;
    return -1;
}

void tst_referencewindows::choose(const QString& typeName)
{
    LookupCombo* c = w_->typeCombo();
    // Takes the first entry whose text matches exactly. An empty name therefore picks the blank
    // entry, which is how a test goes back to no type.
    for (int i = 0; i < c->rowCount(); ++i)
        if (c->rowText(i) == typeName) {
            c->setSelectedIndex(i);
            return;
        }
    // QFAIL returns from this helper only: the test is marked as failed but goes on with its next
    // statement.
    QFAIL(qPrintable(typeName));
}

void tst_referencewindows::emptyTableStartsBlankAndNumbersFromOne()
{
    open(DocReferenceDescription());
    QCOMPARE(w_->ListView1()->rows()->size(), 0);
    QVERIFY(!w_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save));
    QVERIFY(!w_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Delete));
    QVERIFY(w_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Add));
    // The edit is what enables Save here; on the untouched blank panel both Save and Delete are
    // off.
    type(InputKind::Text, 1, QStringLiteral("First"));
    QVERIFY(w_->recordChanged());
    QVERIFY(w_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save));
    press(ctlAMDCButton2::Save);
    QCOMPARE(GetSingleValue(QStringLiteral("select doc_reference from doc_references")),
             QStringLiteral("1"));
    QCOMPARE(w_->keyText(), QStringLiteral("1"));
    QVERIFY(!w_->recordChanged());
    QVERIFY(w_->tableChanged());
    // Later rows follow the highest stored number.
    QVERIFY(ExecuteSQL(QStringLiteral("insert into doc_references (doc_reference) values (7)")));
    // Row 7 was written without the window's knowledge. A number taken from the list as last
    // shown, which holds only 1, would give 2, and the count of rows plus one would give 3; the
    // highest stored number gives 7 + 1 = 8.
    press(ctlAMDCButton2::Add);
    type(InputKind::Text, 1, QStringLiteral("Second"));
    press(ctlAMDCButton2::Save);
    QCOMPARE(GetSingleValue(QStringLiteral("select doc_reference from doc_references where "
                                           "policy = 'Second'")),
             QStringLiteral("8"));
    // The list shows the table as a save leaves it, another user's row too.
    QCOMPARE(listTexts(), (QStringList{"1", "7", "8"}));
}

// The same typed text is stored differently by the two windows: "   " stays three blanks in a
// document reference but becomes a single blank in a contract clause.
void tst_referencewindows::blankTextsAreStoredByTheWindowsRule_data()
{
    QTest::addColumn<int>("window"); // 0 document references, 1 contract clauses
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // "<null>" for no value
    QTest::newRow("references: empty") << 0 << ""
                                       << "";
    QTest::newRow("references: blanks kept") << 0 << "   "
                                             << "   ";
    QTest::newRow("references: text as typed") << 0 << " a "
                                               << " a ";
    QTest::newRow("clauses: empty is one blank") << 1 << ""
                                                 << " ";
    QTest::newRow("clauses: blanks are one blank") << 1 << "   "
                                                   << " ";
    QTest::newRow("clauses: text as typed") << 1 << " a "
                                            << " a ";
}

void tst_referencewindows::blankTextsAreStoredByTheWindowsRule()
{
    QFETCH(int, window);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    open(window == 0 ? DocReferenceDescription() : ContractClauseDescription());
    // Another field is filled first so that the record counts as changed and Save is enabled even
    // in the rows where the text under test is empty.
    type(InputKind::Text, 2, QStringLiteral("x"));
    type(InputKind::Text, 1, typed);
    press(ctlAMDCButton2::Save);
    const QString table = window == 0 ? "doc_references" : "standard_contract_clauses";
    const QString column = window == 0 ? "policy" : "clause_title";
    RecordSetPtr rs = BuildRecordSet("select " + column + " from " + table, true);
    QVERIFY(rs && !rs->eof());
    // A Null read as a string is also empty, so without this check the "references: empty" row
    // could not tell an empty text from no value.
    QVERIFY(!rs->value(0).isNull());
    QCOMPARE(rs->value(0).toString(), stored);
    if (window == 1) {
        // The clause's look-up and reference are Null when none is chosen.
        QCOMPARE(GetSingleValue("select count(*) from standard_contract_clauses where "
                                "contract_type is null and doc_reference is null"),
                 QStringLiteral("1"));
    }
}

void tst_referencewindows::listCellsFollowTheirColumnRules()
{
    // 60 letters, a line break of two characters and 60 more letters make 122 characters, long
    // enough to meet both the folding of the break and the cut at 100.
    const QString longText = QString(60, 'a') + "\r\n" + QString(60, 'b');
    QVERIFY(ExecuteSQL("insert into doc_references (doc_reference, policy, description) values "
                       "(1, null, " +
                       Sql::quote(longText) + ")"));
    QVERIFY(ExecuteSQL("insert into standard_items (standard_item_no, item_name, item_category, "
                       "standard_cost, item_description) values (3, 'Saw', 8, 1234.5, " +
                       Sql::quote("two\r\nlines") + ")"));
    open(DocReferenceDescription());
    int r = row(QStringLiteral("1"));
    QVERIFY(r >= 0);
    QCOMPARE(cell(r, 1), QString()); // Null policy
    // The break becomes one blank, giving 121 characters, and the cell keeps the first 100: 60
    // times "a", the blank and 39 times "b".
    QCOMPARE(cell(r, 3), (QString(60, 'a') + " " + QString(60, 'b')).left(100));
    QCOMPARE(w_->ListView1()->header()->sectionSize(0), 0); // the key column is hidden
    // The panel keeps the whole text with its line breaks.
    w_->ViewRecord(QStringLiteral("1"));
    QCOMPARE(w_->page()->inputText({InputKind::Text, 3}).count('\n'), 1);
    // ... as stored, CR LF and all, while the user leaves it alone.
    QCOMPARE(w_->page()->inputText({InputKind::Text, 3}), longText);
    // Has to go before the next open, which would otherwise lose the only pointer to this window.
    delete w_;

    open(StandardItemsDescription());
    r = row(QStringLiteral("3"));
    QVERIFY(r >= 0);
    // The row stores category 8, the record number init gave to Tools; the list shows the
    // description instead.
    QCOMPARE(cell(r, 2), QStringLiteral("Tools"));
    QCOMPARE(cell(r, 3), QStringLiteral("$1,234.50"));
    // This column keeps its line break, unlike the description of a document reference, which the
    // list folds into one line.
    QCOMPARE(cell(r, 4), QStringLiteral("two\r\nlines"));
    delete w_;

    // A category sorts by the name it shows, not by its number.
    QVERIFY(ExecuteSQL("insert into lookup_table (record_no, lookup_type, description) "
                       "values (58, 77, 'Adzes')"));
    QVERIFY(ExecuteSQL("insert into standard_items (standard_item_no, item_name, item_category) "
                       "values (4, 'Plane', 58), (5, 'Rope', null)"));
    open(StandardItemsDescription());
    // By number, Tools (8) would come before Adzes (58); by the shown name Adzes comes first. The
    // row without a category shows an empty text and sorts ahead of both.
    w_->ListView1()->sortByColumn(2, Qt::AscendingOrder);
    QCOMPARE(listTexts(2), (QStringList{"", "Adzes", "Tools"}));
    w_->ListView1()->sortByColumn(2, Qt::DescendingOrder);
    // Downwards the names run Tools, Adzes, empty, which are the rows 3, 4 and 5.
    QCOMPARE(listTexts(), (QStringList{"3", "4", "5"}));
}

void tst_referencewindows::savingAShownRowUpdatesItAndItsListRow()
{
    for (int i = 1; i <= 3; ++i)
        QVERIFY(ExecuteSQL(QString("insert into standard_items (standard_item_no, item_name) "
                                   "values (%1, 'Item %1')")
                               .arg(i)));
    open(StandardItemsDescription());
    w_->ViewRecord(QStringLiteral("1"));
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), QStringLiteral("Item 1"));
    QVERIFY(!w_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save));
    QVERIFY(w_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Delete));
    type(InputKind::Number, 0, QStringLiteral("0.5"));
    // The second check box belongs to commodity_service_flag. The first is left alone, so
    // outdated_flag must come back as 0 below.
    qobject_cast<QCheckBox*>(w_->page()->input(InputKind::Check, 1))->setChecked(true);
    // The month is typed first: this is 5 March, as the check on the stored date confirms.
    type(InputKind::Date, 0, QStringLiteral("03/05/2004"));
    press(ctlAMDCButton2::Save);
    // The row stays at its place in the table's order.
    QCOMPARE(listTexts(), (QStringList{"1", "2", "3"}));
    RecordSetPtr rs = BuildRecordSet("select standard_cost, outdated_flag, commodity_service_flag, "
                                     "last_update, last_used from standard_items where "
                                     "standard_item_no = 1",
                                     true);
    QCOMPARE(rs->value(0).toDouble(), 0.5);
    QCOMPARE(rs->value(1).toInt(), 0);
    QCOMPARE(rs->value(2).toInt(), 1);
    QCOMPARE(rs->value(3).toDateTime().date(), QDate(2004, 3, 5));
    // A date nobody filled in stays Null; the save does not put a default in its place.
    QVERIFY(rs->value(4).isNull());
    // Still three rows, so the save updated row 1 and did not insert a copy of it.
    QCOMPARE(GetSingleValue("select count(*) from standard_items"), QStringLiteral("3"));
    // The panel keeps the saved row: a second save changes the same row.
    type(InputKind::Text, 1, QStringLiteral("Renamed"));
    press(ctlAMDCButton2::Save);
    QCOMPARE(GetSingleValue("select item_name from standard_items where standard_item_no = 1"),
             QStringLiteral("Renamed"));
    QCOMPARE(GetSingleValue("select count(*) from standard_items"), QStringLiteral("3"));
    QCOMPARE(cell(row(QStringLiteral("1")), 1), QStringLiteral("Renamed"));
}

void tst_referencewindows::aSaveKeepsWhatAnotherUserChangedMeanwhile()
{
    // Every column gets a value that differs from the one the other user writes later, so a save
    // that wrote back what the panel had read would be caught whichever column it touched.
    QVERIFY(ExecuteSQL("insert into standard_items (standard_item_no, item_name, "
                       "item_description, standard_cost, last_update, outdated_flag, "
                       "commodity_service_flag, unit_of_measure) values (1, 'Item 1', "
                       "' Gravel ', 12.5, '2004-03-05 00:00:00', 0, 1, 8)"));
    open(StandardItemsDescription());
    w_->ViewRecord(QStringLiteral("1"));
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), QStringLiteral("Item 1"));
    // Another user changes the row the panel shows; this one renames it.
    test::OtherUser other;
    // An empty text is taken to mean that the other user's statement went through.
    QCOMPARE(other.run({"update standard_items set item_description = 'Sand', standard_cost = "
                        "20, last_update = '2005-01-02 00:00:00', outdated_flag = 1, "
                        "commodity_service_flag = 0, unit_of_measure = null where "
                        "standard_item_no = 1"}),
             QString());
    type(InputKind::Text, 1, QStringLiteral("O'Brien's item"));
    press(ctlAMDCButton2::Save);
    // Changes to other columns of the same row are no conflict: the save goes through without a
    // question or a warning.
    QVERIFY(boxes_->boxes().isEmpty());
    QVERIFY(!w_->recordChanged());
    // One count covers all the columns: it is 1 only if the name is the new one and each of the
    // others still holds the other user's value. The doubled quotes stand for single ones in the
    // stored name.
    QCOMPARE(GetSingleValue("select count(*) from standard_items where item_name = "
                            "'O''Brien''s item' and item_description = 'Sand' and standard_cost "
                            "= 20 and last_update = '2005-01-02 00:00:00' and outdated_flag = 1 "
                            "and commodity_service_flag = 0 and unit_of_measure is null"),
             QStringLiteral("1"));
}

void tst_referencewindows::aQuoteSavesShowsAndDeletes()
{
    open(DocReferenceDescription());
    const QString policy = QStringLiteral("O'Brien #1 policy");
    type(InputKind::Text, 1, policy);
    press(ctlAMDCButton2::Save);
    QCOMPARE(GetSingleValue("select policy from doc_references"), policy);
    // Empties the panel, so the text checked after ViewRecord must come from the table and not be
    // left from typing. Clear asks nothing here because the record has just been saved.
    press(ctlAMDCButton2::Clear);
    w_->ViewRecord(QStringLiteral("1"));
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), policy);
    boxes_->answer(vbYes);
    press(ctlAMDCButton2::Delete);
    QCOMPARE(boxes_->boxes().last().text,
             QStringLiteral("Do you wish to delete the current record?"));
    QCOMPARE(boxes_->boxes().last().title, QStringLiteral("Delete Record"));
    QCOMPARE(GetSingleValue("select count(*) from doc_references"), QStringLiteral("0"));
    QCOMPARE(w_->ListView1()->rows()->size(), 0);
    QVERIFY(w_->tableChanged());
}

void tst_referencewindows::aRefusedSaveChangesNothing()
{
    QVERIFY(ExecuteSQL("insert into doc_references (doc_reference, policy) values (1, 'Kept')"));
    open(DocReferenceDescription());
    w_->ViewRecord(QStringLiteral("1"));
    type(InputKind::Text, 1, QStringLiteral("Edited"));
    // The table goes away under the window: the database refuses the write.
    QVERIFY(ExecuteSQL("alter table doc_references rename to doc_references_gone"));
    // The failed write is reported in a box, which this answers; it has to be queued before Save
    // is pressed.
    boxes_->answer(vbOK);
    press(ctlAMDCButton2::Save);
    // The table gets its name back before any check on the outcome, since a failing check leaves
    // the test and the next init needs the table to be there.
    QVERIFY(ExecuteSQL("alter table doc_references_gone rename to doc_references"));
    QCOMPARE(boxes_->boxes().size(), 1);
    QVERIFY(boxes_->boxes().first().text.contains("frmDocReference-cmdModify_Click") ||
            boxes_->boxes().first().title.contains("frmDocReference"));
    QCOMPARE(listTexts(), QStringList{"1"});
    QCOMPARE(listTexts(1), QStringList{"Kept"});
    // After a refused save the typed text, the changed mark and the enabled Save button all stay,
    // so the user can simply try again. tableChanged stays false because nothing was written that
    // other windows would need to hear of.
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), QStringLiteral("Edited"));
    QVERIFY(w_->recordChanged());
    QVERIFY(w_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save));
    QVERIFY(!w_->tableChanged());
    // The next save goes through.
    press(ctlAMDCButton2::Save);
    QCOMPARE(GetSingleValue("select policy from doc_references"), QStringLiteral("Edited"));
    QVERIFY(!w_->recordChanged());
}

void tst_referencewindows::aRowAnotherUserDeletedIsNotAddedAgain()
{
    QVERIFY(ExecuteSQL("insert into doc_references (doc_reference, policy) values (1, 'Kept')"));
    QVERIFY(ExecuteSQL("insert into doc_references (doc_reference, policy) values (2, 'Other')"));
    open(DocReferenceDescription());
    w_->ViewRecord(QStringLiteral("1"));
    RowListView* list = w_->ListView1();
    QVERIFY(list);
    // Highlights the row being edited. Without this there might be no current row at all, and the
    // later check that none is highlighted would prove nothing.
    list->setCurrentIndex(list->model()->index(0, 0));
    type(InputKind::Text, 1, QStringLiteral("O'Brien edited"));
    test::OtherUser other;
    QCOMPARE(other.run({"delete from doc_references where doc_reference = 1"}), QString());
    boxes_->answer(vbOK);
    press(ctlAMDCButton2::Save);
    QCOMPARE(boxes_->boxes().size(), 1);
    QCOMPARE(boxes_->boxes().first().text,
             QStringLiteral("Document References record #1 was deleted by another user. Your "
                            "changes were not saved."));
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Quorvane"));
    QCOMPARE(GetSingleValue("select count(*) from doc_references"), QStringLiteral("1"));
    QCOMPARE(GetSingleValue("select policy from doc_references"), QStringLiteral("Other"));
    // The row gone leaves the list, and no other row is highlighted for the
    // record the panel still shows; the panel keeps what was typed.
    QCOMPARE(listTexts(), QStringList{"2"});
    // After the removal row 2 stands where row 1 stood. A highlight that stayed at its place would
    // now point at record 2 while the panel still shows record 1.
    QCOMPARE(list->currentIndex().row(), -1);
    QVERIFY(list->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), QStringLiteral("O'Brien edited"));
    QVERIFY(w_->recordChanged());
    QVERIFY(w_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save));
    QVERIFY(!w_->tableChanged());
}

void tst_referencewindows::thePanelReadsItsRowWhenChosen_data()
{
    QTest::addColumn<QString>("elsewhere");     // what another user does after the list was read
    QTest::addColumn<QString>("policy");        // the panel's policy once row 1 is chosen
    QTest::addColumn<QString>("referenceType"); // and its reference type
    QTest::newRow("changed") << "update doc_references set policy = 'Later', reference_type = 6 "
                                "where doc_reference = 1"
                             << "Later"
                             << "6";
    // The empty policy is also the test's sign that the row is gone; it decides which of the two
    // endings is checked.
    QTest::newRow("deleted") << "delete from doc_references where doc_reference = 1"
                             << ""
                             << "";
    // An empty statement means that no other user does anything.
    QTest::newRow("untouched") << ""
                               << "Early"
                               << "5";
}

// The list holds only what it shows; the panel's row is read as it is
// chosen, with what other users did meanwhile, and a save puts that one row
// back into the list as stored.
void tst_referencewindows::thePanelReadsItsRowWhenChosen()
{
    QFETCH(QString, elsewhere);
    QFETCH(QString, policy);
    QFETCH(QString, referenceType);
    QVERIFY(ExecuteSQL("insert into doc_references (doc_reference, policy, reference_type) "
                       "values (1, 'Early', 5)"));
    QVERIFY(ExecuteSQL("insert into doc_references (doc_reference, policy) values (2, 'Two')"));
    open(DocReferenceDescription());
    const RowListModel* rows = w_->ListView1()->rows();
    QCOMPARE(rows->size(), 2);
    // The key and the three shown columns; not the reference type.
    QCOMPARE(int(rows->row(0).cells.size()), 4);
    // No record is loaded until a row is chosen; opening the window only fills the list.
    QVERIFY(!w_->recordSet());
    // Another row is shown first.
    w_->ListView1()->setCurrentRow(row(QStringLiteral("2")));
    // Setting the current row stands for moving the highlight, and this call for the click that
    // shows its record. With record 2 in the panel first, a leftover from it would be noticed when
    // row 1 turns out to be deleted.
    w_->ListView1_Click();
    QCOMPARE(w_->keyText(), QStringLiteral("2"));
    if (!elsewhere.isEmpty())
        QVERIFY(ExecuteSQL(elsewhere));
    // The list was read before the other user's statement ran, so what the panel shows next has to
    // come from a fresh read of the row.
    w_->ListView1()->setCurrentRow(row(QStringLiteral("1")));
    w_->ListView1_Click();
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), policy);
    QCOMPARE(GetComboValue(w_->page()->combo(0)), referenceType);
    // An empty key text is the window's sign that no stored record is in the panel, and Delete is
    // off with it.
    QCOMPARE(w_->keyText(), policy.isEmpty() ? QString() : QStringLiteral("1"));
    QCOMPARE(w_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Delete), !policy.isEmpty());
    if (policy.isEmpty()) {
        // The row chosen is gone: it leaves the list, nothing stays
        // highlighted, and the record shown before is not left in the
        // panel for Save or Delete to reach.
        QCOMPARE(listTexts(), QStringList{"2"});
        QCOMPARE(w_->ListView1()->currentRow(), -1);
        QVERIFY(!w_->recordSet());
        return;
    }
    // The list's row shows what the panel shows, and stays highlighted.
    QCOMPARE(cell(row(QStringLiteral("1")), 1), policy);
    QCOMPARE(w_->ListView1()->currentKey(), QStringLiteral("1"));
    type(InputKind::Text, 1, policy + QStringLiteral(" edited"));
    press(ctlAMDCButton2::Save);
    // The list does not hold the reference type, so a save built from the list's row would lose
    // it. It must still be 6 in the "changed" row and 5 in the "untouched" one.
    QCOMPARE(GetSingleValue("select reference_type from doc_references where doc_reference = 1"),
             referenceType);
    // The list keeps the table's order.
    QCOMPARE(listTexts(), (QStringList{"1", "2"}));
    QCOMPARE(cell(row(QStringLiteral("1")), 1), policy + QStringLiteral(" edited"));
    QCOMPARE(cell(row(QStringLiteral("2")), 1), QStringLiteral("Two"));
    QVERIFY(w_->recordSet());
    // The window's own copy of the record follows the save too, not just the table and the list.
    QCOMPARE(w_->recordSet()->value(QStringLiteral("policy")).toString(),
             policy + QStringLiteral(" edited"));
}

// A click on a column's header sorts the list by that column's text (again:
// the other way), and a saved row takes its place in the sorted list.
void tst_referencewindows::headerClicksSortByTheShownText()
{
    const QStringList policies = {"beta", "Alpha", "gamma", "10", "9"};
    for (int i = 0; i < policies.size(); ++i)
        QVERIFY(ExecuteSQL(QStringLiteral("insert into doc_references (doc_reference, policy) "
                                          "values (%1, %2)")
                               .arg(i + 1)
                               .arg(Sql::quote(policies[i]))));
    open(DocReferenceDescription());
    QCOMPARE(listTexts(1), policies); // in the statement's order
    QHeaderView* header = w_->ListView1()->header();
    // Sends a real mouse click to the middle of a section. The header's viewport takes the mouse
    // events, so the position is given in its coordinates: the section's left edge plus half its
    // width.
    const auto click = [header](int section) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                   header->height() / 2));
    };
    click(1);
    // The order is that of text with case ignored: "10" comes before "9" because "1" is less than
    // "9", and "Alpha" before "beta".
    QCOMPARE(listTexts(1), (QStringList{"10", "9", "Alpha", "beta", "gamma"}));
    click(1);
    QCOMPARE(listTexts(1), (QStringList{"gamma", "beta", "Alpha", "9", "10"}));
    press(ctlAMDCButton2::Add);
    type(InputKind::Text, 1, QStringLiteral("Beta"));
    press(ctlAMDCButton2::Save);
    // "Beta" equals "beta" when case is ignored, so the saved row lands next to it, and the row
    // that was there first stays ahead.
    QCOMPARE(listTexts(1), (QStringList{"gamma", "beta", "Beta", "Alpha", "9", "10"}));
    QCOMPARE(w_->ListView1()->header()->sortIndicatorSection(), 1);
    QCOMPARE(w_->ListView1()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
}

void tst_referencewindows::listClicksAndKeys()
{
    QVERIFY(ExecuteSQL("insert into doc_references (doc_reference, policy) values (1, 'One')"));
    QVERIFY(ExecuteSQL("insert into doc_references (doc_reference, policy) values (2, 'Two')"));
    open(DocReferenceDescription());
    RowListView* list = w_->ListView1();
    list->setCurrentRow(row(QStringLiteral("2")));
    w_->ListView1_Click();
    QCOMPARE(w_->keyText(), QStringLiteral("2"));
    // Another row drops unsaved edits without a question.
    type(InputKind::Text, 1, QStringLiteral("Unsaved"));
    list->setCurrentRow(row(QStringLiteral("1")));
    // The key handler is called directly, with the highlight already moved, as it would be by the
    // time the user lets the arrow key go.
    w_->ListView1_KeyUp(Qt::Key_Up);
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), QStringLiteral("One"));
    QVERIFY(!w_->recordChanged());
    // Insert with edits saves them first, without a question, then clears.
    type(InputKind::Text, 1, QStringLiteral("One edited"));
    w_->ListView1_KeyUp(Qt::Key_Insert);
    QCOMPARE(GetSingleValue("select policy from doc_references where doc_reference = 1"),
             QStringLiteral("One edited"));
    // Insert leaves an empty panel for a new record; in this window it has no number until it is
    // saved.
    QCOMPARE(w_->keyText(), QString());
    // Delete asks; No keeps the row.
    list->setCurrentRow(row(QStringLiteral("2")));
    w_->ListView1_Click();
    boxes_->answer(vbNo);
    w_->ListView1_KeyUp(Qt::Key_Delete);
    QCOMPARE(GetSingleValue("select count(*) from doc_references"), QStringLiteral("2"));
    // A click in an empty list starts a new row.
    delete w_;
    QVERIFY(ExecuteSQL("delete from doc_references"));
    open(DocReferenceDescription());
    // Typed before the click, because a click in an empty list does what Insert does: it stores
    // the edit without asking and then clears the panel. The two checks below look for one effect
    // each.
    type(InputKind::Text, 1, QStringLiteral("Typed"));
    w_->ListView1_Click();
    QCOMPARE(GetSingleValue("select policy from doc_references"), QStringLiteral("Typed"));
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), QString());
}

// A screen reader's press on a row's cell shows that row's record, as a
// click on it does, and its other action opens it the same way.
void tst_referencewindows::aScreenReaderPressesARowAsAClickDoes()
{
    QVERIFY(ExecuteSQL("insert into doc_references (doc_reference, policy) values (1, 'One')"));
    QVERIFY(ExecuteSQL("insert into doc_references (doc_reference, policy) values (2, 'Two')"));
    open(DocReferenceDescription());
    QVERIFY(QTest::qWaitForWindowExposed(w_));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w_->ListView1());
    QVERIFY(list && list->tableInterface());
    // The cell's first action is its press, the second opens it.
    const auto act = [&](const QString& key, int action) {
        QAccessibleInterface* cell = list->tableInterface()->cellAt(row(key), 1);
        QVERIFY(cell && cell->actionInterface());
        const QStringList names = cell->actionInterface()->actionNames();
        QVERIFY(action < names.size());
        cell->actionInterface()->doAction(names.at(action));
    };
    act(QStringLiteral("2"), 0);
    // The record need not be shown by the time doAction returns, so the check runs the event loop
    // until the key appears or the wait ends.
    QTRY_COMPARE(w_->keyText(), QStringLiteral("2"));
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), QStringLiteral("Two"));
    act(QStringLiteral("1"), 1);
    QTRY_COMPARE(w_->keyText(), QStringLiteral("1"));
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), QStringLiteral("One"));
}

// Letters typed faster than the list looks them up, and a key pressed
// right after them: the panel shows the row the letters found, and Delete
// reaches that row, the one highlighted, not the row shown before.
void tst_referencewindows::keysTypedTogetherReachTheRowFound()
{
    for (int i = 1; i <= 3; ++i)
        QVERIFY(ExecuteSQL(QStringLiteral("insert into doc_references (doc_reference, policy) "
                                          "values (%1, 'Policy %1')")
                               .arg(i)));
    open(DocReferenceDescription());
    RowListView* list = w_->ListView1();
    QVERIFY(list->rows()->source());
    list->setCurrentRow(row(QStringLiteral("1")));
    w_->ListView1_Click();
    QCOMPARE(w_->keyText(), QStringLiteral("1"));
    list->setFocus();
    // The current cell is in the key column, so "3" is looked for among the keys; the policies all
    // begin with "Policy".
    QTest::keyClicks(list, QStringLiteral("3"));
    QTRY_COMPARE(w_->keyText(), QStringLiteral("3"));
    QCOMPARE(list->currentKey(), QStringLiteral("3"));
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), QStringLiteral("Policy 3"));
    // Typed again only once the letters before no longer count.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    boxes_->answer(vbYes);
    // Nothing waits between the letter and Delete. If Delete acted on the row still shown, record
    // 3 would go and the list would read 1, 2 instead of 1, 3.
    QTest::keyClicks(list, QStringLiteral("2"));
    QTest::keyClick(list, Qt::Key_Delete);
    QTRY_COMPARE(listTexts(), (QStringList{"1", "3"}));
    QCOMPARE(GetSingleValue("select count(*) from doc_references where doc_reference = 2"),
             QStringLiteral("0"));
    QCOMPARE(GetSingleValue("select count(*) from doc_references"), QStringLiteral("2"));
}

// The list counts the table's rows and reads only those it shows: a long
// table opens with a few pages read, its last row is read without those
// above it, typing finds a row among all of them, and a saved row joins
// them at its place.
void tst_referencewindows::theListReadsOnlyWhatItShows()
{
    constexpr int kRows = 3000;
    // The rows go in as six statements of 500 each and are committed together before the window
    // opens.
    Transaction tx;
    for (int first = 1; first <= kRows; first += 500) {
        QStringList values;
        // Row 2500 is the only one whose policy does not begin with "Policy", so the search below
        // has one match, deep inside the table and with a quote in it.
        for (int i = first; i < first + 500; ++i)
            values << QStringLiteral("(%1, %2)")
                          .arg(i)
                          .arg(Sql::quote(i == 2500 ? QStringLiteral("O'Brien")
                                                    : QStringLiteral("Policy %1").arg(i)));
        QVERIFY(ExecuteSQL(QStringLiteral("insert into doc_references (doc_reference, policy) "
                                          "values ") +
                           values.join(QStringLiteral(", "))));
    }
    tx.commit();
    open(DocReferenceDescription());
    RowListView* list = w_->ListView1();
    // Counts the rows kept in memory, as against size(), which gives all the rows of the table.
    // The limit checked is the most pages the source keeps times the rows of a page.
    const auto held = [list] { return list->rows()->source()->heldRows(); };
    QTRY_COMPARE(list->rows()->size(), kRows);
    QVERIFY(held() <= SqlRowSource::kMostPages * SqlRowSource::kPageRows);
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->currentKey(), QString::number(kRows));
    QCOMPARE(cell(list->currentRow(), 1), QStringLiteral("Policy %1").arg(kRows));
    // Typing finds by the column of the current cell.
    list->setCurrentIndex(list->rows()->index(0, 1));
    // Typed in small letters, so finding "O'Brien" also shows that the search ignores case and
    // copes with the quote.
    list->keyboardSearch(QStringLiteral("o'b"));
    QTRY_COMPARE(list->currentKey(), QStringLiteral("2500"));
    QVERIFY(held() <= SqlRowSource::kMostPages * SqlRowSource::kPageRows);
    // Sorted by the policy, downwards, a new row takes its place.
    list->sortByColumn(1, Qt::DescendingOrder);
    // Sorting keeps the highlight on the record, not on the place. Downwards all the "Policy"
    // texts come before "O'Brien", which puts it last, at 3000 - 1 = 2999.
    QCOMPARE(list->currentKey(), QStringLiteral("2500"));
    QCOMPARE(list->currentRow(), kRows - 1);
    press(ctlAMDCButton2::Add);
    type(InputKind::Text, 1, QStringLiteral("Policy 1500a"));
    press(ctlAMDCButton2::Save);
    QCOMPARE(list->rows()->size(), kRows + 1);
    // The new record is number 3000 + 1 = 3001, but it is found at its sorted place: downwards
    // "Policy 1500a" stands between "Policy 1501" and "Policy 1500".
    const int at = list->rows()->findKey(QString::number(kRows + 1));
    QCOMPARE(cell(at - 1, 1), QStringLiteral("Policy 1501"));
    QCOMPARE(cell(at, 1), QStringLiteral("Policy 1500a"));
    QCOMPARE(cell(at + 1, 1), QStringLiteral("Policy 1500"));
}

// The user chose a record far down a long list, another user deleted the
// rows just above it, and the user scrolled away (its page let go). A key let
// go in the list shows the chosen record again: not the record read at its
// place before the list is counted again, which Save and Delete would then
// reach while the list still highlights the chosen one.
void tst_referencewindows::aKeyLetGoAfterScrollingAwayKeepsTheChosenRecord()
{
    constexpr int kRows = 30000;
    {
        Transaction tx;
        for (int first = 1; first <= kRows; first += 1000) {
            QStringList values;
            for (int i = first; i < first + 1000; ++i)
                values << QStringLiteral("(%1, 'Policy %2')").arg(i).arg(i, 5, 10, QChar('0'));
            QVERIFY(ExecuteSQL(QStringLiteral("insert into doc_references (doc_reference, "
                                              "policy) values ") +
                               values.join(QStringLiteral(", "))));
        }
        tx.commit();
    }
    open(DocReferenceDescription());
    RowListView* list = w_->ListView1();
    SqlRowSource* source = list->rows()->source();
    QVERIFY(source);
    // Waits, up to 20 seconds, until the source has finished its work on the whole table, so that
    // the place found for the chosen row is settled before rows above it vanish.
    QTRY_VERIFY_WITH_TIMEOUT(!source->counting() && !source->marking(), 20000);
    const int chosen = list->rows()->findKey(QStringLiteral("22346"));
    QVERIFY(chosen > 0);
    list->setCurrentRow(chosen);
    w_->ListView1_Click();
    QCOMPARE(w_->keyText(), QStringLiteral("22346"));
    test::OtherUser other;
    // With the rows in key order, record 22346 stands at place 22345. Once these three are gone,
    // reading that place afresh would give record 22349, and this is the mix-up the test looks
    // for.
    QCOMPARE(other.run({"delete from doc_references where doc_reference in (22343, 22344, 22345)"}),
             QString());
    // Scrolled to the top: the chosen row's page is let go.
    for (int p = 0; p < 14 * SqlRowSource::kPageRows; p += SqlRowSource::kPageRows)
        QVERIFY(!list->rows()->key(p).isEmpty());
    // Shift moves nothing in the list, but letting it go still runs the handler, which reads the
    // highlighted row's record again.
    w_->ListView1_KeyUp(Qt::Key_Shift);
    QCOMPARE(w_->keyText(), QStringLiteral("22346"));
    type(InputKind::Text, 1, QStringLiteral("O'Brien's edit"));
    press(ctlAMDCButton2::Save);
    QCOMPARE(GetSingleValue("select policy from doc_references where doc_reference = 22346"),
             QStringLiteral("O'Brien's edit"));
}

void tst_referencewindows::clearAsksOnlyAboutEdits()
{
    open(ProposalClauseDescription());
    press(ctlAMDCButton2::Clear); // nothing typed: no question
    type(InputKind::Text, 1, QStringLiteral("Title"));
    boxes_->answer(vbNo);
    press(ctlAMDCButton2::Clear);
    // No leaves the typed text where it was.
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), QStringLiteral("Title"));
    boxes_->answer(vbYes);
    press(ctlAMDCButton2::Clear);
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), QString());
    QVERIFY(!w_->recordChanged());
    // Exactly two questions for three presses: the first Clear, on an untouched panel, asked
    // nothing.
    QCOMPARE(boxes_->texts(), QStringList(2, "Are you sure you want to clear the form?"));
}

void tst_referencewindows::closingWithChangesAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("rows");
    // Both answers close the window; they differ only in whether the typed clause reaches the
    // table.
    QTest::newRow("yes saves and closes") << int(vbYes) << true << 1;
    QTest::newRow("no closes without saving") << int(vbNo) << true << 0;
}

void tst_referencewindows::closingWithChangesAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(int, rows);
    open(ContractClauseDescription());
    type(InputKind::Text, 1, QStringLiteral("Title"));
    boxes_->answer(answer);
    w_->close();
    QCOMPARE(boxes_->boxes().first().text,
             QStringLiteral("Do you wish to save changes to the current record in Standard "
                            "Contract Clauses?"));
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Save Changes"));
    // The window is closed but not deleted, so it can still be asked whether it is visible.
    QCOMPARE(!w_->isVisible(), closes);
    QCOMPARE(GetSingleValue("select count(*) from standard_contract_clauses"),
             QString::number(rows));
}

void tst_referencewindows::broadcastOnceOnLeavingOnlyAfterAChange()
{
    open(DocReferenceDescription());
    // Viewing only: nothing changed, nothing to tell.
    w_->Form_Deactivate();
    QVERIFY(!w_->tableChanged());
    type(InputKind::Text, 1, QStringLiteral("A"));
    press(ctlAMDCButton2::Save);
    press(ctlAMDCButton2::Add);
    type(InputKind::Text, 1, QStringLiteral("B"));
    press(ctlAMDCButton2::Save);
    // Two saves raise the same mark, so leaving once is enough to settle both.
    QVERIFY(w_->tableChanged());
    w_->Form_Deactivate();
    QVERIFY(!w_->tableChanged());
}

void tst_referencewindows::combosRefillByKindAndKeepTheirChoice()
{
    // Stored before the window opens, so the document combo starts with two rows, the blank one
    // and "Zoning".
    QVERIFY(ExecuteSQL("insert into doc_references (doc_reference, policy) values (3, 'Zoning')"));
    open(ContractClauseDescription());
    LookupCombo* typeBox = w_->page()->combo(0);
    LookupCombo* docBox = w_->page()->combo(1);
    QCOMPARE(typeBox->rowCount(), 2); // the blank row and "Lease" (type 43 only)
    typeBox->selectKey(QStringLiteral("7"));
    docBox->selectKey(QStringLiteral("3"));
    QVERIFY(ExecuteSQL("insert into lookup_table (record_no, lookup_type, description) values "
                       "(70, 43, 'Grant')"));
    QVERIFY(ExecuteSQL("insert into doc_references (doc_reference, policy) values (4, 'Audit')"));
    // Kind 2 refills only the document combo, which goes from 2 rows to 3. The type combo stays at
    // 2 although "Grant" is already stored; it catches up with kind 1 below.
    w_->RefreshComboLists(2);
    QCOMPARE(typeBox->rowCount(), 2);
    QCOMPARE(docBox->rowCount(), 3);
    w_->RefreshComboLists(1);
    QCOMPARE(typeBox->rowCount(), 3);
    // The choices are compared by key, so they must outlast a refill that adds rows around them.
    QCOMPARE(GetComboValue(typeBox), QStringLiteral("7"));
    QCOMPARE(GetComboValue(docBox), QStringLiteral("3"));
}

void tst_referencewindows::lookupWindowStartsWithNoType()
{
    open(LookupWindowDescription());
    LookupCombo* c = w_->typeCombo();
    // The 81 types and the blank entry in front of them.
    QCOMPARE(c->rowCount(), 82);
    QCOMPARE(c->rowText(0), QString());
    // The types are numbered from 0 to 80, so the blank entry's key 81 is one past the last and
    // belongs to no type.
    QCOMPARE(c->rowKey(0), QStringLiteral("81"));
    QCOMPARE(c->rowText(1), QStringLiteral("Access Levels"));
    QStringList names;
    for (int i = 1; i < c->rowCount(); ++i)
        names << c->rowText(i);
    QStringList sorted = LookupTypeNames();
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(names, sorted);
    QCOMPARE(c->selectedIndex(), 0);
    QVERIFY(!w_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Add));
    QCOMPARE(w_->ListView1()->rows()->size(), 0);
    QVERIFY(!w_->page()->Enabled());
    // A type's place in this list is its number in lookup_type: 33 is the type of the Bank and
    // Cash rows that init stores.
    QCOMPARE(LookupTypeNames().value(33), QStringLiteral("Account Types"));
    QCOMPARE(LookupTypeNames().size(), 81);
}

void tst_referencewindows::lookupWindowListsATypeAndNumbersAcrossTheTable()
{
    open(LookupWindowDescription());
    choose(QStringLiteral("Account Types"));
    QVERIFY(w_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Add));
    QCOMPARE(listTexts(1), (QStringList{"Bank", "Cash"})); // by description
    press(ctlAMDCButton2::Add);
    // Here Add gives the number at once, while the document references window leaves it blank
    // until the save.
    QCOMPARE(w_->keyText(), QStringLiteral("58")); // the highest of the whole table, plus one
    type(InputKind::Text, 2, QStringLiteral("Check"));
    press(ctlAMDCButton2::Save);
    // The type is not typed anywhere in the panel; it comes from the choice in the type combo.
    QCOMPARE(GetSingleValue("select lookup_type from lookup_table where record_no = 58"),
             QStringLiteral("33"));
    QCOMPARE(listTexts(1), (QStringList{"Bank", "Cash", "Check"}));
    // Choosing another type drops an unsaved edit without a question.
    type(InputKind::Text, 2, QStringLiteral("Unsaved"));
    choose(QStringLiteral("Reference Types"));
    QVERIFY(!w_->recordChanged());
    QCOMPARE(listTexts(1), (QStringList{"Policy", "Statute"}));
    w_->Form_Deactivate(); // the broadcast of kind 1 went out once
    QVERIFY(!w_->tableChanged());
}

void tst_referencewindows::lookupDescriptionIsCleaned()
{
    open(LookupWindowDescription());
    choose(QStringLiteral("Item Categories"));
    press(ctlAMDCButton2::Add);
    type(InputKind::Text, 2, QStringLiteral("  Hand\ttools  "));
    press(ctlAMDCButton2::Save);
    // The outer blanks are dropped and so is the tab, with nothing put in its place: "Hand", tab,
    // "tools" becomes one word.
    QCOMPARE(GetSingleValue("select description from lookup_table where record_no = 58"),
             QStringLiteral("Handtools"));
    // An empty description is stored as an empty text.
    press(ctlAMDCButton2::Add);
    // Typing and then deleting a letter marks the record as changed, so it can be saved with
    // nothing in it.
    type(InputKind::Text, 2, QStringLiteral("x"));
    type(InputKind::Text, 2, QString());
    press(ctlAMDCButton2::Save);
    // A comparison with '' is not true for Null, so a count of 1 shows that an empty text was
    // stored. The number is 59 because 58 was used just above.
    QCOMPARE(GetSingleValue("select count(*) from lookup_table where record_no = 59 and "
                            "description = ''"),
             QStringLiteral("1"));
}

void tst_referencewindows::lookupDeleteTakesTheListLine()
{
    open(LookupWindowDescription());
    choose(QStringLiteral("Reference Types"));
    w_->ListView1()->setCurrentRow(row(QStringLiteral("5")));
    boxes_->answer(vbYes);
    w_->cmdDelete_Click();
    QCOMPARE(GetSingleValue("select count(*) from lookup_table where record_no = 5"),
             QStringLiteral("0"));
    QCOMPARE(listTexts(1), QStringList{"Policy"});
    // The only Reference Types value left is number 6, yet the new one gets 57 + 1 = 58: the
    // number follows the whole table, not the type listed.
    QCOMPARE(w_->keyText(), QStringLiteral("58")); // a new value is started
    // Nothing stays highlighted beside the new value: a second Delete
    // reaches no other line.
    QCOMPARE(w_->ListView1()->currentRow(), -1);
    // The second Delete has to ask as well, for cleanup fails the test if this answer is not used.
    boxes_->answer(vbYes);
    w_->cmdDelete_Click();
    QCOMPARE(listTexts(1), QStringList{"Policy"});
}

void tst_referencewindows::lookupWindowClosesWithNoTypeChosen()
{
    open(LookupWindowDescription());
    choose(QStringLiteral("Counties"));
    press(ctlAMDCButton2::Add);
    type(InputKind::Text, 2, QStringLiteral("Typed"));
    choose(QString()); // back to the blank entry: nothing left to save
    w_->close();
    QVERIFY(!w_->isVisible());
    // Neither the change of type nor the close opened a box: choosing another type drops the typed
    // value, so there is nothing to ask about.
    QCOMPARE(boxes_->boxes().size(), 0);
}

void tst_referencewindows::everyLabelReadsWhole_data()
{
    QTest::addColumn<int>("window");
    // The numbers are positions in the windows arrays of both tests that use these rows, so the
    // order here and there must stay the same.
    QTest::newRow("look-up items") << 0;
    QTest::newRow("contract clauses") << 1;
    QTest::newRow("proposal clauses") << 2;
    QTest::newRow("document references") << 3;
    QTest::newRow("standard items") << 4;
}

// At the default fonts (the user's label font is put on after the panel is
// built) every label is as wide as its text: none loses its first letters.
void tst_referencewindows::everyLabelReadsWhole()
{
    QFETCH(int, window);
    const std::function<ReferenceDescription()> windows[] = {
        LookupWindowDescription, ContractClauseDescription, ProposalClauseDescription,
        DocReferenceDescription, StandardItemsDescription};
    // The settings are program-wide. They are put back right after the window is built, before any
    // check that could leave the test early with the changed ones.
    const auto saved = FontSettings;
    const auto savedColor = FormColor;
    DefaultFontSettings();
    FormColor = 0xC0C0C0; // grey, as the program's setting leaves it
    open(windows[window]());
    FontSettings = saved;
    FormColor = savedColor;
    QVERIFY(QTest::qWaitForWindowExposed(w_.data()));
    int labels = 0;
    for (const QLabel* label : w_->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->isHidden())
            continue;
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        // contentsRect leaves out the label's frame and margins, so this is the room the text
        // really has.
        QVERIFY2(label->contentsRect().width() >= needed,
                 qPrintable(QStringLiteral("%1 \"%2\": %3 of %4 pixels")
                                .arg(label->objectName(), label->text())
                                .arg(label->contentsRect().width())
                                .arg(needed)));
        // A label wide enough for its text would still lose its first letters if it began left of
        // its parent's edge.
        QVERIFY2(label->x() >= 0, qPrintable(label->text()));
        ++labels;
    }
    // Keeps the test from passing just because no label was found to measure.
    QVERIFY(labels >= 2);
    // To look at the panels as a person sees them.
    if (const QString dir = qEnvironmentVariable("QV_GRAB_DIR"); !dir.isEmpty())
        w_->grab().save(dir + QLatin1Char('/') + QLatin1String(QTest::currentDataTag()) +
                        QLatin1String(".png"));
}

// A column's designed width never cuts its header caption ("Clause Keyword"
// once read "Clause Keyw"); the hidden key column stays hidden.
void tst_referencewindows::everyColumnHeaderReadsWhole()
{
    QFETCH(int, window);
    const std::function<ReferenceDescription()> windows[] = {
        LookupWindowDescription, ContractClauseDescription, ProposalClauseDescription,
        DocReferenceDescription, StandardItemsDescription};
    // Kept, because the designed column widths are compared with the header at the end.
    const ReferenceDescription d = windows[window]();
    open(d);
    QVERIFY(QTest::qWaitForWindowExposed(w_.data()));
    const QHeaderView* header = w_->ListView1()->header();
    int shown = 0;
    for (int i = 0; i < header->count(); ++i) {
        const QString caption = header->model()->headerData(i, Qt::Horizontal).toString();
        // Columns of no width are hidden, and those without a caption have nothing to cut.
        if (header->sectionSize(i) == 0 || caption.trimmed().isEmpty())
            continue;
        const int needed = header->fontMetrics().horizontalAdvance(caption);
        QVERIFY2(header->sectionSize(i) >= needed,
                 qPrintable(QStringLiteral("\"%1\": %2 of %3 pixels")
                                .arg(caption)
                                .arg(header->sectionSize(i))
                                .arg(needed)));
        ++shown;
    }
    QVERIFY(shown >= 1);
    // A designed width of 0 means a hidden column, except in a window whose columns size
    // themselves, where the designed width does not decide.
    for (int i = 0; i < int(d.columns.size()); ++i)
        if (d.columns[std::size_t(i)].widthTwips == 0 && !d.autosize)
            QCOMPARE(header->sectionSize(i), 0);
    // The prefix keeps these pictures apart from those of the label test, which have the same row
    // names.
    if (const QString dir = qEnvironmentVariable("QV_GRAB_DIR"); !dir.isEmpty())
        w_->grab().save(dir + QStringLiteral("/header-") + QLatin1String(QTest::currentDataTag()) +
                        QLatin1String(".png"));
}

// Supplies main with the application object the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_referencewindows)
#include "tst_referencewindows.moc"
