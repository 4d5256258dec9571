// ending: the three pages after a winning contest.
#pragma once

#include <QWidget>
#include <memory>

#include "core/ending_pages.h"
#include "core/session.h"

namespace Ui {
class ending;
}

namespace popuran {

class Announcer;

class ending : public QWidget {
  Q_OBJECT

 public:
  explicit ending(Session& session, QWidget* parent = nullptr);
  ~ending() override;

 protected:
  // A new window size: the picture at the density that now suits.
  void customEvent(QEvent* event) override;

 private:
  void showEndingPicture();
  void next();

  Session& session_;
  std::unique_ptr<Ui::ending> ui_;
  EndingPages pages_;
  Announcer* announcer_;
};

}  // namespace popuran
