#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace qv
{

// The highest stored value of a numeric key plus one; 1 for an empty table;
// 0 for a blank name or after a reported failure.
std::int32_t BuildNextKey(const QString& keyField, const QString& table);
// The same for a record others file rows under by its number (a vendor's, a
// client's): above every such number still held in any table, so that a
// new record never takes over what a deleted one left behind (bids filed
// under a vendor outlive it).
std::int32_t BuildNextNumberKept(const QString& keyField, const QString& table);

// A random whole number: kind 1 from 1 to 32000, kind 2 from 1 to 1000001,
// any other kind 0 or 1.
double BuildAKey(std::int16_t kind);

// Whether a row of the table holds the key value (and meets the extra
// condition). A quoted value is quoted safely; an unquoted one must be a
// number. Unknown when the look-up itself failed: a caller that would take
// the key as free must stop then. With `reportFailure` the failure is
// reported (message box and error log) before Unknown is answered.
enum class KeyLookup { Exists, Missing, Unknown };
KeyLookup LookUpKey(const QString& keyField, const QString& table, const QString& keyValue,
                    bool quoted, const QString& extraCondition = QString(),
                    bool reportFailure = false);

// True when the key is known to exist (LookUpKey answers Exists).
bool IsKeyExist(const QString& keyField, const QString& table, const QString& keyValue, bool quoted,
                const QString& extraCondition = QString());

// The find condition that moves an open record set to the row with a key.
QString BuildKey(const QString& keyField, const QString& keyValue);

// Marks a typed key that cannot be saved and says so.
void InvalidKeyWarning(QWidget* input);

// Runs `attempt` with the next key until it succeeds or fails for another
// reason than a duplicate key; gives up after 100 attempts. `attempt` throws
// qv::Error on failure.
template <typename Attempt> void RetryOnDuplicateKey(Attempt attempt);

} // namespace qv

#include "Keys.inl"
