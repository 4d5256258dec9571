// The award show's ranking rules.
#include "core/ranking.h"

#include <algorithm>

#include "core/checked.h"
#include "core/language.h"
#include "core/rules.h"

namespace popuran {

namespace {

struct Band {
  int lower;  // a band includes its lower bound
  int row;
  std::string_view message;
};

// Highest band first.
constexpr Band kBands[] = {
    {80, 1, N_("残念！結果は２位でした。エンディングは見れません！あと少しです！")},
    {60, 2, N_("残念！結果は３位でした。エンディングは見れません！あと少しです！")},
    {40, 3, N_("残念！結果は４位でした。エンディングは見れません！がんばりましょう！")},
    {20, 4, N_("残念！結果は５位でした。エンディングは見れません！がんばりましょう！")},
    {0, 5, N_("残念！結果は６位でした。エンディングは見れません！がんばりましょう！")},
    {-20, 6, N_("残念！結果は７位でした。エンディングは見れません！再挑戦しましょう！")},
    {-50, 7, N_("残念！結果は８位でした。エンディングは見れません！再挑戦しましょう！")},
    {-75, 8, N_("残念！結果は９位でした。エンディングは見れません！再挑戦しましょう！")},
    {-100, 9, N_("残念！結果は１０位でした。エンディングは見れません！再挑戦しましょう！")},
};

// Fictional acts and their songs. A title of more than sixteen columns (eight
// full-width characters) runs past the row box; an act takes at most 21 columns.
// TRANSLATORS: the rival acts and their songs on the ranking (act, then title).
constexpr std::string_view kRivals[kPlaces][2] = {
    {N_("星川ミライ"), N_("きらめきシグナル")},
    {N_("ラズベリーガールズ"), N_("恋のメトロノーム")},
    {N_("桜井ユウキ"), N_("春風トレイン")},
    {N_("ＳＴＡＲ★ＢＯＸ"), N_("真夜中ダンサー")},
    {N_("青山シオン"), N_("涙のサマーランド")},
    {N_("ハニーパンチ"), N_("ときめきソーダ")},
    {N_("氷室レイジ"), N_("蒼いカーニバル")},
    {N_("水玉ドロップス"), N_("あめふりパレード")},
    {N_("北条アキラ"), N_("夜明けハイウェイ")},
    {N_("ぷりずむハート"), N_("ななめ４５度の恋")},
};

}  // namespace

std::optional<PlaceBand> placeBand(Number tokuten) {
  if (tokuten >= 101) return PlaceBand{0, tx("おめでとうございます！エンディングです！")};
  for (const Band& band : kBands) {
    if (tokuten >= band.lower) return PlaceBand{band.row, tx(band.message)};
  }
  return std::nullopt;
}

bool opensEnding(Number tokuten) { return tokuten > 100; }

int displayColumns(std::string_view utf8) {
  int columns = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    const bool halfWidth = code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F);
    columns += halfWidth ? 1 : 2;
    i += length;
  }
  return columns;
}

std::array<std::string, kPlaces> rivalEntries() {
  std::array<std::string, kPlaces> entries;
  for (int i = 0; i < kPlaces; ++i) {
    std::string entry = tx(kRivals[i][0]);
    const int blanks = std::max(1, kTitleColumn - 1 - displayColumns(entry));
    entry.append(static_cast<std::size_t>(blanks), ' ');
    entry.append(tx(kRivals[i][1]));
    entries[static_cast<std::size_t>(i)] = entry;
  }
  return entries;
}

std::array<std::string, kPlaces> shuffleRivals(RandomSource& random) {
  random.reseedFromClock();
  // raibaru: slot 0 is never used; a placed entry leaves its slot empty.
  std::array<std::string, kPlaces + 1> raibaru;
  const auto entries = rivalEntries();
  for (int k = 1; k <= kPlaces; ++k) raibaru[static_cast<std::size_t>(k)] = entries[static_cast<std::size_t>(k - 1)];

  std::array<std::string, kPlaces> rows;
  for (std::string& row : rows) {
    std::size_t k = 0;
    do {
      k = static_cast<std::size_t>(10 * random.draw() + 1);
    } while (raibaru[k].empty());
    row = raibaru[k];
    raibaru[k].clear();
  }
  return rows;
}

// TRANSLATORS: the idol's row on the ranking: {1} is her full name; the blanks stay.
std::string idolRow(const std::string& namae) { return tx("{1}          夢見る少女なの♪", {namae}); }

std::string scoreBoxText(Number tokuten) {
  return plainNumberText(checkedNumber(std::int64_t{tokuten} + 100, "score box"));
}

std::string resultsSentence(Number tokuten) {
  const auto band = placeBand(tokuten);
  // TRANSLATORS: what a screen reader says as the results open: {1} the place (1..10),
  // {2} the score.
  if (band) return tx("結果は{1}位、得点は{2}です。", {std::to_string(band->row + 1), scoreBoxText(tokuten)});
  return tx("結果はランク外、得点は{1}です。", {scoreBoxText(tokuten)});
}

}  // namespace popuran
