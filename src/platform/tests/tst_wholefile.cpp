/*
 * Checks that a file write either succeeds whole or leaves the target as it was. writeBy() puts
 * four styles of writing behind one call, so the same data rows can run against each style. The
 * failing runs first arm a fault by file name, or fill a small mounted file system, and then
 * compare the target's bytes, the reason given and the names left in the folder. init() gives each
 * row a fresh folder and cleanup() disarms the fault, so rows do not depend on one another.
 */
#include "ScriptedMessages.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <sys/mount.h>
#include <unistd.h>

using namespace qv;

namespace
{

// Ends in a carriage return and line feed on purpose: the helpers open files without text mode, so
// a writer that translated line ends would change these 32 bytes.
const QByteArray kOld = "old contents that must survive\r\n";

// Puts bytes on disk through plain QFile, so the starting state does not depend on the code under
// test.
void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, the same as an empty file. Tests that must tell the
// two apart also check for existence.
QByteArray readRaw(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The way a file is written; each answers whether it claimed success.
enum class Way { Replace, Stream, Append, Staged };

// Writes bytes to path in the given way and returns the writer's own claim of success. Stream and
// Staged fill reason after commit(), so a test that compares the reason there needs the failure to
// come out of commit(), not out of an earlier step.
bool writeBy(Way way, const QString& path, const QByteArray& bytes, QString* reason)
{
    switch (way) {
    case Way::Replace:
        return WriteWholeFile(path, bytes, reason);
    case Way::Append:
        return AppendWholeFile(path, bytes, reason);
    case Way::Stream: {
        // A stream does not look at what the device answers; commit() must.
        WholeFile f(path);
        if (!f.open())
            return false;
        // fromLatin1 makes one character of each byte, and the tests pass plain ASCII, so the
        // stream puts out the same bytes it was given.
        QTextStream out(f.device());
        out << QString::fromLatin1(bytes);
        // Text still held in the stream's own buffer must reach the device before commit(). The
        // stream's destructor would flush it too, but after the file had been put in place.
        out.flush();
        const bool ok = f.commit();
        *reason = f.errorString();
        return ok;
    }
    case Way::Staged: {
        StagedFile f(path);
        // A second QFile plays the library that is given a path and writes there itself, unseen by
        // the StagedFile.
        QFile lib(f.tempPath());
        if (!lib.open(QIODevice::WriteOnly) || lib.write(bytes) != bytes.size())
            return false;
        // Closing pushes out what QFile still buffers, so commit() sees the finished temporary
        // file.
        lib.close();
        const bool ok = f.commit();
        *reason = f.errorString();
        return ok;
    }
    }
    return false;
}

} // namespace

// Must stand outside every namespace, and before the test class, so that addColumn and QFETCH can
// carry a Way.
Q_DECLARE_METATYPE(Way)

class TestWholeFile : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each data row. Replacing the pointer deletes the previous row's folder with
    // whatever was left in it.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        path_ = dir_->filePath(QStringLiteral("target.dat"));
    }
    void cleanup() { clearWriteFault(); }

    // For append the expected content is the old bytes followed by the new ones; in the other rows
    // it is the new bytes alone. The large value is 3 << 20, or 3,145,728 bytes.
    void writes_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray big(3 << 20, 'x'); // past any buffer
        QTest::newRow("replace") << Way::Replace << QByteArray("new");
        QTest::newRow("replace large") << Way::Replace << big;
        QTest::newRow("stream") << Way::Stream << QByteArray("new");
        QTest::newRow("append") << Way::Append << QByteArray(kOld + "new");
        QTest::newRow("staged") << Way::Staged << QByteArray("new");
    }
    void writes()
    {
        QFETCH(Way, way);
        QFETCH(QByteArray, expected);
        writeRaw(path_, kOld);
        // Owner read and write plus group read (0640) differs from the usual 0644 of a new file,
        // so a replacement that did not carry the old mode over is noticed.
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        const QByteArray bytes = way == Way::Append ? QByteArray("new") : expected;
        QString reason;
        QVERIFY2(writeBy(way, path_, bytes, &reason), qPrintable(reason));
        QCOMPARE(readRaw(path_), expected);
        // permissions() also reports flags for the current user, which would upset the comparison.
        // The mask keeps the nine owner, group and other bits.
        const QFileDevice::Permissions unix =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
            QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
            QFile::ExeOther;
        QCOMPARE(QFile::permissions(path_) & unix,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // Hidden files are listed too, so a leftover temporary file whose name starts with a dot
        // counts as well.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"target.dat"});
    }

    // A full disk at any point of the write: the file keeps every old byte,
    // no temporary file is left, and the reason is the device's.
    void failureKeepsTheOldFile_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<bool>("existed");
        // Four ways by three cases give twelve rows. The test writes nine bytes ("new bytes"), so
        // a fault at 0 strikes before anything is stored and one at 2 strikes inside the data.
        for (const auto& [name, way] :
             {std::pair{"replace", Way::Replace}, std::pair{"stream", Way::Stream},
              std::pair{"append", Way::Append}, std::pair{"staged", Way::Staged}}) {
            QTest::addRow("%s, first byte", name) << way << qint64(0) << true;
            QTest::addRow("%s, mid-write", name) << way << qint64(2) << true;
            QTest::addRow("%s, new file", name) << way << qint64(2) << false;
        }
    }
    void failureKeepsTheOldFile()
    {
        QFETCH(Way, way);
        QFETCH(qint64, after);
        QFETCH(bool, existed);
        if (existed)
            writeRaw(path_, kOld);
        // The name is in capitals while the file is target.dat: the fault has to match without
        // regard to case.
        injectWriteFault(QStringLiteral("TARGET.DAT"), after);
        QString reason;
        QVERIFY(!writeBy(way, path_, "new bytes", &reason));
        QCOMPARE(reason, QStringLiteral("No space left on device"));
        QCOMPARE(QFileInfo::exists(path_), existed);
        if (existed)
            QCOMPARE(readRaw(path_), kOld);
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).size(), existed ? 1 : 0);
    }

    // The counterpart of the failure rows: an armed fault must not disturb a write to a file of
    // another name.
    void faultOnlyHitsItsFile()
    {
        injectWriteFault(QStringLiteral("other.dat"));
        QVERIFY(WriteWholeFile(path_, "ok"));
        QCOMPARE(readRaw(path_), QByteArray("ok"));
    }

    // Two grounds for commit() to refuse. With libraryOk false, the four bytes present do not
    // count and the caller's reason is passed on. With libraryOk true but an empty file, the
    // caller's reason is ignored in favour of the class's own text.
    void stagedRefusals_data()
    {
        QTest::addColumn<bool>("libraryOk");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("library failed") << false << QByteArray("half") << "disk quota exceeded";
        QTest::newRow("nothing written") << true << QByteArray() << "Nothing was written";
    }
    void stagedRefusals()
    {
        QFETCH(bool, libraryOk);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        writeRaw(path_, kOld);
        {
            // The inner block ends the StagedFile's life before the folder is listed, so a
            // temporary file that its destructor removes is already gone by then.
            StagedFile f(path_);
            writeRaw(f.tempPath(), bytes);
            QVERIFY(!f.commit(libraryOk, QStringLiteral("disk quota exceeded")));
            QCOMPARE(f.errorString(), reason);
        }
        QCOMPARE(readRaw(path_), kOld);
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"target.dat"});
    }

    void openFailureNamesTheReason()
    {
        // Neither folder exists, so opening fails before a byte is written. A StagedFile tells
        // this by an empty tempPath(), with its error ready before commit() is called.
        const QString path = dir_->filePath(QStringLiteral("missing/folder/x.ini"));
        QString reason;
        QVERIFY(!WriteWholeFile(path, "x", &reason));
        QVERIFY(!reason.isEmpty());
        QVERIFY(!AppendWholeFile(path, "x", &reason));
        QVERIFY(!reason.isEmpty());
        StagedFile staged(path);
        QVERIFY(staged.tempPath().isEmpty());
        QVERIFY(!staged.errorString().isEmpty());
    }

    void reportNamesTheFile()
    {
        test::ScriptedMessages boxes;
        // The answer is queued before the call, because the report puts up its box and needs the
        // answer at once.
        boxes.answer(vbOK);
        ReportWriteFailure(QStringLiteral("/data/CONTRACT.INI"),
                           QStringLiteral("No space left on device"));
        QCOMPARE(boxes.texts(),
                 QStringList{"The file \"/data/CONTRACT.INI\" could not be written: No space left "
                             "on device. The file was left as it was."});
        QCOMPARE(boxes.boxes()[0].title, QStringLiteral("DISK ERROR:"));
        QCOMPARE(boxes.boxes()[0].icon(), int(vbCritical));
    }

    // A real full file system: the buffered write that only fails when the
    // file is flushed must not put an empty file in place of the old one.
    void realFullDisk_data()
    {
        QTest::addColumn<Way>("way");
        QTest::newRow("replace") << Way::Replace;
        QTest::newRow("stream") << Way::Stream;
        QTest::newRow("append") << Way::Append;
    }
    void realFullDisk()
    {
        QFETCH(Way, way);
        QTemporaryDir mountPoint;
        // The user id is tested first, so mount() is not tried without root. If either condition
        // fails the row is skipped, not failed.
        if (::geteuid() != 0 || ::mount("tmpfs", QFile::encodeName(mountPoint.path()).constData(),
                                        "tmpfs", 0, "size=64k") != 0)
            QSKIP("a small file system needs root and mount rights");
        const QString path = mountPoint.filePath(QStringLiteral("CONTRACT.INI"));
        writeRaw(path, kOld);
        QString reason;
        // More than the file system holds, in pieces smaller than a buffer.
        QByteArray bytes;
        // 20,000 times ten bytes is 200,000, against the 65,536 bytes that size=64k allows.
        for (int i = 0; i < 20000; ++i)
            bytes += "0123456789";
        const bool ok = writeBy(way, path, bytes, &reason);
        // Content and folder listing are read while the file system is still mounted, and the
        // checks wait until after umount(). A failing check returns at once and would otherwise
        // leave the mount behind.
        const QByteArray after = readRaw(path);
        const QStringList left = QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden);
        ::umount(QFile::encodeName(mountPoint.path()).constData());
        QVERIFY(!ok);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(after, kOld);
        QCOMPARE(left, QStringList{"CONTRACT.INI"});
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
