// Replays the fuzz target's seed inputs and every input that once made it
// fail (fuzz/regressions), so a crash found by fuzzing stays fixed in the
// everyday build.
#include <QDir>
#include <QTest>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

class TestBidFuzzCases : public QObject
{
    Q_OBJECT

private slots:
    void replay_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* kind : {"corpus", "regressions"}) {
            const QDir dir(QStringLiteral(QV_FUZZ_DIR "/") + QLatin1String(kind) +
                           QStringLiteral("/bidfiles"));
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
                QTest::newRow(qPrintable(QLatin1String(kind) + QLatin1Char('/') + name))
                    << dir.filePath(name);
        }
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

QTEST_GUILESS_MAIN(TestBidFuzzCases)
#include "tst_bidfuzzcases.moc"
