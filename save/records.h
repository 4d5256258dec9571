// The record codec: the ten saved variables as ten 128-byte records, texts in Shift-JIS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/state.h"

namespace popuran::save {

inline constexpr std::size_t kRecordSize = 128;
inline constexpr std::size_t kRecordCount = 10;

// The ten saved variables as 1280 bytes. Throws SaveError when iconv has no CP932.
std::vector<std::uint8_t> encode(const Module1& s);
// Reads the ten saved variables from a buffer of any length. A record the buffer does
// not hold whole reads as 0, or as an empty text. Throws SaveError when iconv has no CP932.
void decode(std::span<const std::uint8_t> bytes, Module1& s);

}  // namespace popuran::save
