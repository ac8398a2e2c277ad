// The audit-trail viewer: its statements alone, then the window on the
// engine under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "admin/AuditQueries.h"
#include "admin/frmAudit.h"
#include "core/Globals.h"
#include "core/database/Audit.h"
#include "core/database/Database.h"
#include "core/database/FreeQuery.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"
#include "toolkit/inputs/DateInput.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace qv;
using namespace qv::admin;

namespace
{

// A query that never ends by itself, on either engine.
const char kEndless[] =
    "with recursive c(x) as (select 1 union all select x + 1 from c) select count(*) from c";

} // namespace

// Qt Test runs each slot once per row of its "_data" partner, with init() before and cleanup()
// after each run. The first two tests only compare strings; the others need a database and open
// the window. cmdSearch_Click() returns once the search has ended, so the lists can be read
// straight after it.
class tst_auditviewer : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row too, so no row sees what an earlier one stored.
    void init()
    {
        fresh_ = std::make_unique<test::FreshDatabase>();
        // The quote in the user's name makes the audit rows prove that it reaches the database
        // intact; aFreeQueryReadsAndLeavesItsAuditRow looks it up as 'o''hara'.
        CurrentUserID = QStringLiteral("o'hara");
        // A global that several tests switch off; without this line the next test would inherit
        // the off state.
        AuditEnabled = true;
    }
    void cleanup()
    {
        // The limit is global as well, and a test that lowers it may end early.
        SetQueryTimeout(kDefaultQueryTimeout);
        // The window goes before the database, because its list may still hold a row source that
        // reads from it. If the window has already deleted itself, w_ is null and the delete does
        // nothing.
        delete w_;
        fresh_.reset();
    }

    void searchStatement_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sql");
        const QDate a(2024, 3, 1), b(2024, 3, 9);
        // Null dates and empty texts add no condition. The blank at the end belongs to the
        // expected text, since the comparison is exact.
        QTest::newRow("nothing") << QDate() << QDate() << ""
                                 << ""
                                 << "select * from audit_trail ";
        // A missing start takes the day of the end date, so 9 March alone gives 00:00:00 to
        // 23:59:59 of that day.
        QTest::newRow("only the end: that day")
            << QDate() << b << ""
            << ""
            << "select * from audit_trail where  date_time >= '2024-03-09 00:00:00' and date_time "
               "<= '2024-03-09 23:59:59'";
        // The table is looked for with and without a blank at its end, because the trail may hold
        // either form; aSearchByTableFindsItsStatements shows this on real rows.
        QTest::newRow("both, table and kind")
            << a << b << "vendors"
            << "U"
            << "select * from audit_trail where  date_time >= '2024-03-01 00:00:00' and date_time "
               "<= '2024-03-09 23:59:59' and  table_name in ('vendors', 'vendors ') and  "
               "transaction_type = 'U'";
        // The first condition present follows "where" directly, whichever it is; "and" comes only
        // between two.
        QTest::newRow("kind alone") << QDate() << QDate() << ""
                                    << "S"
                                    << "select * from audit_trail where  transaction_type = 'S'";
    }
    void searchStatement()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, table);
        QFETCH(QString, kind);
        QFETCH(QString, sql);
        QCOMPARE(AuditSearchStatement(start, end, table, kind), sql);
    }

    void freeQueryRefusals_data()
    {
        // An empty refusal means that the statement may go on to the database; otherwise it is the
        // text shown to the user.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty") << "   "
                               << "You must put in a valid SQL statement";
        // Neither the blank in front nor the capitals keep the first word from being recognised.
        QTest::newRow("update") << " UPDATE offices set city = 'x'"
                                << "Updates not allowed";
        QTest::newRow("insert") << "insert into offices values (1)"
                                << "Inserts not allowed";
        QTest::newRow("delete") << "Delete from offices"
                                << "Deletes not allowed";
        // The name is refused wherever it stands and in any mix of case, even here where it is
        // only a quoted value.
        QTest::newRow("old catalogue") << "select * from offices where city = 'SysColumns'"
                                       << "Invalid SQL statement";
        QTest::newRow("embedded catalogue") << "select * from SQLITE_MASTER"
                                            << "Invalid SQL statement";
        QTest::newRow("server catalogue") << "select * from pg_catalog.pg_tables"
                                          << "Invalid SQL statement";
        QTest::newRow("standard catalogue") << "select * from information_schema.tables"
                                            << "Invalid SQL statement";
        QTest::newRow("two statements") << "select 1; drop table offices"
                                        << "Invalid SQL statement";
        // Accepted: the word and the first semicolon lie inside a quoted text, and the last
        // semicolon has nothing after it.
        QTest::newRow("update further on") << "select 'update; it' as x;"
                                           << "";
    }
    void freeQueryRefusals()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QCOMPARE(FreeQueryRefusal(sql), refusal);
    }

    // The search shows at most 500 rows (the first written), with the texts
    // of the trail's values, and says so when it finds more; a search that
    // finds none says so.
    void theSearchShowsAtMostFiveHundredRows_data()
    {
        // The two rows stand on either side of the limit: 500 fit without a box, 501 bring it up.
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("box");
        QTest::newRow("500") << 500 << false;
        QTest::newRow("501") << 501 << true;
    }
    void theSearchShowsAtMostFiveHundredRows()
    {
        QFETCH(int, rows);
        QFETCH(bool, box);
        QV_REQUIRE_DB(fresh_->db());
        {
            // One transaction for all the rows spares a commit per insert.
            Transaction tx;
            // Record 1 gets the code X, which has no text of its own, and the rest get U. A later
            // search for updates must therefore find rows - 1.
            for (int i = 1; i <= rows; ++i)
                ExecuteBound("insert into audit_trail (audit_record_no, date_time, user_id, "
                             "table_name, transaction_type) values (?, ?, ?, ?, ?)",
                             {i,
                              CurrentDialect().bindValue(QDateTime(QDate(2024, 3, 9), QTime(9, 0))),
                              "u", "vendors", i == 1 ? "X" : "U"});
            tx.commit();
        }
        // Off from here, so that the program's own audit rows cannot mix with the ones counted
        // below.
        AuditEnabled = false;
        open();
        // The answer has to be queued before the click, as the box comes up while
        // cmdSearch_Click() is still running.
        test::ScriptedMessages boxes;
        if (box)
            boxes.answer(vbOK);
        w_->cmdSearch_Click();
        RowListModel* list = w_->auditList()->rows();
        QCOMPARE(list->size(), 500);
        QCOMPARE(boxes.boxes().size(), box ? 1 : 0);
        if (box) {
            QCOMPARE(boxes.boxes().value(0).title, QStringLiteral("Maximum records reached"));
            QCOMPARE(boxes.boxes().value(0).text,
                     QStringLiteral("Audit search provided contains more than 500 records.\n"
                                    "Narrow search scope to view all records."));
        }
        // The key is the record number, so the last row is record 500 in both cases; with 501 rows
        // it is the newest that is left out.
        QCOMPARE(list->key(499), QStringLiteral("500"));
        QCOMPARE(list->text(0, 0), QStringLiteral("3/9/2024 9:00:00 AM"));
        QCOMPARE(list->text(0, 3), QStringLiteral("X")); // an unknown code as stored
        QCOMPARE(list->text(1, 3), QStringLiteral("Update"));
        // Only a start date after the end date finds nothing.
        w_->dateStart()->setDate(QDate(2024, 3, 10));
        w_->dateEnd()->setDate(QDate(2024, 3, 9));
        w_->cmdSearch_Click();
        // The one row is a placeholder with the key "NoRecords", so a size of 1 does not by itself
        // mean a hit.
        QCOMPARE(list->size(), 1);
        QCOMPARE(list->text(0, 0), QStringLiteral("No Records Found"));
        QCOMPARE(list->key(0), QStringLiteral("NoRecords"));
        // Only the end date: that day.
        w_->dateStart()->clearDate();
        // The end date is still 9 March, the day of all the inserted rows. Only record 1 drops
        // out: 501 rows leave 500, which is at the limit and needs no second box.
        w_->kindList()->setCurrentIndex(2); // Update
        w_->cmdSearch_Click();
        QCOMPARE(list->size(), rows - 1);
        // Date and kind stay set and the table is added to them; every inserted row names vendors,
        // so nothing is left.
        w_->tableList()->setCurrentIndex(w_->tableList()->findText("clients"));
        w_->cmdSearch_Click();
        QCOMPARE(list->text(0, 0), QStringLiteral("No Records Found"));
    }

    // The trail names a table as its statement did, with the blank that stood
    // before the next clause; a search by the table finds it all the same.
    void aSearchByTableFindsItsStatements_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("found");
        QTest::newRow("select with a condition")
            << "select * from vendors where vendor_number = 1" << true;
        // Here the name ends the statement, so no blank follows it, unlike in the row above.
        QTest::newRow("select alone") << "select * from vendors" << true;
        QTest::newRow("update") << "update vendors set remarks = 'x' where vendor_number = 1"
                                << true;
        QTest::newRow("insert with columns")
            << "insert into vendors (vendor_number) values (1)" << true;
        QTest::newRow("delete with a condition")
            << "delete from vendors where vendor_number = 1" << true;
        // Its name begins like the one searched for but is another table, so a match on the
        // beginning alone would be wrong.
        QTest::newRow("another table")
            << "select * from vendor_contacts where vendor_number = 1" << false;
    }
    void aSearchByTableFindsItsStatements()
    {
        QFETCH(QString, statement);
        QFETCH(bool, found);
        QV_REQUIRE_DB(fresh_->db());
        // The row is written by the program's own audit function, not by an insert here, so the
        // table name is stored exactly as that function cuts it out of the statement.
        QVERIFY(WriteAuditTrail(statement));
        AuditEnabled = false;
        open();
        w_->tableList()->setCurrentIndex(w_->tableList()->findText("vendors"));
        w_->cmdSearch_Click();
        RowListModel* list = w_->auditList()->rows();
        // One row either way, a hit or the placeholder; the key tells them apart.
        QCOMPARE(list->size(), 1);
        QCOMPARE(list->key(0) == QStringLiteral("NoRecords"), !found);
    }

    // A long trail: the list shows the first 500 rows written, sorts them by
    // a date and a text in the database, finds by typing, and keeps the
    // selected row through a sort; rows, order and counts as the database
    // has them.
    void aLongTrailIsReadAsItIsShown()
    {
        QV_REQUIRE_DB(fresh_->db());
        const int rows = 20000;
        // Scatters the dates so that their order differs from the record order: record 1 falls on
        // 6 January 11:59 (7919 minutes), record 12 earlier, on 4 January 11:48 (95028 % 90000 =
        // 5028). As 7919 and 90000 share no factor, no two of the 20000 dates are equal.
        const QString date =
            CurrentDialect().isSQLite()
                ? QStringLiteral(
                      "datetime('2024-01-01', '+' || ((i * 7919) % 90000) || ' minutes')")
                : QStringLiteral(
                      "timestamp '2024-01-01' + ((i * 7919) % 90000) * interval '1 minute'");
        // User, table and kind follow from i by the remainders of 5, 3 and 4, so each combination
        // recurs every 60 records. The blank after each modulo sign matters: arg() would take "%5"
        // for a placeholder.
        QVERIFY(ExecuteSQL(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i "
                           "< %1) insert into audit_trail (audit_record_no, date_time, user_id, "
                           "table_name, transaction_type) select i, %2, case i % 5 when 0 then "
                           "'o''brien' when 1 then 'Admin' when 2 then 'clerk' when 3 then 'Zed' "
                           "else 'anna' end, case i % 3 when 0 then 'vendors' when 1 then "
                           "'clients' else 'projects' end, case i % 4 when 0 then 'S' when 1 then "
                           "'U' when 2 then 'I' else 'D' end from n")
                .arg(rows)
                .arg(date)));
        AuditEnabled = false;
        open();
        test::ScriptedMessages boxes;
        // Two answers, because two searches below go over the limit.
        boxes.answer(vbOK);
        boxes.answer(vbOK);
        w_->cmdSearch_Click();
        QCOMPARE(boxes.boxes().size(), 1);
        RowListView* view = w_->auditList();
        RowListModel* list = view->rows();
        // However far the list is scrolled, it may hold no more than kMostPages pages of rows in
        // memory.
        const auto bounded = [&] {
            return list->source() &&
                   list->source()->heldRows() <=
                       std::size_t(SqlRowSource::kPageRows) * SqlRowSource::kMostPages;
        };
        // The first rows written, in an order.
        const auto keysInOrder = [](const QString& order) {
            // The inner select picks the first 500 records written and only the outer one sorts
            // them. Sorting the whole table first would bring in other records.
            QStringList keys;
            for (RecordSetPtr rs =
                     OpenStatic("select audit_record_no from (select * from audit_trail order by "
                                "audit_record_no limit 500) as first order by " +
                                order);
                 !rs->eof(); rs->moveNext())
                keys << rs->value(0).toString();
            return keys;
        };
        // Compares the size, then keys at the start, middle and end; the size comes first so that
        // keys[at] stays in range.
        const auto sameOrder = [&](const QStringList& keys) {
            if (list->size() != keys.size())
                return false;
            for (int at : {0, 1, 199, 200, 345, 498, 499})
                if (list->key(at) != keys[at])
                    return false;
            return true;
        };
        QCOMPARE(list->size(), 500);
        QVERIFY(sameOrder(keysInOrder("audit_record_no")));
        // Scrolling alone paints nothing; the events must run before the view asks for the last
        // rows and the bound means something.
        view->scrollToBottom();
        QApplication::processEvents();
        // Rows count from 0 and records from 1, so row 345 is record 346 while the list is in
        // written order.
        view->setCurrentRow(345);
        QCOMPARE(view->currentKey(), QStringLiteral("346"));
        QVERIFY(bounded());

        // By the date: the first click on the first column turns it round.
        emit view->header()->sectionClicked(0);
        QCOMPARE(list->sortOrder(), Qt::DescendingOrder);
        // The record number, which settles equal values, turns round together with the date.
        QVERIFY(sameOrder(keysInOrder("date_time desc, audit_record_no desc")));
        // The selection follows the key, not the row number, which the sort has changed.
        QCOMPARE(view->currentKey(), QStringLiteral("346"));
        QCOMPARE(
            view->currentRow(),
            keysInOrder("date_time desc, audit_record_no desc").indexOf(QStringLiteral("346")));
        view->scrollToBottom();
        QApplication::processEvents();
        QVERIFY(bounded());

        // By the user: a text, with a quote in it.
        emit view->header()->sectionClicked(1);
        QCOMPARE(list->sortColumn(), 1);
        QCOMPARE(list->sortOrder(), Qt::AscendingOrder);
        // The database is asked for the order because collations differ on capitals: "Zed" may
        // come before or after "anna". Each user has 100 of the 500 rows, so the record number
        // decides within a user.
        const QStringList byUser = keysInOrder("user_id, audit_record_no");
        QVERIFY(sameOrder(byUser));
        QCOMPARE(view->currentKey(), QStringLiteral("346"));

        // Typing finds by the texts shown, in the list's order.
        view->setCurrentIndex(list->index(0, 1));
        // The search runs in the column of the current cell and ignores case.
        view->keyboardSearch(QStringLiteral("O'B"));
        QTRY_COMPARE(list->text(view->currentRow(), 1), QStringLiteral("o'brien"));
        // The number of shown rows that sort before o'brien is the index of his first row. The
        // collation may change that index, but the record found is 5, the lowest number divisible
        // by 5.
        QCOMPARE(view->currentKey(),
                 byUser.value(int(GetSingleValue("select count(*) from audit_trail where user_id "
                                                 "< 'o''brien' and audit_record_no <= 500")
                                      .toInt())));
        // Keys typed within this interval extend the previous text; waiting it out makes the next
        // search start afresh.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        const QString shown = list->text(400, 0);
        view->setCurrentIndex(list->index(400, 0));
        view->keyboardSearch(shown);
        QTRY_COMPARE(list->text(view->currentRow(), 0), shown);
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        // This column shows "Insert" for a stored I, so "ins" is found only if the shown text is
        // searched.
        view->setCurrentIndex(list->index(0, 3));
        view->keyboardSearch(QStringLiteral("ins"));
        QTRY_COMPARE(list->text(view->currentRow(), 3), QStringLiteral("Insert"));
        QVERIFY(bounded());

        // A search narrows the list, counted by the database.
        w_->tableList()->setCurrentIndex(w_->tableList()->findText("vendors"));
        w_->kindList()->setCurrentIndex(2); // Update
        w_->cmdSearch_Click();
        // Vendors with updates are the records with remainder 9 by 12 (9, 21, 33 and so on), 1666
        // in all, so the limit applies again and uses the second answer.
        QCOMPARE(list->size(), 500);
        QCOMPARE(boxes.boxes().size(), 2);
        view->scrollToBottom();
        QApplication::processEvents();
        QCOMPARE(list->text(list->size() - 1, 2), QStringLiteral("vendors"));
        QCOMPARE(list->text(list->size() - 1, 3), QStringLiteral("Update"));
    }

    void aFreeQueryReadsAndLeavesItsAuditRow()
    {
        QV_REQUIRE_DB(fresh_->db());
        QVERIFY(ExecuteSQL("insert into offices (office, office_name, city) values "
                           "(1, 'O''Brien', null)"));
        open();
        // The open tab decides what cmdSearch_Click() runs: here the typed statement, not the
        // search fields.
        w_->tabSearch()->setCurrentIndex(1);
        w_->sqlText()->setPlainText("  select office, office_name, city from offices  ");
        w_->cmdSearch_Click();
        QTreeWidget* list = w_->sqlList();
        QCOMPARE(list->headerItem()->text(1).toLower(), QStringLiteral("office_name"));
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("O'Brien"));
        // A null in the database is shown as an empty cell.
        QCOMPARE(list->topLevelItem(0)->text(2), QString());
        // The query leaves exactly one audit row, with its kind, table and user.
        QCOMPARE(GetSingleValue("select count(*) from audit_trail where transaction_type = 'S' "
                                "and table_name = 'offices' and user_id = 'o''hara'"),
                 QStringLiteral("1"));
        w_->sqlText()->setPlainText("select * from offices where office = 2");
        w_->cmdSearch_Click();
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("No Records Found"));
    }

    void aStatementThatWouldChangeSomethingChangesNothing_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("create") << "create table zz (a integer)";
        QTest::newRow("drop") << "drop table offices";
        QTest::newRow("replace") << "replace into offices (office) values (7)";
        QTest::newRow("not even a statement") << "selec nothing";
        // For the database the quote is part of the comment, which ends at the line break, so the
        // commit and the update are statements of their own. Reading the quote as the start of a
        // text would hide them.
        QTest::newRow("a quote in a comment hides a second statement")
            << "select 1 as x -- '\n; commit; update security set security_level = 5 where "
               "user_id = 'clerk4'; -- '";
        // With the E prefix the backslash escapes the middle quote, so the text ends at the third
        // one. Counting quotes without regard to the backslash puts the end elsewhere.
        QTest::newRow("an escaped quote hides a second statement")
            << "select E'\\'' as x; commit; update security set security_level = 5 where user_id = "
               "'clerk4'";
        QTest::newRow("commit") << "commit";
        QTest::newRow("set role") << "set role none";
        QTest::newRow("copy") << "copy security to stdout";
        QTest::newRow("busy timeout") << "PRAGMA busy_timeout = 0";
        QTest::newRow("locking mode") << "PRAGMA locking_mode = EXCLUSIVE";
        // The placeholder becomes the test's own folder, where attached.db must not appear.
        QTest::newRow("attach") << "ATTACH DATABASE '%1/attached.db' AS x";
    }
    void aStatementThatWouldChangeSomethingChangesNothing()
    {
        QFETCH(QString, sql);
        QV_REQUIRE_DB(fresh_->db());
        QVERIFY(ExecuteSQL("insert into security (user_id, security_level) values ('clerk4', 4)"));
        const QString before = connectionSettings();
        // Counted after the insert above, so that only the window's statement could raise it.
        const QString audited = GetSingleValue("select count(*) from audit_trail");
        open();
        w_->tabSearch()->setCurrentIndex(1);
        // arg() is called only when there is a placeholder, as Qt prints a warning when there is
        // none.
        w_->sqlText()->setPlainText(
            sql.contains(QLatin1String("%1")) ? sql.arg(fresh_->folder().path()) : sql);
        // No answer is queued, since the refusal belongs in the list and not in a box.
        test::ScriptedMessages boxes;
        w_->cmdSearch_Click();
        QCOMPARE(boxes.boxes().size(), 0);
        QCOMPARE(w_->sqlList()->topLevelItemCount(), 1);
        QCOMPARE(w_->sqlList()->topLevelItem(0)->text(0), QStringLiteral("Invalid SQL statement"));
        // Reading 0 also shows that the table still exists after the "drop" row.
        QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("0"));
        QCOMPARE(GetSingleValue("select security_level from security where user_id = 'clerk4'"),
                 QStringLiteral("4"));
        QCOMPARE(GetSingleValue("select count(*) from audit_trail"), audited);
        QCOMPARE(connectionSettings(), before);
        QVERIFY(!QFile::exists(fresh_->folder().file("attached.db")));
        // A copied QSqlDatabase refers to the same connection, and this one lives until the whole
        // expression is done.
        QVERIFY(!CurrentDialect()
                     .tableNames(*std::make_unique<QSqlDatabase>(DBConnection()))
                     .contains("zz"));
        // The connection is writable again afterwards.
        QVERIFY(ExecuteSQL("insert into offices (office) values (9)"));
    }

    // A query that runs on shows that it runs and offers Cancel while the
    // program goes on drawing; Cancel, or closing the window, ends it at once.
    void aRunningQueryCanBeEnded_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::addColumn<bool>("byScreenReader");
        QTest::newRow("Cancel") << false << false;
        QTest::newRow("Cancel pressed by a screen reader") << false << true;
        QTest::newRow("closing the window") << true << false;
    }
    void aRunningQueryCanBeEnded()
    {
        QFETCH(bool, closing);
        QFETCH(bool, byScreenReader);
        QV_REQUIRE_DB(fresh_->db());
        open();
        w_->tabSearch()->setCurrentIndex(1);
        w_->sqlText()->setPlainText(QLatin1String(kEndless));
        test::ScriptedMessages boxes;
        // The ticks can only rise if events are handled while the query runs, which is what keeps
        // the window drawing.
        int ticks = 0;
        QTimer drawing;
        connect(&drawing, &QTimer::timeout, this, [&] { ++ticks; });
        drawing.start(50);
        bool offered = false;
        QElapsedTimer ending;
        // Has to be set up before the search, because it fires inside cmdSearch_Click(), which
        // does not return until the query ends.
        QTimer::singleShot(1000, this, [&] {
            QAccessibleInterface* reader =
                QAccessible::queryAccessibleInterface(w_->cancelButton());
            // Kept in a variable and checked later: a failing QVERIFY here would only leave the
            // lambda, before the click that ends the query.
            offered = w_->cancelButton()->isVisible() && w_->runningLabel()->isVisible() &&
                      reader && reader->role() == QAccessible::Button &&
                      reader->text(QAccessible::Name).startsWith(QLatin1String("Cancel")) &&
                      reader->actionInterface() &&
                      reader->actionInterface()->actionNames().contains(
                          QAccessibleActionInterface::pressAction());
            ending.start();
            // If the screen reader's interface is missing, the mouse is used instead, so the query
            // still ends and the test fails on "offered".
            if (closing)
                QTest::mouseClick(w_->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
            else if (byScreenReader && reader && reader->actionInterface())
                reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            else
                QTest::mouseClick(w_->cancelButton(), Qt::LeftButton);
        });
        w_->cmdSearch_Click();
        QVERIFY(offered);
        // The clock starts only in the lambda, so an invalid one means that the query ended before
        // anyone pressed anything.
        QVERIFY(ending.isValid());
        QVERIFY2(ending.elapsed() < 1500, qPrintable(QString::number(ending.elapsed())));
        // One second at 50 ms allows about 20 ticks; half of that is enough on a slow machine.
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
        QCOMPARE(boxes.boxes().size(), 0);
        if (closing) {
            // The window may be deleted a little later than the call returns, so the pointer is
            // polled; after that there is no window left to check.
            QTRY_VERIFY(w_.isNull());
            return;
        }
        QVERIFY(!w_->cancelButton()->isVisible());
        QCOMPARE(w_->sqlList()->topLevelItem(0)->text(0), QStringLiteral("Query cancelled"));
        // The next query runs as before.
        w_->sqlText()->setPlainText("select count(*) as n from offices");
        w_->cmdSearch_Click();
        QCOMPARE(w_->sqlList()->topLevelItem(0)->text(0), QStringLiteral("0"));
    }

    // Past the time limit a query stops by itself, with a box that says so.
    void aQueryPastItsTimeLimitStopsWithABox()
    {
        QV_REQUIRE_DB(fresh_->db());
        // One second in place of the default, set before the search that it has to stop.
        SetQueryTimeout(1);
        open();
        w_->tabSearch()->setCurrentIndex(1);
        w_->sqlText()->setPlainText(QLatin1String(kEndless));
        test::ScriptedMessages boxes;
        boxes.answer(vbOK);
        QElapsedTimer clock;
        clock.start();
        w_->cmdSearch_Click();
        const qint64 took = clock.elapsed();
        SetQueryTimeout(kDefaultQueryTimeout);
        // Leaves three seconds above the limit for a slow machine, yet fails if the limit is
        // ignored.
        QVERIFY2(took < 4000, qPrintable(QString::number(took)));
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().value(0).title, QStringLiteral("Query stopped"));
        QVERIFY(boxes.boxes().value(0).text.contains("1 seconds"));
        QCOMPARE(w_->sqlList()->topLevelItem(0)->text(0), QStringLiteral("Query stopped"));
    }

