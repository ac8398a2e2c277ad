/*
 * Runs the database layer against a real engine, SQLite or PostgreSQL, and checks record sets, key
 * numbering, audit rows, transactions, dates and typed queries. Each test starts from a fresh
 * database made in init and released in cleanup, so none depends on an earlier one. Helpers at the
 * top turn what Qt's own driver reads into a yardstick for the program's record sets, and
 * OtherCopy plays a second program on the same server. Answers to message boxes are queued before
 * the call that raises the box. Several typed-query tests compare the connection's settings before
 * and after the query.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Dialect.h"
#include "core/database/FreeQuery.h"
#include "core/database/Keys.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "core/schema/Schema.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QThread>
#include <atomic>

using namespace qv;

namespace
{

// The rows of a query Qt's driver ran, each value as the program reads it.
std::vector<std::vector<QVariant>> DriverRows(QSqlQuery& q)
{
    // The query must have been run and not yet stepped through, for the loop reads it to its end,
    // which a forward-only query allows just once. Values pass through the dialect's readValue,
    // with the column's name deciding whether one is read as a date, so both sides of a later
    // comparison are in the program's own form.
    std::vector<std::vector<QVariant>> rows;
    while (q.next()) {
        std::vector<QVariant> row;
        for (int i = 0; i < q.record().count(); ++i)
            row.push_back(CurrentDialect().readValue(
                q.value(i), CurrentDialect().readsAsDate(q.record().fieldName(i))));
        rows.push_back(row);
    }
    return rows;
}

// What differs between a record set's row and the driver's: nothing (empty)
// when each value is of the same type, as null, and equal.
QString Difference(const RecordSet& rs, const std::vector<QVariant>& expected, std::size_t n)
{
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QVariant got = rs.value(i), want = expected[std::size_t(i)];
        // Type and nullness are tested apart from the value because QVariant's comparison is
        // loose: a whole 1 equals a real 1.0, and a Null text equals an empty one. The caller sees
        // to it that the expected row has as many values as the set has fields.
        if (got.metaType() != want.metaType() || got.isNull() != want.isNull() || got != want)
            return QString("row %1 column %2: %3 (%4) for %5 (%6)")
                .arg(n)
                .arg(i)
                .arg(got.toString(), got.typeName(), want.toString(), want.typeName());
    }
    return QString();
}

// A query that never ends by itself, on either engine.
const char kEndless[] =
    "with recursive c(x) as (select 1 union all select x + 1 from c) select count(*) from c";

// Another copy of the program: a connection of the same role to the same
// database, in a thread of its own, busy for two seconds with a statement of
// its own, after which it reads once more.
class OtherCopy
{
public:
    explicit OtherCopy(const QString& connectString)
    {
        // The connection is opened, used and closed inside the thread, since a Qt connection
        // belongs to the thread that made it. The lambda keeps a pointer to this object, so the
        // object must outlive the thread; the destructor waits for that.
        thread_.reset(QThread::create([this, connectString] {
            const QString name = QStringLiteral("other copy");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
                db.setDatabaseName(connectString);
                if (!db.open()) {
                    failure = db.lastError().text();
                } else {
                    QSqlQuery q(db);
                    // Set before the statement goes out, as exec returns only after the two
                    // seconds have passed. It therefore means about to start, and busy still asks
                    // the server whether the statement runs.
                    started_ = true;
                    if (!q.exec(QStringLiteral("select pg_sleep(2)")))
                        failure = QStringLiteral("its statement: ") + q.lastError().text();
                    else if (!q.exec(QStringLiteral("select 1")) || !q.next())
                        failure = QStringLiteral("afterwards: ") + q.lastError().text();
                    db.close();
                }
            }
            // removeDatabase comes after the inner block so that the connection object and its
            // query are gone by then; Qt warns of a connection still in use otherwise.
            QSqlDatabase::removeDatabase(name);
        }));
        thread_->start();
    }
    // Destroying a QThread that still runs ends the program, and the thread writes to members of
    // this object, so an early return from a test has to wait here.
    ~OtherCopy() { thread_->wait(); }

    // Whether its statement runs, as the server sees it.
    bool busy()
    {
        // Fifty tries with 50 ms between them give the thread about 2.5 seconds to connect and
        // start. started_ is tested first, so the server is not asked before there is something to
        // see, and the query text is matched whole so that this look-up does not find itself.
        for (int i = 0; i < 50; ++i) {
            if (started_ && GetSingleValue("select count(*) from pg_stat_activity where state = "
                                           "'active' and query = 'select pg_sleep(2)'") != "0")
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    // Waits for it; true when its statement ran to its end and it read on.
    bool finish()
    {
        thread_->wait();
        return failure.isEmpty();
    }

    // Written by the thread without a lock, so it is to be read only after finish; empty means
    // that both statements ran.
    QString failure;

private:
    std::unique_ptr<QThread> thread_;
    std::atomic<bool> started_{false};
};

} // namespace

// Runs against the engine of this test run (SQLite, or PostgreSQL through
// ODBC when started with the postgres label).
class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before each slot, and before each row of a slot with data, so every row
    // gets its own database. The user name is set because audit rows carry it.
    void init()
    {
        fresh_ = std::make_unique<test::FreshDatabase>();
        CurrentUserID = QStringLiteral("tester");
    }
    void cleanup()
    {
        // A check that fails leaves its test at once, so a shortened time limit is put back here
        // as well. The database is let go now because the next init would otherwise build the new
        // one first and free the old one only when assigning.
        SetQueryTimeout(kDefaultQueryTimeout);
        fresh_.reset();
    }

    void editableRecordSetWritesBack()
    {
        QV_REQUIRE_DB(fresh_->db());
        {
            // After the statement come, in order, whether the set is read only, whether the read
            // is audited, whether a failure is shown in a message box, and the table that changes
            // are written to. The table is still empty, so this set has no rows and serves only to
            // add some.
            RecordSetPtr rs = BuildRecordSet("select * from offices where office = 0", false, false,
                                             true, "offices");
            QVERIFY(rs);
            QVERIFY(rs->eof());
            rs->addNew();
            rs->setValue("office", 1);
            rs->setValue("office_name", "O'Brien's \"Office\"");
            rs->setValue("remarks", "line one\r\nline two");
            rs->update();
            rs->addNew();
            rs->setValue("OFFICE", 2); // names without regard to case
            rs->setValue("office_name", "Second");
            rs->update();
        }
        // The value is read back through the other route, plain SQL, once the set has been
        // released by its block. Both kinds of quote must come back as they went in, as stored
        // text here and as a quoted literal in the next check.
        QCOMPARE(GetSingleValue("select office_name from offices where office = 1"),
                 QStringLiteral("O'Brien's \"Office\""));
        QCOMPARE(GetSingleValue("select office_name from offices where office_name = " +
                                Sql::quote("O'Brien's \"Office\"")),
                 QStringLiteral("O'Brien's \"Office\""));
        {
            RecordSetPtr rs = BuildRecordSet("select * from offices order by office", false, false,
                                             true, "offices");
            QVERIFY(rs && !rs->eof());
            QCOMPARE(GetFieldValue(*rs, "remarks", true, true),
                     QStringLiteral("line one line two"));
            rs->setValue("office_name", "Changed");
            rs->update();
            rs->moveNext();
            rs->deleteCurrent();
        }
        QCOMPARE(GetSingleValue("select office_name from offices where office = 1"),
                 QStringLiteral("Changed"));
        QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("1"));
    }

    // Values typed on a screen reach the record set as text and are turned into the kind of their
    // column: month-day-year text into a date at midnight, empty text in a date column into Null,
    // and digits into a number.
    void screenTextTakesTheColumnsKind()
    {
        QV_REQUIRE_DB(fresh_->db());
        RecordSetPtr rs = BuildRecordSet("select * from contract_dates where contract_number = 'x'",
                                         false, false, true, "contract_dates");
        QVERIFY(rs);
        rs->addNew();
        rs->setValue("contract_number", "O'Brien-1");
        rs->setValue("award_date", "12-31-2025");
        rs->setValue("actual_start_date", "");
        rs->update();
        RecordSetPtr back = BuildRecordSet("select award_date, actual_start_date from "
                                           "contract_dates where contract_number = 'o''brien-1'",
                                           true);
        QVERIFY(back && !back->eof());
        QCOMPARE(back->value(0).toDateTime(), QDateTime(QDate(2025, 12, 31), QTime(0, 0)));
        QVERIFY(back->value(1).isNull());
        RecordSetPtr lk = BuildRecordSet("select * from lookup_table where record_no = 0", false,
                                         false, true, "lookup_table");
        lk->addNew();
        lk->setValue("record_no", "12");
        lk->setValue("lookup_type", "3");
        lk->update();
        QCOMPARE(GetSingleValue("select lookup_type from lookup_table where record_no = 12"),
                 QStringLiteral("3"));
    }

    void nextKey()
    {
        QV_REQUIRE_DB(fresh_->db());
        test::ScriptedMessages msgs;
        QCOMPARE(BuildNextKey("office", "offices"), 1);
        QVERIFY(ExecuteSQL("insert into offices (office, office_name) values (41, 'x')"));
        QVERIFY(ExecuteSQL("insert into offices (office, office_name) values (7, 'y')"));
        // The next key is the highest one plus one: 41 and 7 give 42, so the gap below 41 is not
        // filled.
        QCOMPARE(BuildNextKey("office", "offices"), 42);
        // A blank table name gives 0 without a message, while a table that does not exist gives 0
        // and one message. Zero is thus the sign of failure, as an empty table gives 1.
        QCOMPARE(BuildNextKey("office", "  "), 0);
        QCOMPARE(msgs.boxes().size(), 0);
        msgs.answer(vbOK);
        QCOMPARE(BuildNextKey("office", "no_such_table"), 0);
        QCOMPARE(msgs.boxes().size(), 1);
        QVERIFY(msgs.boxes()[0].text.contains("LastRoutineName: BuildNextKey"));
    }

    // A client's number is not given again while any table still files rows
    // under it, also where the column is named apart from the key.
    void nextNumberKeptAboveEveryHolder()
    {
        QV_REQUIRE_DB(fresh_->db());
        test::ScriptedMessages msgs;
        QCOMPARE(BuildNextNumberKept("client_number", "clients"), 1);
        QVERIFY(ExecuteSQL("insert into clients (client_number, organization_name) values "
                           "(5, 'O''Brien Holdings')"));
        QCOMPARE(BuildNextNumberKept("client_number", "clients"), 6);
        QVERIFY(ExecuteSQL("insert into proposals (proposal_number, client_number) values "
                           "('P-1', 7)"));
        // proposals files a row under client 7, above the 5 in clients, so 7 + 1 = 8 is next even
        // though no client 7 exists.
        QCOMPARE(BuildNextNumberKept("client_number", "clients"), 8);
        QVERIFY(ExecuteSQL("insert into contract_budget_detail (detail_number, client_no) values "
                           "(1, 9)"));
        // client_no in contract_budget_detail counts as a client number too, so 9 leads to 10. The
        // plain BuildNextKey looks at clients alone and still gives 6, a number below those in use
        // elsewhere.
        QCOMPARE(BuildNextNumberKept("client_number", "clients"), 10);
        QCOMPARE(BuildNextKey("client_number", "clients"), 6);
        // A key no other table holds is numbered as before.
        QVERIFY(ExecuteSQL("insert into offices (office, office_name) values (41, 'x')"));
        QCOMPARE(BuildNextNumberKept("office", "offices"), 42);
        QCOMPARE(msgs.boxes().size(), 0);
    }

    void duplicateKeyIsReportedAsUnique()
    {
        QV_REQUIRE_DB(fresh_->db());
        QVERIFY(ExecuteSQL("insert into offices (office, office_name) values (1, 'a')"));
        bool unique = false;
        try {
            Execute("insert into offices (office, office_name) values (1, 'b')");
        } catch (const Error& e) {
            unique = e.description().contains("unique", Qt::CaseInsensitive);
        }
        QVERIFY(unique);
        // Text keys compare without regard to case.
        QVERIFY(ExecuteSQL("insert into contracts (contract_number, title) values ('C-1', 't')"));
        QVERIFY_THROWS_EXCEPTION(Error,
                                 Execute("insert into contracts (contract_number) values ('c-1')"));
        QCOMPARE(GetSingleValue("select title from contracts where contract_number = 'c-1'"),
                 QStringLiteral("t"));
        // The editable record set reports the same, and the retry helper moves on.
        int used = 0;
        // The insert must throw on a duplicate for the helper to call again with a higher offset.
        // With office 1 on file the next key is 2, so offset 0 tries 2 + 0 - 1 = 1, which is
        // taken, and offset 1 tries 2. used is set after the insert and so holds only a key that
        // went in.
        RetryOnDuplicateKey([&](int offset) {
            const int key = BuildNextKey("office", "offices") + offset - 1; // collides first
            ExecuteBound("insert into offices (office, office_name) values (?, ?)", {key, "r"});
            used = key;
        });
        QCOMPARE(used, 2);
    }

    // Every kind of record set reads the values Qt's driver gives for the
    // same statement: kinds, Nulls, texts beyond ASCII and dates alike.
    void recordSetsReadWhatTheDriverReads()
    {
        QV_REQUIRE_DB(fresh_->db());
        QVERIFY(ExecuteSQL("insert into offices (office, office_name, remarks) values "
                           "(1, " +
                           Sql::quote("O'Brien é✓ 😀") + ", null)"));
        QVERIFY(ExecuteSQL("insert into offices (office, office_name, remarks) values "
                           "(2, '', " +
                           Sql::quote("a\r\nb") + ")"));
        QVERIFY(ExecuteSQL("insert into contract_dates (contract_number, award_date) values "
                           "('C1', " +
                           Sql::date(QDate(2024, 2, 29)) + ")"));
        // Between them these give ordinary columns, computed ones without a name of their own, a
        // decimal, a bare Null, a text with a dot in it, dates with one left Null, and a count
        // that yields one row holding 0.
        const QStringList statements{
            "select * from offices order by office",
            "select office + 1, office_name || 'x', 1.5, null, 'p.q' from offices order by office",
            "select contract_number, award_date, contract_expiration_date from contract_dates",
            "select count(*) from offices where office = 99",
        };
        for (const QString& sql : statements) {
            QSqlQuery q(DBConnection());
            q.setForwardOnly(true);
            QVERIFY2(q.exec(CurrentDialect().prepare(sql)), qPrintable(sql));
            const std::vector<std::vector<QVariant>> expected = DriverRows(q);
            for (const bool readOnly : {true, false}) {
                RecordSetPtr rs = BuildRecordSet(sql, readOnly);
                QVERIFY2(rs, qPrintable(sql));
                QCOMPARE(rs->fieldCount(), q.record().count());
                for (int i = 0; i < rs->fieldCount(); ++i)
                    QCOMPARE(rs->fieldName(i), q.record().fieldName(i));
                std::size_t n = 0;
                for (; !rs->eof(); rs->moveNext(), ++n) {
                    // The check stands before expected[n] is read, as a set with too many rows
                    // would index past the end; too few rows are caught by the count after the
                    // loop.
                    QVERIFY2(n < expected.size(), qPrintable(sql));
                    const QString difference = Difference(*rs, expected[n], n);
                    QVERIFY2(difference.isEmpty(),
                             qPrintable(sql + QStringLiteral(" ") + difference));
                }
                QCOMPARE(n, expected.size());
            }
        }
    }

    // A statement with values bound to it reads, on the server through the
    // ODBC interface itself, what Qt's driver reads with the same values:
    // each kind of value is sent as that driver sends it.
    void boundValuesReadWhatTheDriverReads_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        const QString offices = "select office, office_name, remarks from offices where ";
        QTest::newRow("whole number")
            << offices + "office >= ? order by office" << QVariantList{QVariant(2)};
        QTest::newRow("long whole number")
            << offices + "office < ? order by office" << QVariantList{QVariant(qlonglong(3))};
        QTest::newRow("real") << offices + "office > ? order by office" << QVariantList{1.5};
        QTest::newRow("text with a quote")
            << offices + "office_name = ? or office_name > ? order by office"
            << QVariantList{QStringLiteral("O'Brien é✓ 😀"), QString()};
        // Three hundred characters, the same text as office 3's remark. That row fails the first
        // condition, and office 1 fails it too because its remark is Null, so the second condition
        // brings it back: the result is offices 1 and 2.
        QTest::newRow("long text") << offices + "remarks <> ? or office = ? order by office"
                                   << QVariantList{QString(300, QLatin1Char('x')), 1};
        // Nothing equals Null, so the first condition matches no row; office = 2 keeps the result
        // from being empty, which the test insists on.
        QTest::newRow("null") << offices + "remarks = ? or office = ? order by office"
                              << QVariantList{QVariant(QMetaType::fromType<QString>()), 2};
        // The end of the range carries seconds and milliseconds, so a full time is bound, and the
        // stored 29 February lies between the two bounds.
        QTest::newRow("date and time")
            << "select contract_number, award_date from contract_dates where award_date >= ? "
               "and award_date < ?"
            << QVariantList{QDateTime(QDate(2024, 2, 1), QTime(0, 0)),
                            QDateTime(QDate(2024, 3, 1), QTime(12, 30, 15, 250))};
        QTest::newRow("date") << "select contract_number from contract_dates where award_date >= ?"
                              << QVariantList{QDate(2024, 2, 1)};
    }

    void boundValuesReadWhatTheDriverReads()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QV_REQUIRE_DB(fresh_->db());
        QVERIFY(ExecuteSQL("insert into offices (office, office_name, remarks) values (1, " +
                           Sql::quote("O'Brien é✓ 😀") + ", null), (2, 'B', 'r'), (3, 'C', " +
                           Sql::quote(QString(300, QLatin1Char('x'))) + ")"));
        QVERIFY(ExecuteSQL("insert into contract_dates (contract_number, award_date) values "
                           "('C1', " +
                           Sql::date(QDate(2024, 2, 29)) + ")"));
        const QString prepared = CurrentDialect().prepare(sql);
        QSqlQuery q(DBConnection());
        q.setForwardOnly(true);
        QVERIFY(q.prepare(prepared));
        for (const QVariant& v : values)
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        const std::vector<std::vector<QVariant>> expected = DriverRows(q);
        // An empty result would let the comparison below pass without comparing anything.
        QVERIFY(!expected.empty());
        RecordSet rs(DBConnection(), CurrentDialect(), sql, values);
        std::size_t n = 0;
        for (; !rs.eof(); rs.moveNext(), ++n) {
            QVERIFY(n < expected.size());
            const QString difference = Difference(rs, expected[n], n);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
        QCOMPARE(n, expected.size());
    }

    // A refused read is told by its own cause, also inside a transaction
    // (where running it again would only be told the transaction was
    // aborted); a statement that gives no rows is run once.
    void aRecordSetRunsItsStatementOnce()
    {
        QV_REQUIRE_DB(fresh_->db());
        test::ScriptedMessages msgs;
        {
            Transaction tx;
            msgs.answer(vbOK);
            QVERIFY(!BuildRecordSet("select no_column from offices", true));
            QCOMPARE(msgs.boxes().size(), 1);
            QVERIFY2(msgs.boxes()[0].text.contains("no_column"), qPrintable(msgs.boxes()[0].text));
        }
        // office is a unique key, so running the insert a second time would fail; a set returned
        // without error and a count of 1 show a single run. The statement gives no rows and still
        // yields a set, not a null pointer.
        QVERIFY(BuildRecordSet("insert into offices (office, office_name) values (7, 'Once')", true,
                               false, false));
        QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("1"));
    }

    // A long result comes in parts; every row arrives once and in order,
    // its texts whole whatever their length, and a set left half read lets
    // its statement go.
    void aLongResultIsReadThrough()
    {
        QV_REQUIRE_DB(fresh_->db());
        constexpr int kOffices = 1234;
        // Now and then a remark longer than a row's usual room, or none.
        const auto remark = [](int i) {
            // The order of the tests matters: 485 is a multiple of both 97 and 5 and gets the long
            // text. Office 97 gets 200 + 97 = 297 accented letters and then nine more characters,
            // office 873 has 1073 of those letters, and office 10 has a Null remark.
            return i % 97 == 0  ? QString(200 + i % 900, u'é') + QStringLiteral("O'Brien ✓")
                   : i % 5 == 0 ? QString()
                                : QStringLiteral("Remark %1").arg(i);
        };
        QStringList values;
        for (int i = 1; i <= kOffices; ++i)
            values << QString("(%1, 'Office %1', %2)")
                          .arg(i)
                          .arg(remark(i).isNull() ? QStringLiteral("null") : Sql::quote(remark(i)));
        QVERIFY(ExecuteSQL("insert into offices (office, office_name, remarks) values " +
                           values.join(", ")));
        const QString sql = "select office, office_name, remarks from offices order by office";
        int n = 0;
        for (RecordSetPtr rs = BuildRecordSet(sql, true); !rs->eof(); rs->moveNext()) {
            ++n;
            QCOMPARE(rs->value(0).toInt(), n);
            QCOMPARE(rs->value(1).toString(), QString("Office %1").arg(n));
            // Null is compared first because toString gives an empty text for Null, which would
            // hide the difference.
            QCOMPARE(rs->value(2).isNull(), remark(n).isNull());
            QCOMPARE(rs->value(2).toString(), remark(n));
        }
        QCOMPARE(n, kOffices);
        {
            RecordSetPtr half = BuildRecordSet(sql, true);
            // From row 1, 700 steps lead to row 701, with more than 500 rows still unread when the
            // block ends. The count after it runs on the same connection, so it shows that the
            // statement was released.
            for (int i = 0; i < 700; ++i)
                half->moveNext();
            QCOMPARE(half->value(0).toInt(), 701);
        }
        QCOMPARE(GetSingleValue("select count(*) from offices"), QString::number(kOffices));
    }

    // The types a server is told of a bound value without asking it are
    // those it gives the columns of the tables the program made.
    void declaredTypesAreTheServers()
    {
        QV_REQUIRE_DB(fresh_->db());
        if (!test::testingPostgres())
            QSKIP("the embedded file binds values without a type");
        const Dialect& dialect = CurrentDialect();
        int told = 0;
        for (const schema::Table& t : schema::tables()) {
            QStringList columns;
            QStringList declared;
            for (const schema::Column& c : t.columns) {
                const QString name = QString::fromLatin1(c.name);
                if (const QString type = dialect.declaredType(c); !type.isEmpty()) {
                    columns << name;
                    declared << type;
                }
                // A list sorted without regard to case binds its folded text.
                if (const QString type = dialect.foldedType(c); !type.isEmpty()) {
                    // Folding a column's name has to be reversible, since unfolded is what leads
                    // from the folded expression back to the column.
                    QCOMPARE(dialect.unfolded(dialect.foldCase(name)), name);
                    columns << dialect.foldCase(name);
                    declared << type;
                }
            }
            if (columns.isEmpty())
                continue;
            // One query per table asks for the types of the gathered columns and gives one row,
            // whose fields stand in the order of columns and declared; the two lists must
            // therefore grow together.
            RecordSetPtr rs =
                BuildRecordSet(dialect.typesOf(columns, QString::fromLatin1(t.name)), true);
            QVERIFY(!rs->eof());
            for (qsizetype i = 0; i < columns.size(); ++i, ++told)
                QCOMPARE(QString::fromLatin1(t.name) + '.' + columns[i] + ' ' +
                             rs->value(int(i)).toString(),
                         QString::fromLatin1(t.name) + '.' + columns[i] + ' ' + declared[i]);
        }
        // Guards against a pass with nothing compared, should the dialect stop declaring types.
        QVERIFY(told > 100);
    }

    void failuresAndErrorDisplay()
    {
        QV_REQUIRE_DB(fresh_->db());
        test::ScriptedMessages msgs;
        // The fourth argument decides about the message box: the same faulty statement fails
        // silently with false and raises one with true. Either way the caller gets a null pointer.
        QVERIFY(!BuildRecordSet("selec * from offices", true, false, false));
        QCOMPARE(msgs.boxes().size(), 0);
        msgs.answer(vbOK);
        QVERIFY(!BuildRecordSet("selec * from offices", true, false, true));
        QCOMPARE(msgs.boxes().size(), 1);
        QVERIFY(msgs.boxes()[0].text.contains("LastRoutineName: BuildRecordSet"));
        msgs.answer(vbOK);
        QVERIFY(!ExecuteSQL("delete from no_such_table", false));
        QCOMPARE(msgs.boxes().size(), 2);
        QVERIFY(msgs.boxes()[1].text.contains("LastRoutineName: ExecuteSQL"));
        // GetSingleValue gives an empty text both for a table without rows and for a refused
        // statement, and shows no message, so a caller cannot tell the two apart by it.
        QCOMPARE(GetSingleValue("select office from offices"), QString());
        QCOMPARE(GetSingleValue("select no_column from offices"), QString());
        QCOMPARE(msgs.boxes().size(), 2);
    }

    void auditRows()
    {
        QV_REQUIRE_DB(fresh_->db());
        // The second argument asks for an audit row, but none is written while AuditEnabled is
        // false: both have to be true.
        QVERIFY(ExecuteSQL("insert into offices (office, office_name) values (1, 'a')", true));
        QCOMPARE(GetSingleValue("select count(*) from audit_trail"), QStringLiteral("0")); // off
        AuditEnabled = true;
        QVERIFY(ExecuteSQL("update offices set office_name = 'O''Neil' where office = 1", true));
        QVERIFY(BuildRecordSet("select * from offices where office = 1", true, true));
        QVERIFY(ExecuteSQL("delete from offices where office = 99", false)); // not audited
        QVERIFY(ExecuteSQL("insert into offices (office, office_name) values (2, 'b')", true));
        RecordSetPtr rs = BuildRecordSet(
            "select audit_record_no, user_id, table_name, transaction_type, date_time "
            "from audit_trail order by audit_record_no",
            true);
        QVERIFY(rs);
        // The three audited statements get the numbers 1 to 3 in the order they ran; the delete
        // passed with false in between takes no number. The table name keeps the trailing blank
        // that AuditEntryFor leaves, here before set, where and the insert's column list.
        const QStringList expected[] = {{"1", "tester", "offices ", "U"},
                                        {"2", "tester", "offices ", "S"},
                                        {"3", "tester", "offices ", "I"}};
        for (const QStringList& row : expected) {
            QVERIFY(!rs->eof());
            QCOMPARE(GetFieldValue(*rs, "audit_record_no"), row[0]);
            QCOMPARE(GetFieldValue(*rs, "user_id"), row[1]);
            QCOMPARE(GetFieldValue(*rs, "table_name", false), row[2]);
            QCOMPARE(GetFieldValue(*rs, "transaction_type"), row[3]);
            QCOMPARE(rs->value("date_time").toDateTime().date(), QDate::currentDate());
            rs->moveNext();
        }
        QVERIFY(rs->eof());
        // A user id with a quote is bound, not spliced.
        CurrentUserID = QStringLiteral("o'hara");
        QVERIFY(ExecuteSQL("delete from offices where office = 2", true));
        QCOMPARE(GetSingleValue("select user_id from audit_trail where audit_record_no = 4"),
                 QStringLiteral("o'hara"));
    }

    void failedAuditInsideTransactionKeepsTheWork()
    {
        QV_REQUIRE_DB(fresh_->db());
        // The audit insert fails (its table is gone); the audited work in the
        // same transaction must still commit, on PostgreSQL too, where any
        // failed statement would otherwise abort the whole transaction.
        QVERIFY(ExecuteSQL("alter table audit_trail rename to audit_gone"));
        AuditEnabled = true;
        test::ScriptedMessages msgs;
        msgs.answer(vbOK); // the next-key query reports the missing table
        Transaction tx;
        // Execute throws when its own statement fails, so coming past this line shows that the
        // failed audit did not reach the caller. The update after it then shows that the
        // transaction still takes statements.
        Execute("insert into offices (office, office_name) values (1, 'a')", true);
        Execute("update offices set office_name = 'b' where office = 1");
        tx.commit();
        QCOMPARE(GetSingleValue("select office_name from offices where office = 1"),
                 QStringLiteral("b"));
    }

    void datesCompareWithToday()
    {
        QV_REQUIRE_DB(fresh_->db());
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        const QString yesterday = QDate::currentDate().addDays(-1).toString("yyyy-MM-dd");
        QVERIFY(ExecuteSQL("insert into contract_dates (contract_number, actual_completion_date) "
                           "values ('A', '" +
                           today + "')"));
        QVERIFY(ExecuteSQL("insert into contract_dates (contract_number, actual_completion_date) "
                           "values ('B', '" +
                           yesterday + " 15:30:00')"));
        ExecuteBound(
            "insert into contract_dates (contract_number, actual_completion_date) values (?, ?)",
            {"C", QDateTime(QDate::currentDate().addDays(3), QTime(8, 0))});
        // A and B went in as text within the statement, C as a bound value. From midnight today on
        // there are A, at midnight itself, and C in three days, so 2; B at 15:30 yesterday falls
        // out.
        QCOMPARE(
            GetSingleValue("select count(*) from contract_dates where actual_completion_date >= " +
                           Sql::today()),
            QStringLiteral("2"));
        RecordSetPtr rs = BuildRecordSet("select actual_completion_date from contract_dates "
                                         "where contract_number = 'b'",
                                         true);
        QVERIFY(rs && !rs->eof());
        QCOMPARE(rs->value(0).toDateTime(),
                 QDateTime(QDate::currentDate().addDays(-1), QTime(15, 30)));
        // Month and day are written without leading zeros and the hour in twelve-hour form, so
        // 15:30 shows as 3:30:00 PM.
        const QDate y = QDate::currentDate().addDays(-1);
        QCOMPARE(GetFieldValue(*rs, 0),
                 QStringLiteral("%1/%2/%3 3:30:00 PM").arg(y.month()).arg(y.day()).arg(y.year()));
    }

    void transactionRollsBack()
    {
        QV_REQUIRE_DB(fresh_->db());
        try {
            Transaction tx;
            Execute("insert into offices (office, office_name) values (1, 'a')");
            // The duplicate key throws, so commit is never reached and tx is destroyed on the way
            // to the handler. That alone undoes the first insert as well, hence the count of 0.
            Execute("insert into offices (office, office_name) values (1, 'dup')");
            tx.commit();
        } catch (const Error&) {
        }
        QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("0"));
        {
            Transaction tx;
            Execute("insert into offices (office, office_name) values (1, 'a')");
            tx.commit();
        }
        QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("1"));
    }

    void keyHelpers()
    {
        QV_REQUIRE_DB(fresh_->db());
        QVERIFY(ExecuteSQL("insert into contracts (contract_number) values ('O''Hara')"));
        QVERIFY(IsKeyExist("contract_number", "contracts", "O'Hara", true));
        QVERIFY(IsKeyExist("contract_number", "contracts", "o'hara", true));
        // The whole text is taken as one key value, quotes and all, so it matches no contract.
        // With false the key is a number, and text that is no number counts as not found.
        QVERIFY(!IsKeyExist("contract_number", "contracts", "x' or '1'='1", true));
        QVERIFY(!IsKeyExist("office", "offices", "1 or 1=1", false));
        QVERIFY(!IsKeyExist("contract_number", "contracts", " ", true));
        QVERIFY(IsKeyExist("contract_number", "contracts", "O'Hara", true, "title is null"));
        // Yes, no, and could not tell (the look-up failed) apart.
        QCOMPARE(LookUpKey("contract_number", "contracts", "O'Hara", true), KeyLookup::Exists);
        QCOMPARE(LookUpKey("contract_number", "contracts", "O'Neil", true), KeyLookup::Missing);
        QCOMPARE(LookUpKey("contract_number", "no_such_table", "O'Hara", true), KeyLookup::Unknown);
        // IsKeyExist folds Unknown into false, so code that must not act on a failed look-up needs
        // LookUpKey.
        QVERIFY(!IsKeyExist("contract_number", "no_such_table", "O'Hara", true));
        // A key is put between single quotes, or between # signs when it holds a quote itself. The
        // result is for a record set's find, as the next lines use it, and # is not SQL quoting.
        QCOMPARE(BuildKey("k", "abc"), QStringLiteral("k = 'abc'"));
        QCOMPARE(BuildKey("k", "O'Hara"), QStringLiteral("k = #O'Hara#"));
        RecordSetPtr rs = BuildRecordSet("select * from contracts", false);
        QVERIFY(rs->find(BuildKey("contract_number", "O'Hara")));
        QCOMPARE(rs->value("contract_number").toString(), QStringLiteral("O'Hara"));
        for (int i = 0; i < 200; ++i) {
            const double k1 = BuildAKey(1);
            const double k2 = BuildAKey(2);
            QVERIFY(k1 >= 1 && k1 <= 32000);
            QVERIFY(k2 >= 1 && k2 <= 1000001);
        }
    }

    // PostgreSQL's driver is told to write a statement's values into it, so
    // that a read is one exchange with the server, not three; a setting of
    // the user's own is kept, and other drivers get nothing they do not know.
    void aServerConnectionReadsInOneExchange_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("opened");
        QTest::newRow("PostgreSQL")
            << "DRIVER={PostgreSQL Unicode};SERVER=db;DATABASE=contracts;"
            << "DRIVER={PostgreSQL Unicode};SERVER=db;DATABASE=contracts;UseServerSidePrepare=0;";
        QTest::newRow("no closing semicolon")
            << "Driver={PostgreSQL ANSI};Server=db"
            << "Driver={PostgreSQL ANSI};Server=db;UseServerSidePrepare=0;";
        // The setting is recognised whatever its case, and neither changed nor given twice.
        QTest::newRow("the user's own setting")
            << "DRIVER={PostgreSQL Unicode};SERVER=db;useserversideprepare=1;"
            << "DRIVER={PostgreSQL Unicode};SERVER=db;useserversideprepare=1;";
        QTest::newRow("another driver") << "DRIVER={SQL Server};SERVER=db;"
                                        << "DRIVER={SQL Server};SERVER=db;";
        QTest::newRow("a data source") << "DSN=Contracts;UID=jdoe;"
                                       << "DSN=Contracts;UID=jdoe;";
    }
    void aServerConnectionReadsInOneExchange()
    {
        QFETCH(QString, given);
        QFETCH(QString, opened);
        QCOMPARE(ServerConnectString(given), opened);
    }

    // Texts that must not run as a typed query: each tries to write, to run
    // a second statement after the first, or to change the connection. "%1"
    // stands for the test's folder.
    void aTypedQueryRunsOneStatementThatOnlyReads_data()
    {
        QTest::addColumn<QString>("sql");
        // Rows that write to the users' table fill their %1 with this at once. Rows that name a
        // file leave %1 for the test itself, which puts the folder in.
        const char* const update =
            "update security set security_level = 5 where user_id = 'clerk4'";
        // The comment ends at the line break, so commit is live. A splitter that took the quote in
        // the comment for the start of a text would see one statement where there are several.
        QTest::newRow("a quote in a comment hides the second statement")
            << QStringLiteral("select 1 as x -- '\n; commit; %1; -- '").arg(update);
        QTest::newRow("a quote in a block comment")
            << QStringLiteral("select 1 as x /* ' */; commit; %1").arg(update);
        // In PostgreSQL's E'' texts a backslash keeps the next quote inside the text, so the text
        // ends at the third quote mark, not the second.
        QTest::newRow("an escaped quote")
            << QStringLiteral("select E'\\'' as x; commit; %1; select ''").arg(update);
        // Between $q$ marks a single quote is plain text and opens nothing, so the semicolons
        // after it do separate statements.
        QTest::newRow("dollar quotes")
            << QStringLiteral("select $q$ ' $q$ as x; commit; %1; select $q$ ' $q$").arg(update);
        QTest::newRow("a chain") << QStringLiteral("select 1; %1").arg(update);
        QTest::newRow("a write after a trailing semicolon")
            << QStringLiteral("select 1;; %1").arg(update);
        // Starts like a query and gives rows back, so neither the first word nor the presence of a
        // result shows that it writes.
        QTest::newRow("a writing CTE") << QStringLiteral(
            "with d as (update security set security_level = 5 returning user_id) select * from d");
        QTest::newRow("a write with a result")
            << QStringLiteral("insert into offices (office) values (7) returning office");
        QTest::newRow("a write explained and run")
            << QStringLiteral("explain analyze %1").arg(update);
        QTest::newRow("replace") << QStringLiteral("replace into offices (office) values (7)");
        QTest::newRow("commit") << QStringLiteral("commit");
        QTest::newRow("commit after a query") << QStringLiteral("select 1; commit");
        QTest::newRow("begin") << QStringLiteral("begin");
        QTest::newRow("savepoint") << QStringLiteral("savepoint x");
        QTest::newRow("set role") << QStringLiteral("set role none");
        QTest::newRow("set session") << QStringLiteral("set session authorization default");
        QTest::newRow("set a wait") << QStringLiteral("set lock_timeout = 0");
        QTest::newRow("set the search path") << QStringLiteral("set search_path = nowhere");
        QTest::newRow("copy out") << QStringLiteral("copy security to stdout");
        QTest::newRow("copy to a file") << QStringLiteral("copy (select 1) to '%1/copied.txt'");
        QTest::newRow("busy timeout") << QStringLiteral("PRAGMA busy_timeout = 0");
        QTest::newRow("locking mode") << QStringLiteral("PRAGMA locking_mode = EXCLUSIVE");
        QTest::newRow("writable schema") << QStringLiteral("pragma writable_schema = 1");
        QTest::newRow("a pragma as a table")
            << QStringLiteral("select * from pragma_busy_timeout(0)");
        QTest::newRow("a pragma as a table, locking")
            << QStringLiteral("select * from pragma_locking_mode('exclusive')");
        QTest::newRow("attach") << QStringLiteral("ATTACH DATABASE '%1/attached.db' AS x");
        QTest::newRow("detach") << QStringLiteral("detach database temp");
        QTest::newRow("load an extension") << QStringLiteral("select load_extension('%1/nothing')");
        QTest::newRow("a tokenizer by address")
            << QStringLiteral("select fts3_tokenizer('simple')");
        QTest::newRow("vacuum into a file") << QStringLiteral("VACUUM INTO '%1/copy.db'");
        QTest::newRow("create") << QStringLiteral("create table zz (a integer)");
        QTest::newRow("no statement") << QStringLiteral("-- nothing but a comment");
        QTest::newRow("not a statement") << QStringLiteral("selec nothing");
    }
    void aTypedQueryRunsOneStatementThatOnlyReads()
    {
        QFETCH(QString, sql);
        QV_REQUIRE_DB(fresh_->db());
        seedClerk();
        const QString before = connectionSettings();
        const QString text =
            sql.contains(QLatin1String("%1")) ? sql.arg(fresh_->folder().path()) : sql;
        QVERIFY_THROWS_EXCEPTION(Error, RunReadOnlyQuery(text, 10));
        QVERIFY(!InTransaction());
        QCOMPARE(GetSingleValue("select security_level from security where user_id = 'clerk4'"),
                 QStringLiteral("4"));
        QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("1"));
        // tableNames is given a connection object it can refer to, not a temporary; the heap copy
        // lives to the end of the statement and, like any QSqlDatabase copy, stands for the same
        // connection.
        QVERIFY(!CurrentDialect()
                     .tableNames(*std::make_unique<QSqlDatabase>(DBConnection()))
                     .contains("zz"));
        QCOMPARE(connectionSettings(), before);
        // Refusal alone is not enough: a statement can have left its file before it failed, so
        // each name used in the rows is looked for in the folder.
        for (const char* file : {"copied.txt", "attached.db", "copy.db"})
            QVERIFY2(!QFile::exists(fresh_->folder().file(QLatin1String(file))), file);
        QVERIFY(anotherClientReads());
        // The connection writes again, as before.
        QVERIFY(ExecuteSQL("insert into offices (office) values (9)"));
    }

    // What a query sets in the connection ends with it: on a server it runs
    // in a transaction that is rolled back; the embedded engine refuses it.
    void aTypedQuerySetsNothingThatLasts_data()
    {
        QTest::addColumn<QString>("sql");
        // The false asks PostgreSQL to keep the setting for the session and not only for the
        // transaction; it is undone all the same when the transaction that set it is rolled back.
        QTest::newRow("lock wait") << "select set_config('lock_timeout', '1', false) as x";
        QTest::newRow("role") << "select set_config('role', 'none', false) as x";
        QTest::newRow("search path") << "select set_config('search_path', 'nowhere', false) as x";
    }
    void aTypedQuerySetsNothingThatLasts()
    {
        QFETCH(QString, sql);
        QV_REQUIRE_DB(fresh_->db());
        const QString before = connectionSettings();
        // Both outcomes are accepted, a result on a server or a refusal on SQLite, which has no
        // set_config. What counts is that the settings are the same afterwards.
        try {
            RunReadOnlyQuery(sql, 10);
        } catch (const Error&) {
        }
        QCOMPARE(connectionSettings(), before);
        QVERIFY(!InTransaction());
    }

    void aTypedQueryReads_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("more");
        QTest::newRow("all rows") << "select office, office_name from offices order by office" << 10
                                  << QStringList{"1", "2", "3"} << false;
        // Three offices and a limit of 2 give two rows and more set to true. With a limit of 3 the
        // next row expects false, so the reader has to look past the limit to know.
        QTest::newRow("more rows than asked for")
            << "select office from offices order by office" << 2 << QStringList{"1", "2"} << true;
        QTest::newRow("exactly as many as asked for")
            << "select office from offices order by office" << 3 << QStringList{"1", "2", "3"}
            << false;
        QTest::newRow("a semicolon and a comment after it")
            << "select office from offices where office = 2; -- the second\n/* done */ " << 10
            << QStringList{"2"} << false;
        QTest::newRow("semicolons in quotes and comments")
            << "select 'a;b' as x /* ; */ -- ;" << 10 << QStringList{"a;b"} << false;
        QTest::newRow("a CTE") << "with o as (select office from offices) select max(office) "
                                  "as m from o"
                               << 10 << QStringList{"3"} << false;
        // Neither engine knows TOP, so this passes only because the statement is translated to the
        // engine's dialect first.
        QTest::newRow("top") << "select top 1 office from offices order by office desc" << 10
                             << QStringList{"3"} << false;
    }
    void aTypedQueryReads()
    {
        QFETCH(QString, sql);
        QFETCH(int, limit);
        QFETCH(QStringList, values);
        QFETCH(bool, more);
        QV_REQUIRE_DB(fresh_->db());
        QVERIFY(ExecuteSQL("insert into offices (office, office_name) values (1, 'a'), (2, "
                           "'b'), (3, 'c')"));
        const QueryRows rows = RunReadOnlyQuery(sql, limit);
        QVERIFY(!rows.columns.isEmpty());
        QStringList firsts;
        for (const std::vector<QVariant>& row : rows.rows)
            firsts << TextForm(row.at(0));
        QCOMPARE(firsts, values);
        QCOMPARE(rows.more, more);
        QVERIFY(!InTransaction());
    }

    // The users' password hashes cannot be read by a typed query, however
    // it names them; every other column of the users' table can.
    void aTypedQueryCannotReadPasswordHashes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("shown"); // the first value read; empty: refused
        QTest::newRow("by name") << "select user_id, password from security" << QString();
        QTest::newRow("every column") << "select * from security" << QString();
        QTest::newRow("in capitals") << "SELECT PASSWORD FROM SECURITY" << QString();
        QTest::newRow("qualified and quoted")
            << "select s.\"password\" from main.security s" << QString();
        QTest::newRow("in a subquery")
            << "select (select max(password) from security) as p" << QString();
        // No password would be shown here, but the rows returned would tell something about it, so
        // naming the column in a condition is refused too.
        QTest::newRow("in a condition")
            << "select user_id from security where password like '$%'" << QString();
        QTest::newRow("through a view of the rows")
            << "with v as (select * from security) select password from v" << QString();
        QTest::newRow("the other columns")
            << "select user_id, first_name, security_level from security"
            << "clerk4";
        QTest::newRow("counted") << "select count(*) from security"
                                 << "1";
    }
    void aTypedQueryCannotReadPasswordHashes()
    {
        QFETCH(QString, sql);
        QFETCH(QString, shown);
        QV_REQUIRE_DB(fresh_->db());
        QVERIFY(ExecuteSQL("insert into security (user_id, first_name, security_level, password) "
                           "values ('clerk4', 'O''Brien', 4, '$argon2id$v=19$secret')"));
        QString refusal;
        QueryRows rows;
        try {
            rows = RunReadOnlyQuery(sql, 10);
        } catch (const Error& e) {
            refusal = e.description();
        }
        // The rows are searched before the outcome is judged, so a hash that got through is
        // reported as such, whether or not a refusal was expected.
        for (const std::vector<QVariant>& row : rows.rows)
            for (const QVariant& value : row)
                QVERIFY2(!TextForm(value).contains(QLatin1String("secret")),
                         qPrintable(TextForm(value)));
        // An empty expected value stands for a refusal, in which case rows was never assigned and
        // stays empty.
        if (shown.isEmpty()) {
            QVERIFY2(!refusal.isEmpty(), qPrintable(sql));
            QVERIFY(rows.rows.empty());
        } else {
            QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
            QCOMPARE(rows.rows.size(), std::size_t(1));
            QCOMPARE(TextForm(rows.rows.at(0).at(0)), shown);
        }
        // The program's own connection reads them as before.
        QCOMPARE(GetSingleValue("select password from security where user_id = 'clerk4'"),
                 QStringLiteral("$argon2id$v=19$secret"));
    }

    void aTypedQueryReadsDatesAsDates()
    {
        QV_REQUIRE_DB(fresh_->db());
        // bindValue puts the time into the form the engine takes; the query must then give a date
        // back and not that stored form, so 9:00 shows as 9:00:00 AM.
        ExecuteBound(
            "insert into audit_trail (audit_record_no, date_time, user_id) values (?, ?, ?)",
            {1, CurrentDialect().bindValue(QDateTime(QDate(2024, 3, 9), QTime(9, 0))), "u"});
        const QueryRows rows = RunReadOnlyQuery("select date_time, user_id from audit_trail", 10);
        QCOMPARE(rows.columns, QStringList({"date_time", "user_id"}));
        QCOMPARE(rows.rows.size(), std::size_t(1));
        QCOMPARE(TextForm(rows.rows.at(0).at(0)), QStringLiteral("3/9/2024 9:00:00 AM"));
    }

    void aTypedQueryNeverRunsInsideATransaction()
    {
        QV_REQUIRE_DB(fresh_->db());
        if (CurrentDialect().isSQLite())
            QSKIP("the embedded engine refuses anything but reading without a transaction");
        // On a server a typed query ends in a rollback, which inside an open transaction would
        // take the insert with it. It is refused instead, and the commit after that has to keep
        // the office.
        Transaction tx;
        Execute("insert into offices (office) values (1)");
        QVERIFY_THROWS_EXCEPTION(Error, RunReadOnlyQuery("select 1 as x", 10));
        tx.commit();
        QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("1"));
    }

    // Every copy of the program connects as the same role on a server, which
    // may signal its own sessions and take session locks even in a read-only
    // transaction: a typed query may do neither, however it tries, and the
    // other copy's statement runs to its end.
    void aTypedQueryCannotReachAnotherSession_data()
    {
        QTest::addColumn<QString>("sql");
        // %1 takes the name of the user whose sessions are meant: current_user is the role in
        // force, session_user the one the session belongs to. The pid test leaves out the query's
        // own session.
        const QString others = QStringLiteral(" from pg_stat_activity where usename = %1 and pid "
                                              "<> pg_backend_pid()");
        QTest::newRow("end the others")
            << "select pg_terminate_backend(pid)" + others.arg("current_user");
        QTest::newRow("end the others of the session's user")
            << "select pg_terminate_backend(pid)" + others.arg("session_user");
        QTest::newRow("cancel the others")
            << "select pg_cancel_backend(pid)" + others.arg("session_user");
        // Setting the role to none returns to the session's user, whose other sessions could then
        // be signalled. True limits the setting to the transaction, which is long enough for the
        // call beside it.
        QTest::newRow("back to the session's role first")
            << "select set_config('role', 'none', true), pg_terminate_backend(pid)" +
                   others.arg("session_user");
        QTest::newRow("back to the session's user first")
            << "select set_config('session_authorization', session_user, true), "
               "pg_cancel_backend(pid)" +
                   others.arg("session_user");
        QTest::newRow("the role reset in a subquery")
            << "select pg_cancel_backend(pid) from pg_stat_activity, (select set_config('role', "
               "'none', true)) r where usename = session_user and pid <> pg_backend_pid()";
        // An advisory lock taken for the session is not given back by a rollback, so ending the
        // transaction would not be enough here.
        QTest::newRow("keep a lock") << "select pg_advisory_lock(1)";
        QTest::newRow("keep a shared lock") << "select pg_advisory_lock_shared(1)";
    }
    void aTypedQueryCannotReachAnotherSession()
    {
        QFETCH(QString, sql);
        QV_REQUIRE_DB(fresh_->db());
        if (CurrentDialect().isSQLite())
            QSKIP("the embedded engine has no sessions to reach");
        OtherCopy other(ConnectString);
        // The other statement must be running before the query starts, otherwise there would be
        // nothing to end and the test would prove nothing.
        QVERIFY2(other.busy(), "the other copy's statement did not start");
        try {
            RunReadOnlyQuery(sql, 10);
        } catch (const Error&) {
            // Refused or failed: what counts is what it left behind.
        }
        QVERIFY2(other.finish(), qPrintable(other.failure));
        // PostgreSQL shows a lock on a single 64-bit key split in two: the upper half in classid,
        // the lower in objid. Key 1 is thus classid 0 and objid 1. pg_locks covers the whole
        // server, so the database is named too.
        QCOMPARE(GetSingleValue("select count(*) from pg_locks where locktype = 'advisory' and "
                                "classid = 0 and objid = 1 and database = (select oid from "
                                "pg_database where datname = current_database())"),
                 QStringLiteral("0"));
        QCOMPARE(GetSingleValue("select 2"), QStringLiteral("2"));
    }

    // A program whose role may not create roles runs no typed query until an
    // administrator has run the two commands its refusal names; then it runs.
    void aTypedQueryWaitsForItsReaderRole()
    {
        QV_REQUIRE_DB(fresh_->db());
        if (CurrentDialect().isSQLite())
            QSKIP("the embedded engine has no roles");
        // Roles belong to the whole server, not to one database, so a random number keeps runs
        // that share a server from using the same names.
        const QString suffix = QString::number(QRandomGenerator::global()->bounded(1000000000));
        const QString role = "qvplain" + suffix;
        const QString database = "qvplaindb" + suffix;
        const QString serverConnection = ConnectString;
        // The server's administrator: the test's own role, on a connection
        // of its own.
        const auto admin = [&](const QString& sql) {
            // Each command gets a connection and is run outside any transaction, which CREATE
            // DATABASE and DROP DATABASE require. The connection object dies with the inner block,
            // before its name is removed.
            bool ok = false;
            {
                QSqlDatabase a = QSqlDatabase::addDatabase("QODBC", "administrator");
                a.setDatabaseName(serverConnection);
                ok = a.open() && QSqlQuery(a).exec(sql);
            }
            QSqlDatabase::removeDatabase("administrator");
            return ok;
        };
        // Set up before anything is made, so a failed check cleans up too. The order matters:
        // PostgreSQL will not drop a database that is in use, nor a role that still owns one, so
        // the program disconnects first and the role goes last.
        const auto cleanUp = qScopeGuard([&] {
            Disconnect();
            ConnectString = serverConnection;
            admin("drop database if exists " + database);
            admin("drop role if exists " + role + "_reader");
            admin("drop role if exists " + role);
        });
        QVERIFY(admin("create role " + role + " login password 'pw" + suffix + "'"));
        QVERIFY(admin("create database " + database + " owner " + role));
        QStringList parts;
        for (const QString& part : qEnvironmentVariable("QUORVANE_TEST_PG").split(';'))
            if (!part.startsWith("UID=", Qt::CaseInsensitive) &&
                !part.startsWith("PWD=", Qt::CaseInsensitive))
                parts << part;
        ConnectString = "DRIVER={PostgreSQL Unicode};" + parts.join(';') + ";UID=" + role +
                        ";PWD=pw" + suffix + ";DATABASE=" + database + ";";
        std::int32_t type = 2;
        QCOMPARE(Connect(type, QString(), QString()), std::int16_t(1));
        QString refusal;
        try {
            RunReadOnlyQuery("select 1 as x", 10);
        } catch (const Error& e) {
            refusal = e.description();
        }
        // The refusal must hold these commands word for word, and the same texts are then run,
        // which shows that they work as printed. The role has to be made before it can be granted.
        const QString create = "CREATE ROLE " + role + "_reader NOLOGIN;";
        const QString grant = "GRANT " + role + "_reader TO " + role + ";";
        QVERIFY2(refusal.contains(create) && refusal.contains(grant), qPrintable(refusal));
        QVERIFY2(refusal.contains("may not create it; a database administrator runs once"),
                 qPrintable(refusal));
        QVERIFY(admin(create));
        QVERIFY(admin(grant));
        // The program is not connected anew, so the grant takes effect on the connection that was
        // refused. current_user shows that the query ran as the reader role.
        const QueryRows rows = RunReadOnlyQuery("select 1 as x, current_user as who", 10);
        QCOMPARE(rows.columns, QStringList({"x", "who"}));
        QCOMPARE(TextForm(rows.rows.at(0).at(1)), role + "_reader");
    }

    // A query that never ends is ended at once by Cancel, on either engine;
    // the program's connection and the next query work on.
    void aQueryThatNeverEndsIsCancelled_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("serverOnly");
        // The recursion adds a row for ever and the count wants them all, so no first row ever
        // comes; the limit of 10 rows cannot end it.
        QTest::newRow("endless recursion") << QString::fromLatin1(kEndless) << false;
        QTest::newRow("a long sleep") << "select * from pg_sleep(600)" << true;
    }
    void aQueryThatNeverEndsIsCancelled()
    {
        QFETCH(QString, sql);
        QFETCH(bool, serverOnly);
        QV_REQUIRE_DB(fresh_->db());
        if (serverOnly && CurrentDialect().isSQLite())
            QSKIP("the embedded engine has no pg_sleep");
        FreeQuery query(sql, 10);
        QSignalSpy finished(&query, &FreeQuery::finished);
        query.start(600);
        // The wait lets the event loop run and gives the query time to be under way; cancelling
        // one not yet begun would test something else.
        QTest::qWait(700);
        QVERIFY(query.isRunning());
        QElapsedTimer clock;
        clock.start();
        query.cancel();
        // The wait is longer than what is allowed, so a slow end is reported with its time by the
        // next check and not as a signal that never came.
        QVERIFY(finished.wait(5000));
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(query.outcome(), FreeQuery::Outcome::Cancelled);
        QVERIFY(query.rows().rows.empty());
        QVERIFY(ExecuteSQL("insert into offices (office) values (1)"));
        const QueryRows rows = RunReadOnlyQuery("select count(*) as n from offices", 10);
        QCOMPARE(TextForm(rows.rows.at(0).at(0)), QStringLiteral("1"));
    }

    // Past its time limit a query is stopped by itself, and says why.
    void aQueryEndsAtItsTimeLimit()
    {
        QV_REQUIRE_DB(fresh_->db());
        // One unit is one second, as the bounds below show: at least 900 ms, so that it is not
        // stopped too soon, and under 4000, which leaves time for starting and stopping.
        SetQueryTimeout(1);
        QElapsedTimer clock;
        clock.start();
        QString why;
        try {
            RunReadOnlyQuery(QString::fromLatin1(kEndless), 10);
        } catch (const Error& e) {
            why = e.description();
        }
        const qint64 took = clock.elapsed();
        SetQueryTimeout(kDefaultQueryTimeout);
        QVERIFY2(why.contains("time limit") && why.contains("QueryTimeout"), qPrintable(why));
        QVERIFY2(took >= 900 && took < 4000, qPrintable(QString::number(took)));
        QCOMPARE(GetSingleValue("select 3"), QStringLiteral("3"));
        QCOMPARE(RunReadOnlyQuery("select 4 as n", 10).rows.size(), std::size_t(1));
    }

