// Replays a fuzz target's seed inputs and every input that once made it fail
// (fuzz/corpus/<name>, fuzz/regressions/<name>), so a fault found by fuzzing
// stays mended in the everyday build. One executable per target: the target's
// source is compiled in, and QV_FUZZ_NAME names its folders.
#include <QDir>
#include <QTest>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

class tst_fuzzreplay : public QObject
{
    Q_OBJECT

private slots:
    void replay_data()
    {
        QTest::addColumn<QString>("path");
        int inputs = 0;
        for (const char* kind : {"corpus", "regressions"}) {
            const QDir dir(QStringLiteral(QV_FUZZ_DIR "/") + QLatin1String(kind) +
                           QStringLiteral("/" QV_FUZZ_NAME));
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
                QTest::newRow(qPrintable(QLatin1String(kind) + QLatin1Char('/') + name))
                    << dir.filePath(name);
                ++inputs;
            }
        }
        QVERIFY2(inputs > 0, "no seed inputs for " QV_FUZZ_NAME);
    }

    void replay()
    {
        QFETCH(QString, path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        std::size_t(bytes.size())),
                 0);
    }
};

QTEST_GUILESS_MAIN(tst_fuzzreplay)
#include "tst_fuzzreplay.moc"
