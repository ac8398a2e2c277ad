#include "TestEnvironment.h"
#include "core/Catalogue.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Dialect.h"
#include "core/database/Sql.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaSetup.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <array>
#include <utility>
#include <vector>

using namespace qv;

class TestSchema : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        ResetGlobals();
        folder_ = std::make_unique<test::ProgramFolderFixture>();
    }
    void cleanup() { folder_.reset(); }

    void createdOnceWithEveryColumn()
    {
        test::TestDatabase db(*folder_, false);
        QV_REQUIRE_DB(db);
        QCOMPARE(int(schema::EnsureSchema().kind), int(schema::SchemaState::Created));
        QVERIFY(schema::MissingTables().isEmpty());
        QSqlDatabase conn = DBConnection();
        for (const schema::Table& t : schema::tables()) {
            const QSqlRecord rec = conn.record(QString::fromLatin1(t.name));
            QCOMPARE(rec.count(), int(t.columns.size()));
            for (const schema::Column& c : t.columns)
                QVERIFY2(rec.indexOf(QString::fromLatin1(c.name)) >= 0, c.name);
        }
        // Every table and key of the record-family catalogue exists.
        for (int family = 0; family <= 8; ++family) {
            std::vector<TableInfo> list(GetTableCount(family) + 1);
            bool owner = false;
            QVERIFY(GetModuleTables(family, list, owner));
            for (const TableInfo& ti : list) {
                const schema::Table* t = schema::findTable(ti.TableName);
                QVERIFY2(t, qPrintable(ti.TableName));
                QVERIFY2(schema::findColumn(*t, ti.KeyField),
                         qPrintable(ti.TableName + "." + ti.KeyField));
                QVERIFY2(schema::findColumn(*t, ti.ParentKey),
                         qPrintable(ti.TableName + "." + ti.ParentKey));
            }
        }
        // A second start uses the tables as they are, and makes the indexes
        // a database of an earlier version lacks: one that keeps a list's
        // texts without regard to case.
        const QString indexed =
            test::testingPostgres()
                ? QStringLiteral("select count(*) from pg_indexes "
                                 "where indexname = 'ix_offices_office_name_nocase'")
                : QStringLiteral("select count(*) from sqlite_master where type = 'index' and "
                                 "name = 'ix_offices_office_name_nocase'");
        QCOMPARE(GetSingleValue(indexed), QStringLiteral("1"));
        QVERIFY(ExecuteSQL("insert into offices (office, office_name) values (1, 'kept')"));
        QVERIFY(ExecuteSQL("drop index ix_offices_office_name_nocase"));
        QCOMPARE(GetSingleValue(indexed), QStringLiteral("0"));
        QCOMPARE(int(schema::EnsureSchema().kind), int(schema::SchemaState::Present));
        QCOMPARE(GetSingleValue("select office_name from offices"), QStringLiteral("kept"));
        QCOMPARE(GetSingleValue(indexed), QStringLiteral("1"));
        // A list sorted by the name, and letters typed in it, read that
        // index on both engines, as the list names the text.
        QVERIFY(ExecuteSQL(
            "insert into offices (office, office_name) with recursive n(i) as (select 2 union all "
            "select i + 1 from n where i < 5000) select i, 'Office ' || cast(i as varchar(10)) "
            "from n"));
        QVERIFY(ExecuteSQL("analyze offices"));
        const Dialect& d = CurrentDialect();
        const QString name = d.foldCase(QStringLiteral("office_name"));
        const QString from = d.foldCase(QStringLiteral("'QxQ'"));
        const QStringList listed{
            QStringLiteral("select office from offices order by %1%2, office limit 5")
                .arg(name, d.nullsPlace(true)),
            QStringLiteral("select office from offices where %1 >= %2 and %1 <= %2 || 'z' "
                           "order by office limit 1")
                .arg(name, from)};
        QSqlQuery plan(DBConnection());
        if (test::testingPostgres())
            QVERIFY(plan.exec(QStringLiteral("set enable_seqscan = off")));
        for (const QString& sql : listed)
            QVERIFY2(test::PlanOf(sql).contains(QLatin1String("ix_offices_office_name_nocase")),
                     qPrintable(sql + QStringLiteral(": ") + test::PlanOf(sql)));
        if (test::testingPostgres())
            QVERIFY(plan.exec(QStringLiteral("reset enable_seqscan")));
        // The embedded engine counts a long list's rows over its key alone,
        // not over the rows' values.
        if (!test::testingPostgres())
            QVERIFY(test::PlanOf(QStringLiteral("select count(*) from offices where office < 5"))
                        .contains(QLatin1String("ix_offices_key")));
    }

    // The vendor report's drop-downs of product and service names list a
    // page, and find letters typed, by an index of the names, not by
    // sorting every vendor's products.
    void criteriaNameListsReadAnIndex_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("record");
        QTest::newRow("products") << "vendor_products"
                                  << "product_name"
                                  << "product_record_no";
        QTest::newRow("services") << "vendor_services"
                                  << "service_name"
                                  << "service_record_no";
    }
    void criteriaNameListsReadAnIndex()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, record);
        test::TestDatabase db(*folder_);
        QV_REQUIRE_DB(db);
        QVERIFY(ExecuteSQL(QStringLiteral("insert into %1 (%2, %3, vendor_number) with recursive "
                                          "n(i) as (select 1 union all select i + 1 from n where "
                                          "i < 5000) select i, 'Name ' || cast(i as varchar(10)), "
                                          "i % 50 from n")
                               .arg(table, record, column)));
        QVERIFY(ExecuteSQL(QStringLiteral("analyze ") + table));
        const Dialect& d = CurrentDialect();
        const QString name = d.foldCase(column);
        const QString from = d.foldCase(QStringLiteral("'QxQ'"));
        const QStringList listed{
            QStringLiteral("select %4 from %1 order by %2%3, %4 limit 5")
                .arg(table, name, d.nullsPlace(true), record),
            QStringLiteral("select %4 from %1 where %2 >= %3 and %2 <= %3 || 'z' "
                           "order by %2, %4 limit 1")
                .arg(table, name, from, record)};
        QSqlQuery plan(DBConnection());
        if (test::testingPostgres())
            QVERIFY(plan.exec(QStringLiteral("set enable_seqscan = off")));
        const QString index = QStringLiteral("ix_%1_%2_nocase").arg(table, column);
        for (const QString& sql : listed)
            QVERIFY2(test::PlanOf(sql).contains(index),
                     qPrintable(sql + QStringLiteral(": ") + test::PlanOf(sql)));
        if (test::testingPostgres())
            QVERIFY(plan.exec(QStringLiteral("reset enable_seqscan")));
    }

    // A level-1 user's lists keep to their own and ownerless rows: a page of
    // them is read by the index of the list's order, not by gathering and
    // sorting every such row of the table.
    void ownRowsAreReadInTheListsOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("index");
        QTest::newRow("by number") << "contract_number"
                                   << "sqlite_autoindex_contracts_1";
        QTest::newRow("by title") << "title, contract_number"
                                  << "ix_contracts_title";
    }
    void ownRowsAreReadInTheListsOrder()
    {
        QFETCH(QString, order);
        QFETCH(QString, index);
        test::TestDatabase db(*folder_);
        QV_REQUIRE_DB(db);
        QVERIFY(ExecuteSQL(QStringLiteral(
            "insert into contracts (contract_number, title, owner_id) with recursive n(i) as "
            "(select 1 union all select i + 1 from n where i < 3000) select 'C' || "
            "cast(1000 + i as varchar(10)), 'Contract ' || cast(i as varchar(10)), case i % 3 "
            "when 0 then null when 1 then 'O''Brien' else 'ann' end from n")));
        const QString sql = QStringLiteral("select contract_number from contracts where %1 and "
                                           "contract_number > 'C2000' order by %2 limit 201")
                                .arg(Sql::ownOrOwnerless(QStringLiteral("O'Brien")), order);
        QSqlQuery rows(DBConnection());
        QVERIFY2(rows.exec(sql), qPrintable(rows.lastError().text()));
        int read = 0;
        while (rows.next())
            ++read;
        QCOMPARE(read, 201);
        QCOMPARE(GetSingleValue(QStringLiteral("select count(*) from contracts where ") +
                                Sql::ownOrOwnerless(QStringLiteral("O'Brien"))),
                 QStringLiteral("2000"));
        // The server weighs its plans by its statistics; the embedded file
        // keeps none.
        if (!test::testingPostgres()) {
            const QString plan = test::PlanOf(sql);
            QVERIFY2(plan.contains(index) && !plan.contains(QLatin1String("TEMP B-TREE")),
                     qPrintable(plan));
        }
    }

    // The users drop-downs list the users by the names they show, made of
    // two columns: a page of them is read by an index of those names, on
    // both engines, not by sorting every user.
    void usersAreListedByTheirNamesIndex()
    {
        test::TestDatabase db(*folder_);
        QV_REQUIRE_DB(db);
        QVERIFY(ExecuteSQL(QStringLiteral(
            "insert into security (user_id, first_name, last_name) with recursive n(i) as "
            "(select 1 union all select i + 1 from n where i < 3000) select 'u' || cast(i as "
            "varchar(10)), 'Ann', 'Lee ' || cast(i % 97 as varchar(10)) from n")));
        QVERIFY(ExecuteSQL("analyze security"));
        const Dialect& d = CurrentDialect();
        const QString name = d.listedUserName();
        // A page after a row, and letters typed ("lee 5" in any case).
        const QString page = QStringLiteral("select user_id from security where %1 <> '' and %1 "
                                            "> 'Lee 5' order by %1%2, user_id limit 5")
                                 .arg(name, d.nullsPlace(true));
        const QString typed = QStringLiteral("select user_id from security where %1 >= 'LEE 5' "
                                             "and %1 <= 'lee 5z' order by %1%2, user_id limit 1")
                                  .arg(name, d.nullsPlace(true));
        QSqlQuery plan(DBConnection());
        if (test::testingPostgres())
            QVERIFY(plan.exec(QStringLiteral("set enable_seqscan = off")));
        for (const QString& sql : {page, typed}) {
            QVERIFY(GetSingleValue(sql).startsWith(QLatin1Char('u')));
            const QString used = test::PlanOf(sql);
            // A range of the index: not read from its start, nor sorted.
            const bool ranged =
                used.contains(QLatin1String("ix_security_listed_name")) &&
                !used.contains(QLatin1String("TEMP B-TREE")) &&
                (test::testingPostgres() ? used.contains(QLatin1String("Index Cond"))
                                         : used.contains(QLatin1String("SEARCH")));
            QVERIFY2(ranged, qPrintable(sql + QStringLiteral(": ") + used));
        }
        if (test::testingPostgres())
            QVERIFY(plan.exec(QStringLiteral("reset enable_seqscan")));
    }

    // A parent's list (a contract's payments, a vendor's history) is read in
    // its rows' key order. Its last page, and the count of the rows after its
    // last mark, must find the parent's rows by an index, not walk the whole
    // table's key past every other parent's rows, however many rows the
    // parent holds.
    void aParentsRowsAreReadWithoutWalkingOthers_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("parentOf");
        QTest::addColumn<QString>("theParent");
        QTest::newRow("payments") << "payments"
                                  << "contract_number"
                                  << "payment_number"
                                  << "case when i <= 3000 then 'O''Brien-1' else 'C' || "
                                     "cast(2 + i % 500 as varchar(10)) end"
                                  << "'O''Brien-1'";
        QTest::newRow("vendor history") << "vendor_history"
                                        << "vendor_number"
                                        << "report_number"
                                        << "case when i <= 3000 then 1 else 2 + i % 500 end"
                                        << "1";
    }
    void aParentsRowsAreReadWithoutWalkingOthers()
    {
        QFETCH(QString, table);
        QFETCH(QString, parent);
        QFETCH(QString, key);
        QFETCH(QString, parentOf);
        QFETCH(QString, theParent);
        test::TestDatabase db(*folder_);
        QV_REQUIRE_DB(db);
        // The parent's rows came first; many more of other parents after.
        QVERIFY(ExecuteSQL(QStringLiteral("insert into %1 (%2, %3) with recursive n(i) as "
                                          "(select 1 union all select i + 1 from n where i < "
                                          "40000) select i, %4 from n")
                               .arg(table, key, parent, parentOf)));
        QVERIFY(ExecuteSQL(QStringLiteral("analyze ") + table));
        const QString rows =
            QStringLiteral("(select * from %1 where %2 = %3) %1").arg(table, parent, theParent);
        const QStringList reads{
            QStringLiteral("select %1 from %2 order by %1 desc limit 201").arg(key, rows),
            QStringLiteral("select count(*) from (select 1 as one from %2 where %1 > 2801 "
                           "order by %1 asc limit 200) as counted")
                .arg(key, rows)};
        for (const QString& sql : reads) {
            const QString used = test::PlanOf(sql);
            // On the server a walk of the key shows the parent as a filter
            // of every row read; the embedded file is asked for its search.
            const bool byParent = test::testingPostgres()
                                      ? !used.contains(QStringLiteral("Filter: (%1 =").arg(parent))
                                      : used.contains(QLatin1String("SEARCH"));
            QVERIFY2(byParent, qPrintable(sql + QStringLiteral(": ") + used));
        }
    }

    // A list of finished records (completed contracts, expired proposals,
    // inactive vendors...), or of open ones, is read by an index of their
    // end date while it holds few: its first count, none among thousands,
    // reads no record. Once it holds many it is read along its key's index
    // instead, rather than sorting them all for each page.
    void datedListsReadTheRightIndex_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("fill");
        QTest::addColumn<QString>("endTable");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("index");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("listed");
        // Each family's rows: a table, its columns, and the values made for
        // row i, "%1" standing for the end date.
        struct Family {
            const char* name;
            const char* from;
            const char* key;
            std::vector<std::array<const char*, 3>> inserts;
            const char* endTable;
            const char* end;
        };
        const char* number = "'N' || cast(i as varchar(10))";
        const std::vector<Family> families = {
            {"completed contracts",
             "contracts left outer join contract_dates on contracts.contract_number = "
             "contract_dates.contract_number",
             "contracts.contract_number",
             {{"contracts", "contract_number", number},
              {"contract_dates", "contract_number, actual_completion_date",
               "'N' || cast(i as varchar(10)), %1"}},
             "contract_dates",
             "actual_completion_date"},
            {"completed projects",
             "projects",
             "project_number",
             {{"projects", "project_number, actual_completion_date",
               "'N' || cast(i as varchar(10)), %1"}},
             "projects",
             "actual_completion_date"},
            {"expired proposals",
             "proposals",
             "proposal_number",
             {{"proposals", "proposal_number, expiration_date",
               "'N' || cast(i as varchar(10)), %1"}},
             "proposals",
             "expiration_date"},
            {"completed analyses",
             "cost_benefit_risk_analysis",
             "cba_number",
             {{"cost_benefit_risk_analysis", "cba_number, completion_date", "i, %1"}},
             "cost_benefit_risk_analysis",
             "completion_date"},
            {"inactive clients",
             "clients",
             "client_number",
             {{"clients", "client_number, date_ended", "i, %1"}},
             "clients",
             "date_ended"},
            {"inactive vendors",
             "vendors",
             "vendor_number",
             {{"vendors", "vendor_number, vendor_name, date_ended", "i, 'V', %1"}},
             "vendors",
             "date_ended"},
        };
        for (const Family& f : families) {
            for (const auto& [open, most] : {std::pair(false, false), std::pair(false, true),
                                             std::pair(true, false), std::pair(true, true)}) {
                // A contract without dates is open, which no index finds.
                if (open && QLatin1String(f.from).contains(QLatin1String(" join ")))
                    continue;
                // Many more listed than the few a page may sort; or none
                // among thousands.
                const int rows = most != open ? Sql::kFewRows + 5000 : 5000;
                QStringList fill;
                for (const auto& [table, columns, values] : f.inserts)
                    fill << QStringLiteral("insert into %1 (%2) with recursive n(i) as (select 1 "
                                           "union all select i + 1 from n where i < %3) select "
                                           "%4 from n")
                                .arg(QLatin1String(table), QLatin1String(columns),
                                     QString::number(rows),
                                     QString::fromLatin1(values).replace(
                                         QLatin1String("%1"),
                                         most ? QLatin1String("'2001-02-03 00:00:00'")
                                              : QLatin1String("null")));
                QTest::addRow("%s, %s, %s", f.name, open ? "open" : "finished",
                              most ? "most finished" : "none finished")
                    << QString::fromLatin1(f.from) << QString::fromLatin1(f.key) << fill
                    << QString::fromLatin1(f.endTable) << QString::fromLatin1(f.end)
                    << QStringLiteral("ix_%1_%2")
                           .arg(QLatin1String(f.endTable), QLatin1String(f.end))
                    << open << (most != open ? rows : 0);
            }
        }
    }
    void datedListsReadTheRightIndex()
    {
        QFETCH(QString, from);
        QFETCH(QString, key);
        QFETCH(QStringList, fill);
        QFETCH(QString, endTable);
        QFETCH(QString, end);
        QFETCH(QString, index);
        QFETCH(bool, open);
        QFETCH(int, listed);
        test::TestDatabase db(*folder_);
        QV_REQUIRE_DB(db);
        QCOMPARE(test::FirstFailing(fill), QString());
        // A server's statistics are kept up by its own autovacuum; the
        // program never gathers any on the embedded file.
        if (test::testingPostgres())
            QVERIFY(ExecuteSQL(QStringLiteral("analyze")));
        const QString condition =
            open ? Sql::notBeforeToday(endTable, end) : Sql::beforeToday(endTable, end);
        // As the list counts its first rows, counts on from a key, and marks
        // its rows (a server is asked only of the first).
        const QString low = key.endsWith(QLatin1String("contract_number")) ||
                                    key == QLatin1String("project_number") ||
                                    key == QLatin1String("proposal_number")
                                ? QStringLiteral("'N100'")
                                : QStringLiteral("100");
        const QString first =
            QStringLiteral("select count(*) from (select %1 as k from %2 where %3 order by %1 "
                           "limit 1000) as counted")
                .arg(key, from, condition);
        QStringList reads{first};
        if (!test::testingPostgres())
            reads << QStringLiteral("select count(*) from (select %1 as k from %2 where %3 and %1 "
                                    "> %4 order by %1 limit 1000) as counted")
                         .arg(key, from, condition, low)
                  << QStringLiteral("select %1 from %2 where %3 order by %1 limit 1 offset 1000")
                         .arg(key, from, condition);
        for (const QString& sql : reads) {
            const QString plan = test::PlanOf(sql);
            if (listed == 0) {
                QVERIFY2(plan.contains(index), qPrintable(sql + QStringLiteral(": ") + plan));
            } else if (!test::testingPostgres()) {
                // A server plans by its own statistics of the dates.
                QVERIFY2(!plan.contains(index) && !plan.contains(QLatin1String("TEMP B-TREE")),
                         qPrintable(sql + QStringLiteral(": ") + plan));
            }
        }
        QCOMPARE(GetSingleValue(first), QString::number(std::min(listed, 1000)));
    }

    void reminderTablesHaveTicklerDates()
    {
        // The reminder list reads a tickler date from these tables.
        int withTickler = 0;
        for (const schema::Table& t : schema::tables())
            for (const schema::Column& c : t.columns)
                if (QByteArray(c.name).endsWith("tickler_date")) {
                    QCOMPARE(int(c.type), int(schema::ColType::Date));
                    ++withTickler;
                    break;
                }
        QCOMPARE(withTickler, 28);
    }

    void partialSchemaIsReportedAndLeftAlone()
    {
        test::TestDatabase db(*folder_, false);
        QV_REQUIRE_DB(db);
        QVERIFY(ExecuteSQL("create table offices (office integer primary key)"));
        const schema::SchemaState s = schema::EnsureSchema();
        QCOMPARE(int(s.kind), int(schema::SchemaState::Partial));
        QVERIFY(s.message.contains("contracts"));
        QCOMPARE(s.missing.size(), int(schema::tables().size()) - 1);
        QCOMPARE(schema::MissingTables().size(), int(schema::tables().size()) - 1);
    }

private:
    // The engine's plan for a statement, its lines joined.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
};

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
