/*
 * Tests the cipher of the bid files from its tables up to whole files. The first tests set a key
 * and run single blocks against published vectors and nettle; the later ones go through
 * EncryptByte and DecryptByte, then the string and file calls built for the same keys. Output
 * normally varies with random header words, so tests that need a fixed source pass counter().
 * Separate objects mostly do the writing and the reading, which shows that a reader needs no more
 * than the key and the bytes.
 */
#include "bids/core/PiWords.h"
#include "bids/core/clsBlowfish.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <nettle/blowfish.h>

using namespace qv;

namespace
{

// Turns hexadecimal digits into bytes, two digits to a byte, so a block of eight bytes takes 16
// digits.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// A fixed random source: the header words 1, 2, 3, ...
RandomSource counter()
{
    // The count lives behind a shared pointer, so copies of the returned source go on with one
    // sequence, while each call of counter() starts a new one at 1.
    auto n = std::make_shared<std::uint32_t>(0);
    return [n] { return ++*n; };
}

// Keys the cipher with raw bytes (the bytes of a Latin-1 text are the
// text's Windows-1252 bytes for these values).
QString keyText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

// Splits a block into the two halves encryptBlock takes, high byte first: 01 23 45 67 89 AB CD EF
// gives 0x01234567 and 0x89ABCDEF. The block must hold at least 8 bytes, as the size is not
// checked.
std::pair<std::uint32_t, std::uint32_t> words(const QByteArray& block)
{
    const auto* p = reinterpret_cast<const uchar*>(block.constData());
    return {qFromBigEndian<std::uint32_t>(p), qFromBigEndian<std::uint32_t>(p + 4)};
}

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data fills the rows for the
// slot of the same name without that ending.
class TestBidCipher : public QObject
{
    Q_OBJECT

private slots:
    // Both table sets share the P words but not the S words. A published set takes 18 P words and
    // 1024 S words, 1042 in all, so index 1042 is the first pi word after it, and there the S
    // words of the bid files begin.
    void tablesComeFromPi()
    {
        const auto& bid = BidFileTables();
        const auto& pub = PublishedBlowfishTables();
        QCOMPARE(bid.p, pub.p);
        QCOMPARE(pub.p[0], 0x243F6A88u);
        QCOMPARE(pub.s[0], 0xD1310BA6u);
        QCOMPARE(pub.s[1023], 0x3AC372E6u);
        QCOMPARE(bid.s[0], bids::kPiWords[1042]);
        QVERIFY(bid.s != pub.s);
    }

    // Keys whose bytes pack the same under both rules give the published
    // vectors with the published tables.
    void publishedVectors_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("cipher");
        QTest::newRow("zeros") << hex("0000000000000000") << hex("0000000000000000")
                               << hex("4EF997456198DD78");
        QTest::newRow("ones") << hex("FFFFFFFFFFFFFFFF") << hex("FFFFFFFFFFFFFFFF")
                              << hex("51866FD5B85ECB8A");
        QTest::newRow("elevens") << hex("1111111111111111") << hex("1111111111111111")
                                 << hex("2466DD878B963C9D");
        QTest::newRow("elevens, counting")
            << hex("1111111111111111") << hex("0123456789ABCDEF") << hex("7D0CC630AFDA1EC7");
    }

