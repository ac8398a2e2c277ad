/*
 * Runs contract deletes and number changes against a test database and checks the rows, the audit
 * trail, the message boxes and the status texts they leave. Each test fills the tables, queues the
 * answers to the coming boxes, calls RunDelete or RunContractNumberChange, and then compares the
 * outcome flags with what the database really holds. A second contract sits beside the one being
 * changed, to show that its rows are not touched. Failures are staged with triggers, clashing keys
 * or a renamed table, so that the rollback can be seen.
 */
#include "ContractRows.h"
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "contracts/ops/ContractOps.h"
#include "core/Globals.h"
#include "core/loader/WindowLoader.h"

#include <QTest>

using namespace qv;
using namespace qv::contractops;

namespace
{

// A frame whose status bar records what it is told.
class StatusHost : public MdiHost
{
public:
    // The window handling is left empty because only the status texts matter to these tests.
    void addChildWindow(QWidget*) override {}
    void activateChildWindow(QWidget*) override {}
    void refreshTabs() override {}
    // Every text is kept in order of arrival, so a test can check the number of steps as well as
    // the last message.
    void setStatusText(const QString& text) override { status << text; }
    QStringList status;
};

// The bystander contract. Its rows must survive every change made to the tested one.
const QString kOther = QStringLiteral("OTHER-1");

// One row of the contract in every table that holds a contract number, and
// one of another contract.
void fillEveryTable(const QString& contract)
{
    // Leaves two rows in each of the 31 tables. A statement without its where clause would
    // therefore change the second row and be noticed.
    for (const QString& table : RenumberTables()) {
        opstest::InsertRow(table, contract);
        opstest::InsertRow(table, kOther);
    }
}

// Counts audit rows by type; the tests use "U" for updates and "D" for deletes.
int auditRows(const QString& kind)
{
    return GetSingleValue(QStringLiteral("select count(*) from audit_trail where "
                                         "transaction_type = ") +
                          Sql::quote(kind))
        .toInt();
}

} // namespace

