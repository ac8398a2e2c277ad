#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// With QUORVANE_EXIT_WHEN_READY set the program leaves by itself once its
// main window is shown with the navigation tree and it is idle: the
// start-up benchmark times whole starts so.
class tst_exitwhenready : public QObject
{
    Q_OBJECT

private slots:
    void endsOnceReady()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVANE_HOME"), home.path());
        env.insert(QStringLiteral("QUORVANE_EXIT_WHEN_READY"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane"));
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        const bool ended = program.waitForFinished(120000);
        if (!ended)
            program.kill();
        QVERIFY2(ended, program.readAllStandardError().constData());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_exitwhenready)
#include "tst_exitwhenready.moc"
