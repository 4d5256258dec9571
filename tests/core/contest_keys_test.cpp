// The contest's keys, the player's own among them, and the action buttons' spoken names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/contest_keys.h"

namespace popuran {
namespace {

// A key that presses a button other than the one in the same place on screen, a
// remapped button that still answers to its old key, or a keypad key lost to a remap.
TEST(ContestKeys, KeysLieAsTheButtonsDo) {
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

// Names that put a button in the wrong place or hide which keys press it, the
// player's own keys included.
TEST(ContestKeys, ButtonsAreNamedByPlaceAndKeys) {
  struct Case {
    ActionButton button;
    std::string place;
    std::string keys;
  };
  const Case cases[] = {
      {ActionButton::Command3, "左上", "テンキー7 または Q"},
      {ActionButton::Command2, "右上", "テンキー9 または W"},
      {ActionButton::Command4, "左下", "テンキー1 または A"},
      {ActionButton::Command5, "右下", "テンキー3 または S"},
  };
  std::set<std::string> names;
  for (const Case& c : cases) {
    const std::string name = actionButtonName(c.button);
    EXPECT_EQ(name.rfind(c.place, 0), 0u) << name;
    EXPECT_NE(name.find(c.keys), std::string::npos) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 4u) << "two buttons share a name";
  EXPECT_NE(startButtonName().find("テンキー0 または Z"), std::string::npos);

  ContestKeyNames mine = defaultContestKeys();
  mine[static_cast<std::size_t>(KeySlot::Action2)] = "Right";
  mine[static_cast<std::size_t>(KeySlot::Start)] = "Keypad+0";
  EXPECT_NE(actionButtonName(ActionButton::Command2, mine).find("（キー：テンキー9 または 右矢印）"), std::string::npos);
  EXPECT_NE(startButtonName(mine).find("（キー：テンキー0）"), std::string::npos);
}

}  // namespace
}  // namespace popuran
