#include "TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>

// The program as a user starts it, asked by the system to end (Ctrl+C in its
// terminal, SIGTERM from a script or the session): it closes as from File >
// Exit, so its settings are written, and ends cleanly.
class tst_programend : public QObject
{
    Q_OBJECT

private slots:
    void aRequestToEndClosesAsExit_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void aRequestToEndClosesAsExit()
    {
        QFETCH(int, signal);
        // A first start: the folder is empty, so the wizard opens as well.
        qv::test::ProgramFolderFixture folder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVANE_HOME"), folder.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUORVANE_SAY_WHEN_READY"), QStringLiteral("1"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane"),
                      {QStringLiteral("-NODB")});
        QVERIFY(program.waitForStarted(10000));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         program.waitForReadyRead(100);
                         return program.canReadLine() && program.readLine() == "ready\n";
                     },
                     60000),
                 "the main window did not come");
        const QString settings = folder.file(QStringLiteral("CONTRACT.INI"));
        QVERIFY(!settingsText(settings).contains("FirstRun=False"));
        QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QByteArray written = settingsText(settings);
        QVERIFY2(written.contains("[MAINWIN]") && written.contains("FirstRun=False") &&
                     written.contains("ScreenLeft="),
                 written.constData());
    }

private:
    static QByteArray settingsText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

QTEST_MAIN(tst_programend)
#include "tst_programend.moc"
