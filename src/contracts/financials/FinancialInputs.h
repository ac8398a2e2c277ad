#pragma once

// What the financial pages share beyond the engine's page rows: their frame,
// their rules, the currency format and the key of a number input.

#include "records/PageRows.h"

namespace qv::financial
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

inline const QString kMoney = QStringLiteral("$#,##0.00;-$#,##0.00;$0.00");

inline records::FrameSpec frame(const char* caption, QRect place, records::InputRef focus)
{
    return records::FrameSpec{QStringLiteral("fraContract"), QString::fromLatin1(caption), place,
                              focus};
}

inline records::LineSpec line(const char* name, int y)
{
    return records::LineSpec{QString::fromLatin1(name), 0, 195, 6390, y, QStringLiteral("1")};
}

// A number input's key: its number as a plain whole number, "0" when it
// holds none.
QString WholeNumberKey(const QString& text);

} // namespace qv::financial
