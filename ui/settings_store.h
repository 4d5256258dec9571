// The settings file: "$XDG_CONFIG_HOME/popuran/popuran.conf" (~/.config when unset),
// INI through QSettings. Read once at start, written whole when the settings dialog
// applies. The file is the player's to edit, so nothing in it is trusted: only a
// regular file of a sensible size is read, opened so that a pipe cannot hold the game.
#pragma once

#include <QString>
#include <cstdint>

#include "core/settings.h"

namespace popuran {

// The file's size limit; ours is a few hundred bytes.
inline constexpr std::int64_t kSettingsLimit = 64 << 10;

// The settings file's path, from the environment.
QString settingsFilePath();

struct LoadedSettings {
  Settings settings;
  // What the player is told once, or empty when the file was fine or missing.
  QString report;
};

// Reads the file at path. Whatever cannot be read stays at its default.
LoadedSettings loadSettings(const QString& path);

// Writes settings to path atomically (a complete file or the old one), keeping the
// file's entries that are not ours. A link is written through only to the player's
// own regular file. Returns empty, or what the player is told.
QString saveSettings(const QString& path, const Settings& settings);

}  // namespace popuran
