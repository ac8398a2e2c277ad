/*
 * Checks how drop-down lists are filled from database tables, and how keys travel between a combo,
 * its rows and a record. Each test starts on emptied tables, inserts the few rows it needs, fills
 * a LookupCombo and compares its rows, written as shown text, tab, key. The blank row on top is
 * part of what is compared: its key is -1 in pick lists and empty in record-number lists. The
 * program folder and the database are shared by all the tests, while the scripted message boxes
 * are made anew for each run.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QDate>
#include <QTest>

using namespace qv;

namespace
{

// A date as SQL text, counted from today, so that "ended yesterday" and "ends today" stay true on
// whatever day the tests run. Callers paste it into statements without quotes of their own.
QString day(int offset)
{
    return Sql::date(QDate::currentDate().addDays(offset));
}

// Passes no result back, so it suits the small inserts whose effect the next comparison shows. The
// long fill further down calls ExecuteSQL() and verifies its result instead.
void exec(const QString& sql)
{
    Execute(sql);
}

// Takes in the blank row at index 0, so a comparison with this list also pins the blank row, the
// order and the number of rows.
QStringList rows(const LookupCombo& combo)
{
    QStringList r;
    for (int i = 0; i < combo.rowCount(); ++i)
        r << combo.row(i);
    return r;
}

} // namespace

// QTest calls the private slots itself and pairs each test with the function of the same name
// ending in _data. init() and cleanup() run around every data row, not just around every test, so
// each row of a table-driven test finds the tables empty.
class tst_combolists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void pickListKinds_data();
    void pickListKinds();
    void openRecordsOnly_data();
    void openRecordsOnly();
    void contractsWithoutDatesAreOpen();
    void manyOpenRecordsAreReadInTheListsOrder_data();
    void manyOpenRecordsAreReadInTheListsOrder();
    void recordNumberList();
    void userNames();
    void kindsWithoutQuery();
    void callerStatement();
    void failingStatementIsReported();
    void lookupList();
    void lookupListReadsKeysBack();
    void copyFromAnotherCombo();
    void getAndSetValues();
    void refillKeepsTheSelection();
    void keptKeyIsSavedBack();

private:
    // The database is built on the folder, and members are destroyed in reverse order of
    // declaration, so folder_ has to stay declared before db_.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> messages_;
};

void tst_combolists::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
}

void tst_combolists::cleanupTestCase()
{
    // The database goes first because it was created from the folder, which has to outlive it.
    db_.reset();
    folder_.reset();
}

void tst_combolists::init()
{
    QV_REQUIRE_DB(*db_);
    messages_ = std::make_unique<test::ScriptedMessages>();
    // The lists are compared whole, so a row left over from an earlier test would turn up in a
    // later one's result. A test that writes to a further table has to add it here.
    for (const char* table : {"accounts", "accounting_periods", "cost_benefit_risk_analysis",
                              "clients", "contract_dates", "contracts", "projects", "proposals",
                              "security", "vendors", "lookup_table", "fund_code",
                              "demographic_areas", "doc_references", "offices", "standard_items"})
        exec(QStringLiteral("delete from ") + table);
}

void tst_combolists::cleanup()
{
    // messages_ is empty when init() ended before creating it; the check keeps cleanup() from
    // reading through a null pointer then.
    if (messages_)
        QCOMPARE(messages_->unanswered(), 0);
    messages_.reset();
}

// Each row gives a kind, the inserts and the complete list expected. Where two named records are
// inserted, the one that sorts last goes in first: Zoning before Audit, F20 before F10. A list
// left in insertion order would therefore fail.
void tst_combolists::pickListKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("inserts");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("accounts, blank name skipped")
        << int(ComboAccounts)
        << QStringList{"insert into accounts (account_number, account_name) values ('A-2', "
                       "'Zoning')",
                       "insert into accounts (account_number, account_name) values ('A-1', "
                       "'Audit')",
                       "insert into accounts (account_number, account_name) values ('A-3', '  ')",
                       "insert into accounts (account_number) values ('A-4')"}
        << QStringList{" \t-1", "Audit\tA-1", "Zoning\tA-2"};
    QTest::newRow("fund codes") << int(ComboFundCodes)
                                << QStringList{"insert into fund_code (fund_code) values ('F20')",
                                               "insert into fund_code (fund_code) values ('F10')"}
                                << QStringList{" \t-1", "F10\tF10", "F20\tF20"};
    QTest::newRow("demographic areas")
        << int(ComboDemographicAreas)
        << QStringList{"insert into demographic_areas (demographic_area, area_name) values (2, "
                       "'North')",
                       "insert into demographic_areas (demographic_area, area_name) values (1, "
                       "'East')"}
        << QStringList{" \t-1", "East\t1", "North\t2"};
    QTest::newRow("document references")
        << int(ComboDocReferences)
        << QStringList{"insert into doc_references (doc_reference, policy) values (4, 'Policy B')",
                       "insert into doc_references (doc_reference, policy) values (3, 'Policy A')"}
        << QStringList{" \t-1", "Policy A\t3", "Policy B\t4"};
    QTest::newRow("offices")
        << int(ComboOffices)
        << QStringList{"insert into offices (office, office_name) values (12, 'Purchasing')"}
        << QStringList{" \t-1", "Purchasing\t12"};
    // Item 6 has a null name and is left out, just as the accounts with a blank or missing name
    // are.
    QTest::newRow("standard items")
        << int(ComboStandardItems)
        << QStringList{"insert into standard_items (standard_item_no, item_name) values (5, "
                       "'Paper')",
                       "insert into standard_items (standard_item_no, item_name) values (6, null)"}
        << QStringList{" \t-1", "Paper\t5"};
    // The doubled quotes belong to the SQL literal only; the name is stored and shown with single
    // ones.
    QTest::newRow("names with quotes")
        << int(ComboAccountingPeriods)
        << QStringList{"insert into accounting_periods (accounting_period, period_name) values "
                       "(7, 'O''Brien''s year')"}
        << QStringList{" \t-1", "O'Brien's year\t7"};
}

void tst_combolists::pickListKinds()
{
    QFETCH(int, kind);
    QFETCH(QStringList, inserts);
    QFETCH(QStringList, expected);
    for (const QString& sql : inserts)
        exec(sql);
    LookupCombo combo;
    // The statement is empty, so the kind alone decides which table is read.
    QVERIFY(FillCombo(&combo, QString(), kind, true));
    QCOMPARE(combo.mode(), LookupCombo::Mode::PickList);
    QVERIFY(!combo.TwoColumnDisplay());
    QCOMPARE(rows(combo), expected);
}

// In each insert %1 is the number, %2 the shown name and %3 the end date. Kinds with text keys
// carry the quotes and a letter in the template, as in 'P%1'. %3 stands without quotes because it
// receives either a finished date literal or the word null.
void tst_combolists::openRecordsOnly_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("closedText");

    QTest::newRow("analyses")
        << int(ComboAnalyses)
        << "insert into cost_benefit_risk_analysis (CBA_number, description, completion_date) "
           "values (%1, '%2', %3)"
        << "Closed";
    QTest::newRow("clients") << int(ComboClients)
                             << "insert into clients (client_number, organization_name, "
                                "date_ended) values (%1, '%2', %3)"
                             << "Closed";
    QTest::newRow("projects") << int(ComboProjects)
                              << "insert into projects (project_number, project_title, "
                                 "actual_completion_date) values ('P%1', '%2', %3)"
                              << "Closed";
    QTest::newRow("proposals") << int(ComboProposals)
                               << "insert into proposals (proposal_number, title, "
                                  "expiration_date) values ('R%1', '%2', %3)"
                               << "Closed";
    QTest::newRow("vendors") << int(ComboVendors)
                             << "insert into vendors (vendor_number, vendor_name, date_ended) "
                                "values (%1, '%2', %3)"
                             << "Closed";
}

void tst_combolists::openRecordsOnly()
{
    QFETCH(int, kind);
    QFETCH(QString, insert);
    // Ended yesterday, ends today, ends tomorrow, never ends.
    exec(insert.arg(1).arg("Closed").arg(day(-1)));
    exec(insert.arg(2).arg("Today").arg(day(0)));
    exec(insert.arg(3).arg("Tomorrow").arg(day(1)));
    exec(insert.arg(4).arg("Open").arg("null"));

    LookupCombo combo;
    // With the last argument false, only the record that ended yesterday drops out: one ending
    // today still counts as open.
    QVERIFY(FillCombo(&combo, QString(), kind, false));
    // Starts at 1 to pass over the blank row. The texts are sorted afterwards because this part
    // checks which records are listed, not their order.
    QStringList shown;
    for (int i = 1; i < combo.rowCount(); ++i)
        shown << combo.rowText(i);
    shown.sort();
    QCOMPARE(shown, (QStringList{"Open", "Today", "Tomorrow"}));

    QVERIFY(FillCombo(&combo, QString(), kind, true));
    // Four records and the blank row.
    QCOMPARE(combo.rowCount(), 5);
    QCOMPARE(combo.rowText(0), QStringLiteral(" "));
    // The rows stand in order of their shown text.
    QCOMPARE(combo.rowText(1), QStringLiteral("Closed"));
}

// C-1 has no row in contract_dates at all, so a join that demanded one would lose it. C-2 finished
// yesterday and is left out; C-3 finishes today and is still listed. When closed contracts are
// asked for, all three return, which with the blank row makes 4.
void tst_combolists::contractsWithoutDatesAreOpen()
{
    exec("insert into contracts (contract_number, title) values ('C-1', 'No dates')");
    exec("insert into contracts (contract_number, title) values ('C-2', 'Finished')");
    exec("insert into contracts (contract_number, title) values ('C-3', 'Running')");
    exec("insert into contract_dates (contract_number, actual_completion_date) values ('C-2', " +
         day(-1) + ")");
    exec("insert into contract_dates (contract_number, actual_completion_date) values ('C-3', " +
         day(0) + ")");
    LookupCombo combo;
    QVERIFY(FillCombo(&combo, QString(), ComboContracts, false));
    // Joined to their dates, the contracts are still read as shown.
    QVERIFY(combo.tableRows());
    QCOMPARE(rows(combo), (QStringList{" \t", "No dates\tC-1", "Running\tC-3"}));
    QVERIFY(FillCombo(&combo, QString(), ComboContracts, true));
    QCOMPARE(combo.rowCount(), 4);
}

// A record without a title stays in this kind of list under a substitute text, whether the title
// is null or just a space, whereas pick lists drop such rows. Its blank row has an empty key, not
// -1.
void tst_combolists::recordNumberList()
{
    exec("insert into contracts (contract_number, title) values ('C-9', null)");
    exec("insert into contracts (contract_number, title) values ('C-8', 'Bridge')");
    exec("insert into projects (project_number, project_title) values ('P-1', ' ')");
    LookupCombo combo;
    // The size is set before the fill because the fill derives the column and drop-down widths
    // from it.
    combo.resize(320, 24);
    QVERIFY(FillCombo(&combo, QString(), ComboContracts, true));
    QCOMPARE(combo.mode(), LookupCombo::Mode::RecordNumber);
    QVERIFY(combo.TwoColumnDisplay());
    // A wide combo away from the main window shows titles beside numbers.
    QCOMPARE(combo.Column1Width(), 150);
    QCOMPARE(combo.DropDownWidth(), 320);
    // In the numbers' order, as the list's statement has it.
    QCOMPARE(rows(combo), (QStringList{" \t", "Bridge\tC-8", "No Contract Title\tC-9"}));

    // One pixel short of the 300 at which ResizeControls() too gives a combo two columns. As the
    // same combo is filled again, the 150 and 320 from before must be set back to 0, not just left
    // alone.
    combo.resize(299, 24);
    QVERIFY(FillCombo(&combo, QString(), ComboProjects, true));
    QCOMPARE(combo.Column1Width(), 0);
    QCOMPARE(combo.DropDownWidth(), 0);
    QCOMPARE(rows(combo), (QStringList{" \t", "No Project Title\tP-1"}));

    // A later pick-list fill switches the mode back.
    QVERIFY(FillCombo(&combo, QString(), ComboAccounts, true));
    QCOMPARE(combo.mode(), LookupCombo::Mode::PickList);
}

// Names are shown as "last, first". When one part is missing the other stands alone without a
// comma, and u4, with neither, is not listed. The order follows the finished text: Cher (u3) comes
// before Lee (u1), although it was inserted later.
void tst_combolists::userNames()
{
    exec("insert into security (user_id, first_name, last_name) values ('u1', 'Ann', 'Lee')");
    exec("insert into security (user_id, first_name, last_name) values ('u2', null, 'O''Brien')");
    exec("insert into security (user_id, first_name, last_name) values ('u3', 'Cher', null)");
    exec("insert into security (user_id) values ('u4')");
    LookupCombo combo;
    QVERIFY(FillCombo(&combo, QString(), ComboUsers, true));
    // Names made of two columns in SQL: the list is read as it is shown,
    // in the order of the names it shows.
    QVERIFY(combo.tableRows());
    QCOMPARE(rows(combo), (QStringList{" \t-1", "Cher\tu3", "Lee, Ann\tu1", "O'Brien\tu2"}));
}

void tst_combolists::kindsWithoutQuery()
{
    LookupCombo combo;
    // A row from an earlier fill: a kind that has no query must still empty the list down to the
    // blank row, and not leave old choices to pick from.
    combo.addRow("stale\t1");
    for (int kind : {6, 7, 14, 99}) {
        QVERIFY(!FillCombo(&combo, QString(), kind, true));
        QCOMPARE(rows(combo), QStringList{" \t-1"});
    }
    // ComboSql relies on the caller's statement, so an empty one fails like a kind without a
    // query.
    QVERIFY(!FillCombo(&combo, QString(), ComboSql, true));
}

void tst_combolists::callerStatement()
{
    exec("insert into vendors (vendor_number, vendor_name) values (5, 'Acme')");
    LookupCombo combo;
    // The statement's first column becomes the key and its second the shown text, hence "Acme"
    // with key 5.
    QVERIFY(FillCombo(&combo,
                      "select vendor_number, vendor_name from vendors where vendor_name = " +
                          Sql::quote("Acme"),
                      ComboSql, false));
    QCOMPARE(rows(combo), (QStringList{" \t-1", "Acme\t5"}));
    // No rows is still a query that ran.
    QVERIFY(FillCombo(&combo, "select vendor_number, vendor_name from vendors where 1 = 0",
                      ComboSql, false));
    QCOMPARE(combo.rowCount(), 1);
}

// A statement that cannot run returns false, leaves just the blank row and shows at least one
// message box; how many is not pinned. The messages are cleared at the end, before cleanup()
// compares the unanswered count with 0.
void tst_combolists::failingStatementIsReported()
{
    LookupCombo combo;
    messages_->answer(vbOK).answer(vbOK);
    QVERIFY(!FillCombo(&combo, "select nothing from nowhere", ComboSql, true));
    QCOMPARE(rows(combo), QStringList{" \t-1"});
    QVERIFY(!messages_->boxes().isEmpty());
    messages_->clear();
}

// Only rows of the type asked for are listed, so Other (type 5) is missing, and so is the blank
// description. Sorting ignores case: by character codes "Pending" would come before "approved",
// since capitals have the lower codes.
void tst_combolists::lookupList()
{
    exec("insert into lookup_table (record_no, lookup_type, description) values (1, 4, 'Pending')");
    exec(
        "insert into lookup_table (record_no, lookup_type, description) values (2, 4, 'approved')");
    exec("insert into lookup_table (record_no, lookup_type, description) values (3, 4, '  ')");
    exec("insert into lookup_table (record_no, lookup_type, description) values (4, 5, 'Other')");
    LookupCombo combo;
    QVERIFY(FillLookupCombo(&combo, 4));
    QCOMPARE(rows(combo), (QStringList{" \t-1", "approved\t2", "Pending\t1"}));
    // A type without rows: only the blank row, and reading it gives "".
    QVERIFY(FillLookupCombo(&combo, 9));
    QCOMPARE(rows(combo), QStringList{" \t-1"});
    QCOMPARE(GetComboValue(&combo), QString());
}

void tst_combolists::lookupListReadsKeysBack()
{
    exec(
        "insert into lookup_table (record_no, lookup_type, description) values (11, 4, 'Pending')");
    exec("insert into contracts (contract_number, title, contract_type) values ('C-7', 'X', 11)");
    LookupCombo combo;
    QVERIFY(FillLookupCombo(&combo, 4));
    RecordSetPtr rs = BuildRecordSet("select contract_number, contract_type from contracts", false,
                                     false, true, "contracts");
    QVERIFY(rs && !rs->eof());
    combo.setFieldValue(rs->value(QStringLiteral("contract_type")));
    QCOMPARE(combo.text(), QStringLiteral("Pending"));
    // The key goes back into the integer column on both engines.
    combo.setSelectedIndex(0);
    rs->setValue(QStringLiteral("contract_type"), combo.fieldValue());
    rs->update();
    QCOMPARE(GetSingleValue("select count(*) from contracts where contract_type is null"),
             QStringLiteral("1"));
    // Row 1 is Pending, the only row below the blank one, and its key 11 is written over the null
    // just saved.
    combo.setSelectedIndex(1);
    rs->setValue(QStringLiteral("contract_type"), combo.fieldValue());
    rs->update();
    QCOMPARE(GetSingleValue("select contract_type from contracts"), QStringLiteral("11"));
}

// The copy takes the source's rows sorted by text, so Alpha comes before Zeta. What the target
// held before, both its row and its two-column setting, is gone afterwards.
void tst_combolists::copyFromAnotherCombo()
{
    LookupCombo source;
    source.addRow(" \t-1");
    source.addRow("Zeta\t2");
    source.addRow("Alpha\t1");
    LookupCombo target;
    target.setTwoColumnDisplay(true);
    target.addRow("old\t9");
    QVERIFY(FillComboFromCombo(&target, &source));
    QVERIFY(!target.TwoColumnDisplay());
    QCOMPARE(rows(target), (QStringList{" \t-1", "Alpha\t1", "Zeta\t2"}));
}

void tst_combolists::getAndSetValues()
{
    LookupCombo pick;
    for (const char* r : {" \t-1", "Alpha\t1", "Beta\t2"})
        pick.addRow(QString::fromLatin1(r));
    // The blank row's key of -1 is never handed to the caller; the value reads as an empty string.
    QCOMPARE(GetComboValue(&pick), QString());
    QVERIFY(SetComboValue(&pick, "2"));
    QCOMPARE(pick.text(), QStringLiteral("Beta"));
    QCOMPARE(GetComboValue(&pick), QStringLiteral("2"));
    // A key that no row has leaves the blank row selected.
    QVERIFY(SetComboValue(&pick, "7"));
    QCOMPARE(pick.selectedIndex(), 0);
    QCOMPARE(GetComboValue(&pick), QString());
    QVERIFY(SetComboValue(&pick, ""));
    QCOMPARE(pick.selectedIndex(), 0);
    // Two rows of one name: the value is the selected row's own key.
    pick.addRow("Beta\t9");
    QVERIFY(SetComboValue(&pick, "9"));
    QCOMPARE(GetComboValue(&pick), QStringLiteral("9"));
    QVERIFY(SetComboValue(&pick, "2"));
    QCOMPARE(GetComboValue(&pick), QStringLiteral("2"));

    LookupCombo numbers;
    // A record-number combo differs from a pick list on a key that no row has: C-404 is kept and
    // read back, where the pick list above fell back to the blank row and an empty value.
    numbers.setMode(LookupCombo::Mode::RecordNumber);
    numbers.addRow(" ", "");
    numbers.addRow("Bridge", "C-8");
    QVERIFY(SetComboValue(&numbers, "C-404"));
    QCOMPARE(GetComboValue(&numbers), QStringLiteral("C-404"));
    QVERIFY(SetComboValue(&numbers, "C-8"));
    QCOMPARE(GetComboValue(&numbers), QStringLiteral("C-8"));
    // Null combos are accepted: setting reports false and reading gives an empty string.
    QVERIFY(!SetComboValue(nullptr, "1"));
    QCOMPARE(GetComboValue(nullptr), QString());
}

// The key is read before the refill and set again after it. Archived sorts to the top, so Pending
// moves from row 2 to row 3; keeping the row's index instead of its key would now show Done.
void tst_combolists::refillKeepsTheSelection()
{
    exec("insert into lookup_table (record_no, lookup_type, description) values (1, 4, 'Pending')");
    exec("insert into lookup_table (record_no, lookup_type, description) values (2, 4, 'Done')");
    LookupCombo combo;
    QVERIFY(FillLookupCombo(&combo, 4));
    QVERIFY(SetComboValue(&combo, "1"));
    const QString key = GetComboValue(&combo);
    exec(
        "insert into lookup_table (record_no, lookup_type, description) values (3, 4, 'Archived')");
    QVERIFY(FillLookupCombo(&combo, 4));
    QVERIFY(SetComboValue(&combo, key));
    QCOMPARE(combo.text(), QStringLiteral("Pending"));
    QCOMPARE(combo.rowCount(), 4);
}

void tst_combolists::keptKeyIsSavedBack()
{
    // A vendor that closed: while the list shows open vendors only, a record
    // that names it keeps it when saved unchanged.
    exec("insert into vendors (vendor_number, vendor_name, date_ended) values (8, 'Gone', " +
         day(-30) + ")");
    exec("insert into vendors (vendor_number, vendor_name) values (9, 'Here')");
    LookupCombo combo;
    QVERIFY(FillCombo(&combo, QString(), ComboVendors, false));
    // The blank row and Here; Gone ended 30 days ago.
    QCOMPARE(combo.rowCount(), 2);
    // No row has key 8, so the blank row is selected, yet fieldValue() still returns the key. It
    // goes in as a number and comes back as text.
    combo.setFieldValue(QVariant(8));
    QCOMPARE(combo.selectedIndex(), 0);
    QCOMPARE(combo.fieldValue(), QVariant("8"));
}

// A list of open records only (closed ones not asked for) holds most of
// a table: the embedded file finds its rows along the index of the list's
// order, the end date only filtering, rather than by the end date's index
// with every open record sorted for each page of the drop-down.
void tst_combolists::manyOpenRecordsAreReadInTheListsOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("table");
    // Counts from 1 to 30000 inside the statement, so one insert builds the whole table.
    const QString numbers = QStringLiteral("with recursive n(i) as (select 1 union all select "
                                           "i + 1 from n where i < 30000) ");
    // Every 50th record gets an end date and the others null, as the case has no else. That makes
    // 600 closed and 29400 open records, so an offset of 10000 lies well inside the open ones.
    const QString ended = QStringLiteral("case when i % 50 = 0 then '2001-02-03 00:00:00' end");
    QTest::newRow("vendors") << int(ComboVendors)
                             << numbers +
                                    "insert into vendors (vendor_number, vendor_name, "
                                    "date_ended) select 500000 + i, 'O''Brien ' || i, " +
                                    ended + " from n"
                             << "vendors";
    QTest::newRow("projects") << int(ComboProjects)
                              << numbers +
                                     "insert into projects (project_number, project_title, "
                                     "actual_completion_date) select 'QP' || i, 'Project ' || "
                                     "i, " +
                                     ended + " from n"
                              << "projects";
}

void tst_combolists::manyOpenRecordsAreReadInTheListsOrder()
{
    QFETCH(int, kind);
    QFETCH(QString, fill);
    QFETCH(QString, table);
    QV_REQUIRE_DB(*db_);
    if (test::testingPostgres())
        QSKIP("a server plans by its own statistics of the dates");
    QVERIFY(ExecuteSQL(fill));
    // Asks for a single row deep in the list, as a page of the drop-down would be read.
    const QString sql = ComboStatement(kind, false) + QStringLiteral(" limit 1 offset 10000");
    const QString used = test::PlanOf(sql);
    // The plan is taken while the table is full, and the rows are deleted before the check because
    // a failing QVERIFY2 leaves the function at once.
    QVERIFY(ExecuteSQL(QStringLiteral("delete from ") + table));
    // SQLite's plan mentions a temp B-tree when it has to sort rows separately; without it, the
    // order comes from an index.
    QVERIFY2(!used.contains(QLatin1String("TEMP B-TREE")),
             qPrintable(sql + QStringLiteral(": ") + used));
}

// Supplies main() with the application object that widgets need. The moc file is included because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_combolists)
#include "tst_combolists.moc"
