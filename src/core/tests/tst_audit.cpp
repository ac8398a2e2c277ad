#include "core/database/Audit.h"

#include <QTest>

using namespace qv;

class TestAudit : public QObject {
    Q_OBJECT
private slots:
    void entryFromStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::newRow("select where") << "select * from security where user_id = 'x'" << "S" << "security ";
        QTest::newRow("select to end") << "select count(*) from messages" << "S" << "messages";
        QTest::newRow("select then blank") << "SELECT a FROM contracts ORDER BY a" << "S" << "contracts";
        QTest::newRow("delete to end") << "delete from contracts" << "D" << "contracts";
        QTest::newRow("delete where") << "Delete From payments Where x = 1" << "D" << "payments ";
        QTest::newRow("insert") << "insert into vendors (a, b) values (1, 2)" << "I" << "vendors ";
        QTest::newRow("update") << "update contracts set a = 1" << "U" << "contracts ";
        QTest::newRow("update with sub-select")
            << "update contracts set a = (select max(b) from offices)" << "U" << "contracts ";
        QTest::newRow("no keyword, no from") << "SET OPTION PUBLIC.ANSI_UPDATE_CONSTRAINTS  = 'OFF'"
                                             << "U" << "Unknown Table";
        QTest::newRow("quote in value") << "select * from clients where name = 'O''Brien'" << "S" << "clients ";
    }
    void entryFromStatement()
    {
        QFETCH(QString, sql);
        QFETCH(QString, kind);
        QFETCH(QString, table);
        const AuditEntry e = AuditEntryFor(sql);
        QCOMPARE(e.kind, kind);
        QCOMPARE(e.table, table);
    }
};

QTEST_GUILESS_MAIN(TestAudit)
#include "tst_audit.moc"
