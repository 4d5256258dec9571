// The language choice from the locale variables, --lang, the catalogue lookup and
// the English texts the rules build.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"
#include "core/contest_keys.h"
#include "core/ending_pages.h"
#include "core/language.h"
#include "core/lyrics.h"
#include "core/picture_descriptions.h"
#include "core/ranking.h"
#include "core/rules.h"
#include "tests/fakes/recording_screen.h"

namespace popuran {
namespace {

// Sets a language for one test and puts Japanese back.
class InLanguage {
 public:
  explicit InLanguage(std::string_view code) { setLanguage(code); }
  ~InLanguage() { setLanguage(kSourceLanguage); }
};

TEST(Language, FromTheLocaleVariables) {
  struct Case {
    LocaleVariables v;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    std::string_view expected;
  };
  const Case cases[] = {
      {{"", "", "", ""}, "ja"},                           // nothing set: the C locale
      {{"", "", "", "C"}, "ja"},
      {{"", "", "", "C.UTF-8"}, "ja"},
      {{"", "", "", "C.utf8"}, "ja"},
      {{"", "", "", "POSIX"}, "ja"},
      {{"", "", "", "ja_JP.UTF-8"}, "ja"},
      {{"", "", "", "ja"}, "ja"},
      {{"", "", "", "en_GB.UTF-8"}, "en"},
      {{"", "", "", "de_DE.UTF-8"}, "en"},                // no catalogue: English
      {{"", "", "", "fr_FR@euro"}, "en"},
      {{"", "", "", "jam_JM"}, "en"},                     // not ja: only the language part counts
      {{"", "ja_JP.UTF-8", "", "en_US.UTF-8"}, "ja"},     // LC_ALL first
      {{"", "", "en_US.UTF-8", "ja_JP.UTF-8"}, "en"},     // then LC_MESSAGES
      {{"", "C", "", "en_US.UTF-8"}, "ja"},
      {{"en", "", "", "ja_JP.UTF-8"}, "en"},              // LANGUAGE before the locale
      {{"de:ja:en", "", "", "en_US.UTF-8"}, "ja"},        // its first language we have
      {{"de:fr", "", "", "ja_JP.UTF-8"}, "ja"},           // none we have: the locale
      {{"ja", "", "", "C"}, "ja"},
      {{"en", "", "", "C.UTF-8"}, "ja"},                  // ignored in the C locale, as gettext does
      {{"en", "", "", ""}, "ja"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(languageOfLocale(c.v), c.expected)
        << "LANGUAGE=" << c.v.language << " LC_ALL=" << c.v.lcAll << " LC_MESSAGES=" << c.v.lcMessages
        << " LANG=" << c.v.lang;
  }
}

TEST(Language, OptionThenSettingThenLocale) {
  const LocaleVariables english{"", "", "", "en_US.UTF-8"};
  const LocaleVariables japanese{"", "", "", "ja_JP.UTF-8"};
  struct Case {
    std::vector<std::string_view> args;
    std::string_view setting;
    LocaleVariables locale;
    std::optional<std::string_view> expected;
  };
  const Case cases[] = {
      {{}, "", english, "en"},
      {{}, "auto", japanese, "ja"},
      {{}, "ja", english, "ja"},
      {{}, "en", japanese, "en"},
      {{"--lang=en"}, "ja", japanese, "en"},
      {{"--lang=ja"}, "en", english, "ja"},
      {{"--lang=auto"}, "ja", english, "en"},
      {{"--lang=en", "--lang=ja"}, "", english, "ja"},  // the last one counts
      {{"--", "--lang=en"}, "", japanese, "ja"},        // after -- it is no option
      {{"--lang=fr"}, "", english, std::nullopt},
      {{"--lang="}, "", english, "en"},                 // empty is auto
      {{}, "english", english, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string args;
    for (std::string_view a : c.args) args += std::string(a) + " ";
    EXPECT_EQ(startLanguage(c.args, c.setting, c.locale), c.expected) << args << "setting " << c.setting;
  }
  InLanguage en("en");
  EXPECT_EQ(badLanguageText({"--lang=fr"}), "popuran: --lang=fr cannot be used. Choose ja, en or auto.\n");
}

TEST(Language, UnknownCodeSpeaksJapanese) {
  setLanguage("xx");
  EXPECT_EQ(currentLanguage(), "ja");
  EXPECT_EQ(tx("資金が足りません。"), "資金が足りません。");
}

TEST(Placeholders, NumberedAndReorderable) {
  struct Case {
    std::string_view pattern;
    std::vector<std::string_view> args;
    std::string expected;
  };
  const Case cases[] = {
      {"{1}は元気そうです。", {"愛野  ドル子"}, "愛野  ドル子は元気そうです。"},
      {"{2} before {1}", {"a", "b"}, "b before a"},
      {"{1}{1}", {"x"}, "xx"},
      {"{2} has no argument", {"a"}, "{2} has no argument"},
      {"{0} and {x} stay", {"a"}, "{0} and {x} stay"},
      {"ends with {", {"a"}, "ends with {"},
      {"{1}", {"{2}", "b"}, "{2}"},  // an argument is not read again
  };
  for (const Case& c : cases) {
    std::string got;
    switch (c.args.size()) {
      case 1: got = fillPlaceholders(c.pattern, {c.args[0]}); break;
      default: got = fillPlaceholders(c.pattern, {c.args[0], c.args[1]}); break;
    }
    EXPECT_EQ(got, c.expected) << c.pattern;
  }
}

// The Japanese texts as the game made them before the catalogues, byte for byte, where
// other tests check only their start or build them from pieces.
TEST(Japanese, TextsAsMade) {
  ASSERT_EQ(currentLanguage(), "ja");
  Module1 s;
  s.kaigyou = "\r\n";
  takeNames(s, "愛野", "ドル子");
  EXPECT_EQ(greetingText(s), "私、今年デビューします 愛野  ドル子 です。\r\nよろしくお願いしま～す。");
  EXPECT_EQ(endingPage(1, s),
            "おめでとうございます。ゲームクリアです。\r\nクリア後にメールをくれた方全員に、アイドル役の声優さんが歌う"
            "「夢見る少女なの♪いつまでも」フルバージョンをサウンドファイルでプレゼント！"
            "あて先は popuran-present@example.com です。");
  EXPECT_EQ(endingPage(2, s),
            "キャスト\r\n\r\n製作・著作　スタジオ・ポプラン\r\n\r\n声の出演\r\n\r\nアイドル・・・春日野まどか");
  EXPECT_EQ(actionButtonName(ActionButton::Command3), "左上、振り返るポーズ（キー：テンキー7 または Q）");
  EXPECT_EQ(actionButtonName(ActionButton::Command2), "右上、横向きのポーズ（キー：テンキー9 または W）");
  EXPECT_EQ(actionButtonName(ActionButton::Command4), "左下、目を閉じて歌うポーズ（キー：テンキー1 または A）");
  EXPECT_EQ(actionButtonName(ActionButton::Command5), "右下、全身のポーズ（キー：テンキー3 または S）");
  EXPECT_EQ(startButtonName(), "開始（キー：テンキー0 または Z）");
  EXPECT_EQ(idolRow("愛野  ドル子"), "愛野  ドル子          夢見る少女なの♪");
  EXPECT_EQ(rivalEntries()[3], "ＳＴＡＲ★ＢＯＸ      真夜中ダンサー");
  EXPECT_EQ(lyricText(1), "まぶしいライトに　てらされて～");
  EXPECT_EQ(helpFileName(), "hanabo.hlp");
}

// The English catalogue reaches every kind of text the rules build.
TEST(English, RulesTexts) {
  InLanguage en("en");
  Module1 s;
  s.kaigyou = "\r\n";
  takeNames(s, "Aino", "Doruko");
  EXPECT_EQ(greetingText(s), "Hi, I'm Aino  Doruko, making my debut this year.\r\nNice to meet you-u!");
  testing::RecordingScreen screen;
  updraw(screen, Koumoku::Miryoku, " 14");
  nottext(screen, Koumoku::Sikin);
  EXPECT_EQ(screen.ops, (std::vector<std::string>{"message Glam is now 14.", "message Not enough cash."}));
  EXPECT_EQ(placeBand(85)->message, "So close! You placed 2nd. No ending this time! Almost there!");
  EXPECT_EQ(startButtonName(), "Start (keys: keypad 0 or Z)");
  EXPECT_EQ(idolRow("Aino  Doruko"), "Aino  Doruko          Dreaming Girl♪");
  EXPECT_EQ(lyricText(1), "Shining in the dazzling lights~");
  EXPECT_EQ(songTitleText(), "I'm a Dreaming Girl♪ Forever");
  EXPECT_EQ(pictureDescription("icon"), "A black hand microphone with a white head, and black and blue musical notes.");
  EXPECT_EQ(sheetDescription(Sheet::C1, 1).rfind("The idol sleeps soundly", 0), 0u);
  EXPECT_EQ(commandLineAnswer({"--help"}, "1.0")->rfind("Usage: popuran", 0), 0u);
  EXPECT_EQ(helpFileName(), "hanabo.en.hlp");
}

// In either language every rival's title starts at the same column, after at least one blank.
TEST(English, RivalRowsPaddedByDisplayWidth) {
  for (std::string_view code : languages()) {
    InLanguage in(code);
    for (const std::string& entry : rivalEntries()) {
      const std::size_t gap = entry.find("  ");
      ASSERT_NE(gap, std::string::npos) << code << ": " << entry;
      const std::size_t title = entry.find_first_not_of(' ', gap);
      EXPECT_EQ(displayColumns(entry.substr(0, title)), kTitleColumn - 1) << code << ": " << entry;
      EXPECT_LE(displayColumns(entry.substr(title)), 16) << code << ": the title runs past the row box: " << entry;
    }
  }
}

}  // namespace
}  // namespace popuran
