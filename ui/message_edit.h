// Text boxes the player may type into (the contest's and the ending's message boxes, the
// results' score box) take only text on paste. Qt's paste hands a null clipboard (nothing
// copied, under X11) straight to the insert and crashes.
#pragma once

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace popuran {

// No Q_OBJECT: to Qt's meta-objects, and so to a screen reader, it stays the Qt class.
template <typename Edit>
class TextOnlyPaste : public Edit {
 public:
  using Edit::Edit;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override {
    return source != nullptr && source->hasText();
  }
  void insertFromMimeData(const QMimeData* source) override {
    if (canInsertFromMimeData(source)) Edit::insertFromMimeData(source);
  }
};

using MessageEdit = TextOnlyPaste<QPlainTextEdit>;
using ScoreEdit = TextOnlyPaste<QTextEdit>;

}  // namespace popuran
