// A long list read in the background while its window is built: the rows
// are those a read-only record set reads, value for value; nothing is
// started on a server, inside a transaction or while another read runs; a
// statement the engine refuses, or another than the one read, leaves the
// caller to read as before; and the reader may be closed while it reads.
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/EarlyRead.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "core/style/EarlyRows.h"

#include <QDateTime>
#include <QTest>

using namespace qv;

namespace
{

const QString kRead = QStringLiteral(
    "select audit_record_no, date_time, table_name from audit_trail order by audit_record_no");

void addRows(int count)
{
    Transaction tx;
    for (int i = 1; i <= count; ++i)
        QVERIFY(ExecuteSQL(
            QStringLiteral("insert into audit_trail (audit_record_no, date_time, table_name) "
                           "values (%1, %2, %3)")
                .arg(i)
                .arg(i % 7 ? Sql::timestamp(QDateTime(QDate(2026, 1 + i % 12, 1 + i % 28),
                                                      QTime(i % 24, i % 60)))
                           : QStringLiteral("null"))
                .arg(i % 5 ? Sql::quote(QStringLiteral("O'Brien %1 ü").arg(i))
                           : QStringLiteral("null"))));
    tx.commit();
}

} // namespace

class tst_EarlyRows : public QObject
{
    Q_OBJECT

private slots:
    void init() { fresh_ = std::make_unique<test::FreshDatabase>(); }
    void cleanup() { fresh_.reset(); }

    void theRowsAreThoseARecordSetReads()
    {
        QV_REQUIRE_DB(fresh_->db());
        addRows(3000);
        auto early = StartEarlyRows(kRead);
        if (test::testingPostgres()) {
            // A server is read as before, on the program's connection.
            QVERIFY(!early);
            return;
        }
        QVERIFY(early);
        const std::optional<std::vector<RowListRow>> read = early->take(kRead);
        QVERIFY(read);
        RecordSetPtr rs = BuildRecordSet(kRead, true);
        QVERIFY(rs);
        const std::vector<RowListRow> expected = RowsOfRecords(*rs);
        QCOMPARE(read->size(), expected.size());
        for (std::size_t r = 0; r < expected.size(); ++r)
            for (std::size_t c = 0; c < 3; ++c) {
                QCOMPARE((*read)[r].cells.kind(c), expected[r].cells.kind(c));
                QCOMPARE((*read)[r].cells.at(c), expected[r].cells.at(c));
            }
    }

    void nothingStartsWhereTheRowsMightDiffer()
    {
        QV_REQUIRE_DB(fresh_->db());
        if (test::testingPostgres())
            QSKIP("only the embedded engine reads early");
        addRows(10);
        {
            // The program's own uncommitted change would not be seen.
            Transaction tx;
            QVERIFY(ExecuteSQL(QStringLiteral("delete from audit_trail")));
            QVERIFY(!StartEarlyRows(kRead));
        }
        // One read at a time: a second waits for its turn on the program's
        // connection.
        auto first = StartEarlyRows(kRead);
        QVERIFY(first);
        QVERIFY(!StartEarlyRows(kRead));
        QVERIFY(first->take(kRead));
        auto again = StartEarlyRows(kRead);
        QVERIFY(again);
        QCOMPARE(again->take(kRead)->size(), std::size_t(10));
    }

    void theCallerReadsItselfWhenTheEarlyReadCannotServe_data()
    {
        QTest::addColumn<QString>("started");
        QTest::addColumn<QString>("taken");
        QTest::newRow("refused by the engine")
            << QStringLiteral("select no_such_column from audit_trail")
            << QStringLiteral("select no_such_column from audit_trail");
        QTest::newRow("another statement") << kRead << kRead + QStringLiteral(" desc");
    }
    void theCallerReadsItselfWhenTheEarlyReadCannotServe()
    {
        QV_REQUIRE_DB(fresh_->db());
        if (test::testingPostgres())
            QSKIP("only the embedded engine reads early");
        QFETCH(QString, started);
        QFETCH(QString, taken);
        addRows(10);
        auto early = StartEarlyRows(started);
        QVERIFY(early);
        QVERIFY(!early->take(taken));
    }

    void theReaderMayCloseWhileItReads()
    {
        QV_REQUIRE_DB(fresh_->db());
        if (test::testingPostgres())
            QSKIP("only the embedded engine reads early");
        addRows(20000);
        auto early = StartEarlyRows(kRead);
        QVERIFY(early);
        CloseEarlyReader();
        QVERIFY(!EarlyReaderHandle());
        // The read in progress ends with its rows; the next finds no reader.
        QCOMPARE(early->take(kRead)->size(), std::size_t(20000));
        QVERIFY(!StartEarlyRows(kRead));
    }

private:
    std::unique_ptr<test::FreshDatabase> fresh_;
};

QTEST_MAIN(tst_EarlyRows)
#include "tst_earlyrows.moc"
