/*
 * Encrypts and decrypts byte buffers, strings and whole files with chained Blowfish blocks. The
 * file and string calls are shells around EncryptByte and DecryptByte, which apply the key if one
 * is given and then run the buffer block by block. The key schedule lives in ctx_ and stays there
 * between calls, so a call without a key works on what the earlier setKey left. Encryption reports
 * trouble by throwing, while decryption mostly answers it with false or a message.
 */
#include "clsBlowfish.h"

#include "PiWords.h"
#include "platform/Ansi.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <nettle/blowfish.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace qv
{

struct clsBlowfish::Context {
    blowfish_ctx bf;
};

namespace
{

// Both table sets share the P-array, and only the S-box start differs: 18 for the published boxes,
// 18 + 1024 = 1042 for ours, which end at word 2066, the size of the pi table.
BlowfishTables tablesFromPi(std::size_t sboxOffset)
{
    BlowfishTables t;
    for (std::size_t i = 0; i < t.p.size(); ++i)
        t.p[i] = bids::kPiWords[i];
    for (std::size_t i = 0; i < t.s.size(); ++i)
        t.s[i] = bids::kPiWords[sboxOffset + i];
    return t;
}

void loadTables(blowfish_ctx& bf, const BlowfishTables& t)
{
    for (std::size_t i = 0; i < t.p.size(); ++i)
        bf.p[i] = t.p[i];
    for (std::size_t box = 0; box < 4; ++box)
        for (std::size_t e = 0; e < 256; ++e)
            bf.s[box][e] = t.s[box * 256 + e];
}

// The bound itself is excluded, so the largest result is 2147483647.
std::uint32_t systemRandom()
{
    return QRandomGenerator::global()->bounded(0x80000000u);
}

// The 8-byte block at `at` as two big-endian words (left half first).
void getBlock(const QByteArray& buf, qsizetype at, std::uint32_t& l, std::uint32_t& r)
{
    const auto* p = reinterpret_cast<const uchar*>(buf.constData() + at);
    l = qFromBigEndian<std::uint32_t>(p);
    r = qFromBigEndian<std::uint32_t>(p + 4);
}

void putBlock(QByteArray& buf, qsizetype at, std::uint32_t l, std::uint32_t r)
{
    auto* p = reinterpret_cast<uchar*>(buf.data() + at);
    qToBigEndian(l, p);
    qToBigEndian(r, p + 4);
}

} // namespace

BlowfishError::BlowfishError(std::int32_t number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number)
{
}

const BlowfishTables& BidFileTables()
{
    static const BlowfishTables t = tablesFromPi(bids::kBidSboxOffset);
    return t;
}

const BlowfishTables& PublishedBlowfishTables()
{
    static const BlowfishTables t = tablesFromPi(bids::kPublishedSboxOffset);
    return t;
}

clsBlowfish::clsBlowfish(QObject* parent) : clsBlowfish(BidFileTables(), systemRandom, parent) {}

clsBlowfish::clsBlowfish(const BlowfishTables& tables, RandomSource random, QObject* parent)
    : QObject(parent), ctx_(new Context), random_(std::move(random))
{
    loadTables(ctx_->bf, tables);
}

clsBlowfish::~clsBlowfish()
{
    delete ctx_;
}

// Bytes 01, 02, 04, 08 give 01, 0103, 010307 and at last 0103070F, where standard packing would
// give 01020408.
std::uint32_t clsBlowfish::PackKeyWord(std::uint8_t k0, std::uint8_t k1, std::uint8_t k2,
                                       std::uint8_t k3)
{
    std::uint32_t d = 0;
    for (const std::uint8_t k : {k0, k1, k2, k3})
        d = (d << 8) | (d & 0xFFu) | k;
    return d;
}

void clsBlowfish::encryptBlock(std::uint32_t& left, std::uint32_t& right) const
{
    uchar block[8];
    qToBigEndian(left, block);
    qToBigEndian(right, block + 4);
    blowfish_encrypt(&ctx_->bf, 8, block, block);
    left = qFromBigEndian<std::uint32_t>(block);
    right = qFromBigEndian<std::uint32_t>(block + 4);
}

void clsBlowfish::decryptBlock(std::uint32_t& left, std::uint32_t& right) const
{
    uchar block[8];
    qToBigEndian(left, block);
    qToBigEndian(right, block + 4);
    blowfish_decrypt(&ctx_->bf, 8, block, block);
    left = qFromBigEndian<std::uint32_t>(block);
    right = qFromBigEndian<std::uint32_t>(block + 4);
}

BlowfishTables clsBlowfish::tables() const
{
    BlowfishTables t;
    for (std::size_t i = 0; i < t.p.size(); ++i)
        t.p[i] = ctx_->bf.p[i];
    for (std::size_t box = 0; box < 4; ++box)
        for (std::size_t e = 0; e < 256; ++e)
            t.s[box * 256 + e] = ctx_->bf.s[box][e];
    return t;
}

void clsBlowfish::setKey(const QString& Key)
{
    // applyKey mixes a key into the tables as they stand, not into the starting tables, so
    // applying the same key twice would give another schedule.
    if (Key == keyText_)
        return;
    if (Key.isEmpty())
        throw BlowfishError(9, QStringLiteral("Subscript out of range"));
    keyText_ = Key;
    applyKey(ansi::encode(Key));
}

void clsBlowfish::applyKey(const QByteArray& key)
{
    const auto n = std::size_t(key.size());
    const auto* k = reinterpret_cast<const std::uint8_t*>(key.constData());
    std::size_t j = 0;
    // The key repeats for all 72 bytes that the 18 words take: with five bytes, the first word
    // uses bytes 0 to 3 and the second 4, 0, 1, 2.
    auto next = [&] {
        const std::uint8_t b = k[j];
        j = (j + 1) % n;
        return b;
    };
    for (auto& p : ctx_->bf.p) {
        // Separate declarators run from left to right; calls written as arguments would have no
        // fixed order.
        const std::uint8_t k0 = next(), k1 = next(), k2 = next(), k3 = next();
        p ^= PackKeyWord(k0, k1, k2, k3);
    }
    // The pair is carried on through the P-array and all S-boxes, and each encryption already uses
    // the words replaced before it, so this order is part of the file format.
    std::uint32_t l = 0, r = 0;
    for (std::size_t i = 0; i < 18; i += 2) {
        encryptBlock(l, r);
        ctx_->bf.p[i] = l;
        ctx_->bf.p[i + 1] = r;
    }
    for (auto& box : ctx_->bf.s)
        for (std::size_t e = 0; e < 256; e += 2) {
            encryptBlock(l, r);
            box[e] = l;
            box[e + 1] = r;
        }
}

// With 800 bytes, offset 0 reports 0 and sets the threshold to 9, so offset 8 stays silent; offset
// 16 reports 2 and sets it to 25.
void clsBlowfish::reportProgress(ProgressState& state, qint64 offset, qint64 total)
{
    if (double(offset) < state.threshold)
        return;
    state.current = int(std::floor(double(offset) / double(total) * 100.0));
    // nearbyint rounds halves to even in the default rounding mode.
    state.threshold = std::nearbyint(double(state.current + 1) / 100.0 * double(total) + 1.0);
    emit Progress(state.current);
}

void clsBlowfish::EncryptByte(QByteArray& ByteArray, const QString& Key)
{
    if (!Key.isEmpty())
        setKey(Key);
    const qint64 n = ByteArray.size();
    // 19 is the 12-byte header plus at most 7 padding bytes, so the padded size still fits a
    // signed 32-bit number.
    if (n > qint64(INT32_MAX) - 19)
        throw BlowfishError(7, QStringLiteral("Out of memory"));
    // Five plain bytes make 17 and are padded to 24; four make 16 and need no padding.
    qint64 t = n + 12;
    if (t % 8 != 0)
        t += 8 - t % 8;
    QByteArray buf(qsizetype(t), '\0');
    std::memcpy(buf.data() + 12, ByteArray.constData(), std::size_t(n));
    auto* head = reinterpret_cast<uchar*>(buf.data());
    qToLittleEndian<std::uint32_t>(random_() & 0x7FFFFFFFu, head);
    qToLittleEndian<std::uint32_t>(random_() & 0x7FFFFFFFu, head + 4);
    qToLittleEndian<std::int32_t>(std::int32_t(n), head + 8);

    ProgressState progress;
    std::uint32_t prevL = 0, prevR = 0;
    for (qint64 at = 0; at < t; at += 8) {
        std::uint32_t l, r;
        getBlock(buf, qsizetype(at), l, r);
        // Chaining with the previous cipher block carries the random first block through the whole
        // buffer, so new random words change the blocks after them too.
        l ^= prevL;
        r ^= prevR;
        encryptBlock(l, r);
        putBlock(buf, qsizetype(at), l, r);
        prevL = l;
        prevR = r;
        reportProgress(progress, at, t);
    }
    // Offsets are block starts, below the total, so the loop itself stops short of 100.
    if (progress.current != 100)
        emit Progress(100);
    ByteArray = buf;
}

bool clsBlowfish::DecryptByte(QByteArray& ByteArray, const QString& Key)
{
    if (!Key.isEmpty())
        setKey(Key);
    const qint64 t = ByteArray.size();
    if (t == 0)
        return false;
    ProgressState progress;
    std::uint32_t prevL = 0, prevR = 0;
    for (qint64 at = 0; at <= t - 1; at += 8) {
        if (at + 8 > t) {
            // The last block runs past the end of the buffer.
            errorFlag_ = true;
            return false;
        }
        std::uint32_t l, r;
        getBlock(ByteArray, qsizetype(at), l, r);
        // The cipher words are kept because decryption overwrites them in place and the next block
        // needs them for its chaining.
        const std::uint32_t cl = l, cr = r;
        decryptBlock(l, r);
        putBlock(ByteArray, qsizetype(at), l ^ prevL, r ^ prevR);
        prevL = cl;
        prevR = cr;
        reportProgress(progress, at, t);
    }
    if (errorFlag_ || t < 12)
        return false;
    const std::int32_t n =
        qFromLittleEndian<std::int32_t>(reinterpret_cast<const uchar*>(ByteArray.constData() + 8));
    // Header and padding take 12 to 19 bytes, so a 24-byte buffer can hold only 5 to 12 plain
    // bytes; a wrong key usually fails here.
    if (n < 0 || t - n < 12 || t - n > 19)
        return false;
    ByteArray = ByteArray.mid(12, n);
    if (progress.current != 100)
        emit Progress(100);
    return true;
}

QString clsBlowfish::EncryptString(const QString& Text, const QString& Key)
{
    QByteArray bytes = ansi::encode(Text);
    EncryptByte(bytes, Key);
    return ansi::decode(bytes);
}

QString clsBlowfish::DecryptString(const QString& Text, const QString& Key)
{
    QByteArray bytes = ansi::encode(Text);
    DecryptByte(bytes, Key);
    return ansi::decode(bytes);
}

namespace
{

// The whole file, or nothing when it cannot be read or is larger than a bid
// file can be.
std::optional<QByteArray> readWhole(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte beyond the limit is asked for, to tell a file that is too large from one exactly at
    // the limit.
    QByteArray bytes = f.read(clsBlowfish::kMaxFileSize + 1);
    if (bytes.size() > clsBlowfish::kMaxFileSize)
        return std::nullopt;
    return bytes;
}

void writeWhole(const QString& path, const QByteArray& bytes)
{
    QString reason;
    if (!WriteWholeFile(path, bytes, &reason))
        throw BlowfishError(75, QStringLiteral("Path/File access error: ") +
                                    WriteFailureText(path, reason));
}

} // namespace

void clsBlowfish::EncryptFile(const QString& SourceFile, const QString& DestFile,
                              const QString& Key)
{
    if (!QFileInfo(SourceFile).isFile())
        throw BlowfishError(
            kSourceMissingError,
            QStringLiteral("clsBlowfish.EncryptFile: the source file does not exist."));
    const auto bytes = readWhole(SourceFile);
    if (!bytes)
        throw BlowfishError(75, QStringLiteral("Path/File access error: ") + SourceFile);
    QByteArray buf = *bytes;
    EncryptByte(buf, Key);
    writeWhole(DestFile, buf);
}

// Reading and decrypting failures come back as text, but a target that cannot be written throws
// BlowfishError 75.
QString clsBlowfish::DecryptFile(const QString& SourceFile, const QString& DestFile,
                                 const QString& Key)
{
    if (!QFileInfo(SourceFile).isFile())
        return QStringLiteral("Source file does not exist.");
    const auto bytes = readWhole(SourceFile);
    if (!bytes)
        return QStringLiteral("Invalid File Format.");
    QByteArray buf = *bytes;
    if (!DecryptByte(buf, Key))
        return QStringLiteral("Invalid File Format.");
    writeWhole(DestFile, buf);
    return QString();
}

} // namespace qv
