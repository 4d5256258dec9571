// Title window: background picture, ＮＥＷ and ＬＯＡＤ.
#include "ui/midasi.h"


#include <QCloseEvent>
#include <QPainter>

#include "ui/centre.h"
#include "ui/fonts.h"
#include "ui/pictures.h"
#include "ui/settings_changed.h"
#include "ui/report.h"
#include "ui/text.h"
#include "core/picture_descriptions.h"
#include "core/rules.h"
#include "save/savefile.h"

namespace popuran {

midasi::midasi(Session& session, Flow& flow, QWidget* parent)
    : QWidget(parent), session_(session), flow_(flow),
      background_(QPixmap::fromImage(loadPicture(QStringLiteral("title"), pictureScale(this)))) {
  ui_.setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose);
  // No title bar, no close box, no task-bar button: an undecorated utility window.
  // (A border without a title is not something X11 window managers agree on.)
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setFixedSize(size());
  applyExactPointSizes(this);
  ui_.lblPlatform->adjustSize();
  ui_.lblVersion->adjustSize();
  connect(ui_.NEW, &QPushButton::clicked, this, &midasi::newGame);
  connect(ui_.YOMIKOMI, &QPushButton::clicked, this, &midasi::load);
  // The background picture, told to a reader as the window's description.
  setAccessibleDescription(shownText(pictureDescription("title")));
  ui_.YOMIKOMI->setFocus();
}

void midasi::customEvent(QEvent* event) {
  if (event->type() == settingsChangedEvent() &&
      background_.devicePixelRatio() != pictureScale(this)) {
    background_ = QPixmap::fromImage(loadPicture(QStringLiteral("title"), pictureScale(this)));
    update();
  }
  QWidget::customEvent(event);
}

void midasi::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The picture comes at 1x or 2x; at other scales it is resized once, not at each paint.
  const qreal ratio = devicePixelRatioF();
  if (background_.devicePixelRatio() == ratio) {
    painter.drawPixmap(0, 0, background_);
    return;
  }
  if (shownBackground_.devicePixelRatio() != ratio) {
    const QSizeF logical = background_.deviceIndependentSize();
    shownBackground_ = background_.scaled((logical * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    shownBackground_.setDevicePixelRatio(ratio);
  }
  painter.drawPixmap(0, 0, shownBackground_);
}

void midasi::closeEvent(QCloseEvent* event) {
  // Only ＮＥＷ and ＬＯＡＤ leave the title, or the end of the run.
  if (leaving_ || flow_.endingRun()) event->accept();
  else event->ignore();
}

void midasi::showEvent(QShowEvent* event) {
  centreOnScreen(this);
  QWidget::showEvent(event);
}

void midasi::leave() {
  leaving_ = true;
  close();
}

void midasi::newGame() {
  popuran::newGame(session_.state, session_.random);
  leave();
  flow_.openNameEntry();
}

void midasi::load() {
  // Nothing read: the player stays on the title and may try again.
  if (!runReported(this, flow_, [this] { save::readRecords(session_.state); })) return;
  leave();
  flow_.openMain();
}

}  // namespace popuran
