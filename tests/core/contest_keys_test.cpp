// The contest's keys and the action buttons' spoken names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/contest_keys.h"

namespace popuran {
namespace {

// A key that presses a button other than the one in the same place on screen, or a
// letter that answers in one case only.
TEST(ContestKeys, KeysLieAsTheButtonsDo) {
  struct Case {
    char key;
    bool keypad;
    ContestKey want;
  };
  const Case cases[] = {
      {'7', true, ContestKey::Command3},  {'9', true, ContestKey::Command2},
      {'1', true, ContestKey::Command4},  {'3', true, ContestKey::Command5},
      {'0', true, ContestKey::Start},     {'Q', false, ContestKey::Command3},
      {'W', false, ContestKey::Command2}, {'A', false, ContestKey::Command4},
      {'S', false, ContestKey::Command5}, {'Z', false, ContestKey::Start},
      {'q', false, ContestKey::Command3}, {'z', false, ContestKey::Start},
      // The top-row digits and the keypad's other keys do nothing.
      {'7', false, ContestKey::None},     {'0', false, ContestKey::None},
      {'5', true, ContestKey::None},      {'Q', true, ContestKey::None},
      {' ', false, ContestKey::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(contestKey(c.key, c.keypad), c.want) << "key '" << c.key << "' keypad " << c.keypad;
  }
}

// Names that put a button in the wrong place or hide which keys press it.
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
}

}  // namespace
}  // namespace popuran
