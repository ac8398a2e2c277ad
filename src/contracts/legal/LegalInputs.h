#pragma once

// What the legal pages share beyond the engine's page rows: their frame,
// their rules, the currency format and the key of a typed number.

#include "records/PageRows.h"

namespace qv::legal
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

inline const QString kMoney = QStringLiteral("$#,##0.00;-$#,##0.00;$0.00");
inline const QString kWhole = QStringLiteral("#,##0");

inline records::FrameSpec frame(const char* caption, QRect place, records::InputRef focus)
{
    return records::FrameSpec{QStringLiteral("fraContract"), QString::fromLatin1(caption), place,
                              focus};
}

inline records::LineSpec line(const char* name, int x1, int x2, int y)
{
    return records::LineSpec{QString::fromLatin1(name), 0, x1, x2, y, QStringLiteral("1")};
}

// A typed line or item number as the key: a plain whole number ("1,234" is
// 1234), "0" when the input holds none.
QString WholeNumberKey(const QString& text);

} // namespace qv::legal
