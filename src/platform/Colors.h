#pragma once

#include <QColor>
#include <cstdint>

namespace qv
{

// A stored colour value: 0x00BBGGRR for a plain colour, or 0x80000000 plus
// the index of a system colour (0x8000000F dialog face, 0x8000000C the
// multiple-document background).
QColor toQColor(std::uint32_t value);

// The stored value of a plain colour (0x00BBGGRR).
std::uint32_t fromQColor(const QColor& color);

} // namespace qv
