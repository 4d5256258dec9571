// The event posted to every window after the player changed the settings, for windows
// that show them (the contest's buttons name their keys).
#pragma once

#include <QEvent>

namespace popuran {

inline QEvent::Type settingsChangedEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

}  // namespace popuran
