// How the program fits the desktop: its icon, and Qt's own buttons in Japanese.
#pragma once

#include <QIcon>

class QTranslator;

namespace popuran {

// The game's icon at every rendered size, 16 to 256 pixels.
QIcon gameIcon();

// Loads Qt's Japanese translation of its own texts (the Yes and No of message boxes)
// from Qt's translations folder; false when it is not installed.
bool loadQtJapanese(QTranslator& translator);

}  // namespace popuran
