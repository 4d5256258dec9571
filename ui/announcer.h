// Says what the game does by itself to a screen reader without moving the focus: a
// notification inside a status bar, which readers speak when it appears (a status
// bar's notification without its role name). It has no size and takes no input, so
// nobody sees it; with no screen reader listening, say() does nothing at all.
#pragma once

#include <QString>
#include <QWidget>

namespace popuran {

class AnnouncedLine;

class Announcer : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* parent);

  // One utterance: text, then detail (a picture's description). Said whole even when
  // the text also went into the box that has the focus: a reader speaks a box's own
  // text changes only as echo of the player's typing.
  void say(const QString& text, const QString& detail = {});
  // The same once the window is in front and its focus spoken: for what a window shows
  // as it opens.
  void sayWhenActive(const QString& text, const QString& detail = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AnnouncedLine* line_;
  QString pendingText_, pendingDetail_;
  bool pending_ = false;
};

// The notification itself; its accessible name and description are the utterance.
class AnnouncedLine : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  QString text;
  QString detail;
};

}  // namespace popuran
