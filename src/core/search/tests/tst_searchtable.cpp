/*
 * Runs the table search against a database that is filled afresh before each test, and checks the
 * lines that end up in the list, the count returned and the progress bar. The statement tests
 * compare the built SQL as text and run none of it. Tests that open a SearchCursor directly look
 * at how values and rows are read, and those about waiting, sessions and pages are skipped on
 * SQLite. Stop is played by a timer that clears the flag while the search lets events run.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/ServerCursor.h"
#include "core/database/Sql.h"
#include "core/search/SearchCursor.h"
#include "core/search/SearchPattern.h"
#include "core/search/SearchResultList.h"
#include "core/search/SearchTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

using namespace qv;

namespace
{

// QFAIL leaves this helper and marks the test as failed, but the calling test goes on with its
// next line.
void exec(const QString& sql)
{
    if (!ExecuteSQL(sql))
        QFAIL(qPrintable(QStringLiteral("statement failed: ") + sql));
}

// One row of the list with its key; the other three members are the columns in their order.
struct Line {
    QString key, text, table, parentKey;
};

// Reads the model's rows, so lines still queued are not among them; SearchTable flushes before it
// returns.
QList<Line> lines(const SearchResultList& list)
{
    QList<Line> out;
    const RowListModel& rows = *list.rows();
    for (int i = 0; i < rows.size(); ++i)
        out.append({list.lineKey(i), rows.text(i, 0), rows.text(i, 1), rows.text(i, 2)});
    // The searches ask for no order, so the rows are sorted by key to let tests name them by
    // position.
    std::sort(out.begin(), out.end(), [](const Line& a, const Line& b) { return a.key < b.key; });
    return out;
}

QStringList keys(const SearchResultList& list)
{
    QStringList k;
    for (const Line& l : lines(list))
        k << l.key;
    return k;
}

} // namespace

class TestSearchTable : public QObject
{
    Q_OBJECT
private slots:
    // Qt runs this before each test function and each data row, so a test may add or change
    // records without harm to the next.
    void init()
    {
        ResetGlobals();
        // Set after the reset, so that the reset cannot undo it. The owner filter tests count on
        // this user.
        CurrentUserID = QStringLiteral("jdoe");
        folder_ = std::make_unique<test::ProgramFolderFixture>();
        db_ = std::make_unique<test::TestDatabase>(*folder_);
        list_ = std::make_unique<SearchResultList>();
        // Tests that need records ask for the database themselves; the statement tests work
        // without it.
        if (!db_->ok())
            return;
        const QString sixty(60, QLatin1Char('x'));
        // The word acme is in the description but not in the title, and the owner is the current
        // user.
        exec("insert into contracts (contract_number, title, contract_description, owner_id) "
             "values ('C-1', 'Road repair', 'Resurface the ACME road', 'jdoe')");
        // Fits acme in two columns yet may give one line, and belongs to someone else, so the
        // owner filter drops it.
        exec("insert into contracts (contract_number, title, contract_description, owner_id) "
             "values ('C-2', 'Acme cleaning', 'Acme also here', 'other')");
        // The owner is null, which the filter lets through like a record of the user's own.
        exec("insert into contracts (contract_number, title, owner_id) "
             "values ('C-3', " +
             Sql::quote(QStringLiteral("O'Brien works")) + ", null)");
        exec("insert into contracts (contract_number, title, remarks) values ('C-4', 'Plain', '" +
             sixty + "')");
        exec("insert into contract_actions (action_number, action, contract_number) "
             "values (1, 'Call acme', 'C-1')");
        exec("insert into contract_actions (action_number, action, contract_number) "
             "values (2, 'Call Acme again', 'C-2')");
        // With no contract this action finds no partner when the parent table is joined.
        exec("insert into contract_actions (action_number, action, contract_number) "
             "values (3, 'Nothing', null)");
        exec("insert into contract_dates (contract_number, award_date) "
             "values ('C-1', '2024-05-01 00:00:00')");
    }
    // Taken down in the reverse order of init: the list first, then the database, then the folder
    // it was made from.
    void cleanup()
    {
        list_.reset();
        db_.reset();
        folder_.reset();
    }

    // The statement forms the engine builds, exactly.
    void statements_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("owner");
        QTest::addColumn<QString>("parentKey");
        QTest::addColumn<QString>("sql");
        // With neither filter nor condition the Where part is dropped. The two blanks before From
        // come from the end of the Select part and the start of the From part.
        QTest::newRow("plain") << "vendors"
                               << ""
                               << "" << false << "vendor_number"
                               << "Select vendors.*  From vendors";
        // The parent is the searched table itself, so the filter applies directly and no join
        // appears.
        QTest::newRow("owner on main table")
            << "contracts"
            << "contracts"
            << "" << true << "contract_number"
            << "Select contracts.*  From contracts Where ((contracts.owner_id = 'jdoe') or "
               "(contracts.owner_id is null)) ";
        QTest::newRow("owner on detail table")
            << "contract_actions"
            << "contracts"
            << "" << true << "contract_number"
            << "Select contract_actions.*  From contract_actions, contracts Where "
               "contracts.contract_number = contract_actions.contract_number and "
               "((contracts.owner_id = 'jdoe') or (contracts.owner_id is null)) ";
        // The condition brings its own leading blank, which after " and " makes two.
        QTest::newRow("condition on detail table")
            << "contract_actions"
            << "contracts"
            << " contracts.priority = 3" << false << "contract_number"
            << "Select contract_actions.*  From contract_actions, contracts Where "
               "contracts.contract_number = contract_actions.contract_number and  "
               "contracts.priority = 3";
        // The owner filter ends in a blank and " and " starts with one, hence two blanks before
        // the word as well as after it.
        QTest::newRow("owner and condition")
            << "contracts"
            << "contracts"
            << " contracts.priority = 3" << true << "contract_number"
            << "Select contracts.*  From contracts Where ((contracts.owner_id = 'jdoe') or "
               "(contracts.owner_id is null))  and  contracts.priority = 3";
        // With the parent key empty the join falls back on the family key, cba_number. In the
        // other rows a parent key is given and cba_number must not appear.
        QTest::newRow("join on the family key without parent key")
            << "costs"
            << "cost_benefit_risk_analysis"
            << " x = 1" << false << ""
            << "Select costs.*  From costs, cost_benefit_risk_analysis Where "
               "cost_benefit_risk_analysis.cba_number = costs.cba_number and  x = 1";
    }
    void statements()
    {
        QFETCH(QString, table);
        QFETCH(QString, parent);
        QFETCH(QString, condition);
        QFETCH(bool, owner);
        QFETCH(QString, parentKey);
        QFETCH(QString, sql);
        QCOMPARE(BuildSearchStatement(table, parent, QStringLiteral("cba_number"), condition, owner,
                                      parentKey),
                 sql);
    }

    void userIdIsQuoted()
    {
        // A quote inside the id must be doubled, or it would end the SQL text early.
        CurrentUserID = QStringLiteral("o'neil");
        QVERIFY(BuildSearchStatement("contracts", "contracts", "contract_number", {}, true,
                                     "contract_number")
                    .contains(QStringLiteral("owner_id = 'o''neil'")));
    }

    void findsWithoutRegardToCase()
    {
        QV_REQUIRE_DB(*db_);
        bool keep = true;
        QProgressBar bar;
        const int n = SearchTable("acme", list_.get(), "contracts", "contract_number", "0,CO", 1,
                                  &bar, "contracts", "contract_number", {}, false, keep,
                                  "contract_number", "Contract Information");
        // C-1 and C-2 hold acme in one case or another; C-3 and C-4 do not.
        QCOMPARE(n, 2);
        const QList<Line> l = lines(*list_);
        QCOMPARE(l.size(), 2);
        // The prefix 0,CO is followed directly by the key value C-1.
        QCOMPARE(l[0].key, QStringLiteral("0,COC-1"));
        // The first fitting column in the row's order: the description here.
        QCOMPARE(l[0].text, QStringLiteral("Resurface the ACME road"));
        QCOMPARE(l[0].table, QStringLiteral("Contract Information"));
        QCOMPARE(l[0].parentKey, QStringLiteral("C-1"));
        // Title before description: one line for a row that fits twice.
        QCOMPARE(l[1].key, QStringLiteral("0,COC-2"));
        QCOMPARE(l[1].text, QStringLiteral("Acme cleaning"));
        // Four records were read, and the bar gets three steps more than there are records.
        QCOMPARE(bar.maximum(), 4 + 3);
    }

    void quoteInText()
    {
        QV_REQUIRE_DB(*db_);
        bool keep = true;
        QCOMPARE(SearchTable("o'brien", list_.get(), "contracts", "contract_number", "0,CO", 1,
                             nullptr, "contracts", "contract_number", {}, false, keep,
                             "contract_number", {}),
                 1);
        QCOMPARE(lines(*list_)[0].text, QStringLiteral("O'Brien works"));
        // An empty caption shows the table name.
        QCOMPARE(lines(*list_)[0].table, QStringLiteral("contracts"));
    }

    // A server may pass over rows before the program reads them, but only
    // rows in which no value can fit: not those whose letters become others
    // in upper case, nor numbers and dates, which fit by their text forms.
    void findsWhatTheServerMayNotLeaveOut_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // Upper case turns the sharp s into SS, so the title of C-5 fits a search for SS.
        QTest::newRow("sharp s in upper case") << "contracts"
                                               << "SS" << QStringList{"0,COC-5"};
        // The ligature is one character that becomes the two letters FI in upper case, so the
        // title of C-6 holds FINE.
        QTest::newRow("ligature in upper case") << "contracts"
                                                << "fine" << QStringList{"0,COC-6"};
        QTest::newRow("lower case") << "contracts"
                                    << "ZEB" << QStringList{"0,COC-7"};
        // The priority 40000 is a number, and fits because 4000 stands in its text form.
        QTest::newRow("whole number") << "contracts"
                                      << "4000" << QStringList{"0,COC-7"};
        // The stored time is 13:05:00, but the text form says 1:05:00 PM; a comparison with the
        // stored value would miss it.
        QTest::newRow("time of day") << "contract_dates"
                                     << "1:05:00 pm" << QStringList{"0,COC-5"};
        QTest::newRow("nothing fits") << "contracts"
                                      << "qxq" << QStringList{};
    }
    void findsWhatTheServerMayNotLeaveOut()
    {
        QFETCH(QString, table);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QV_REQUIRE_DB(*db_);
        // Added to the four contracts from init, none of which fits the texts searched for.
        exec(QStringLiteral("insert into contracts (contract_number, title) values ('C-5', "
                            "'Stra\u00dfe works')"));
        exec(QStringLiteral("insert into contracts (contract_number, title) values ('C-6', "
                            "'The \ufb01ne print')"));
        exec("insert into contracts (contract_number, title, priority) "
             "values ('C-7', 'zebra lane', 40000)");
        exec("insert into contract_dates (contract_number, award_date) "
             "values ('C-5', '2024-05-01 13:05:00')");
        bool keep = true;
        SearchTable(text, list_.get(), table, "contract_number", "0,CO", 1, nullptr, "contracts",
                    "contract_number", {}, false, keep, "contract_number", {});
        QCOMPARE(keys(*list_), found);
    }

    // While a server works on a table, the window goes on: its events run
    // while the rows are awaited.
    void aServerReadLetsTheWindowGoOn()
    {
        QV_REQUIRE_DB(*db_);
        if (CurrentDialect().isSQLite())
            QSKIP("The embedded file is read a row at a time.");
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        // Ticks are counted only if events run during the 0.4 seconds: about 20 are possible at 20
        // ms, and asking for 5 leaves room for a slow machine.
        timer.start(20);
        const auto rows = SearchCursor::open("select cast(pg_sleep(0.4) as varchar) as s");
        QVERIFY(rows);
        QVERIFY(rows->next());
        QVERIFY(!rows->next());
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    }

    // Stop while the server cannot answer (another user holds the table)
    // ends the wait at once; the next search reads as before.
    void aStopEndsAWaitForTheServer()
    {
        QV_REQUIRE_DB(*db_);
        if (CurrentDialect().isSQLite())
            QSKIP("The embedded file is read a row at a time.");
        // The record exists before the lock, so the first search finds nothing because of the wait
        // and the second can find it.
        exec("insert into contract_notes (note_number, subject) values (1, 'held note')");
        test::OtherUser other;
        // In PostgreSQL this lock holds back even plain reads, so the search has to wait for the
        // other session's commit.
        QCOMPARE(other.run({"begin", "lock table contract_notes in access exclusive mode"}),
                 QString());
        // Let go after a while in any case, so that a wait Stop cannot end
        // fails here rather than holding the test.
        bool released = false;
        QTimer release;
        release.setSingleShot(true);
        QObject::connect(&release, &QTimer::timeout, [&] {
            other.run({"commit"});
            released = true;
        });
        release.start(3000);
        bool keep = true;
        // Fires inside the search, which must be running events while it waits for this to have an
        // effect.
        QTimer::singleShot(200, [&keep] { keep = false; });
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(SearchTable("held", list_.get(), "contract_notes", "note_number", "0,NO", 1,
                             nullptr, "contracts", "contract_number", {}, false, keep,
                             "contract_number", {}),
                 0);
        const qint64 ms = waited.elapsed();
        // From here the lock is let go by hand, unless the timer has done so already.
        release.stop();
        if (!released)
            QCOMPARE(other.run({"commit"}), QString());
        // Well below the 3000 ms of the release timer, so a pass shows that Stop ended the wait
        // and not the commit.
        QVERIFY2(ms < 2000, qPrintable(QString::number(ms)));
        // The search never sets the caller's flag again, so the test does it before the next one.
        keep = true;
        QCOMPARE(SearchTable("held", list_.get(), "contract_notes", "note_number", "0,NO", 1,
                             nullptr, "contracts", "contract_number", {}, false, keep,
                             "contract_number", {}),
                 1);
    }

    // The connection a search leaves for the next one may have been ended by
    // the server meanwhile: the next search makes another.
    void aServerSessionEndedBetweenSearchesIsMadeAgain()
    {
        QV_REQUIRE_DB(*db_);
        if (CurrentDialect().isSQLite())
            QSKIP("The embedded file has no sessions.");
        bool keep = true;
        const auto search = [&] {
            // A fresh list for each search: with the old one the keys would be known and the
            // second count would be 0.
            list_ = std::make_unique<SearchResultList>();
            return SearchTable("acme", list_.get(), "contracts", "contract_number", "0,CO", 1,
                               nullptr, "contracts", "contract_number", {}, false, keep,
                               "contract_number", {});
        };
        QCOMPARE(search(), 2);
        // Ends the other sessions on this database, one left by the search among them, and spares
        // the one that runs this statement.
        exec("select pg_terminate_backend(pid) from pg_stat_activity where datname = "
             "current_database() and pid <> pg_backend_pid()");
        QCOMPARE(search(), 2);
    }

    void digitFindsEveryRecordWithADigit()
    {
        QV_REQUIRE_DB(*db_);
        bool keep = true;
        // The contract numbers C-1 to C-4 each hold a digit, so the four records fit whatever else
        // they contain.
        QCOMPARE(SearchTable("#", list_.get(), "contracts", "contract_number", "0,CO", 1, nullptr,
                             "contracts", "contract_number", {}, false, keep, "contract_number",
                             {}),
                 4);
    }

    void longValueIsCut()
    {
        QV_REQUIRE_DB(*db_);
        bool keep = true;
        SearchTable("xxx", list_.get(), "contracts", "contract_number", "0,CO", 1, nullptr,
                    "contracts", "contract_number", {}, false, keep, "contract_number", {});
        // The remarks of C-4 hold 60 x's, of which the line keeps 50 and adds the dots.
        QCOMPARE(lines(*list_)[0].text, QString(50, QLatin1Char('x')) + QStringLiteral("..."));
    }

    void dateFitsByItsShortForm()
    {
        QV_REQUIRE_DB(*db_);
        bool keep = true;
        // Stored as 2024-05-01 00:00:00, the date is searched in the form it is shown in, without
        // the time.
        QCOMPARE(SearchTable("5/1/2024", list_.get(), "contract_dates", "contract_number", "0,DT",
                             1, nullptr, "contracts", "contract_number", {}, false, keep,
                             "contract_number", {}),
                 1);
        QCOMPARE(lines(*list_)[0].key, QStringLiteral("0,DTC-1"));
        QCOMPARE(lines(*list_)[0].text, QStringLiteral("5/1/2024"));
    }

    // A cell is read once for its kind and value: its text form, and whether
    // it fits, on either engine. A Null value never fits, not even a pattern
    // that fits an empty text.
    void cursorReadsEachKindOfValue_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("null");
        QTest::addColumn<QString>("fitting");
        QTest::addColumn<QString>("unfitting");
        QTest::newRow("whole number") << "select 40000 as v"
                                      << "40000" << false << "000"
                                      << "4x";
        QTest::newRow("real number") << "select 1.5 as v"
                                     << "1.5" << false << ".5"
                                     << "15";
        QTest::newRow("text") << "select 'Acme Road' as v"
                              << "Acme Road" << false << "me r"
                              << "acmer";
        QTest::newRow("text beyond ASCII") << QStringLiteral("select 'Caf\u00e9 du Nord' as v")
                                           << QStringLiteral("Caf\u00e9 du Nord") << false
                                           << QStringLiteral("F\u00c9 D") << "fe d";
        // Empty text is a value: the empty pattern fits it, in contrast to the Null in the next
        // row.
        QTest::newRow("empty text") << "select '' as v"
                                    << "" << false << ""
                                    << "a";
        // The null QString as `fitting` tells the test to leave out that check; an empty one would
        // run it.
        QTest::newRow("Null") << "select null as v"
                              << "" << true << QString() << "";
        // A date is known by its column's name.
        QTest::newRow("date") << "select award_date from contract_dates"
                              << "5/1/2024" << false << "/1/2"
                              << "2024-05";
    }
    void cursorReadsEachKindOfValue()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QFETCH(bool, null);
        QFETCH(QString, fitting);
        QFETCH(QString, unfitting);
        QV_REQUIRE_DB(*db_);
        // Opened without a pattern, so the value is read for itself and the fit is asked for
        // afterwards.
        std::unique_ptr<SearchCursor> rows = SearchCursor::open(sql);
        QVERIFY(rows);
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(rows->columnCount(), 1);
        QVERIFY(rows->next());
        QCOMPARE(rows->isNull(0), null);
        QCOMPARE(rows->textForm(0), text);
        if (!fitting.isNull())
            QVERIFY(rows->matches(0, SearchPattern(fitting)));
        QVERIFY(!rows->matches(0, SearchPattern(unfitting)));
        QVERIFY(!rows->next());
    }

    // Where a text may hold what is searched for, it comes whole, in its own
    // column, whatever it holds: colons and digits, letters beyond ASCII and
    // beyond two bytes, and more than a driver's buffer holds. One that may
    // hold it but does not fit leaves the next one to fit.
    void valuesThatMayFitComeWhole()
    {
        QV_REQUIRE_DB(*db_);
        const QString title = QStringLiteral("Caf\u00e9 2:3:");
        // In UTF-8 this is 18016 bytes: 9000 letters of two bytes, two signs of four, and eight
        // plain characters.
        const QString remarks = QStringLiteral("\U0001F600:12:") + QString(9000, QChar(0xe9)) +
                                QStringLiteral("\U0001F600 end");
        // The one text of this record that holds zeb. At 14 UTF-16 units it is short enough for a
        // line to show it uncut.
        const QString instructions = QStringLiteral("Zebra 12:34 \U0001F600");
        exec(QStringLiteral("insert into contracts (contract_number, title, remarks, "
                            "special_instructions, contract_description) values ('C-8', %1, %2, "
                            "%3, 'plain words')")
                 .arg(Sql::quote(title), Sql::quote(remarks), Sql::quote(instructions)));
        const SearchPattern pattern(QStringLiteral("zeb"));
        // The key column is named beside the pattern: C-8 does not hold zeb, yet its value must be
        // readable below.
        std::unique_ptr<SearchCursor> rows = SearchCursor::open(
            "select contract_number, title, remarks, special_instructions, contract_description "
            "from contracts where contract_number = 'C-8'",
            &pattern, {QStringLiteral("contract_number")});
        QVERIFY(rows);
        QVERIFY(rows->next());
        QCOMPARE(rows->textForm(0), QStringLiteral("C-8"));
        QCOMPARE(rows->textForm(1), title);
        QCOMPARE(rows->textForm(2), remarks);
        QCOMPARE(rows->textForm(3), instructions);
        // Asked column by column, as SearchTable does it, the first to fit is column 3.
        QVERIFY(!rows->matches(1, pattern));
        QVERIFY(!rows->matches(2, pattern));
        QVERIFY(rows->matches(3, pattern));
        QVERIFY(!rows->matches(4, pattern));
        QVERIFY(!rows->next());

        bool keep = true;
        QCOMPARE(SearchTable("zeb", list_.get(), "contracts", "contract_number", "0,CO", 1, nullptr,
                             "contracts", "contract_number", {}, false, keep, "contract_number",
                             {}),
                 1);
        QCOMPARE(lines(*list_)[0].key, QStringLiteral("0,COC-8"));
        QCOMPARE(lines(*list_)[0].text, instructions);
    }

    void ownerOnDetailTable()
    {
        QV_REQUIRE_DB(*db_);
        bool keep = true;
        // C-1 belongs to jdoe, C-2 to another user; action 3 has no contract.
        QCOMPARE(SearchTable("call", list_.get(), "contract_actions", "action_number", "0,AC", 1,
                             nullptr, "contracts", "contract_number", {}, true, keep,
                             "contract_number", {}),
                 1);
        QCOMPARE(keys(*list_), QStringList{"0,AC1"});
    }

    void ownerOnMainTable()
    {
        QV_REQUIRE_DB(*db_);
        bool keep = true;
        // The empty text fits any value that is not Null, so the owner filter alone decides: C-2
        // drops out, while C-3 and C-4 have no owner and stay.
        SearchTable("", list_.get(), "contracts", "contract_number", "0,CO", 1, nullptr,
                    "contracts", "contract_number", {}, true, keep, "contract_number", {});
        QCOMPARE(keys(*list_), (QStringList{"0,COC-1", "0,COC-3", "0,COC-4"}));
    }

    void extraConditionJoinsParent()
    {
        QV_REQUIRE_DB(*db_);
        bool keep = true;
        // The owner filter is off, so the join to contracts comes from the condition. Without the
        // join contracts.owner_id would name a table that is not in the From part.
        SearchTable("call", list_.get(), "contract_actions", "action_number", "0,AC", 1, nullptr,
                    "contracts", "contract_number", " contracts.owner_id = 'other'", false, keep,
                    "contract_number", {});
        QCOMPARE(keys(*list_), QStringList{"0,AC2"});
        QCOMPARE(lines(*list_)[0].parentKey, QStringLiteral("C-2"));
    }

    void keyInListAlreadyIsNotCounted()
    {
        QV_REQUIRE_DB(*db_);
        bool keep = true;
        auto run = [&] {
            return SearchTable("acme", list_.get(), "contracts", "contract_number", "0,CO", 1,
                               nullptr, "contracts", "contract_number", {}, false, keep,
                               "contract_number", {});
        };
        QCOMPARE(run(), 2);
        // The records are found again, but addLine refuses their keys, so neither the count nor
        // the list grows.
        QCOMPARE(run(), 0);
        QCOMPARE(list_->rows()->size(), 2);
        // Once the list is emptied the same records are listed again.
        list_->clear();
        QCOMPARE(run(), 2);
    }

    void failingStatementAddsNothing()
    {
        QV_REQUIRE_DB(*db_);
        test::ScriptedMessages messages; // nothing may be shown
        bool keep = true;
        QProgressBar bar;
        // The statement is refused, which gives no line and leaves the bar with the 3 steps of a
        // table without rows.
        QCOMPARE(SearchTable("a", list_.get(), "no_such_table", "k", "9,XX", 1, &bar, "", "k", {},
                             false, keep, {}, {}),
                 0);
        QCOMPARE(bar.maximum(), 3);
        QVERIFY(messages.boxes().isEmpty());
    }

    void noParentKeyLeavesKeyColumnEmpty()
    {
        QV_REQUIRE_DB(*db_);
        bool keep = true;
        // Finds action 3, whose contract_number is Null; the parent key is then read as an empty
        // text.
        SearchTable("nothing", list_.get(), "contract_actions", "action_number", "0,AC", 1, nullptr,
                    "contracts", "contract_number", {}, false, keep, "contract_number", {});
        QCOMPARE(lines(*list_)[0].parentKey, QString());
    }

    void stopsAtTheNextRecord()
    {
        QV_REQUIRE_DB(*db_);
        {
            Transaction tx;
            // These are 300 records, so a search that did not stop would give far more than 100
            // lines.
            for (int i = 100; i < 400; ++i)
                Execute(QStringLiteral("insert into contract_notes (note_number, subject) "
                                       "values (%1, 'stop me')")
                            .arg(i));
            tx.commit();
        }
        bool keep = true;
        // The flag is cleared by an event, as the Stop button does it; events
        // first run after 100 records, or on a server already while its
        // first rows are awaited.
        QTimer::singleShot(0, [&keep] { keep = false; });
        const int n =
            SearchTable("stop", list_.get(), "contract_notes", "note_number", "0,NO", 1, nullptr,
                        "contracts", "contract_number", {}, false, keep, "contract_number", {});
        // After record 100 the events run and clear the flag, which is read before record 101 is
        // tried. The wait for a server runs them before the first record, hence 0.
        const int expected = ServerCursor::possible() ? 0 : 100;
        QCOMPARE(n, expected);
        QCOMPARE(list_->rows()->size(), expected);
        // Cleared before the start: nothing is read.
        list_->clear();
        QCOMPARE(SearchTable("stop", list_.get(), "contract_notes", "note_number", "0,NO", 1,
                             nullptr, "contracts", "contract_number", {}, false, keep,
                             "contract_number", {}),
                 0);
    }

    // A server's rows come a page at a time, in the view of the database
    // the search began with: the lines of a table whose later rows fail are
    // kept, and another user's changes while it reads neither add rows
    // beyond the count nor leave the count short.
    void aServerIsReadAPageAtATimeInOneView()
    {
        QV_REQUIRE_DB(*db_);
        if (CurrentDialect().isSQLite())
            QSKIP("The embedded file is read a row at a time already.");
        {
            Transaction tx;
            // The numbers 100 to 2599 give 2500 records, enough for several fetches.
            Execute("insert into contract_notes (note_number, subject) select i, 'page ' || i "
                    "from generate_series(100, 2599) i");
            tx.commit();
        }
        // A row beyond the first pages that the server cannot read.
        const auto failing = SearchCursor::open(
            "select note_number, case when note_number < 2500 then subject "
            "else cast(1 / (note_number - note_number) as varchar) end as subject "
            "from contract_notes order by note_number");
        // Opening succeeds although a later row will fail: the error comes when that row's page is
        // fetched.
        QVERIFY(failing);
        int read = 0;
        while (failing->next())
            ++read;
        QVERIFY(failing->failed());
        // The 2400 rows from 100 to 2499 could be read, but the last 400 of them share a page with
        // row 2500, and that page fails as a whole.
        QCOMPARE(read, 2000);

        std::unique_ptr<SearchCursor> rows =
            SearchCursor::open("select * from contract_notes order by note_number");
        QVERIFY(rows);
        QCOMPARE(rows->rowCount(), 2500);
        test::OtherUser other;
        // Takes away the 1100 records from 1500 on and adds one numbered 9000 while the cursor is
        // open. Neither change may show in what it reads.
        QCOMPARE(other.run({"delete from contract_notes where note_number >= 1500",
                            "insert into contract_notes (note_number, subject) values (9000, "
                            "'late')"}),
                 QString());
        read = 0;
        QString last;
        while (rows->next()) {
            ++read;
            last = rows->textForm(rows->columnIndex("note_number"));
        }
        QVERIFY(!rows->failed());
        QCOMPARE(read, 2500);
        // A view that followed the changes would end at 9000 instead.
        QCOMPARE(last, QStringLiteral("2599"));
    }

private:
    // Declared in the order they are built, so that destruction without cleanup also goes from the
    // list back to the folder.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<SearchResultList> list_;
};

// The list and the progress bar are widgets, so these tests need a QApplication.
QTEST_MAIN(TestSearchTable)
#include "tst_searchtable.moc"
