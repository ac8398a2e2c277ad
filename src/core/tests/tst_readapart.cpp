#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/ReadApart.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

using namespace qv;

namespace
{

const QString kEndWithARead = QStringLiteral("--end-with-a-read");
constexpr int kReadSeconds = 60;

// As its own process: connects to the test server, starts a read apart that
// would take a minute, and ends the program once the server runs it. The
// read is never ended by its owner, as a list still counting when the
// program closes.
int EndWithARead()
{
    ConnectString = test::pgConnectString(QStringLiteral("postgres"));
    DBType = 2;
    std::int32_t type = DBType;
    if (Connect(type, QString(), QString()) != 1)
        return 2;
    const QString sql = QStringLiteral("select pg_sleep(%1)").arg(kReadSeconds);
    auto* read = new ReadApart({{sql, {}, {}}});
    read->start();
    QSqlQuery q(DBConnection());
    for (int i = 0; i < 100; ++i) {
        // The driver may send the read after a transaction's start.
        if (q.exec(QStringLiteral("select count(*) from pg_stat_activity where state = 'active' "
                                  "and pid <> pg_backend_pid() and query like '%") +
                   sql + QStringLiteral("'")) &&
            q.next() && q.value(0).toInt() > 0)
            return 0;
        QThread::msleep(100);
    }
    return 3;
}

} // namespace

class TestReadApart : public QObject
{
    Q_OBJECT

private slots:
    // A read still running on the server when the program ends is stopped
    // and its connection closed before the process goes: the end neither
    // waits for the read nor for a thread closing it.
    void theEndStopsAReadStillRunning()
    {
        if (!test::testingPostgres())
            QSKIP("the embedded file reads no list apart");
        if (qEnvironmentVariable("QUORVANE_TEST_PG").isEmpty()) {
            if (test::TestDatabase::mustHaveServer())
                QFAIL("QUORVANE_TEST_PG is not set");
            QSKIP("no PostgreSQL server for this run");
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer t;
        t.start();
        child.start(QCoreApplication::applicationFilePath(), {kEndWithARead});
        QVERIFY(child.waitForStarted());
        const bool ended = child.waitForFinished(kReadSeconds * 1000 / 2);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        const QByteArray said = child.readAll();
        QVERIFY2(ended, "the program's end waited for the read");
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 said.constData());
        QVERIFY2(t.elapsed() < kReadSeconds * 1000 / 4, qPrintable(QString::number(t.elapsed())));
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(kEndWithARead))
        return EndWithARead();
    TestReadApart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_readapart.moc"
