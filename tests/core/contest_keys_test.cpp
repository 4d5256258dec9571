// The contest's keys and the action buttons' spoken names, checked against where the
// keys sit on a keyboard: the keys of the four buttons lie as the buttons do; and the
// player's own keys in place of the letters.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/contest_keys.h"

namespace popuran {
namespace {

// Where a key sits in its block: rows from the top, columns from the left.
struct Spot {
  int row;
  int column;
};

std::optional<Spot> spotIn(const std::vector<std::string_view>& rows, char key) {
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    if (const auto c = rows[static_cast<std::size_t>(r)].find(key); c != std::string_view::npos) {
      return Spot{r, static_cast<int>(c)};
    }
  }
  return std::nullopt;
}

// A numeric keypad and the letter keys of a QWERTY keyboard.
const std::vector<std::string_view> kKeypad = {"789", "456", "123", "0"};
const std::vector<std::string_view> kLetters = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};

struct Block {
  const char* name;
  bool keypad;
  const std::vector<std::string_view>& rows;
};
const Block kBlocks[] = {{"keypad", true, kKeypad}, {"letters", false, kLetters}};

std::string placeName(bool top, bool left) {
  return top ? (left ? "左上" : "右上") : (left ? "左下" : "右下");
}

// Every key of a block that does something, by what it does.
std::map<ContestKey, std::vector<char>> keysOf(const Block& block) {
  std::map<ContestKey, std::vector<char>> keys;
  for (int c = 0x20; c < 0x7f; ++c) {
    const char key = static_cast<char>(c);
    if (key >= 'a' && key <= 'z') continue;  // the lower case, checked below
    const std::string name = block.keypad ? "Keypad+" + std::string(1, key) : std::string(1, key);
    if (const ContestKey k = contestKey(defaultContestKeys(), name); k != ContestKey::None) keys[k].push_back(key);
  }
  return keys;
}

ActionButton buttonOf(ContestKey key) {
  switch (key) {
    case ContestKey::Command2: return ActionButton::Command2;
    case ContestKey::Command3: return ActionButton::Command3;
    case ContestKey::Command4: return ActionButton::Command4;
    default: return ActionButton::Command5;
  }
}

// A button pressed by two keys of a block or by none, keys that do not lie two by two,
// a name that puts its button elsewhere than its keys or names other keys, or Start
// anywhere but under the block's left column.
TEST(ContestKeys, KeysLieAsTheButtonsAreNamed) {
  std::map<ContestKey, std::string> keysNamed;  // "テンキー7 または Q"
  for (const Block& block : kBlocks) {
    SCOPED_TRACE(block.name);
    const auto keys = keysOf(block);
    ASSERT_EQ(keys.size(), 5u) << "Start and four action buttons";
    std::map<ContestKey, Spot> spots;
    for (const auto& [k, chars] : keys) {
      ASSERT_EQ(chars.size(), 1u) << "one key per button";
      const auto spot = spotIn(block.rows, chars.front());
      ASSERT_TRUE(spot) << "'" << chars.front() << "' is not in the block";
      spots[k] = *spot;
      keysNamed[k] += (block.keypad ? std::string("テンキー") : std::string(" または ")) + chars.front();
    }
    std::set<int> rows, columns;
    for (const auto& [k, spot] : spots) {
      if (k == ContestKey::Start) continue;
      rows.insert(spot.row);
      columns.insert(spot.column);
    }
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(columns.size(), 2u);
    for (const auto& [k, spot] : spots) {
      if (k == ContestKey::Start) {
        EXPECT_GT(spot.row, *rows.rbegin()) << "Start lies under the action keys";
        EXPECT_EQ(spot.column, *columns.begin());
        continue;
      }
      const std::string name = actionButtonName(buttonOf(k));
      EXPECT_EQ(name.rfind(placeName(spot.row == *rows.begin(), spot.column == *columns.begin()), 0), 0u) << name;
    }
  }
  std::set<std::string> names;
  for (const auto& [k, named] : keysNamed) {
    const std::string name = k == ContestKey::Start ? startButtonName() : actionButtonName(buttonOf(k));
    EXPECT_NE(name.find(named), std::string::npos) << name << " does not name " << named;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 5u) << "two buttons share a name";
}

