// The settings' defaults and their texts in the settings file.
#include "core/settings.h"

#include <charconv>

namespace popuran {

namespace {

struct ZoomName {
  Zoom zoom;
  std::string_view text;
};
constexpr ZoomName kZoomNames[] = {
    {Zoom::Auto, "auto"}, {Zoom::Percent100, "100"}, {Zoom::Percent150, "150"}, {Zoom::Percent200, "200"}};

// Matches the text exactly against kZoomNames, case and all. On no match s.zoom is left unchanged,
// so readSettings keeps its default and lists "display/zoom" as invalid.
bool readZoom(Settings& s, std::string_view text) {
  for (const ZoomName& z : kZoomNames) {
    if (text == z.text) {
      s.zoom = z.zoom;
      return true;
    }
  }
  return false;
}

// Looks the zoom up in the same table readZoom uses, so whatever it writes reads back as the same
// Zoom.
std::string writeZoom(const Settings& s) {
  for (const ZoomName& z : kZoomNames) {
    if (s.zoom == z.zoom) return std::string(z.text);
  }
  // Reached only for a Zoom with no row in kZoomNames; "auto" reads back as Zoom::Auto.
  return "auto";
}

// Takes only a whole decimal from 0 to kVolumeMax: "50" gives 50, while "50%", " 50", "-1", "101"
// and "" return false. value is assigned only on success, so a rejected text leaves the setting as
// it was.
bool readPercent(int& value, std::string_view text) {
  int v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || v < 0 || v > kVolumeMax) {
    return false;
  }
  value = v;
  return true;
}

// Only the lowercase words count; "True", "1" or "yes" are invalid and leave value unchanged.
bool readBool(bool& value, std::string_view text) {
  if (text == "true") {
    value = true;
  } else if (text == "false") {
    value = false;
  } else {
    return false;
  }
  return true;
}

template <std::size_t slot>
bool readKey(Settings& s, std::string_view text) {
  // An empty result from normalKeyName counts as not a key: the slot keeps its old name and the
  // entry is reported invalid.
  const std::string name = normalKeyName(text);
  if (name.empty()) return false;
  s.keys[slot] = name;
  return true;
}

template <std::size_t slot>
std::string writeKey(const Settings& s) {
  return s.keys[slot];
}

// Rows are listed in the file's order, which settingEntries hands out. The lambdas capture
// nothing, so they convert to the plain function pointers SettingEntry holds, and the table can
// stay constexpr. Each read touches only its own field.
constexpr SettingEntry kEntries[] = {
    {"display", "zoom", readZoom, writeZoom},
    {"sound", "voice", [](Settings& s, std::string_view t) { return readPercent(s.voice, t); },
     [](const Settings& s) { return std::to_string(s.voice); }},
    {"sound", "music", [](Settings& s, std::string_view t) { return readPercent(s.music, t); },
     [](const Settings& s) { return std::to_string(s.music); }},
    {"sound", "mute", [](Settings& s, std::string_view t) { return readBool(s.mute, t); },
     [](const Settings& s) { return std::string(s.mute ? "true" : "false"); }},
    {"keys", "action1", readKey<0>, writeKey<0>},
    {"keys", "action2", readKey<1>, writeKey<1>},
    {"keys", "action3", readKey<2>, writeKey<2>},
    {"keys", "action4", readKey<3>, writeKey<3>},
    {"keys", "start", readKey<4>, writeKey<4>},
};

// Every report below starts with this bracketed file name.
std::string fileName(std::string_view path) { return "設定ファイル「" + std::string(path) + "」"; }

}  // namespace

std::optional<double> zoomFactor(Zoom zoom) {
  switch (zoom) {
    case Zoom::Auto: return std::nullopt;
    case Zoom::Percent100: return 1.0;
    case Zoom::Percent150: return 1.5;
    case Zoom::Percent200: return 2.0;
  }
  // Every Zoom has a case above; this line serves only a value outside the enum, such as one made
  // by a cast.
  return std::nullopt;
}

std::span<const SettingEntry> settingEntries() { return kEntries; }

ReadSettings readSettings(
    const std::function<std::optional<std::string>(std::string_view, std::string_view)>& lookup) {
  // Starts from the default Settings, so an entry the file lacks keeps its default silently.
  ReadSettings result;
  for (const SettingEntry& entry : kEntries) {
    const std::optional<std::string> text = lookup(entry.group, entry.key);
    if (!text) continue;
    if (!entry.read(result.settings, *text)) {
      // A present but invalid text is listed by group and key, e.g. "sound/voice" for voice=abc.
      result.invalid.push_back(std::string(entry.group) + "/" + std::string(entry.key));
    }
  }
  // Runs after all five key slots are read, because a clash exists only between slots. On any
  // refusal every key returns to its default and "keys" is added, even when each single entry was
  // valid.
  if (!keysRefusal(result.settings.keys).empty()) {
    result.settings.keys = defaultContestKeys();
    result.invalid.push_back("keys");
  }
  return result;
}

std::string settingsUnreadReport(std::string_view path, std::string_view reason) {
  return fileName(path) + "を読めませんでした（" + std::string(reason) + "）。既定の設定で始めます。";
}

std::string settingsInvalidReport(std::string_view path, const std::vector<std::string>& invalid) {
  std::string list;
  // The separator goes only between entries: {"sound/voice", "keys"} gives "sound/voice、keys".
  for (const std::string& entry : invalid) list += (list.empty() ? "" : "、") + entry;
  return fileName(path) + "の次の項目が正しくないため、既定の値を使います：" + list;
}

std::string settingsAppliedMessage() { return "設定を変更しました。"; }

std::string settingsUnsavedReport(std::string_view path, std::string_view reason) {
  return fileName(path) + "に設定を保存できませんでした（" + std::string(reason) + "）。";
}

}  // namespace popuran