    // Both block calls change l and r in place, so the decryption starts from the cipher just
    // checked and must lead back to the plain block.
    void publishedVectors()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, cipher);
        clsBlowfish bf(PublishedBlowfishTables(), counter());
        bf.setKey(keyText(key));
        auto [l, r] = words(plain);
        bf.encryptBlock(l, r);
        QCOMPARE(std::make_pair(l, r), words(cipher));
        bf.decryptBlock(l, r);
        QCOMPARE(std::make_pair(l, r), words(plain));
    }

    // Where the packing differs: our key 30 00 00 00 ... packs as the
    // published schedule packs 30 30 30 30 00 00 00 00 (checked against
    // nettle's own key schedule), and no longer as 30 00 00 00.
    void packingDiffersFromThePublishedOne()
    {
        // Each packed byte is the OR of its key byte with those before it: 01 02 04 80 becomes 01,
        // 03, 07, 87. A leading FF therefore fills the whole word, and a leading 30 followed by
        // zeros repeats itself.
        QCOMPARE(clsBlowfish::PackKeyWord(0x30, 0, 0, 0), 0x30303030u);
        QCOMPARE(clsBlowfish::PackKeyWord(0x01, 0x02, 0x04, 0x80), 0x010307 << 8 | 0x87u);
        QCOMPARE(clsBlowfish::PackKeyWord(0xFF, 0x00, 0x12, 0x34), 0xFFFFFFFFu);

        clsBlowfish ours(PublishedBlowfishTables(), counter());
        ours.setKey(keyText(hex("3000000000000000")));
        // Encrypts one block with nettle under the given key and with our object, keyed once
        // above, and tells whether the results agree. The bytes 10 00 00 00 00 00 00 01 and the
        // words 0x10000000 and 1 are the same block.
        auto check = [&](const QByteArray& publishedKey) {
            blowfish_ctx ref;
            blowfish_set_key(&ref, std::size_t(publishedKey.size()),
                             reinterpret_cast<const uint8_t*>(publishedKey.constData()));
            uint8_t block[8] = {0x10, 0, 0, 0, 0, 0, 0, 0x01};
            blowfish_encrypt(&ref, 8, block, block);
            std::uint32_t l = 0x10000000, r = 0x00000001;
            ours.encryptBlock(l, r);
            return words(QByteArray(reinterpret_cast<const char*>(block), 8)) ==
                   std::make_pair(l, r);
        };
        QVERIFY(check(hex("3030303000000000")));
        // The counter-check: the same raw key bytes under the published packing must give another
        // result, or the comparison above would prove little.
        QVERIFY(!check(hex("3000000000000000")));
    }

    // The cipher size is the plain size plus 4, rounded up to a multiple of 8, plus 8. For 5
    // bytes: 9, rounded to 16, gives 24; for 12 bytes: 16 stays, and gives 24 as well; an empty
    // text still takes 16.
    void sizesAndRoundTrip_data()
    {
        QTest::addColumn<int>("plainSize");
        QTest::addColumn<int>("cipherSize");
        QTest::newRow("4 bytes") << 4 << 16;
        QTest::newRow("5 bytes") << 5 << 24;
        QTest::newRow("12 bytes") << 12 << 24;
        QTest::newRow("empty") << 0 << 16;
        QTest::newRow("1000 bytes") << 1000 << 1016;
    }

    void sizesAndRoundTrip()
    {
        QFETCH(int, plainSize);
        QFETCH(int, cipherSize);
        QByteArray plain(plainSize, '\0');
        // The cast wraps the values past 255, so the 1000 byte row runs through every byte value,
        // zero included.
        for (int i = 0; i < plainSize; ++i)
            plain[i] = char(i * 7);
        QByteArray first = plain, second = plain;
        clsBlowfish a, b;
        a.EncryptByte(first, QStringLiteral("z^x&c*v(b)n"));
        b.EncryptByte(second, QStringLiteral("z^x&c*v(b)n"));
        QCOMPARE(first.size(), cipherSize);
        QVERIFY(first != second); // the random header words
        // A new object for each cipher, so that nothing left over from encrypting can help the
        // decryption.
        for (QByteArray* c : {&first, &second}) {
            clsBlowfish fresh;
            QVERIFY(fresh.DecryptByte(*c, QStringLiteral("z^x&c*v(b)n")));
            QCOMPARE(*c, plain);
        }
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("cipher");
        QTest::addColumn<QString>("key");
        clsBlowfish bf;
        QByteArray good("VOKTLINE\r\nsome text of a bid file\r\n");
        // From here on good holds the cipher: 35 plain bytes became 48.
        bf.EncryptByte(good, QStringLiteral("right key"));
        QTest::newRow("empty") << QByteArray() << "right key";
        // Below the 16 bytes that even an empty text takes.
        QTest::newRow("8 bytes") << good.left(8) << "right key";
        // Long enough, but not a multiple of 8.
        QTest::newRow("17 bytes") << good.left(17) << "right key";
        // 40 bytes is a valid length in itself. It has room for at most 28 plain bytes, though, so
        // the stored size of 35 cannot fit.
        QTest::newRow("cut by a block") << good.left(good.size() - 8) << "right key";
        // Differs from the right key only in the case of its first letter.
        QTest::newRow("wrong key") << good << "Right key";
        QByteArray altered = good;
        // Flips one bit in the second 8-byte block and leaves the length as it was, so a check of
        // the length alone would not notice.
        altered[9] = char(altered[9] ^ 0x40);
        QTest::newRow("altered size word") << altered << "right key";
    }

    void refusals()
    {
        QFETCH(QByteArray, cipher);
        QFETCH(QString, key);
        clsBlowfish bf;
        // The spy must be connected before the call, since it records only what is emitted
        // afterwards.
        QSignalSpy progress(&bf, &clsBlowfish::Progress);
        QVERIFY(!bf.DecryptByte(cipher, key));
        for (const auto& args : progress) // no final event after a failure
            QVERIFY(args.at(0).toInt() < 100);
    }

    // Four plain bytes make a cipher of two blocks, which gives the events 0, 50 and 100 in both
    // directions.
    void progressEvents()
    {
        clsBlowfish bf;
        QSignalSpy spy(&bf, &clsBlowfish::Progress);
        QByteArray buf("abcd");
        bf.EncryptByte(buf, QStringLiteral("k"));
        QCOMPARE(spy.size(), 3);
        QList<int> seen;
        for (const auto& args : spy)
            seen << args.at(0).toInt();
        QCOMPARE(seen, (QList<int>{0, 50, 100}));
        spy.clear();
        clsBlowfish other;
        QSignalSpy spy2(&other, &clsBlowfish::Progress);
        QVERIFY(other.DecryptByte(buf, QStringLiteral("k")));
        seen.clear();
        for (const auto& args : spy2)
            seen << args.at(0).toInt();
        QCOMPARE(seen, (QList<int>{0, 50, 100}));

        // Large buffers: at most one event per percent, rising, ending at 100.
        QByteArray big(80000, 'x');
        QSignalSpy spy3(&bf, &clsBlowfish::Progress);
        bf.EncryptByte(big);
        QVERIFY(spy3.size() <= 101);
        // Starts below 0 so that a first event of 0 counts as rising.
        int last = -1;
        for (const auto& args : spy3) {
            QVERIFY(args.at(0).toInt() > last);
            last = args.at(0).toInt();
        }
        QCOMPARE(last, 100);
    }

    void keys()
    {
        // The same key twice leaves the tables; case counts.
        clsBlowfish a(BidFileTables(), counter());
        a.setKey(QStringLiteral("Key"));
        // A copy, not a reference, so that it keeps the state after the first setKey for the
        // comparisons below.
        const BlowfishTables once = a.tables();
        a.setKey(QStringLiteral("Key"));
        QCOMPARE(a.tables().s, once.s);
        clsBlowfish b(BidFileTables(), counter());
        b.setKey(QStringLiteral("key"));
        QVERIFY(b.tables().p != once.p);

        // Only the first 72 bytes reach the schedule.
        const QString base(72, QLatin1Char('q'));
        clsBlowfish c, d;
        c.setKey(base + QStringLiteral("tail one"));
        d.setKey(base + QStringLiteral("other"));
        QCOMPARE(c.tables().p, d.tables().p);
        QCOMPARE(c.tables().s, d.tables().s);

        // Emptying the key after use is refused and keeps the tables.
        QVERIFY_THROWS_EXCEPTION(BlowfishError, a.setKey(QString()));
        QCOMPARE(a.tables().p, once.p);
        clsBlowfish fresh;
        fresh.setKey(QString()); // nothing on a fresh object
        QCOMPARE(fresh.tables().p, BidFileTables().p);

        // No key at all: the starting tables, on both sides.
        QByteArray buf("plain");
        fresh.EncryptByte(buf);
        clsBlowfish reader;
        QVERIFY(reader.DecryptByte(buf));
        QCOMPARE(buf, QByteArray("plain"));
    }

    // Each object gets its own counter starting at 1, so both write the same header words and,
    // with the same key, the same bytes.
    void fixedRandomSourceGivesFixedOutput()
    {
        QByteArray a("same"), b("same");
        clsBlowfish(BidFileTables(), counter()).EncryptByte(a, QStringLiteral("k"));
        clsBlowfish(BidFileTables(), counter()).EncryptByte(b, QStringLiteral("k"));
        QCOMPARE(a, b);
    }

    // The euro sign is in Windows-1252 but not in Latin-1, so the round trip would fail if the
    // text were turned into Latin-1 bytes.
    void strings()
    {
        clsBlowfish a, b;
        const QString plain = QStringLiteral("Caf\u00e9 \u20ac12, na\u00efve");
        const QString cipher = a.EncryptString(plain, QStringLiteral("k"));
        QCOMPARE(b.DecryptString(cipher, QStringLiteral("k")), plain);
    }

    // The steps build on each other: the bid.dat and out.txt written first are the targets that
    // the later failures must leave untouched.
    void files()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath("plain.txt"), enc = dir.filePath("bid.dat"),
                      out = dir.filePath("out.txt");
        QFile f(src);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("VOKT\r\nline\r\n");
        f.close();
        // A longer target is replaced whole.
        QFile old(enc);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(500, 'z'));
        old.close();
        clsBlowfish().EncryptFile(src, enc, QStringLiteral("k"));
        // The 12 plain bytes give 24, so nothing of the 500 old bytes remains.
        QCOMPARE(QFileInfo(enc).size(), 24);
        // DecryptFile reports through its return value: an empty text means success, otherwise it
        // is the message.
        QCOMPARE(clsBlowfish().DecryptFile(enc, out, QStringLiteral("k")), QString());
        QFile back(out);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("VOKT\r\nline\r\n"));
        back.close();

        // Refusals leave the target as it was.
        QCOMPARE(clsBlowfish().DecryptFile(enc, out, QStringLiteral("wrong")),
                 QStringLiteral("Invalid File Format."));
        QCOMPARE(clsBlowfish().DecryptFile(dir.filePath("none"), out, QStringLiteral("k")),
                 QStringLiteral("Source file does not exist."));
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("VOKT\r\nline\r\n"));
        // Unlike DecryptFile, EncryptFile raises an error when the source is missing.
        try {
            clsBlowfish().EncryptFile(dir.filePath("none"), enc, QStringLiteral("k"));
            QFAIL("no error raised");
        } catch (const BlowfishError& e) {
            QCOMPARE(e.number(), clsBlowfish::kSourceMissingError);
            QVERIFY(e.description().contains(QLatin1String("EncryptFile")));
        }
        QCOMPARE(QFileInfo(enc).size(), 24);

        // A full disk: both targets keep their bytes, and the error names
        // the file that could not be written.
        QFile encoded(enc);
        QVERIFY(encoded.open(QIODevice::ReadOnly));
        const QByteArray encBefore = encoded.readAll();
        encoded.close();
        // The first fault is aimed at out.txt as the target, the second one below at bid.dat.
        injectWriteFault(QStringLiteral(".txt"), 5);
        QFile plain(src);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        // The new source is one byte longer, 13 instead of 12, and would encrypt to 32 bytes, so a
        // target that was overwritten after all would show.
        plain.write("VOKT\r\nother\r\n");
        plain.close();
        try {
            clsBlowfish().EncryptFile(src, out, QStringLiteral("k"));
            QFAIL("no error raised");
        } catch (const BlowfishError& e) {
            QCOMPARE(e.number(), 75);
            QVERIFY2(e.description().contains(QDir::toNativeSeparators(out)),
                     qPrintable(e.description()));
        }
        injectWriteFault(QStringLiteral("bid.dat"), 5);
        bool raised = false;
        try {
            clsBlowfish().EncryptFile(src, enc, QStringLiteral("k"));
        } catch (const BlowfishError& e) {
            raised = e.number() == 75;
        }
        // Cleared before the check, because a failing QVERIFY leaves the function and the fault
        // would stay set for whatever runs next.
        clearWriteFault();
        QVERIFY(raised);
        // Still open from the check after the refusals; closing and opening it again reads the
        // file from its start.
        back.close();
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("VOKT\r\nline\r\n"));
        QVERIFY(encoded.open(QIODevice::ReadOnly));
        QCOMPARE(encoded.readAll(), encBefore);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The class declares Q_OBJECT in a
// source file, which is why the moc output is included after it.
QTEST_GUILESS_MAIN(TestBidCipher)
#include "tst_bidcipher.moc"
