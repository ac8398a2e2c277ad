#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace qv
{

// The starting tables of the cipher: an 18-word P-array and four S-boxes of
// 256 words, box after box.
struct BlowfishTables {
    std::array<std::uint32_t, 18> p{};
    std::array<std::uint32_t, 1024> s{};
};

// The tables every program that reads or writes our bid files shares: the
// published P-array and our own S-boxes (the pi words after the published
// ones).
const BlowfishTables& BidFileTables();
// The published Blowfish tables, for checking the block function against the
// published test vectors.
const BlowfishTables& PublishedBlowfishTables();

// A source of whole numbers from 0 to 2147483647 for the two header words.
using RandomSource = std::function<std::uint32_t()>;

// A failure the cipher raises to its caller (a missing source file, the key
// emptied after use), with the error number the error box shows.
class BlowfishError : public std::runtime_error
{
public:
    BlowfishError(std::int32_t number, const QString& description);
    std::int32_t number() const { return number_; }
    QString description() const { return QString::fromUtf8(what()); }

private:
    std::int32_t number_;
};

// The bid-file cipher: 64-bit Blowfish blocks (the block function is
// nettle's) chained from a zero block over a self-describing buffer: two
// random words, the plain length, the plain bytes and zero padding, all
// encrypted. Keys are packed into the schedule by a rule of our own (each
// byte of a key word is the OR of its own key byte and the earlier bytes of
// the same word), and the S-boxes start from our own table, so a standard
// Blowfish program cannot read the files, nor we its files. One object per
// file operation.
class clsBlowfish : public QObject
{
    Q_OBJECT

public:
    // Error number raised when EncryptFile has no source.
    static constexpr std::int32_t kSourceMissingError = -2147221504;
    // Files above this size are never read as bid files: far beyond any
    // proposal or bid, small enough to read whole.
    static constexpr qint64 kMaxFileSize = 32 * 1024 * 1024;

    explicit clsBlowfish(QObject* parent = nullptr);
    // For tests: other starting tables and a fixed random source.
    clsBlowfish(const BlowfishTables& tables, RandomSource random, QObject* parent = nullptr);
    ~clsBlowfish() override;

    // Replaces the plain bytes by the cipher buffer. An empty key keeps the
    // key applied before.
    void EncryptByte(QByteArray& ByteArray, const QString& Key = QString());
    QString EncryptString(const QString& Text, const QString& Key = QString());
    // Answers whatever the buffer holds afterwards, also after a failure.
    QString DecryptString(const QString& Text, const QString& Key = QString());
    // Encrypts a whole file into another, written whole or not at all;
    // throws BlowfishError when the source is missing.
    void EncryptFile(const QString& SourceFile, const QString& DestFile,
                     const QString& Key = QString());
    // "" on success, "Source file does not exist." or "Invalid File
    // Format."; the target is written whole, or left as it was.
    QString DecryptFile(const QString& SourceFile, const QString& DestFile,
                        const QString& Key = QString());
    // Replaces the cipher buffer by the plain bytes; false (the buffer then
    // partly decrypted) when it is not a cipher buffer for the key.
    bool DecryptByte(QByteArray& ByteArray, const QString& Key = QString());
    // Applies a key; the same text again does nothing. The empty text after
    // a key was applied throws BlowfishError (subscript out of range).
    void setKey(const QString& Key);

    // The block function on the current tables (tests).
    void encryptBlock(std::uint32_t& left, std::uint32_t& right) const;
    void decryptBlock(std::uint32_t& left, std::uint32_t& right) const;
    // The current tables (tests).
    BlowfishTables tables() const;

    // The key word built from four key bytes by our packing rule.
    static std::uint32_t PackKeyWord(std::uint8_t k0, std::uint8_t k1, std::uint8_t k2,
                                     std::uint8_t k3);

signals:
    void Progress(int Percent);

private:
    struct Context;
    struct ProgressState {
        int current = 0;
        double threshold = 0;
    };
    void reportProgress(ProgressState& state, qint64 offset, qint64 total);
    void applyKey(const QByteArray& key);

    Context* ctx_;
    QString keyText_;
    bool errorFlag_ = false;
    RandomSource random_;
};

} // namespace qv
