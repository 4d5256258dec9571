// The record codec on byte buffers: layout, Shift-JIS, damaged input.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/save/fixtures.h"
#include "save/records.h"

namespace popuran::save {
namespace {

using Bytes = std::vector<std::uint8_t>;



Bytes recordBytes(const Bytes& all, int n, std::size_t count) {
  const auto start = all.begin() + (n - 1) * 128;
  return Bytes(start, start + static_cast<std::ptrdiff_t>(count));
}

std::uint16_t lengthField(const Bytes& all, int n) {
  return static_cast<std::uint16_t>(all[(n - 1) * 128] | (all[(n - 1) * 128 + 1] << 8));
}

// Wrong byte order, wrong encoding or misplaced records would break every existing save.
TEST(Records, NewGameMatchesTheKnownBytes) {
  const Bytes b = encode(savedIdol());
  ASSERT_EQ(b.size(), 1280u);
  EXPECT_EQ(recordBytes(b, 1, 2), (Bytes{0x00, 0x00}));
  EXPECT_EQ(recordBytes(b, 2, 2), (Bytes{0xF4, 0x01}));
  EXPECT_EQ(recordBytes(b, 3, 2), (Bytes{0x07, 0x00}));
  EXPECT_EQ(recordBytes(b, 6, 2), (Bytes{0x64, 0x00}));
  EXPECT_EQ(recordBytes(b, 7, 8), (Bytes{0x06, 0x00, 0x83, 0x68, 0x83, 0x8B, 0x8E, 0x71}));
  EXPECT_EQ(recordBytes(b, 8, 6), (Bytes{0x04, 0x00, 0x88, 0xA4, 0x96, 0xEC}));
  EXPECT_EQ(recordBytes(b, 9, 14), (Bytes{0x0C, 0x00, 0x88, 0xA4, 0x96, 0xEC, 0x20, 0x20, 0x83, 0x68,
                                         0x83, 0x8B, 0x8E, 0x71}));
  EXPECT_EQ(recordBytes(b, 10, 2), (Bytes{0xFF, 0xFF}));
}

// Stale memory or garbage in the filler would make two saves of one game differ.
TEST(Records, FillerIsZero) {
  const Bytes b = encode(savedIdol());
  const std::size_t used[] = {2, 2, 2, 2, 2, 2, 8, 6, 14, 2};
  for (int n = 1; n <= 10; ++n) {
    for (std::size_t i = used[n - 1]; i < 128; ++i) {
      ASSERT_EQ(b[(n - 1) * 128 + i], 0) << "record " << n << " byte " << i;
    }
  }
}

// A value that does not come back as it went in is a lost game.
TEST(Records, EveryVariableRoundTrips) {
  Module1 cases[4];
  cases[0] = savedIdol();
  cases[1].syuu = 48;  // everything else zero and empty
  cases[1].namae = "  ";
  cases[2].syuu = -1;
  cases[2].sikin = -32768;
  cases[2].miryoku = 32767;
  cases[2].tairyoku = -5;
  cases[2].kasyouryoku = 256;
  cases[2].kakusi = -256;
  cases[2].hirou = -32768;
  cases[2].nama = "ﾄﾞﾙｺ";  // half-width katakana: one byte each
  cases[2].myouji = "①～Ⅹⅰ";  // NEC and IBM rows, full-width tilde
  cases[2].namae = "Ai  No";
  cases[3].nama = std::string(126, 'x');
  cases[3].myouji = "愛";
  cases[3].namae = "x";
  for (const Module1& want : cases) {
    Module1 got;
    got.tokuten = 9;
    got.sinki = true;
    decode(encode(want), got);
    EXPECT_EQ(got.syuu, want.syuu);
    EXPECT_EQ(got.sikin, want.sikin);
    EXPECT_EQ(got.miryoku, want.miryoku);
    EXPECT_EQ(got.tairyoku, want.tairyoku);
    EXPECT_EQ(got.kasyouryoku, want.kasyouryoku);
    EXPECT_EQ(got.kakusi, want.kakusi);
    EXPECT_EQ(got.hirou, want.hirou);
    EXPECT_EQ(got.nama, want.nama);
    EXPECT_EQ(got.myouji, want.myouji);
    EXPECT_EQ(got.namae, want.namae);
    EXPECT_EQ(got.tokuten, 9) << "tokuten is not in the file";
    EXPECT_TRUE(got.sinki) << "sinki is not in the file";
  }
}

// Empty names must be stored as L = 0, and the join's two blanks as 20 20.
TEST(Records, EmptyNames) {
  Module1 s;
  s.namae = "  ";
  const Bytes b = encode(s);
  EXPECT_EQ(recordBytes(b, 7, 2), (Bytes{0, 0}));
  EXPECT_EQ(recordBytes(b, 8, 2), (Bytes{0, 0}));
  EXPECT_EQ(recordBytes(b, 9, 4), (Bytes{0x02, 0x00, 0x20, 0x20}));
}

// A long name or a character CP932 lacks must neither spill into the next record nor lose the rest.
TEST(Records, TextsThatDoNotFitAsTheyAre) {
  struct Case {
    std::string name;
    std::string stored;
    const char* why;
  };
  std::string a63, a64;
  for (int i = 0; i < 63; ++i) a63 += "あ";
  a64 = a63 + "あ";
  std::string xa62 = "x";
  for (int i = 0; i < 62; ++i) xa62 += "あ";
  const Case cases[] = {
      {a64, a63, "64 two-byte characters keep the first 63 (126 bytes)"},
      {xa62 + "あ", xa62, "a two-byte character is not split at byte 126"},
      {std::string(200, 'z'), std::string(126, 'z'), "single bytes stop at 126"},
      {"愛😀野", "愛?野", "an emoji becomes ?"},
      {"Zoë", "Zo?", "a Latin letter CP932 lacks becomes ?"},
      {std::string("a\xFF") + "b", "a?b", "a broken UTF-8 byte becomes ? and the rest is kept"},
      {std::string("a\xE3") + "b", "a?b", "a cut-off UTF-8 sequence costs only its lead byte"},
  };
  for (const Case& c : cases) {
    Module1 s;
    s.nama = c.name;
    s.myouji = "愛野";
    const Bytes b = encode(s);
    Module1 got;
    decode(b, got);
    EXPECT_EQ(got.nama, c.stored) << c.why;
    EXPECT_LE(lengthField(b, 7), 126) << c.why;
    EXPECT_EQ(got.myouji, "愛野") << c.why << ": the next record is intact";
  }
}

// The full-width tilde is the character SHIFT_JIS refuses and CP932 stores as 81 60.
TEST(Records, FullWidthTildeIsCp932) {
  Module1 s;
  s.nama = "～";
  EXPECT_EQ(recordBytes(encode(s), 7, 4), (Bytes{0x02, 0x00, 0x81, 0x60}));
}

// A short, empty or damaged file must load without reading out of bounds or failing, and
// the stray bytes of a record cut by the end of the file must not pass for a value.
TEST(Records, DamagedBuffers) {
  struct Case {
    const char* why;
    Bytes bytes;
    Number syuu, sikin, hirou;
    std::string nama;
  };
  auto file = [](std::size_t size) { return Bytes(size, 0); };
  Bytes oneByte = {0xF7};
  Bytes secondCut = file(129);  // record 2 holds only its low byte
  secondCut[0] = 5;
  secondCut[128] = 5;
  Bytes lastCut = file(1279);  // record 10 lacks its last byte
  lastCut[768] = 2;
  lastCut[770] = 'a';
  lastCut[771] = 'b';
  lastCut[1152] = 9;
  Bytes whole = lastCut;
  whole.push_back(0);
  Bytes longLength = file(1280);
  longLength[768] = 0xFF;  // length 0xFFFF
  longLength[769] = 0xFF;
  for (int i = 770; i < 896; ++i) longLength[i] = 'k';
  longLength[896] = 0x02;  // record 8 follows straight after record 7's 128 bytes
  Bytes textCut = file(800);
  textCut[768] = 10;  // claims 10 bytes, which are there, but the record is not
  for (int i = 770; i < 800; ++i) textCut[i] = 'p';
  Bytes badSjis = file(1280);
  const std::uint8_t bad[] = {0x05, 0x00, 0x41, 0x82, 0x20, 0xFF, 0x88};  // A, bad pair, FF, lone lead
  std::copy(std::begin(bad), std::end(bad), badSjis.begin() + 768);
  Bytes negative = file(1280);
  negative[128] = 0xF6;  // -10
  negative[129] = 0xFF;
  negative[0] = 0xFF;  // syuu -1
  negative[1] = 0xFF;

  const std::string fffd = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"empty file", {}, 0, 0, 0, ""},
      {"one byte", oneByte, 0, 0, 0, ""},
      {"record 2 cut after its first byte", secondCut, 5, 0, 0, ""},
      {"record 10 cut before its last byte", lastCut, 0, 0, 0, "ab"},
      {"exactly ten records", whole, 0, 0, 9, "ab"},
      {"text record cut by the end of the file", textCut, 0, 0, 0, ""},
      {"length above 126", longLength, 0, 0, 0, std::string(126, 'k')},
      {"invalid Shift-JIS", badSjis, 0, 0, 0, "A" + fffd + " " + fffd + fffd},
      {"negative numbers kept as they are", negative, -1, -10, 0, ""},
  };
  for (const Case& c : cases) {
    Module1 got = savedIdol();  // nothing of the old game may survive
    decode(c.bytes, got);
    EXPECT_EQ(got.syuu, c.syuu) << c.why;
    EXPECT_EQ(got.sikin, c.sikin) << c.why;
    EXPECT_EQ(got.hirou, c.hirou) << c.why;
    EXPECT_EQ(got.nama, c.nama) << c.why;
    EXPECT_EQ(got.kakusi, 0) << c.why;
  }
}

}  // namespace
}  // namespace popuran::save
