// The contest's keys and the action buttons' spoken names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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