// A letter that answers in one case only, or a top-row digit that acts as the keypad's.
TEST(ContestKeys, LettersInEitherCaseDigitsOnlyOnTheKeypad) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    EXPECT_EQ(normalKeyName(std::string(1, static_cast<char>(c - 'A' + 'a'))), std::string(1, c)) << c;
  }
  for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(contestKey(defaultContestKeys(), std::string(1, c)), ContestKey::None) << c;
}

// A key that presses a button other than the one in the same place on screen, a
// remapped button that still answers to its old key, or a keypad key lost to a remap.
TEST(ContestKeys, RemappedKeysReplaceTheLetters) {
  ContestKeyNames remapped = defaultContestKeys();
  remapped[static_cast<std::size_t>(KeySlot::Action1)] = "U";
  remapped[static_cast<std::size_t>(KeySlot::Start)] = "Left";
  struct Case {
    const ContestKeyNames& keys;
    std::string name;
    ContestKey want;
  };
  const ContestKeyNames defaults = defaultContestKeys();
  const Case cases[] = {
      {defaults, "Keypad+7", ContestKey::Command3}, {defaults, "Keypad+9", ContestKey::Command2},
      {defaults, "Keypad+1", ContestKey::Command4}, {defaults, "Keypad+3", ContestKey::Command5},
      {defaults, "Keypad+0", ContestKey::Start},    {defaults, "Q", ContestKey::Command3},
      {defaults, "W", ContestKey::Command2},        {defaults, "A", ContestKey::Command4},
      {defaults, "S", ContestKey::Command5},        {defaults, "Z", ContestKey::Start},
      // The top-row digits and the keypad's other keys do nothing.
      {defaults, "7", ContestKey::None},            {defaults, "0", ContestKey::None},
      {defaults, "Keypad+5", ContestKey::None},     {defaults, "Space", ContestKey::None},
      {remapped, "U", ContestKey::Command3},        {remapped, "Q", ContestKey::None},
      {remapped, "Keypad+7", ContestKey::Command3}, {remapped, "Left", ContestKey::Start},
      {remapped, "Z", ContestKey::None},            {remapped, "W", ContestKey::Command2},
  };
  for (const Case& c : cases) EXPECT_EQ(contestKey(c.keys, c.name), c.want) << c.name;
}

