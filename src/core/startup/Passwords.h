#pragma once

#include <QString>
#include <cstdint>

namespace qv
{

// The text with the blanks (spaces) at both ends removed, as passwords and
// user names are compared.
QString TrimBlanks(const QString& text);

// True when every character of a new password is a digit or an ASCII letter;
// the empty text is acceptable.
bool CheckPassword(const QString& text);

// The symmetric scramble in which earlier versions stored passwords: each
// character's 8-bit code exclusive-or its position plus the digit sum of the
// key. The same call unscrambles. A text with a character outside the 8-bit
// code page is answered unchanged. Only needed to read such old rows.
QString ScramblePassword(const QString& text, std::int32_t key);

// The key of those old rows: "PasswordKey" in section "DATABASE" of
// DATABASE.INI, else the built-in one.
inline constexpr std::int32_t kDefaultPasswordKey = 52817;
std::int32_t PasswordKey();

// A salted slow hash of a password, in the self-describing text form that
// the security table stores. Throws qv::Error when it cannot be made.
QString HashPassword(const QString& password);

// The work a new hash costs: Interactive is the program's own; Least is for
// test runs, which hash hundreds of throw-away passwords and would otherwise
// spend most of their time doing so.
enum class PasswordHashCost { Interactive, Least };
void SetPasswordHashCost(PasswordHashCost cost);

// Whether a stored value is a hash made by HashPassword (else it is an old
// scrambled value, or empty).
bool IsPasswordHash(const QString& stored);

enum class PasswordMatch {
    No,
    Hash,     // matched a stored hash
    Scrambled // matched an old scrambled value, which should now be replaced
};

// Checks a typed password (already trimmed by the caller) against the stored
// value exactly as stored: never trimmed, so no character of a hash or of a
// scrambled value is lost.
PasswordMatch MatchPassword(const QString& stored, const QString& typed);

} // namespace qv
