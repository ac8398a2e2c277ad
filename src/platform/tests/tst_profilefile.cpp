/*
 * Checks the profile file class against real files in a temporary folder, comparing both the
 * values read and the exact bytes written. Tests lay down content with writeRaw(), work through
 * ProfileFile and look at the result with raw(). Those about the kept parse call settle() before
 * the first read, because a freshly changed file would not be kept. One test also uses the write
 * fault of WholeFile to show that a broken write changes nothing.
 */
#include "platform/Ansi.h"
#include "platform/ProfileFile.h"
#include "platform/WholeFile.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using qv::ProfileFile;

class TestProfileFile : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so every one gets a new name ("t1.ini",
    // "t2.ini") and no parse kept for an earlier file can answer for it.
    void init() { path_ = dir_.filePath(QStringLiteral("t%1.ini").arg(++n_)); }

    void namesIgnoreCaseAndValuesAreTrimmed()
    {
        writeRaw("[MainWin]\r\n  ToolBarVisible = false  \r\n[Other]\r\nx=1\r\n");
        ProfileFile f(path_);
        QCOMPARE(f.read("MAINWIN", "toolbarvisible"), QStringLiteral("false"));
        // Starts as true, so the check below passes only if read() really sets it to false.
        bool found = true;
        QCOMPARE(f.read("mainwin", "x", &found), QString());
        QVERIFY(!found);
    }

    void writeReplacesLineOrAddsToSection()
    {
        ProfileFile f(path_);
        QVERIFY(f.write("MAINWIN", "ScreenWidth", "90"));
        QVERIFY(f.write("FONT SETTING", "FontName", "Arial"));
        // The names differ in case from the first write: the key's line is replaced along with its
        // spelling, while the section header keeps its old one.
        QVERIFY(f.write("mainwin", "SCREENWIDTH", "80"));
        // Goes to the end of [MAINWIN], ahead of [FONT SETTING], although that section was written
        // before it.
        QVERIFY(f.write("MAINWIN", "ScreenLeft", "5"));
        QCOMPARE(raw(), QByteArray("[MAINWIN]\r\nSCREENWIDTH=80\r\nScreenLeft=5\r\n"
                                   "[FONT SETTING]\r\nFontName=Arial\r\n"));
    }

    void longValuesAreCutTo254()
    {
        ProfileFile f(path_);
        f.write("S", "k", QString(300, QLatin1Char('a')));
        QCOMPARE(f.read("S", "k").size(), 254);
    }

    void textIsWindows1252()
    {
        ProfileFile f(path_);
        // The euro sign is byte 0x80 in Windows-1252 and has no place in Latin-1, so it tells the
        // two code pages apart.
        f.write("S", "k", QStringLiteral("caf\u00e9 \u20ac"));
        QCOMPARE(raw(), QByteArray("[S]\r\nk=caf\xe9 \x80\r\n"));
        QCOMPARE(f.read("S", "k"), QStringLiteral("caf\u00e9 \u20ac"));
    }

    // The rules of reading, which the parsed form of a file must keep.
    void readRules_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("value");
        // Section A comes twice, the second time in lower case, and k has a different value on
        // each line, so the value shows which line was found.
        const QByteArray two = "[A]\r\nk=1\r\nk=2\r\n[B]\r\nk=3\r\n[a]\r\nk=4\r\nj=5\r\n";
        QTest::newRow("first of equal keys") << two << "A"
                                             << "K" << true << "1";
        // j stands only under the second [a], so the search may not stop at the first section of
        // that name.
        QTest::newRow("section met twice") << two << "a"
                                           << "j" << true << "5";
        QTest::newRow("other section") << two << "B"
                                       << "k" << true << "3";
        QTest::newRow("missing key") << two << "B"
                                     << "j" << false << "";
        QTest::newRow("missing section") << two << "C"
                                         << "k" << false << "";
        // A key above the first header belongs to no section.
        QTest::newRow("before any section") << QByteArray("k=0\r\n[A]\r\n") << "A"
                                            << "k" << false << "";
        QTest::newRow("comment") << QByteArray("[A]\r\n;k=1\r\n k = 2\r\n") << "A"
                                 << "k" << true << "2";
        // Blanks are dropped inside the brackets, around the key and from the names asked for;
        // text after the closing bracket is ignored.
        QTest::newRow("blanks around names")
            << QByteArray("  [ My Sec ] junk\r\n My Key =  v w  \r\n") << " my sec"
            << "MY KEY " << true << "v w";
        QTest::newRow("double quotes") << QByteArray("[A]\r\nk=\"q\"\r\n") << "A"
                                       << "k" << true << "q";
        // The blanks inside the quotes survive, so trimming has to happen before the quotes come
        // off, not after.
        QTest::newRow("single quotes") << QByteArray("[A]\r\nk=' q '\r\n") << "A"
                                       << "k" << true << " q ";
        // A single quote is both first and last character of the value but makes no pair, so it
        // stays.
        QTest::newRow("one quote") << QByteArray("[A]\r\nk=\"\r\n") << "A"
                                   << "k" << true << "\"";
        QTest::newRow("empty value") << QByteArray("[A]\r\nk=\r\n") << "A"
                                     << "k" << true << "";
        // The last line has no line end and must count all the same.
        QTest::newRow("CR line ends") << QByteArray("[A]\rk=1\rj=2") << "A"
                                      << "j" << true << "2";
        QTest::newRow("LF line ends") << QByteArray("[A]\nk=1\nj=2\n") << "A"
                                      << "j" << true << "2";
        QTest::newRow("equals in value") << QByteArray("[A]\r\nk=a=b\r\n") << "A"
                                         << "k" << true << "a=b";
        // A line that opens with a bracket is a header even with "=" in it, so k falls under B and
        // is missing from A.
        QTest::newRow("section line with =") << QByteArray("[A]\r\n[B]=x\r\nk=1\r\n") << "A"
                                             << "k" << false << "";
        // Accented letters must match without regard to case too: the bytes spell "Été" and "Clé",
        // and the lookup uses capitals.
        QTest::newRow("code page")
            << QByteArray("[\xc9t\xe9]\r\nCl\xe9=\x80\r\n") << "\u00c9T\u00c9"
            << "CL\u00c9" << true << "\u20ac";
    }
    void readRules()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(QString, value);
        writeRaw(content);
        // Set to the opposite of what is expected, so a flag that read() leaves alone fails the
        // check.
        bool f = !found;
        QCOMPARE(ProfileFile(path_).read(section, key, &f), value);
        QCOMPARE(f, found);
        // The same from the parsed form kept for the next read.
        f = !found;
        QCOMPARE(ProfileFile(path_).read(section, key, &f), value);
        QCOMPARE(f, found);
    }

    // A settings file with one huge line: the start reads some forty keys,
    // and each read used to read and split the whole file again.
    void hugeLineIsReadOnce()
    {
        QByteArray content = "[MAINWIN]\r\nScreenWidth=80\r\nJunk=";
        // 50 << 20 is 52,428,800 bytes, enough for a second parse to show up in the timing.
        content += QByteArray(50 << 20, 'x');
        content += "\r\n[FONT SETTING]\r\nFontName=Arial\r\n";
        writeRaw(content);
        content.clear();
        // Without this the file would count as just changed, and every read would parse it again.
        settle();
        // The first read parses the file; a hundred more must not cost
        // another parse each (the bound allows for a loaded machine).
        QElapsedTimer t;
        t.start();
        QCOMPARE(ProfileFile(path_).read("mainwin", "ScreenWidth"), QStringLiteral("80"));
        const qint64 parse = t.restart();
        for (int i = 0; i < 100; ++i) {
            QCOMPARE(ProfileFile(path_).read("Font Setting", "FontName"), QStringLiteral("Arial"));
            QCOMPARE(ProfileFile(path_).read("MAINWIN", "Junk").size(), 254);
        }
        const qint64 reads = t.elapsed();
        // A parse of 300 ms allows 2000 ms, one of 1000 ms allows 3000 ms; a parse on each read
        // would go far beyond either.
        QVERIFY2(reads < std::max<qint64>(3 * parse, 2000),
                 qPrintable(QStringLiteral("first %1 ms, then %2 ms").arg(parse).arg(reads)));
        // A write keeps the huge line and is seen at once.
        const qint64 size = QFileInfo(path_).size();
        ProfileFile f(path_);
        QVERIFY(f.write("MAINWIN", "ScreenWidth", "70"));
        QCOMPARE(f.read("MAINWIN", "ScreenWidth"), QStringLiteral("70"));
        QCOMPARE(QFileInfo(path_).size(), size); // "80" became "70"
    }

    // Another program changes the file between two reads: the second read
    // sees the change, however it was made.
    void changeByAnotherIsSeen_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("rewritten in place, same size") << 0;
        QTest::newRow("replaced by rename") << 1;
        QTest::newRow("deleted") << 2;
    }
    void changeByAnotherIsSeen()
    {
        QFETCH(int, how);
        writeRaw("[A]\r\nk=1\r\n");
        settle(); // so that the first read is kept for the second
        QCOMPARE(ProfileFile(path_).read("A", "k"), QStringLiteral("1"));
        const QByteArray next = "[A]\r\nk=2\r\n";
        // Opened without truncation, so the inode stays and the 10 bytes are overwritten by 10
        // others; only the file's times give the change away. Leaving the block closes the file
        // and flushes it before the next read.
        if (how == 0) {
            QFile f(path_);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(next), next.size());
        } else if (how == 1) {
            const QString other = path_ + QStringLiteral(".new");
            QFile f(other);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(next);
            f.close();
            // The C function replaces an existing target, which QFile::rename() refuses to do.
            QVERIFY(::rename(QFile::encodeName(other).constData(),
                             QFile::encodeName(path_).constData()) == 0);
        } else {
            QVERIFY(QFile::remove(path_));
        }
        bool found = false;
        const QString v = ProfileFile(path_).read("A", "k", &found);
        QCOMPARE(found, how != 2);
        QCOMPARE(v, how == 2 ? QString() : QStringLiteral("2"));
    }

    // A write that cannot be completed leaves the file and what is read from
    // it as they were, and says why.
    void failedWriteKeepsTheFile()
    {
        writeRaw("[A]\r\nk=1\r\n");
        ProfileFile f(path_);
        QCOMPARE(f.read("A", "k"), QStringLiteral("1"));
        // Three bytes are fewer than the 5 of the header line "[A]\r\n" alone, so both the write
        // and the removal break off midway.
        qv::injectWriteFault(QFileInfo(path_).fileName(), 3);
        const bool wrote = f.write("A", "k", "2");
        const bool removed = f.remove("A", "k");
        // Cleared ahead of the checks: a failing QVERIFY returns at once and would leave the fault
        // set for the tests after it.
        qv::clearWriteFault();
        QVERIFY(!wrote);
        QVERIFY(!removed);
        QCOMPARE(f.errorString(), QStringLiteral("No space left on device"));
        QCOMPARE(raw(), QByteArray("[A]\r\nk=1\r\n"));
        QCOMPARE(f.read("A", "k"), QStringLiteral("1"));
        QVERIFY(f.write("A", "k", "3"));
        // A successful write also empties the reason left by the failed one.
        QVERIFY(f.errorString().isEmpty());
        QCOMPARE(f.read("A", "k"), QStringLiteral("3"));
    }

private:
    // Dates the file back, as one written some time before the run.
    void settle()
    {
        QFile f(path_);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // One hour back is well outside the few seconds in which a changed file is not kept.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime));
    }
    // A failing check in here returns from this helper only; the calling test runs on, already
    // marked as failed.
    void writeRaw(const QByteArray& b)
    {
        QFile f(path_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(b), b.size());
    }
    QByteArray raw()
    {
        QFile f(path_);
        // A file that cannot be opened reads as empty, which fails a comparison with expected
        // bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir_;
    QString path_;
    int n_ = 0;
};

// Runs on a core application without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
