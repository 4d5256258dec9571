// libFuzzer target: any bytes must decode without a fault, and a decoded game must
// save and load back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "save/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace popuran::save;
  popuran::Module1 s;
  decode(std::span(data, size), s);
  const auto once = encode(s);
  popuran::Module1 again;
  decode(once, again);
  // U+FFFD from a bad byte is stored as '?', after which the codec must be stable.
  if (encode(again) != once || once.size() != kRecordSize * kRecordCount) std::abort();
  for (std::size_t r = 6; r < 9; ++r) {
    if ((once[r * kRecordSize] | (once[r * kRecordSize + 1] << 8)) > 126) std::abort();
  }
  return 0;
}
