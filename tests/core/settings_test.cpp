// The settings' entries: each text taken or refused, and the default kept for what
// is refused.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/settings.h"

namespace popuran {
namespace {

using Entries = std::map<std::string, std::string>;

ReadSettings readFrom(const Entries& entries) {
  return readSettings([&](std::string_view group, std::string_view key) -> std::optional<std::string> {
    const auto it = entries.find(std::string(group) + "/" + std::string(key));
    if (it == entries.end()) return std::nullopt;
    return it->second;
  });
}

// A value out of range or misspelt that is taken anyway, or a good neighbour lost
// with it.
TEST(Settings, EachEntryIsTakenOrLeftAtItsDefault) {
  struct Case {
    Entries file;
    Settings want;
    std::vector<std::string> invalid;
  };
  Settings zoomed;
  zoomed.zoom = Zoom::Percent150;
  Settings quiet;
  quiet.voice = 0;
  quiet.music = 35;
  quiet.mute = true;
  Settings keyed;
  keyed.keys = {"U", "I", "J", "Keypad+5", "Left"};
  Settings voiceOnly;
  voiceOnly.voice = 80;
  const Case cases[] = {
      {{}, Settings{}, {}},
      {{{"display/zoom", "150"}}, zoomed, {}},
      {{{"sound/voice", "0"}, {"sound/music", "35"}, {"sound/mute", "true"}}, quiet, {}},
      {{{"keys/action1", "u"}, {"keys/action2", "I"}, {"keys/action3", "J"}, {"keys/action4", "Num+5"},
        {"keys/start", "left"}},
       keyed,
       {}},
      {{{"display/zoom", "175"}}, Settings{}, {"display/zoom"}},
      {{{"display/zoom", ""}}, Settings{}, {"display/zoom"}},
      {{{"sound/voice", "80"}, {"sound/music", "101"}}, voiceOnly, {"sound/music"}},
      {{{"sound/voice", "-1"}}, Settings{}, {"sound/voice"}},
      {{{"sound/voice", "50%"}}, Settings{}, {"sound/voice"}},
      {{{"sound/voice", "99999999999999999999"}}, Settings{}, {"sound/voice"}},
      {{{"sound/mute", "yes"}}, Settings{}, {"sound/mute"}},
      {{{"keys/action1", "Space"}}, Settings{}, {"keys/action1"}},
      // Two buttons on one key: every key back to its default.
      {{{"keys/action1", "U"}, {"keys/action2", "U"}}, Settings{}, {"keys"}},
      {{{"keys/start", "Keypad+7"}}, Settings{}, {"keys"}},
  };
  for (const Case& c : cases) {
    const ReadSettings got = readFrom(c.file);
    EXPECT_EQ(got.settings, c.want) << (c.file.empty() ? "empty" : c.file.begin()->first);
    EXPECT_EQ(got.invalid, c.invalid);
  }
}

// What is written is read back the same.
TEST(Settings, WrittenTextsReadBack) {
  Settings s;
  s.zoom = Zoom::Percent200;
  s.voice = 7;
  s.music = 100;
  s.mute = true;
  s.keys = {"Keypad+8", "F5", "PgDown", ",", "Z"};
  Entries file;
  for (const SettingEntry& e : settingEntries()) file[std::string(e.group) + "/" + std::string(e.key)] = e.write(s);
  const ReadSettings back = readFrom(file);
  EXPECT_EQ(back.settings, s);
  EXPECT_TRUE(back.invalid.empty());
}

}  // namespace
}  // namespace popuran
