// ending: steps through the pages; the first Next plays the clip, the third closes.
#include "contest/ending.h"

#include "contest/ui_ending.h"

#include "core/picture_descriptions.h"
#include "ui/announcer.h"
#include "ui/centre.h"
#include "ui/pictures.h"
#include "ui/settings_changed.h"
#include "ui/text.h"

namespace popuran {

ending::ending(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), ui_(std::make_unique<Ui::ending>()) {
  ui_->setupUi(this);
  announcer_ = new Announcer(this);
  setAttribute(Qt::WA_DeleteOnClose);
  centreOnScreen(this);
  showEndingPicture();
  ui_->info->setPlainText(shownText(endingPage(0, session_.state)));
  // The box stays editable, but Tab moves on; 次へ has the focus, so Space turns the page.
  ui_->info->setTabChangesFocus(true);
  ui_->Command1->setFocus();
  announcer_->sayWhenActive(ui_->info->toPlainText(), ui_->Picture1->accessibleDescription());
  connect(ui_->Command1, &QPushButton::clicked, this, &ending::next);
}

void ending::next() {
  const EndingStep step = pages_.next(session_.state);
  if (step.page) {
    ui_->info->setPlainText(shownText(*step.page));
    announcer_->say(ui_->info->toPlainText());
  }
  if (step.playClip) session_.sound.wavplay(clipFile(kEndingClip));
  if (step.close) close();
}

void ending::showEndingPicture() {
  ui_->Picture1->showPicture(loadPicture(QStringLiteral("ending"), pictureScale(ui_->Picture1)),
                            pictureDescription("ending"));
}

void ending::customEvent(QEvent* event) {
  if (event->type() == settingsChangedEvent()) showEndingPicture();
  QWidget::customEvent(event);
}

ending::~ending() = default;

}  // namespace popuran