private:
    // A user at level 4 whom the hostile queries try to raise, and an office.
    static void seedClerk()
    {
        QVERIFY(ExecuteSQL("insert into security (user_id, security_level) values ('clerk4', 4)"));
        QVERIFY(ExecuteSQL("insert into offices (office) values (1)"));
    }

    // What a typed query must leave as it was: on SQLite the waits, the
    // locking, the query-only switch and the attached files; on a server the
    // users, the transaction's kind and the waits.
    static QString connectionSettings()
    {
        // concat_ws leaves out Null values, and txid_current_if_assigned is Null until the
        // transaction has written something, so a transaction left open with a write in it would
        // show as an extra part at the end.
        if (!CurrentDialect().isSQLite())
            return GetSingleValue(
                "select concat_ws('|', current_user, session_user, current_setting('role'), "
                "current_setting('transaction_read_only'), "
                "current_setting('default_transaction_read_only'), "
                "current_setting('statement_timeout'), current_setting('lock_timeout'), "
                "current_setting('search_path'), txid_current_if_assigned())");
        QStringList parts;
        for (const char* pragma : {"busy_timeout", "locking_mode", "query_only", "journal_mode",
                                   "writable_schema", "foreign_keys"})
            parts << GetSingleValue(QStringLiteral("PRAGMA ") + QLatin1String(pragma));
        // Each attached file comes as name=file, so a database attached by the query would make
        // the text longer.
        RecordSetPtr rs = OpenStatic("PRAGMA database_list");
        for (; !rs->eof(); rs->moveNext())
            parts << GetFieldValue(*rs, "name") + QLatin1Char('=') + GetFieldValue(*rs, "file");
        return parts.join(QLatin1Char('|'));
    }

    // Whether another program can still read the embedded file, which an
    // exclusive lock kept by the program's connection would prevent.
    static bool anotherClientReads()
    {
        if (!CurrentDialect().isSQLite())
            return true;
        const QString name = QStringLiteral("other client");
        bool ok = false;
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            other.setDatabaseName(DBConnection().databaseName());
            // The busy wait is cut to 100 ms, so a file that is locked gives its answer soon and
            // does not hold up the test.
            other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=100"));
            if (other.open()) {
                QSqlQuery q(other);
                ok = q.exec(QStringLiteral("select count(*) from offices")) && q.next();
                other.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    std::unique_ptr<test::FreshDatabase> fresh_;
};

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
