#pragma once

#include <QString>
#include <optional>

namespace qv
{

// Number display formats of the kind "#,##0", "0.00", "#,##0.00" and
// "$#,##0.00;-$#,##0.00;$0.00": up to three sections (positive; negative;
// zero), digit placeholders "0" (always shown) and "#" (shown when
// needed), "," for thousands, "." for decimals, "%" for percent, and any
// other characters (or quoted text) shown as they stand. Without a negative
// section a negative number takes a leading minus. Halves round away from
// zero.
QString FormatNumber(double value, const QString& format);

// A number typed by a person: blanks, "$" and thousands commas are allowed,
// a leading or trailing minus or parentheses make it negative. Nothing when
// the text is no number.
std::optional<double> ParseNumber(const QString& text);

// Rounds to a number of decimals, halves away from zero, as the number reads
// in its shortest decimal form (2.675 gives 2.68).
double RoundHalfAway(double value, int decimals);

// How an input shows an amount of money: "$1,234.50", "-$3.00", "$0.00".
QString MoneyFormat();

// A typed line or item number as a record key: a plain whole number
// ("1,234" is 1234, halves round away from zero), "0" when the text holds
// none or one beyond a 32-bit key.
QString WholeNumberKey(const QString& text);

} // namespace qv
