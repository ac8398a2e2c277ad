#include "TestEnvironment.h"
#include "core/Catalogue.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaSetup.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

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
        // a database of an earlier version lacks.
        const QString indexed =
            test::testingPostgres()
                ? QStringLiteral("select count(*) from pg_indexes "
                                 "where indexname = 'ix_offices_office_name'")
                : QStringLiteral("select count(*) from sqlite_master "
                                 "where type = 'index' and name = 'ix_offices_office_name'");
        QCOMPARE(GetSingleValue(indexed), QStringLiteral("1"));
        QVERIFY(ExecuteSQL("insert into offices (office, office_name) values (1, 'kept')"));
        QVERIFY(ExecuteSQL("drop index ix_offices_office_name"));
        QCOMPARE(GetSingleValue(indexed), QStringLiteral("0"));
        QCOMPARE(int(schema::EnsureSchema().kind), int(schema::SchemaState::Present));
        QCOMPARE(GetSingleValue("select office_name from offices"), QStringLiteral("kept"));
        QCOMPARE(GetSingleValue(indexed), QStringLiteral("1"));
        // The embedded engine counts a long list's rows over its key alone,
        // not over the rows' values.
        if (!test::testingPostgres()) {
            QSqlQuery plan(DBConnection());
            QVERIFY(plan.exec(QStringLiteral("explain query plan select count(*) from offices "
                                             "where office < 5")));
            QVERIFY(plan.next());
            QVERIFY2(plan.value(3).toString().contains(QLatin1String("ix_offices_key")),
                     qPrintable(plan.value(3).toString()));
        }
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
    std::unique_ptr<test::ProgramFolderFixture> folder_;
};

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
