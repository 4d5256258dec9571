// UTF-8 <-> code page 932 for the save file's text records, through glibc iconv.
// Both throw SaveError when the system's iconv cannot convert between the two at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace popuran::save {

// The CP932 bytes of text, at most maxBytes long, cut before the first character
// that would not fit whole. A character CP932 lacks (or a broken UTF-8 byte) becomes '?'.
std::vector<std::uint8_t> toShiftJis(std::string_view utf8, std::size_t maxBytes);

// The UTF-8 text of CP932 bytes. A byte that starts no valid CP932 character
// becomes U+FFFD and decoding goes on after it.
std::string fromShiftJis(std::span<const std::uint8_t> bytes);

}  // namespace popuran::save
