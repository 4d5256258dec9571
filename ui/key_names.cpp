// Key presses to key names.
#include "ui/key_names.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace popuran {

std::string keyEventName(const QKeyEvent& event) {
  // Shift alone does not count as a modifier here, so a press with Shift still gives the key's
  // name.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const bool keypad = event.modifiers() & Qt::KeypadModifier;
  int key = event.key();
  // For example, keypad End with Num Lock off becomes Key_1 and so "Keypad+1", the same name as
  // with Num Lock on.
  if (keypad) {
    // The keypad's digits with Num Lock off.
    switch (key) {
      case Qt::Key_Insert: key = Qt::Key_0; break;
      case Qt::Key_End: key = Qt::Key_1; break;
      case Qt::Key_Down: key = Qt::Key_2; break;
      case Qt::Key_PageDown: key = Qt::Key_3; break;
      case Qt::Key_Left: key = Qt::Key_4; break;
      case Qt::Key_Clear: key = Qt::Key_5; break;
      case Qt::Key_Right: key = Qt::Key_6; break;
      case Qt::Key_Home: key = Qt::Key_7; break;
      case Qt::Key_Up: key = Qt::Key_8; break;
      case Qt::Key_PageUp: key = Qt::Key_9; break;
      case Qt::Key_Delete: key = Qt::Key_Period; break;
      default: break;
    }
  }
  if (key == 0 || key == Qt::Key_unknown) return {};
  // PortableText names keys in English whatever the locale, such as "Left" or "Q".
  const QString name = QKeySequence(key).toString(QKeySequence::PortableText);
  if (name.isEmpty()) return {};
  return (keypad ? std::string("Keypad+") : std::string()) + name.toStdString();
}

}  // namespace popuran
