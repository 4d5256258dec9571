// ranku: the award show's results window.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <memory>

#include "core/session.h"
#include "ui/flow.h"

namespace Ui {
class ranku;
}

namespace popuran {

class Announcer;

class ranku : public QWidget {
  Q_OBJECT

 public:
  // Loads the ranking; for a placed score the message box is answered before this returns.
  ranku(Session& session, Flow& flow, QWidget* parent = nullptr);
  ~ranku() override;

  QLineEdit* row(int i) const;

 private:
  void kekka();
  void next();

  Session& session_;
  Flow& flow_;
  std::unique_ptr<Ui::ranku> ui_;
  Announcer* announcer_;
};

}  // namespace popuran
