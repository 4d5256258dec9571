// The player's settings: window size, loudness, the contest's keys. Defaults, and
// each setting's entry in the settings file with how its text is read and written.
// The file itself is read and written in ui/settings_store.h.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/contest_keys.h"

namespace popuran {

// Window size: as the desktop scales, or a fixed factor of the windows' own size.
enum class Zoom { Auto, Percent100, Percent150, Percent200 };

// The factor of a fixed zoom (1, 1.5, 2), or nothing for Auto.
std::optional<double> zoomFactor(Zoom zoom);

struct Settings {
  Zoom zoom = Zoom::Auto;
  int voice = 100;  // the clips' loudness, percent of their own
  int music = 100;  // the song's loudness, percent of its own
  bool mute = false;  // no sound at all: the audio device is never opened
  ContestKeyNames keys = defaultContestKeys();

  bool operator==(const Settings&) const = default;
};

inline constexpr int kVolumeMax = 100;

// One setting in the file: "[group] key=text".
struct SettingEntry {
  std::string_view group;
  std::string_view key;
  // Takes the text into settings; false (settings unchanged) when it is not valid.
  bool (*read)(Settings& settings, std::string_view text);
  std::string (*write)(const Settings& settings);
};

// Every setting, in the order the file lists them.
std::span<const SettingEntry> settingEntries();

// Reads every entry through lookup(group, key), which gives the entry's text or
// nothing when the file lacks it. An invalid text leaves that setting at its
// default; a set of keys that clash goes back to the default keys as a whole.
struct ReadSettings {
  Settings settings;
  std::vector<std::string> invalid;  // "group/key" of each entry not taken
};
ReadSettings readSettings(const std::function<std::optional<std::string>(std::string_view, std::string_view)>& lookup);

// What the player is told, once, when the settings file cannot be used. path is the
// file, reason one of the kSettings... texts or the system's own words.
inline constexpr std::string_view kSettingsNotAFile = "普通のファイルではありません";
inline constexpr std::string_view kSettingsTooLarge = "大きすぎます";
inline constexpr std::string_view kSettingsDamaged = "壊れています";
std::string settingsUnreadReport(std::string_view path, std::string_view reason);
// Some entries were not valid (invalid as readSettings gives it).
std::string settingsInvalidReport(std::string_view path, const std::vector<std::string>& invalid);
// The context menu of every window, the help topic it opens, and the settings
// dialog's OK button as a screen reader says it.
inline constexpr std::string_view kSettingsMenuItem = "設定(&S)…";
inline constexpr std::string_view kKeyHelpMenuItem = "キー操作のヘルプ(&K)";
inline constexpr std::string_view kContextMenuName = "メニュー";
inline constexpr std::string_view kKeyHelpTopic = "キー操作";
inline constexpr std::string_view kSettingsOkName = "OK（変更を使って閉じる）";

// Said in the dialog when the settings are in force and saved.
std::string settingsAppliedMessage();
// The settings could not be written.
std::string settingsUnsavedReport(std::string_view path, std::string_view reason);

}  // namespace popuran