// Each test slot gets its own database and message script from init, so a trigger or a renamed
// table of one test does not reach the next.
class TestContractOps : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The reset comes first; the user and the security level are set after it so that they
        // hold during the test.
        ResetGlobals();
        CurrentUserID = QStringLiteral("jdoe");
        SecurityLevel = 5;
        folder_ = std::make_unique<test::ProgramFolderFixture>();
        // The database is built inside the program folder fixture, so the folder has to exist
        // before it and outlive it.
        db_ = std::make_unique<test::TestDatabase>(*folder_);
        // Answers are queued before each call and handed out in order, and the boxes shown are
        // recorded for checking.
        messages_ = std::make_unique<test::ScriptedMessages>();
        host_ = std::make_unique<StatusHost>();
        SetMdiHost(host_.get());
    }
    void cleanup()
    {
        // The global host is a plain pointer to host_, so it is cleared before the object goes.
        // The fixtures are then released in the reverse order of their creation.
        SetMdiHost(nullptr);
        host_.reset();
        messages_.reset();
        db_.reset();
        folder_.reset();
    }

    // Pins the sizes and ends of the two lists, because the progress texts ("1 of 31", "29 of 29")
    // and the audit counts in the other tests depend on them.
    void tableLists()
    {
        QCOMPARE(RenumberTables().size(), 31);
        QCOMPARE(RenumberTables().first(), QStringLiteral("vendor_history"));
        QCOMPARE(RenumberTables().last(), QStringLiteral("contracts"));
        QCOMPARE(DeleteTables().size(), 29);
        QCOMPARE(DeleteTables().first(), QStringLiteral("amendments"));
        QCOMPARE(DeleteTables().last(), QStringLiteral("contracts"));
        QVERIFY(!DeleteTables().contains(QStringLiteral("projects")));
        // Every listed name must be a real table with a contract_number column; otherwise the
        // change would fail at run time on that table. The message names the table that does not
        // fit.
        for (const QString& t : RenumberTables()) {
            const schema::Table* table = schema::findTable(t);
            QVERIFY2(table && schema::findColumn(*table, QStringLiteral("contract_number")),
                     qPrintable(t));
        }
        QCOMPARE(RenumberStatement(QStringLiteral("payments"), QStringLiteral("O'B"),
                                   QStringLiteral("N'1")),
                 QStringLiteral("update payments set contract_number = 'N''1' where "
                                "contract_number = 'O''B'"));
    }

    // The numbers are chosen to upset quoting and key parsing: apostrophes on both sides, and text
    // that resembles tree suffixes. The case-only row covers a new number that a database ignoring
    // case would take for the old one.
    void renumberRewritesEveryTable_data()
    {
        QTest::addColumn<QString>("oldNumber");
        QTest::addColumn<QString>("newNumber");
        QTest::newRow("plain") << "A-17"
                               << "A-18";
        QTest::newRow("quotes") << "O'Brien-1"
                                << "O'Neil''2";
        QTest::newRow("tree-like numbers") << "_5"
                                           << "Xadd_old";
        QTest::newRow("letter case only") << "a-17"
                                          << "A-17";
    }
    void renumberRewritesEveryTable()
    {
        QFETCH(QString, oldNumber);
        QFETCH(QString, newNumber);
        QV_REQUIRE_DB(*db_);
        fillEveryTable(oldNumber);
        // Auditing is on for the change alone, so filling the tables does not mix into the counts.
        // It is turned off before the first check because a failing QCOMPARE leaves the function
        // at once.
        AuditEnabled = true;
        QStringList status;
        const NumberChange result = ChangeContractNumber(
            oldNumber, newNumber, [&](const QString& text) { status << text; });
        AuditEnabled = false;

        QCOMPARE(result, NumberChange::Changed);
        QVERIFY(messages_->boxes().isEmpty());
        // The stored text is read back instead of counted by number: where the database ignores
        // case, a count for "A-17" would also find an unchanged "a-17". The row is picked as the
        // one that is not the bystander's.
        for (const QString& table : RenumberTables()) {
            QCOMPARE(GetSingleValue(QStringLiteral("select contract_number from ") + table +
                                    QStringLiteral(" where contract_number <> ") +
                                    Sql::quote(kOther)),
                     newNumber);
            QCOMPARE(opstest::CountRows(table, kOther), 1);
            // Two rows before and two after: the number was rewritten in place, with nothing added
            // or lost.
            QCOMPARE(opstest::CountAll(table), 2);
        }
        // One text for each of the 31 tables plus the closing one makes 32, so index 30 is the
        // last progress text and index 31 the success message.
        QCOMPARE(status.size(), 32);
        QCOMPARE(status.first(), QStringLiteral("Updating Contract #") + oldNumber +
                                     QStringLiteral(" to ") + newNumber +
                                     QStringLiteral(" ..... 1 of 31 Updated"));
        QVERIFY(status.at(30).endsWith(QStringLiteral(" ..... 31 of 31 Updated")));
        QCOMPARE(status.last(), QStringLiteral("Contract #") + oldNumber +
                                    QStringLiteral(" updated successfully to ") + newNumber +
                                    QStringLiteral("."));
        // One update row for each table, written along with the change.
        QCOMPARE(auditRows(QStringLiteral("U")), 31);
    }

    // The failure comes early, late and at the very last statement. At the 4th table three updates
    // have already run, at the 31st thirty have, and all of them must be undone.
    void renumberFailureKeepsEverything_data()
    {
        QTest::addColumn<QString>("failingTable");
        QTest::addColumn<bool>("useTrigger");
        // A row of a deleted contract left under the new number clashes with
        // the contract's own row on the table's key.
        QTest::newRow("key clash, 4th table") << "contract_clauses" << false;
        QTest::newRow("key clash, 20th table") << "contract_clients" << false;
        // A clash cannot be staged in contracts: a row there under the new number would be found
        // by the check for an existing contract, and the change refused before any update. A
        // trigger makes the update itself fail instead.
        QTest::newRow("refused, last table") << "contracts" << true;
    }
    void renumberFailureKeepsEverything()
    {
        QFETCH(QString, failingTable);
        QFETCH(bool, useTrigger);
        QV_REQUIRE_DB(*db_);
        const QString oldNumber = QStringLiteral("A-17");
        const QString newNumber = QStringLiteral("A-18");
        fillEveryTable(oldNumber);
        if (useTrigger) {
            QVERIFY(opstest::RefuseOn(failingTable, QStringLiteral("UPDATE")));
        } else {
            // Same key columns as the old contract's row of that table.
            const int seed =
                GetSingleValue(QStringLiteral("select ") +
                               QLatin1String(schema::findTable(failingTable)->primaryKey.back()) +
                               QStringLiteral(" from ") + failingTable +
                               QStringLiteral(" where contract_number = 'A-17'"))
                    .toInt();
            // Reusing the old row's number makes the two rows differ in nothing but the contract
            // number. Renumbering the old one then produces a duplicate key.
            opstest::InsertRow(failingTable, newNumber, seed);
        }
        AuditEnabled = true;
        messages_->answer(vbYes).answer(vbOK); // the question, then the error box
        const NumberChangeOutcome out = RunContractNumberChange(oldNumber, newNumber);
        AuditEnabled = false;

        // The caller removes the old tree node only on completion, so after a failure both the
        // flag and the key must be unset.
        QVERIFY(!out.completed);
        QVERIFY(out.removeMainTreeKey.isEmpty());
        for (const QString& table : RenumberTables()) {
            QCOMPARE(opstest::CountRows(table, oldNumber), 1);
            QCOMPARE(opstest::CountRows(table, kOther), 1);
            // Only the planted row may carry the new number, so the count is 1 in the clashing
            // table and 0 elsewhere. With the trigger it is 0 everywhere.
            QCOMPARE(opstest::CountRows(table, newNumber),
                     int(table == failingTable && !useTrigger));
        }
        // Audit rows of the updates that did succeed must vanish with them; otherwise the trail
        // would report changes that were rolled back.
        QCOMPARE(auditRows(QStringLiteral("U")), 0);
        QCOMPARE(messages_->boxes().size(), 2);
        QCOMPARE(messages_->boxes().at(1).title, QStringLiteral("Quorvane"));
        QCOMPARE(messages_->boxes().at(1).style, int(vbOKOnly | vbExclamation));
        // Some progress was shown before the failure, so the last text has to correct it, and no
        // text may claim success.
        QVERIFY(!host_->status.isEmpty());
        for (const QString& text : host_->status)
            QVERIFY2(!text.contains(QStringLiteral("successfully")), qPrintable(text));
        QCOMPARE(host_->status.last(), QStringLiteral("Unable to change Contract #A-17 to A-18."));
    }

    // Each of these new numbers is turned down before the first update. The row in another letter
    // case shows that "b-2" counts as taken when "B-2" exists.
    void renumberRefused_data()
    {
        QTest::addColumn<QString>("newNumber");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString exists =
            QStringLiteral("Contract # already exists.  Unable to change Contract #.");
        QTest::newRow("exists") << "B-2" << exists << "Number already Exists";
        QTest::newRow("exists in other case") << "b-2" << exists << "Number already Exists";
        QTest::newRow("exists with quote") << "O'Hara" << exists << "Number already Exists";
        QTest::newRow("create entry")
            << "add" << contractkeys::ReservedContractNumberText() << "Invalid Key";
        QTest::newRow("category") << "_NEW" << contractkeys::ReservedContractNumberText()
                                  << "Invalid Key";
        QTest::newRow("blank") << "  "
                               << "Contract # must contain a value."
                               << "Missing Value";
    }
    void renumberRefused()
    {
        QFETCH(QString, newNumber);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QV_REQUIRE_DB(*db_);
        fillEveryTable(QStringLiteral("A-17"));
        opstest::InsertRow(QStringLiteral("contracts"), QStringLiteral("B-2"));
        opstest::InsertRow(QStringLiteral("contracts"), QStringLiteral("O'Hara"));
        // The confirmation comes first even for a number that is then refused, so two answers are
        // needed: Yes to the question and OK to the notice.
        messages_->answer(vbYes).answer(vbOK);
        const NumberChangeOutcome out = RunContractNumberChange(QStringLiteral("A-17"), newNumber);
        QVERIFY(!out.completed);
        QCOMPARE(messages_->boxes().size(), 2);
        QCOMPARE(messages_->boxes().at(0).text,
                 QStringLiteral("Contract # has been changed.  Do you wish to continue?"));
        QCOMPARE(messages_->boxes().at(0).style, int(vbYesNo));
        QCOMPARE(messages_->boxes().at(1).text, text);
        QCOMPARE(messages_->boxes().at(1).title, title);
        // A refusal is shown as information, unlike the exclamation style of a failed change.
        QCOMPARE(messages_->boxes().at(1).style, int(vbOKOnly | vbInformation));
        for (const QString& table : RenumberTables())
            QCOMPARE(opstest::CountRows(table, QStringLiteral("A-17")), 1);
        // Progress texts start with the first update, so an empty list shows that none was tried.
        QVERIFY(host_->status.isEmpty());
    }

    // An error during the look-up is different from finding no row. Renaming contracts makes the
    // query itself fail, and the change must then stop instead of going on to the other tables.
    void renumberStopsWhenTheNumberCannotBeChecked()
    {
        QV_REQUIRE_DB(*db_);
        fillEveryTable(QStringLiteral("A-17"));
        // The look-up of the new number fails: it must not be taken as free.
        QVERIFY(ExecuteSQL(QStringLiteral("alter table contracts rename to contracts_away")));
        messages_->answer(vbYes).answer(vbOK);
        const NumberChangeOutcome out =
            RunContractNumberChange(QStringLiteral("A-17"), QStringLiteral("A-18"));
        // The table gets its name back before the checks, since the loop below counts rows in
        // contracts too.
        QVERIFY(ExecuteSQL(QStringLiteral("alter table contracts_away rename to contracts")));
        QVERIFY(!out.completed);
        QCOMPARE(messages_->boxes().size(), 2);
        QCOMPARE(messages_->boxes().at(1).title, QStringLiteral("Quorvane"));
        QVERIFY(host_->status.isEmpty()); // no table was touched
        for (const QString& table : RenumberTables())
            QCOMPARE(opstest::CountRows(table, QStringLiteral("A-17")), 1);
    }

    // Answers No and then Yes to the same change on the same data, so the second part also shows
    // that the refusal left the contract able to be renumbered.
    void renumberQuestion()
    {
        QV_REQUIRE_DB(*db_);
        fillEveryTable(QStringLiteral("A-17"));
        messages_->answer(vbNo);
        QVERIFY(!RunContractNumberChange(QStringLiteral("A-17"), QStringLiteral("A-18")).completed);
        QCOMPARE(opstest::CountRows(QStringLiteral("contracts"), QStringLiteral("A-17")), 1);
        QVERIFY(host_->status.isEmpty());

        messages_->answer(vbYes);
        const NumberChangeOutcome out =
            RunContractNumberChange(QStringLiteral("A-17"), QStringLiteral("A-18"));
        QVERIFY(out.completed);
        // The key to remove is built from the old number, because that is the node the main tree
        // still shows.
        QCOMPARE(out.removeMainTreeKey, QStringLiteral("COA-17"));
        QCOMPARE(opstest::CountRows(QStringLiteral("contracts"), QStringLiteral("A-18")), 1);
        // Exactly 32 holds only because the declined attempt before it added no text.
        QCOMPARE(host_->status.size(), 32);
        QCOMPARE(host_->status.last(),
                 QStringLiteral("Contract #A-17 updated successfully to A-18."));
    }

    // The list page and the contract page both delete the whole contract, so page numbers 0 and 1
    // must give the same result.
    void deleteWholeContract_data()
    {
        QTest::addColumn<int>("pageNumber");
        QTest::addColumn<QString>("contract");
        QTest::newRow("list page") << 0 << "C-1";
        QTest::newRow("contract page, quote") << 1 << "O'Brien";
        QTest::newRow("tree-like number") << 1 << "_add";
    }
    void deleteWholeContract()
    {
        QFETCH(int, pageNumber);
        QFETCH(QString, contract);
        QV_REQUIRE_DB(*db_);
        fillEveryTable(contract);
        AuditEnabled = true;
        messages_->answer(vbYes);
        // The last two fields, plan number and record key, stay empty because a whole-contract
        // delete needs the contract number only.
        const DeleteOutcome out = RunDelete({pageNumber, QStringLiteral("CO"), contract, {}, {}});
        AuditEnabled = false;

        QCOMPARE(messages_->boxes().size(), 1);
        QCOMPARE(messages_->boxes().at(0).text,
                 QStringLiteral("Deleting this Contract will delete all records associated to "
                                "this Contract. Proceed?"));
        QCOMPARE(messages_->boxes().at(0).title, QStringLiteral("Delete All Records"));
        QCOMPARE(messages_->boxes().at(0).style, int(vbYesNo));
        QVERIFY(out.wholeContract && out.deleted && !out.failed);
        // The three flags belong together: with the contract gone, the window has nothing left to
        // show or save.
        QVERIFY(out.closeWindow && out.resetRecordTree && out.clearChangedMark);
        QCOMPARE(out.removeMainTreeKey, QStringLiteral("CO") + contract);
        QVERIFY(out.removeRecordTreeKey.isEmpty());
        for (const QString& table : RenumberTables()) {
            // vendor_history and projects are in the renumber list but not in the delete list, so
            // their row must still be there, under the deleted number.
            const bool kept = !DeleteTables().contains(table);
            QCOMPARE(opstest::CountRows(table, contract), kept ? 1 : 0);
            QCOMPARE(opstest::CountRows(table, kOther), 1);
        }
        QCOMPARE(auditRows(QStringLiteral("D")), 29);
        // Unlike a number change, a delete adds no closing success text: 29 tables give 29 texts,
        // and the last one is the final count.
        QCOMPARE(host_->status.size(), 29);
        QCOMPARE(host_->status.last(), QStringLiteral("Deleting Contract #") + contract +
                                           QStringLiteral(" ..... 29 of 29 Deleted"));
    }

    void deleteWholeContractDeclinedOrEmpty()
    {
        QV_REQUIRE_DB(*db_);
        fillEveryTable(QStringLiteral("C-1"));
        messages_->answer(vbNo);
        DeleteOutcome out = RunDelete({1, QStringLiteral("CO"), QStringLiteral("C-1"), {}, {}});
        // Declining must leave the changed mark set, since the user's unsaved input is still on
        // the page.
        QVERIFY(out.wholeContract && !out.deleted && !out.clearChangedMark && !out.closeWindow);
        QCOMPARE(opstest::CountRows(QStringLiteral("contracts"), QStringLiteral("C-1")), 1);

        // No contract loaded: only the changed mark is cleared.
        messages_->answer(vbYes);
        out = RunDelete({0, QStringLiteral("CO"), QString(), {}, {}});
        QVERIFY(out.clearChangedMark && !out.deleted && !out.closeWindow);
        QVERIFY(out.removeMainTreeKey.isEmpty());
        // One row of C-1 and one of the bystander remain. An empty contract number must not turn
        // into a delete of anything.
        QCOMPARE(opstest::CountAll(QStringLiteral("contracts")), 2);
        QVERIFY(host_->status.isEmpty());
    }

    void deleteWholeContractFailureKeepsEverything()
    {
        QV_REQUIRE_DB(*db_);
        fillEveryTable(QStringLiteral("C-1"));
        // contracts is the last of the 29 tables, so 28 deletes have succeeded by the time the
        // trigger refuses.
        QVERIFY(opstest::RefuseOn(QStringLiteral("contracts"), QStringLiteral("DELETE")));
        AuditEnabled = true;
        messages_->answer(vbYes).answer(vbOK);
        const DeleteOutcome out =
            RunDelete({1, QStringLiteral("CO"), QStringLiteral("C-1"), {}, {}});
        AuditEnabled = false;
        QVERIFY(out.failed && !out.deleted);
        QVERIFY(!out.closeWindow && !out.resetRecordTree && !out.clearChangedMark);
        QVERIFY(out.removeMainTreeKey.isEmpty());
        QCOMPARE(messages_->boxes().size(), 2);
        // The database's own message has to reach the user, not just a general failure text.
        QVERIFY(messages_->boxes().at(1).text.contains(QStringLiteral("refused by the test")));
        for (const QString& table : RenumberTables())
            QCOMPARE(opstest::CountRows(table, QStringLiteral("C-1")), 1);
        QCOMPARE(auditRows(QStringLiteral("D")), 0);
        QCOMPARE(host_->status.last(), QStringLiteral("Unable to delete Contract #C-1."));
    }

    // Each row deletes one record of the set made by insertSubRecords and lists what should remain
    // as "table:count". The action row, for example, starts with actions 1 and 2 and leaves one.
    void deleteOneRecord_data()
    {
        QTest::addColumn<int>("pageNumber");
        QTest::addColumn<QString>("pageCode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("treeKey");
        // table -> rows of the contract left afterwards
        QTest::addColumn<QStringList>("left");
        // The tree key is empty because the dates node belongs to the page and stays after its row
        // is gone. The two untouched actions show that the delete kept to its own table.
        QTest::newRow("dates") << 2 << "DT"
                               << "-1"
                               << ""
                               << "" << QStringList{"contract_dates:0", "contract_actions:2"};
        QTest::newRow("action") << 3 << "AC"
                                << "1"
                                << ""
                                << "AC1" << QStringList{"contract_actions:1"};
        QTest::newRow("coordination") << 4 << "AP"
                                      << "1"
                                      << ""
                                      << "AP1" << QStringList{"contract_coordination_approval:0"};
        QTest::newRow("flag") << 5 << "FL"
                              << "1"
                              << ""
                              << "FL1" << QStringList{"contract_flags:0"};
        QTest::newRow("note") << 6 << "NO"
                              << "1"
                              << ""
                              << "NO1" << QStringList{"contract_notes:0"};
        QTest::newRow("review") << 7 << "RV"
                                << "1"
                                << ""
                                << "RV1" << QStringList{"contract_reviews:0"};
        QTest::newRow("status") << 8 << "ST"
                                << "1"
                                << ""
                                << "ST1" << QStringList{"contract_status:0"};
        // Plan 7 takes its reports 12 and 13 with it. Plan 8 and its report 14 stay, hence one row
        // in each table.
        QTest::newRow("reporting plan and its reports")
            << 9 << "RP"
            << "7"
            << "7"
            << "RP7" << QStringList{"contract_reporting_plan:1", "contract_reports:1"};
        // Only report 12 goes, which leaves reports 13 and 14 and both plans. Its tree key holds
        // the report number and then the plan number.
        QTest::newRow("report of a plan")
            << 10 << "RE"
            << "12"
            << "7"
            << "RE12,7" << QStringList{"contract_reports:2", "contract_reporting_plan:2"};
    }
    void deleteOneRecord()
    {
        QFETCH(int, pageNumber);
        QFETCH(QString, pageCode);
        QFETCH(QString, key);
        QFETCH(QString, plan);
        QFETCH(QString, treeKey);
        QFETCH(QStringList, left);
        QV_REQUIRE_DB(*db_);
        insertSubRecords(QStringLiteral("C'1"));
        // The offset gives the bystander numbers such as 1007 and 1012, which keeps its reports
        // apart when insertSubRecords sets their plan by report number alone.
        insertSubRecords(kOther, 1000);
        const int otherRowsBefore = otherRows();

        messages_->answer(vbYes);
        const DeleteOutcome out =
            RunDelete({pageNumber, pageCode, QStringLiteral("C'1"), plan, key});
        QCOMPARE(messages_->boxes().size(), 1);
        QCOMPARE(messages_->boxes().at(0).text,
                 QStringLiteral("Do you wish to delete the current record?"));
        QCOMPARE(messages_->boxes().at(0).title, QStringLiteral("Delete Record"));
        QVERIFY(out.deleted && !out.failed && !out.wholeContract);
        // After a record delete the window stays open: the page is cleared and the focus moves to
        // the side panel, with no change to the main tree.
        QVERIFY(out.initializePage && out.clearChangedMark && out.focusSidePanel);
        QVERIFY(!out.closeWindow && out.removeMainTreeKey.isEmpty());
        QCOMPARE(out.removeRecordTreeKey, treeKey);
        for (const QString& entry : left) {
            const QString table = entry.section(QLatin1Char(':'), 0, 0);
            QCOMPARE(opstest::CountRows(table, QStringLiteral("C'1")),
                     entry.section(QLatin1Char(':'), 1).toInt());
        }
        QCOMPARE(otherRows(), otherRowsBefore);
        // The contract row itself must survive the delete of any of its records.
        QCOMPARE(opstest::CountRows(QStringLiteral("contracts"), QStringLiteral("C'1")), 1);
    }

    // Covers both ways to fail: the database refuses a valid statement, or the key is no number
    // and no statement can be built. The outcome must be the same for both.
    void deleteOneRecordFailureLeavesPage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("refuse");
        QTest::newRow("statement fails") << "1" << true;
        QTest::newRow("key not a number") << "1 or 1=1" << false;
    }
    void deleteOneRecordFailureLeavesPage()
    {
        QFETCH(QString, key);
        QFETCH(bool, refuse);
        QV_REQUIRE_DB(*db_);
        insertSubRecords(QStringLiteral("C-1"));
        if (refuse)
            QVERIFY(opstest::RefuseOn(QStringLiteral("contract_notes"), QStringLiteral("DELETE")));
        messages_->answer(vbYes).answer(vbOK);
        const DeleteOutcome out =
            RunDelete({6, QStringLiteral("NO"), QStringLiteral("C-1"), {}, key});
        QVERIFY(out.failed && !out.deleted);
        // The page keeps its contents and its changed mark, so the user can still see the record
        // that was not deleted.
        QVERIFY(!out.initializePage && !out.clearChangedMark);
        QVERIFY(out.removeRecordTreeKey.isEmpty());
        QVERIFY(out.focusSidePanel);
        QCOMPARE(messages_->boxes().size(), 2);
        QCOMPARE(opstest::CountRows(QStringLiteral("contract_notes"), QStringLiteral("C-1")), 1);
    }

    void deleteOneRecordDeclinedOrNew()
    {
        QV_REQUIRE_DB(*db_);
        insertSubRecords(QStringLiteral("C-1"));
        messages_->answer(vbNo);
        // Declining leaves data, page and changed mark alone, but the side panel still gets the
        // focus.
        DeleteOutcome out = RunDelete({3, QStringLiteral("AC"), QStringLiteral("C-1"), {}, "1"});
        QVERIFY(!out.deleted && !out.initializePage && !out.clearChangedMark);
        QVERIFY(out.focusSidePanel);
        QCOMPARE(opstest::CountRows(QStringLiteral("contract_actions"), QStringLiteral("C-1")), 2);

        // A new record that was never stored: the page is only cleared.
        messages_->answer(vbYes);
        // An empty key marks a record without a stored row. There is nothing to delete, so deleted
        // stays false, yet this is no failure and the page is cleared.
        out = RunDelete({3, QStringLiteral("AC"), QStringLiteral("C-1"), {}, QString()});
        QVERIFY(!out.deleted && !out.failed && out.initializePage && out.clearChangedMark);
        QVERIFY(out.removeRecordTreeKey.isEmpty());
        QCOMPARE(opstest::CountRows(QStringLiteral("contract_actions"), QStringLiteral("C-1")), 2);
    }

