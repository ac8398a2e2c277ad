#pragma once

// Positions and sizes of the system's windows are given in twips; the screen
// here counts 15 twips a pixel.
namespace qv
{

constexpr int kTwipsPerPixel = 15;

constexpr int twips(int twipValue)
{
    return twipValue / kTwipsPerPixel;
}
constexpr int toTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

} // namespace qv
