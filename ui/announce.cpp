// Text updates for assistive technology.
#include "ui/announce.h"

#include <QAccessible>
#include <QPlainTextEdit>

namespace popuran {

void setAnnouncedText(QPlainTextEdit* box, const QString& text) {
  const QString old = box->toPlainText();
  box->setPlainText(text);
  // The text is set even when it is unchanged, but an identical text raises no event, so a reader
  // does not repeat it.
  if (old == text) return;
  QAccessibleTextUpdateEvent event(box, 0, old, text);
  QAccessible::updateAccessibility(&event);
}

}  // namespace popuran
