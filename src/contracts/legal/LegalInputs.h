#pragma once

// What the legal pages share beyond the engine's page rows: their frame,
// their rules and lines; the money format and the key of a typed number
// come from the toolkit's number formats.

#include "contracts/keyed/ContractFrame.h"
#include "records/PageRows.h"
#include "toolkit/inputs/NumberFormat.h"

namespace qv::legal
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

inline const QString kWhole = QStringLiteral("#,##0");

inline records::LineSpec line(const char* name, int x1, int x2, int y)
{
    return records::LineSpec{QString::fromLatin1(name), 0, x1, x2, y, QStringLiteral("1")};
}

} // namespace qv::legal