private:
    // The settings a typed query could change: the waits, locking and attached
    // files of the embedded engine; the users, waits and transaction of a
    // server.
    static QString connectionSettings()
    {
        // Joined into one string, so that a single comparison before and after covers every
        // setting.
        if (!CurrentDialect().isSQLite())
            return GetSingleValue(
                "select concat_ws('|', current_user, session_user, "
                "current_setting('transaction_read_only'), current_setting('lock_timeout'), "
                "current_setting('search_path'))");
        QStringList parts;
        for (const char* pragma : {"busy_timeout", "locking_mode", "query_only"})
            parts << GetSingleValue(QStringLiteral("PRAGMA ") + QLatin1String(pragma));
        // Lists the main database and each attached one, so an extra name shows that ATTACH took
        // effect.
        RecordSetPtr rs = OpenStatic("PRAGMA database_list");
        for (; !rs->eof(); rs->moveNext())
            parts << GetFieldValue(*rs, "name");
        return parts.join(QLatin1Char('|'));
    }

    // The window has no parent, so cleanup() deletes it. It must be shown, because the tests check
    // visibility and rely on painting to load rows.
    void open()
    {
        w_ = new frmAudit;
        w_->resize(800, 600);
        w_->show();
    }

    std::unique_ptr<test::FreshDatabase> fresh_;
    // Becomes null when the window deletes itself on closing, which aRunningQueryCanBeEnded waits
    // for and which keeps cleanup() from deleting it twice.
    QPointer<frmAudit> w_;
};

// Supplies main() with the application object that the windows need. The include after it is
// required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(tst_auditviewer)
#include "tst_auditviewer.moc"