private:
    // The contract's sub-records: dates; actions 1 and 2; coordination,
    // flag, note, review and status 1; plans 7 and 8; reports 12 and 13 of
    // plan 7 and 14 of plan 8. `offset` moves the numbers for another
    // contract.
    void insertSubRecords(const QString& contract, int offset = 0)
    {
        opstest::InsertRow(QStringLiteral("contracts"), contract);
        opstest::InsertRow(QStringLiteral("contract_dates"), contract);
        // These six tables get the record number 1, or 1001 with an offset of 1000, so the tests
        // know the key to delete.
        for (const char* t :
             {"contract_actions", "contract_coordination_approval", "contract_flags",
              "contract_notes", "contract_reviews", "contract_status"})
            opstest::InsertRow(QLatin1String(t), contract, 1 + offset);
        opstest::InsertRow(QStringLiteral("contract_actions"), contract, 2 + offset);
        opstest::InsertRow(QStringLiteral("contract_reporting_plan"), contract, 7 + offset);
        opstest::InsertRow(QStringLiteral("contract_reporting_plan"), contract, 8 + offset);
        const QString plan7 = QString::number(7 + offset);
        const QString plan8 = QString::number(8 + offset);
        for (const auto& [report, plan] :
             {std::pair{12, plan7}, std::pair{13, plan7}, std::pair{14, plan8}}) {
            const int r =
                opstest::InsertRow(QStringLiteral("contract_reports"), contract, report + offset);
            // InsertRow puts the same seed into each numeric column it fills, so the plan number
            // has to be set afterwards: report 12 becomes a report of plan 7. The where clause
            // names no contract, so report numbers must differ between contracts.
            QVERIFY(ExecuteSQL(QStringLiteral("update contract_reports set report_plan_no = ") +
                               plan + QStringLiteral(" where report_number = ") +
                               QString::number(r)));
        }
    }

    // Sums the bystander's rows over all 31 tables, 14 after insertSubRecords. Comparing the sum
    // before and after a delete shows a lost row in any of them.
    int otherRows() const
    {
        int n = 0;
        for (const QString& t : RenumberTables())
            n += opstest::CountRows(t, kOther);
        return n;
    }

    // Declared in order of dependence, so that even without cleanup the database would be
    // destroyed before its folder.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> messages_;
    std::unique_ptr<StatusHost> host_;
};

QTEST_MAIN(TestContractOps)
#include "tst_contractops.moc"
