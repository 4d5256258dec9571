// What a screen reader is told beyond Qt's defaults.
#pragma once

#include <QString>

class QPlainTextEdit;

namespace popuran {

// Replaces the text of a message box and announces the change to assistive
// technology as one text update, so a reader speaks the new message.
void setAnnouncedText(QPlainTextEdit* box, const QString& text);

}  // namespace popuran
