#pragma once

// What the financial pages share beyond the engine's page rows: their frame,
// their rules and lines; the money format and the key of a number input
// come from the toolkit's number formats.

#include "contracts/keyed/ContractFrame.h"
#include "records/PageRows.h"
#include "toolkit/inputs/NumberFormat.h"

namespace qv::financial
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

inline records::LineSpec line(const char* name, int y)
{
    return records::LineSpec{QString::fromLatin1(name), 0, 195, 6390, y, QStringLiteral("1")};
}

} // namespace qv::financial
