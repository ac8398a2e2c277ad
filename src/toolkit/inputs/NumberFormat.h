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

// Rounds to a number of decimals, halves away from zero.
double RoundHalfAway(double value, int decimals);

} // namespace qv
