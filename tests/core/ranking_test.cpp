// Ranking rules: place bands, the rival table, the shuffle and the score box.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "core/ranking.h"
#include "core/rules.h"
#include "tests/fakes/scripted_random.h"

namespace popuran {
namespace {

// A bound falling in the neighbouring band, or a message not matching its place.
TEST(PlaceBand, EveryBound) {
  struct Case {
    int tokuten;
    int row;  // -1: no place
    const char* place;
  };
  const Case cases[] = {
      {-32768, -1, nullptr}, {-101, -1, nullptr}, {-100, 9, "１０"}, {-76, 9, "１０"}, {-75, 8, "９"},
      {-51, 8, "９"},        {-50, 7, "８"},      {-21, 7, "８"},    {-20, 6, "７"},   {-1, 6, "７"},
      {0, 5, "６"},          {19, 5, "６"},       {20, 4, "５"},     {39, 4, "５"},    {40, 3, "４"},
      {59, 3, "４"},         {60, 2, "３"},       {79, 2, "３"},     {80, 1, "２"},    {100, 1, "２"},
      {101, 0, nullptr},     {32767, 0, nullptr},
  };
  for (const Case& c : cases) {
    const auto band = placeBand(static_cast<Number>(c.tokuten));
    if (c.row < 0) {
      EXPECT_FALSE(band) << c.tokuten;
      continue;
    }
    ASSERT_TRUE(band) << c.tokuten;
    EXPECT_EQ(band->row, c.row) << c.tokuten;
    if (c.place) {
      EXPECT_EQ(band->message.rfind(std::string("残念！結果は") + c.place + "位でした。エンディングは見れません！", 0), 0u)
          << c.tokuten << " " << band->message;
    }
  }
  EXPECT_EQ(placeBand(101)->message, "おめでとうございます！エンディングです！");
  EXPECT_EQ(placeBand(-100)->message, "残念！結果は１０位でした。エンディングは見れません！再挑戦しましょう！");
  EXPECT_EQ(placeBand(0)->message, "残念！結果は６位でした。エンディングは見れません！がんばりましょう！");
  EXPECT_EQ(placeBand(60)->message, "残念！結果は３位でした。エンディングは見れません！あと少しです！");
}

// The ending opening at 100, or not at 101.
TEST(PlaceBand, EndingOnlyAbove100) {
  EXPECT_FALSE(opensEnding(100));
  EXPECT_TRUE(opensEnding(101));
  EXPECT_FALSE(opensEnding(-200));
}

// Full-width characters counted as one column, which misaligns the titles.
TEST(Rivals, ColumnsCountFullWidthTwice) {
  EXPECT_EQ(displayColumns("愛野  ドル子"), 12);
  EXPECT_EQ(displayColumns("ABC ｱｲ"), 6);
  EXPECT_EQ(displayColumns("ＳＴＡＲ★"), 10);
  EXPECT_EQ(displayColumns(""), 0);
}

// A title not starting in column 23, two equal entries, or the idol's title out of line.
TEST(Rivals, TitlesLineUpWithTheIdol) {
  std::set<std::string> distinct;
  for (const std::string& entry : rivalEntries()) {
    distinct.insert(entry);
    const auto blanks = entry.find("  ");
    ASSERT_NE(blanks, std::string::npos) << entry;
    const auto title = entry.find_first_not_of(' ', blanks);
    EXPECT_EQ(displayColumns(entry.substr(0, title)), kTitleColumn - 1) << entry;
  }
  EXPECT_EQ(distinct.size(), 10u);

  const std::string row = idolRow("愛野  ドル子");
  EXPECT_EQ(row, "愛野  ドル子          夢見る少女なの♪");
  EXPECT_EQ(displayColumns(row.substr(0, row.find("夢"))), kTitleColumn - 1);
}

// A rival row wider than the idol's default row, which is all the row box holds.
TEST(Rivals, NoRowWiderThanTheIdolsDefaultRow) {
  const int widest = displayColumns(idolRow("愛野  ドル子"));
  for (const std::string& entry : rivalEntries()) EXPECT_LE(displayColumns(entry), widest) << entry;
}

// The shuffle losing or doubling a rival, or not re-seeding once from the clock.
TEST(Shuffle, IsAPermutationWithRedraws) {
  // Draw 0.0 names slot 1 every time after its first use: each row must redraw.
  testing::ScriptedRandom random{0.95, 0.95, 0.0, 0.0, 0.1, 0.0, 0.1, 0.25, 0.35, 0.45,
                                 0.55, 0.65, 0.75, 0.85};
  const auto rows = shuffleRivals(random);
  EXPECT_EQ(random.reseeds, 1);
  EXPECT_EQ(random.left(), 0u);
  const auto& rivals = rivalEntries();
  EXPECT_EQ(rows[0], rivals[9]);
  EXPECT_EQ(rows[1], rivals[0]);
  EXPECT_EQ(rows[2], rivals[1]);
  EXPECT_EQ(rows[3], rivals[2]);
  EXPECT_EQ(rows[9], rivals[8]);
  auto sorted = rows;
  auto expected = rivals;
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
}

// A fixed order whatever the seed.
TEST(Shuffle, DiffersAcrossSeeds) {
  class Seeded : public RandomSource {
   public:
    explicit Seeded(unsigned seed) : engine_(seed) {}
    double draw() override { return std::uniform_int_distribution<int>(0, 16777215)(engine_) / 16777216.0; }
    void reseedFromClock() override {}

   private:
    std::mt19937 engine_;
  };
  std::set<std::array<std::string, kPlaces>> orders;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    Seeded random(seed);
    auto rows = shuffleRivals(random);
    auto sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    auto expected = rivalEntries();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected) << "seed " << seed;
    orders.insert(rows);
  }
  EXPECT_GT(orders.size(), 15u);
}

// The score box showing a leading blank or the bare score.
TEST(ScoreBox, PlainNumberOfScorePlus100) {
  EXPECT_EQ(scoreBoxText(43), "143");
  EXPECT_EQ(scoreBoxText(0), "100");
  EXPECT_EQ(scoreBoxText(-105), "-5");
  EXPECT_EQ(scoreBoxText(-100), "0");
  EXPECT_THROW(scoreBoxText(32700), OverflowError);
}

// The sentence a screen reader hears as the results open: a wrong place at a band's
// edge, or a place for a score that has none.
TEST(ResultsSentence, PlaceAndScoreBoxNumber) {
  const std::pair<Number, const char*> cases[] = {
      {101, "結果は1位、得点は201です。"},    {100, "結果は2位、得点は200です。"},
      {80, "結果は2位、得点は180です。"},     {79, "結果は3位、得点は179です。"},
      {-100, "結果は10位、得点は0です。"},    {-101, "結果はランク外、得点は-1です。"},
  };
  for (const auto& [tokuten, sentence] : cases) EXPECT_EQ(resultsSentence(tokuten), sentence) << tokuten;
  EXPECT_THROW(resultsSentence(32700), OverflowError);
}

}  // namespace
}  // namespace popuran
