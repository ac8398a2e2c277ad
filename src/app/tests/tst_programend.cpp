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
        QProcess program;
        program.setProcessEnvironment(
            environment(folder.path(), QStringLiteral("QUORVANE_SAY_WHEN_READY")));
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

    // Asked to, the program leaves by itself once its main window is shown
    // with the navigation tree and it is idle: the start-up benchmark times
    // whole starts so.
    void endsByItselfOnceReadyWhenAsked()
    {
        qv::test::ProgramFolderFixture folder;
        QProcess program;
        program.setProcessEnvironment(
            environment(folder.path(), QStringLiteral("QUORVANE_EXIT_WHEN_READY")));
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane"));
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        const bool ended = program.waitForFinished(120000);
        if (!ended)
            program.kill();
        QVERIFY2(ended, program.readAllStandardError().constData());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

private:
    // The program's own folder, no display, and the variable that has it say
    // or act when it is ready.
    static QProcessEnvironment environment(const QString& home, const QString& whenReady)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVANE_HOME"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(whenReady, QStringLiteral("1"));
        return env;
    }
    static QByteArray settingsText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

QTEST_MAIN(tst_programend)
#include "tst_programend.moc"
