#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Keys.h"
#include "core/database/Sql.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace qv;

// Runs against the engine of this test run (SQLite, or PostgreSQL through
// ODBC when started with the postgres label).
class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ResetGlobals();
        folder_ = std::make_unique<test::ProgramFolderFixture>();
        db_ = std::make_unique<test::TestDatabase>(*folder_);
        CurrentUserID = QStringLiteral("tester");
    }
    void cleanup()
    {
        db_.reset();
        folder_.reset();
    }

    void editableRecordSetWritesBack()
    {
        QV_REQUIRE_DB(*db_);
        {
            RecordSetPtr rs = BuildRecordSet("select * from offices where office = 0", false);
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
        QCOMPARE(GetSingleValue("select office_name from offices where office = 1"),
                 QStringLiteral("O'Brien's \"Office\""));
        QCOMPARE(GetSingleValue("select office_name from offices where office_name = " +
                                Sql::quote("O'Brien's \"Office\"")),
                 QStringLiteral("O'Brien's \"Office\""));
        {
            RecordSetPtr rs = BuildRecordSet("select * from offices order by office", false);
            QVERIFY(rs && !rs->eof());
            QCOMPARE(GetFieldValue(*rs, "remarks", true, true), QStringLiteral("line one line two"));
            rs->setValue("office_name", "Changed");
            rs->update();
            rs->moveNext();
            rs->deleteCurrent();
        }
        QCOMPARE(GetSingleValue("select office_name from offices where office = 1"),
                 QStringLiteral("Changed"));
        QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("1"));
    }

    void screenTextTakesTheColumnsKind()
    {
        QV_REQUIRE_DB(*db_);
        RecordSetPtr rs = BuildRecordSet("select * from contract_dates where contract_number = 'x'", false);
        QVERIFY(rs);
        rs->addNew();
        rs->setValue("contract_number", "O'Brien-1");
        rs->setValue("award_date", "12-31-2025");
        rs->setValue("actual_start_date", "");
        rs->update();
        RecordSetPtr back = BuildRecordSet(
            "select award_date, actual_start_date from contract_dates where contract_number = 'o''brien-1'", true);
        QVERIFY(back && !back->eof());
        QCOMPARE(back->value(0).toDateTime(), QDateTime(QDate(2025, 12, 31), QTime(0, 0)));
        QVERIFY(back->value(1).isNull());
        RecordSetPtr lk = BuildRecordSet("select * from lookup_table where record_no = 0", false);
        lk->addNew();
        lk->setValue("record_no", "12");
        lk->setValue("lookup_type", "3");
        lk->update();
        QCOMPARE(GetSingleValue("select lookup_type from lookup_table where record_no = 12"),
                 QStringLiteral("3"));
    }

    void nextKey()
    {
        QV_REQUIRE_DB(*db_);
        test::ScriptedMessages msgs;
        QCOMPARE(BuildNextKey("office", "offices"), 1);
        QVERIFY(ExecuteSQL("insert into offices (office, office_name) values (41, 'x')"));
        QVERIFY(ExecuteSQL("insert into offices (office, office_name) values (7, 'y')"));
        QCOMPARE(BuildNextKey("office", "offices"), 42);
        QCOMPARE(BuildNextKey("office", "  "), 0);
        QCOMPARE(msgs.boxes().size(), 0);
        msgs.answer(vbOK);
        QCOMPARE(BuildNextKey("office", "no_such_table"), 0);
        QCOMPARE(msgs.boxes().size(), 1);
        QVERIFY(msgs.boxes()[0].text.contains("LastRoutineName: BuildNextKey"));
    }

    void duplicateKeyIsReportedAsUnique()
    {
        QV_REQUIRE_DB(*db_);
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
        QVERIFY_THROWS_EXCEPTION(Error, Execute("insert into contracts (contract_number) values ('c-1')"));
        QCOMPARE(GetSingleValue("select title from contracts where contract_number = 'c-1'"),
                 QStringLiteral("t"));
        // The editable record set reports the same, and the retry helper moves on.
        int used = 0;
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
        QV_REQUIRE_DB(*db_);
        QVERIFY(ExecuteSQL("insert into offices (office, office_name, remarks) values "
                           "(1, " + Sql::quote("O'Brien é✓ 😀") + ", null)"));
        QVERIFY(ExecuteSQL("insert into offices (office, office_name, remarks) values "
                           "(2, '', " + Sql::quote("a\r\nb") + ")"));
        QVERIFY(ExecuteSQL("insert into contract_dates (contract_number, award_date) values "
                           "('C1', " + Sql::date(QDate(2024, 2, 29)) + ")"));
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
            std::vector<std::vector<QVariant>> expected;
            while (q.next()) {
                std::vector<QVariant> row;
                for (int i = 0; i < q.record().count(); ++i)
                    row.push_back(CurrentDialect().readValue(
                        q.value(i), CurrentDialect().readsAsDate(q.record().fieldName(i))));
                expected.push_back(row);
            }
            for (const bool readOnly : {true, false}) {
                RecordSetPtr rs = BuildRecordSet(sql, readOnly);
                QVERIFY2(rs, qPrintable(sql));
                QCOMPARE(rs->fieldCount(), q.record().count());
                for (int i = 0; i < rs->fieldCount(); ++i)
                    QCOMPARE(rs->fieldName(i), q.record().fieldName(i));
                std::size_t n = 0;
                for (; !rs->eof(); rs->moveNext(), ++n) {
                    QVERIFY2(n < expected.size(), qPrintable(sql));
                    for (int i = 0; i < rs->fieldCount(); ++i) {
                        const QVariant got = rs->value(i), want = expected[n][std::size_t(i)];
                        QVERIFY2(got.metaType() == want.metaType() && got.isNull() == want.isNull() &&
                                     got == want,
                                 qPrintable(QString("%1 row %2 column %3: %4 (%5) for %6 (%7)")
                                                .arg(sql).arg(n).arg(i)
                                                .arg(got.toString(), got.typeName(),
                                                     want.toString(), want.typeName())));
                    }
                }
                QCOMPARE(n, expected.size());
            }
        }
    }

    void failuresAndErrorDisplay()
    {
        QV_REQUIRE_DB(*db_);
        test::ScriptedMessages msgs;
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
        QCOMPARE(GetSingleValue("select office from offices"), QString());
        QCOMPARE(GetSingleValue("select no_column from offices"), QString());
        QCOMPARE(msgs.boxes().size(), 2);
    }

    void auditRows()
    {
        QV_REQUIRE_DB(*db_);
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
        QV_REQUIRE_DB(*db_);
        // The audit insert fails (its table is gone); the audited work in the
        // same transaction must still commit, on PostgreSQL too, where any
        // failed statement would otherwise abort the whole transaction.
        QVERIFY(ExecuteSQL("alter table audit_trail rename to audit_gone"));
        AuditEnabled = true;
        test::ScriptedMessages msgs;
        msgs.answer(vbOK); // the next-key query reports the missing table
        Transaction tx;
        Execute("insert into offices (office, office_name) values (1, 'a')", true);
        Execute("update offices set office_name = 'b' where office = 1");
        tx.commit();
        QCOMPARE(GetSingleValue("select office_name from offices where office = 1"), QStringLiteral("b"));
    }

    void datesCompareWithToday()
    {
        QV_REQUIRE_DB(*db_);
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        const QString yesterday = QDate::currentDate().addDays(-1).toString("yyyy-MM-dd");
        QVERIFY(ExecuteSQL("insert into contract_dates (contract_number, actual_completion_date) "
                           "values ('A', '" + today + "')"));
        QVERIFY(ExecuteSQL("insert into contract_dates (contract_number, actual_completion_date) "
                           "values ('B', '" + yesterday + " 15:30:00')"));
        ExecuteBound("insert into contract_dates (contract_number, actual_completion_date) values (?, ?)",
                     {"C", QDateTime(QDate::currentDate().addDays(3), QTime(8, 0))});
        QCOMPARE(GetSingleValue("select count(*) from contract_dates where actual_completion_date >= " +
                                Sql::today()),
                 QStringLiteral("2"));
        RecordSetPtr rs = BuildRecordSet("select actual_completion_date from contract_dates "
                                         "where contract_number = 'b'", true);
        QVERIFY(rs && !rs->eof());
        QCOMPARE(rs->value(0).toDateTime(),
                 QDateTime(QDate::currentDate().addDays(-1), QTime(15, 30)));
        const QDate y = QDate::currentDate().addDays(-1);
        QCOMPARE(GetFieldValue(*rs, 0),
                 QStringLiteral("%1/%2/%3 3:30:00 PM").arg(y.month()).arg(y.day()).arg(y.year()));
    }

    void transactionRollsBack()
    {
        QV_REQUIRE_DB(*db_);
        try {
            Transaction tx;
            Execute("insert into offices (office, office_name) values (1, 'a')");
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
        QV_REQUIRE_DB(*db_);
        QVERIFY(ExecuteSQL("insert into contracts (contract_number) values ('O''Hara')"));
        QVERIFY(IsKeyExist("contract_number", "contracts", "O'Hara", true));
        QVERIFY(IsKeyExist("contract_number", "contracts", "o'hara", true));
        QVERIFY(!IsKeyExist("contract_number", "contracts", "x' or '1'='1", true));
        QVERIFY(!IsKeyExist("office", "offices", "1 or 1=1", false));
        QVERIFY(!IsKeyExist("contract_number", "contracts", " ", true));
        QVERIFY(IsKeyExist("contract_number", "contracts", "O'Hara", true, "title is null"));
        // Yes, no, and could not tell (the look-up failed) apart.
        QCOMPARE(LookUpKey("contract_number", "contracts", "O'Hara", true), KeyLookup::Exists);
        QCOMPARE(LookUpKey("contract_number", "contracts", "O'Neil", true), KeyLookup::Missing);
        QCOMPARE(LookUpKey("contract_number", "no_such_table", "O'Hara", true),
                 KeyLookup::Unknown);
        QVERIFY(!IsKeyExist("contract_number", "no_such_table", "O'Hara", true));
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

private:
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
};

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
