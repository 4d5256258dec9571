// The message box of the contest and ending windows: editable, as the player may type
// into it, but a paste takes text only. Qt's paste hands a null clipboard (nothing
// copied, under X11) straight to the insert and crashes.
#pragma once

#include <QMimeData>
#include <QPlainTextEdit>

namespace popuran {

// No Q_OBJECT: to Qt's meta-objects, and so to a screen reader, it stays a QPlainTextEdit.
class MessageEdit : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override {
    return source != nullptr && source->hasText();
  }
  void insertFromMimeData(const QMimeData* source) override {
    if (canInsertFromMimeData(source)) QPlainTextEdit::insertFromMimeData(source);
  }
};

}  // namespace popuran
