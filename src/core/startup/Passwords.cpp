/*
 * Checks, hashes and matches passwords. New hashes are made by libsodium; MatchPassword tells such
 * a hash by its prefix and length and lets the library verify it, while any other stored value is
 * unscrambled with the key from the settings file and compared as text. The hash cost is a
 * process-wide setting that affects only hashes made afterwards.
 */
#include "Passwords.h"

#include "core/ErrorHandler.h"
#include "core/Settings.h"
#include "platform/ProfileFile.h"

#include <sodium.h>

#include <array>

namespace qv
{

namespace
{

// Windows-1252 from 0x80 to 0x9F; the five codes the code page leaves free
// stand for the control characters of the same number, as Windows reads them,
// so every byte has exactly one character and the scramble can be undone.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Gives the code page value of a character, or -1 if it has none. The euro sign U+20AC is entry 0
// of the table and gives 0x80; U+0080 itself is not in the table and gives -1.
int ansiCode(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < int(kHighControls.size()); ++i)
        if (kHighControls[std::size_t(i)] == u)
            return 0x80 + i;
    return -1;
}

QChar fromAnsi(int code)
{
    if (code >= 0x80 && code < 0xA0)
        return QChar(kHighControls[std::size_t(code - 0x80)]);
    return QChar(char16_t(code));
}

bool sodiumReady()
{
    // Runs once and keeps its result; sodium_init answers 1 when already initialised, so only a
    // negative value is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const char kHashPrefix[] = "$argon2";

} // namespace

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

bool CheckPassword(const QString& text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // Compared by range because QChar's letter test would also accept accented letters.
        const bool ok = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!ok)
            return false;
    }
    return true;
}

QString ScramblePassword(const QString& text, std::int32_t key)
{
    // Widened before the sign change, since the smallest 32-bit value has no positive counterpart
    // in 32 bits.
    std::int64_t k = key < 0 ? -std::int64_t(key) : key;
    int s = 0;
    for (; k > 0; k /= 10)
        s += int(k % 10);
    s %= 256;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = ansiCode(text.at(i));
        if (c < 0)
            return text;
        // With key 123 the digit sum is 6, so "AB" is combined with 7 and 8: 65 ^ 7 = 70 and 66 ^
        // 8 = 74, which is "FJ". The same numbers applied again give "AB" back.
        const int x = int((i + 1 + s) % 256);
        out += fromAnsi(c ^ x);
    }
    return out;
}

std::int32_t PasswordKey()
{
    const ProfileFile file(DatabaseSettingsPath());
    std::int32_t key = kDefaultPasswordKey;
    const QString text = file.read(QStringLiteral("DATABASE"), QStringLiteral("PasswordKey"));
    // An entry that is empty or fails to convert falls back to the built-in key.
    if (text.isEmpty() || !ConvertLong(text, &key))
        return kDefaultPasswordKey;
    return key;
}

namespace
{

PasswordHashCost g_hashCost = PasswordHashCost::Interactive;

} // namespace

void SetPasswordHashCost(PasswordHashCost cost)
{
    g_hashCost = cost;
}

QString HashPassword(const QString& password)
{
    if (!sodiumReady())
        Raise(errApplication, QStringLiteral("Passwords"),
              QStringLiteral("The password library could not be started."));
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const bool least = g_hashCost == PasswordHashCost::Least;
    // The library draws a fresh salt and writes it into the text together with the cost, so one
    // password gives a different hash each time.
    if (crypto_pwhash_str(out, utf8.constData(), std::size_t(utf8.size()),
                          least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          least ? crypto_pwhash_MEMLIMIT_MIN
                                : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        Raise(errOutOfMemory, QStringLiteral("Passwords"),
              QStringLiteral("The password could not be hashed (out of memory)."));
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored)
{
    // The buffer size counts the terminating zero, so a hash from HashPassword is shorter than it.
    return stored.startsWith(QLatin1String(kHashPrefix)) &&
           stored.size() < int(crypto_pwhash_STRBYTES);
}

PasswordMatch MatchPassword(const QString& stored, const QString& typed)
{
    if (IsPasswordHash(stored)) {
        if (!sodiumReady())
            Raise(errApplication, QStringLiteral("Passwords"),
                  QStringLiteral("The password library could not be started."));
        // A hash holds no blank: one read from a comma-separated export,
        // which writes each comma of a text as a blank, has its parameters'
        // commas back.
        const QByteArray hash =
            QString(stored).replace(QLatin1Char(' '), QLatin1Char(',')).toLatin1();
        // Must be the encoding HashPassword uses, or characters beyond ASCII would not match.
        const QByteArray utf8 = typed.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                        std::size_t(utf8.size())) == 0
                   ? PasswordMatch::Hash
                   : PasswordMatch::No;
    }
    // An old row: the scrambled characters are taken as stored, and only the
    // password they stand for loses its blanks.
    return TrimBlanks(ScramblePassword(stored, PasswordKey())) == typed ? PasswordMatch::Scrambled
                                                                        : PasswordMatch::No;
}

} // namespace qv