// Names read from a file or a key press in more than one spelling, or a key that
// cannot be pressed (or not told apart) taken as a contest key.
TEST(ContestKeys, KeyNamesHaveOneSpelling) {
  const std::pair<std::string, std::string> cases[] = {
      {"q", "Q"},          {"Q", "Q"},          {"num+7", "Keypad+7"}, {"keypad+.", "Keypad+."},
      {"Keypad+7", "Keypad+7"}, {"LEFT", "Left"}, {"pgdown", "PgDown"}, {",", ","},
      {"F12", "F12"},      {"", ""},            {"Keypad+", ""},       {"Keypad+A", ""},
      {"F13", ""},         {"QQ", ""},          {"é", ""},             {std::string("\0", 1), ""},
      {" ", ""},           {"Ctrl+Q", ""},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(normalKeyName(name), want) << name;
}

// A remap that leaves two buttons on one key, takes a key the windows need, or is
// refused without saying why.
TEST(ContestKeys, ClashesAndReservedKeysAreRefused) {
  const ContestKeyNames keys = defaultContestKeys();
  struct Case {
    KeySlot slot;
    std::string name;
    std::string says;  // empty: allowed
  };
  const Case cases[] = {
      {KeySlot::Action1, "U", ""},
      {KeySlot::Action1, "Q", ""},
      {KeySlot::Action1, "Keypad+7", ""},  // its own keypad key
      {KeySlot::Action1, "W", "「W」はすでに右上のボタンのキーです。"},
      {KeySlot::Action1, "Keypad+9", "「テンキー9」はすでに右上のボタンのキーです。"},
      {KeySlot::Action4, "Z", "「Z」はすでに開始ボタンのキーです。"},
      {KeySlot::Start, "Keypad+7", "「テンキー7」はすでに左上のボタンのキーです。"},
      {KeySlot::Start, "Tab", "「Tab」はゲームの操作に使うため"},
      {KeySlot::Start, "Space", "「Space」はゲームの操作に使うため"},
      {KeySlot::Start, "F1", "「F1」はゲームの操作に使うため"},
      {KeySlot::Start, "Menu", "「Menu」はゲームの操作に使うため"},
      {KeySlot::Start, "Shift", "「Shift」はゲームの操作に使うため"},
      {KeySlot::Start, "Print", "このキーは歌謡大賞のキーにはできません。"},
  };
  for (const Case& c : cases) {
    const std::string why = keyRefusal(keys, c.slot, c.name);
    if (c.says.empty()) {
      EXPECT_EQ(why, "") << c.name;
    } else {
      EXPECT_EQ(why.rfind(c.says, 0), 0u) << c.name << ": " << why;
    }
  }
  ContestKeyNames clash = keys;
  clash[static_cast<std::size_t>(KeySlot::Action3)] = "W";
  EXPECT_NE(keysRefusal(clash), "");
  EXPECT_EQ(keysRefusal(keys), "");
}

// Names that hide the player's own keys.
TEST(ContestKeys, ButtonsAreNamedByTheChosenKeys) {
  ContestKeyNames mine = defaultContestKeys();
  mine[static_cast<std::size_t>(KeySlot::Action2)] = "Right";
  mine[static_cast<std::size_t>(KeySlot::Start)] = "Keypad+0";
  EXPECT_NE(actionButtonName(ActionButton::Command2, mine).find("（キー：テンキー9 または 右矢印）"), std::string::npos);
  EXPECT_NE(startButtonName(mine).find("（キー：テンキー0）"), std::string::npos);
}

// A held key that acts again on the window system's repeats, or two quick presses
// taken for one. Each step: press (true) or release of a key at a time, and for a
// press whether it acts.
TEST(HeldKeys, OnePressPerHold) {
  struct Step {
    bool press;
    std::uint32_t key;
    std::uint64_t time;
    bool acts;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"repeats as pairs with one timestamp",
       {{true, 1, 100, true}, {false, 1, 760, false}, {true, 1, 760, false}, {false, 1, 800, false},
        {true, 1, 800, false}, {false, 1, 2100, false}}},
      {"repeats as presses alone", {{true, 1, 100, true}, {true, 1, 760, false}, {true, 1, 800, false}}},
      {"two quick presses", {{true, 1, 100, true}, {false, 1, 140, false}, {true, 1, 141, true}}},
      {"a press after a repeated hold",
       {{true, 1, 100, true}, {false, 1, 760, false}, {true, 1, 760, false}, {false, 1, 900, false},
        {true, 1, 950, true}}},
      {"another key's release at the same time",
       {{true, 1, 100, true}, {false, 1, 200, false}, {false, 2, 300, false}, {true, 1, 300, true}}},
      {"unknown times: every press after a release",
       {{true, 1, 0, true}, {false, 1, 0, false}, {true, 1, 0, true}, {false, 1, 0, false}, {true, 1, 0, true}}},
  };
  for (const Case& c : cases) {
    HeldKeys keys;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      if (s.press) {
        EXPECT_EQ(keys.press(s.key, s.time), s.acts) << c.name << ", step " << i;
      } else {
        keys.release(s.key, s.time);
      }
    }
  }
}

}  // namespace
}  // namespace popuran
