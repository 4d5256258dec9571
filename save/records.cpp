// The record codec: the ten saved variables <-> ten 128-byte records.
//
// Record n (from 1) starts at byte (n - 1) * 128. An integer record holds a 16-bit
// little-endian two's-complement value in bytes 0-1; a text record holds its CP932
// length L (0..126) in bytes 0-1 and the bytes in 2..L+1. Everything else is filler,
// written as zero and ignored when read. No header, magic or checksum: the layout is
// fixed by the save files already out there.
#include <algorithm>
#include <string>

#include "save/records.h"
#include "save/shiftjis.h"

namespace popuran::save {
namespace {

constexpr std::size_t kMaxText = kRecordSize - 2;

enum class Slot { Syuu, Sikin, Miryoku, Tairyoku, Kasyouryoku, Kakusi, Nama, Myouji, Namae, Hirou };

// The 128 bytes of one record, or none when the buffer ends before the record does:
// a record cut by the end of a short file reads as 0 or an empty text, whatever part
// of it is there.
std::span<const std::uint8_t> record(std::span<const std::uint8_t> bytes, Slot slot) {
  const std::size_t start = static_cast<std::size_t>(slot) * kRecordSize;
  if (bytes.size() < start + kRecordSize) return {};
  return bytes.subspan(start, kRecordSize);
}

std::uint8_t* record(std::vector<std::uint8_t>& bytes, Slot slot) {
  return bytes.data() + static_cast<std::size_t>(slot) * kRecordSize;
}

std::uint16_t word(std::span<const std::uint8_t> rec) {
  if (rec.empty()) return 0;
  return static_cast<std::uint16_t>(rec[0] | (rec[1] << 8));
}

void putWord(std::uint8_t* rec, std::uint16_t v) {
  rec[0] = static_cast<std::uint8_t>(v & 0xFF);
  rec[1] = static_cast<std::uint8_t>(v >> 8);
}

Number readNumber(std::span<const std::uint8_t> bytes, Slot slot) {
  return static_cast<Number>(word(record(bytes, slot)));
}

// A damaged length above 126 reads the record's 126 text bytes.
std::string readText(std::span<const std::uint8_t> bytes, Slot slot) {
  const auto rec = record(bytes, slot);
  if (rec.empty()) return {};
  const std::size_t len = std::min<std::size_t>(word(rec), kMaxText);
  return fromShiftJis(rec.subspan(2, len));
}

void writeNumber(std::vector<std::uint8_t>& bytes, Slot slot, Number v) {
  putWord(record(bytes, slot), static_cast<std::uint16_t>(v));
}

// A text too long for its record is cut at a character boundary rather than spilling over.
void writeText(std::vector<std::uint8_t>& bytes, Slot slot, const std::string& text) {
  const auto sjis = toShiftJis(text, kMaxText);
  std::uint8_t* rec = record(bytes, slot);
  putWord(rec, static_cast<std::uint16_t>(sjis.size()));
  std::copy(sjis.begin(), sjis.end(), rec + 2);
}

}  // namespace

std::vector<std::uint8_t> encode(const Module1& s) {
  std::vector<std::uint8_t> bytes(kRecordSize * kRecordCount, 0);
  writeNumber(bytes, Slot::Syuu, s.syuu);
  writeNumber(bytes, Slot::Sikin, s.sikin);
  writeNumber(bytes, Slot::Miryoku, s.miryoku);
  writeNumber(bytes, Slot::Tairyoku, s.tairyoku);
  writeNumber(bytes, Slot::Kasyouryoku, s.kasyouryoku);
  writeNumber(bytes, Slot::Kakusi, s.kakusi);
  writeText(bytes, Slot::Nama, s.nama);
  writeText(bytes, Slot::Myouji, s.myouji);
  writeText(bytes, Slot::Namae, s.namae);
  writeNumber(bytes, Slot::Hirou, s.hirou);
  return bytes;
}

void decode(std::span<const std::uint8_t> bytes, Module1& s) {
  s.syuu = readNumber(bytes, Slot::Syuu);
  s.sikin = readNumber(bytes, Slot::Sikin);
  s.miryoku = readNumber(bytes, Slot::Miryoku);
  s.tairyoku = readNumber(bytes, Slot::Tairyoku);
  s.kasyouryoku = readNumber(bytes, Slot::Kasyouryoku);
  s.kakusi = readNumber(bytes, Slot::Kakusi);
  s.nama = readText(bytes, Slot::Nama);
  s.myouji = readText(bytes, Slot::Myouji);
  s.namae = readText(bytes, Slot::Namae);
  s.hirou = readNumber(bytes, Slot::Hirou);
}

}  // namespace popuran::save
