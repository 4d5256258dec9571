// The award show's ranking rules.
#include "core/ranking.h"

#include "core/checked.h"
#include "core/rules.h"

namespace popuran {

namespace {

// Indexed by Band::tail; the higher the band, the more hopeful the tail.
constexpr std::string_view kMessageTail[] = {
    "エンディングは見れません！再挑戦しましょう！",
    "エンディングは見れません！がんばりましょう！",
    "エンディングは見れません！あと少しです！",
};

struct Band {
  int lower;  // a band includes its lower bound
  int row;
  std::string_view place;  // full-width digits of the place
  int tail;
};

// Highest band first.
constexpr Band kBands[] = {
    {80, 1, "２", 2},   {60, 2, "３", 2},   {40, 3, "４", 1},   {20, 4, "５", 1},
    {0, 5, "６", 1},    {-20, 6, "７", 0},  {-50, 7, "８", 0},  {-75, 8, "９", 0},
    {-100, 9, "１０", 0},
};

// Fictional acts and their songs. A title of more than eight full-width characters
// runs past the row box.
constexpr std::string_view kRivals[kPlaces][2] = {
    {"星川ミライ", "きらめきシグナル"},
    {"ラズベリーガールズ", "恋のメトロノーム"},
    {"桜井ユウキ", "春風トレイン"},
    {"ＳＴＡＲ★ＢＯＸ", "真夜中ダンサー"},
    {"青山シオン", "涙のサマーランド"},
    {"ハニーパンチ", "ときめきソーダ"},
    {"氷室レイジ", "蒼いカーニバル"},
    {"水玉ドロップス", "あめふりパレード"},
    {"北条アキラ", "夜明けハイウェイ"},
    {"ぷりずむハート", "ななめ４５度の恋"},
};

// The pad is kTitleColumn − 1 − width, so every title starts at column 23. For example, a name of
// five full-width characters is 10 columns wide and gets 12 blanks. Each name must fit in 22
// columns.
std::array<std::string, kPlaces> buildEntries() {
  std::array<std::string, kPlaces> entries;
  for (int i = 0; i < kPlaces; ++i) {
    std::string entry(kRivals[i][0]);
    entry.append(static_cast<std::size_t>(kTitleColumn - 1 - displayColumns(entry)), ' ');
    entry.append(kRivals[i][1]);
    entries[static_cast<std::size_t>(i)] = entry;
  }
  return entries;
}

}  // namespace

// Any score of 101 or more takes row 0. Otherwise the first band whose lower bound is at most the
// score wins; for example, 65 falls in the 60 band, giving row 2, "３位" and the hopeful tail. A
// score of -100 gives row 9, and -101 gives no band.
std::optional<PlaceBand> placeBand(Number tokuten) {
  if (tokuten >= 101) return PlaceBand{0, "おめでとうございます！エンディングです！"};
  for (const Band& band : kBands) {
    if (tokuten >= band.lower) {
      return PlaceBand{band.row, "残念！結果は" + std::string(band.place) + "位でした。" +
                                     std::string(kMessageTail[band.tail])};
    }
  }
  return std::nullopt;
}

// Uses the same threshold as row 0 in placeBand.
bool opensEnding(Number tokuten) { return tokuten > 100; }

int displayColumns(std::string_view utf8) {
  int columns = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte sets the sequence length. Decoding stops at the string's end even when a
    // sequence is cut short.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Keeps the payload bits of the lead byte; for a three-byte sequence the mask is 0x0F.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    // ASCII and the half-width katakana block U+FF61..U+FF9F count one column, and everything else
    // counts two.
    const bool halfWidth = code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F);
    columns += halfWidth ? 1 : 2;
    i += length;
  }
  return columns;
}

const std::array<std::string, kPlaces>& rivalEntries() {
  // Built once, on the first call.
  static const std::array<std::string, kPlaces> entries = buildEntries();
  return entries;
}

std::array<std::string, kPlaces> shuffleRivals(RandomSource& random) {
  random.reseedFromClock();
  // raibaru: slot 0 is never used; a placed entry leaves its slot empty.
  std::array<std::string, kPlaces + 1> raibaru;
  for (int k = 1; k <= kPlaces; ++k) raibaru[static_cast<std::size_t>(k)] = rivalEntries()[static_cast<std::size_t>(k - 1)];

  std::array<std::string, kPlaces> rows;
  for (std::string& row : rows) {
    std::size_t k = 0;
    do {
      // draw() lies in [0, 1), so 10·draw + 1 truncates to 1..10 and slot 0 is never drawn. Each
      // row retries until it finds a filled slot; ten rows take the ten filled slots, so every
      // loop ends, although the last rows may need many draws.
      k = static_cast<std::size_t>(10 * random.draw() + 1);
    } while (raibaru[k].empty());
    row = raibaru[k];
    raibaru[k].clear();
  }
  return rows;
}

std::string idolRow(const std::string& namae) { return namae + "          夢見る少女なの♪"; }

// Widened to 64 bits before adding 100, so checkedNumber sees the true sum; for example, -30 gives
// "70".
std::string scoreBoxText(Number tokuten) {
  return plainNumberText(checkedNumber(std::int64_t{tokuten} + 100, "score box"));
}

std::string resultsSentence(Number tokuten) {
  const auto band = placeBand(tokuten);
  // The place is row + 1, so row 0 reads "1位" and row 9 reads "10位"; a score below -100 reads
  // "ランク外".
  const std::string place = band ? std::to_string(band->row + 1) + "位" : std::string("ランク外");
  return "結果は" + place + "、得点は" + scoreBoxText(tokuten) + "です。";
}

}  // namespace popuran
