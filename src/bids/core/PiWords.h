#pragma once

#include <array>
#include <cstdint>

namespace qv::bids
{

// The first words of pi's hexadecimal fraction (scripts/gen-pi-words.py):
// Blowfish's published P-array, its published S-boxes, then our own S-box
// table for the bid files.
inline constexpr std::size_t kPiWordCount = 2066;
inline constexpr std::size_t kPArrayWords = 18;
inline constexpr std::size_t kSboxWords = 1024;
inline constexpr std::size_t kPublishedSboxOffset = kPArrayWords;
inline constexpr std::size_t kBidSboxOffset = kPArrayWords + kSboxWords;

extern const std::array<std::uint32_t, kPiWordCount> kPiWords;

} // namespace qv::bids
