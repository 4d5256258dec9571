// Main window: load step, screen operations, buttons, goodbye and hand-off.
#include "ui/hanabo.h"

#include <QCloseEvent>
#include <QShortcut>

#include "ui/announcer.h"
#include "ui/apppath.h"
#include "ui/centre.h"
#include "ui/fonts.h"
#include "ui/helpviewer.h"
#include "ui/report.h"
#include "ui/text.h"
#include "core/rules.h"
#include "save/loads.h"
#include "save/savefile.h"

namespace popuran {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// The form's widgets must exist before their fractional point sizes are applied and their sheets
// loaded, so setupUi comes first. With WA_DeleteOnClose, Qt deletes the window once it has closed,
// so nothing should use it after close().
hanabo::hanabo(Session& session, Flow& flow, QWidget* parent)
    : QWidget(parent), session_(session), flow_(flow) {
  ui_.setupUi(this);
  announcer_ = new Announcer(this);
  setAttribute(Qt::WA_DeleteOnClose);
  applyExactPointSizes(this);
  ui_.MADO->loadSheets(kHanaboSheets);
  connectButtons();
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, &hanabo::openHelp);
  ui_.BSU->setFocus();
}

hanabo::~hanabo() = default;

void hanabo::syokika() {
  Module1& s = session_.state;
  s.apppath = programFolder();
  // The picture area is 320 x 240 inside the border.
  const int border = 2 * ui_.MADO->frameWidth();
  // The frame is drawn on both sides, hence twice its width: a frame width of 2 gives a widget of
  // 324 x 244.
  ui_.MADO->resize(320 + border, 240 + border);
  s.kaigyou = kCrLf;
}

bool hanabo::load() {
  bool handedOff = false;
  // Both flags are cleared first so that only what the opening steps show counts toward the
  // greeting.
  newMessage_ = newPicture_ = false;
  const bool done = runReported(this, flow_, [&] {
    syokika();
    centreOnScreen(this);
    handedOff = openingSteps(session_.state, *this);
  });
  if (!done) close();
  // A new game's greeting, once the window is in front.
  if (newMessage_) announcer_->sayWhenActive(ui_.info->toPlainText(), ui_.MADO->accessibleDescription());
  newMessage_ = newPicture_ = false;
  // False when the step failed, when the opening handed off to the contest, or when the run is
  // ending.
  return done && !handedOff && !flow_.endingRun();
}

void hanabo::connectButtons() {
  Module1& s = session_.state;
  RandomSource& r = session_.random;
  // Each step is copied into its slot's lambda, so the local array may go once the connections are
  // made.
  const std::pair<QPushButton*, std::function<void()>> buttons[] = {
      {ui_.BEI, [&s, &r, this] { popuran::BEI(s, r, *this); }},
      {ui_.BKA, [&s, &r, this] { popuran::BKA(s, r, *this); }},
      {ui_.BSU, [&s, &r, this] { popuran::BSU(s, r, *this); }},
      {ui_.BYA, [&s, &r, this] { popuran::BYA(s, r, *this); }},
      {ui_.BTA, [&s, &r, this] { popuran::BTA(s, r, *this); }},
      {ui_.BIME, [&s, this] { popuran::BIME(s, *this); }},
      {ui_.BHOZ, [&s] { save::hozon(s); }},
      {ui_.BSE, [&s, this] { save::loadInGame(s, *this); }},
  };
  for (const auto& [button, step] : buttons) {
    connect(button, &QPushButton::clicked, this, [this, step] {
      // Clearing the flags before the step lets announceStep speak only what this click changed.
      newMessage_ = newPicture_ = false;
      runReported(this, flow_, step);
      announceStep();
    });
  }
}

void hanabo::announceStep() {
  if (syuppatu_ != 0 || !isVisible()) return;  // the contest took over, or the run ended
  // With a new message, the picture's description goes along with it. A new picture alone is said
  // by itself, and a step that changed neither says nothing.
  const QString picture = newPicture_ ? ui_.MADO->accessibleDescription() : QString();
  if (newMessage_) {
    announcer_->say(ui_.info->toPlainText(), picture);
  } else if (newPicture_) {
    announcer_->say(picture);
  }
  newMessage_ = newPicture_ = false;
}

void hanabo::showPicture(Sheet sheet, int bangou) {
  ui_.MADO->gcopy(sheet, bangou);
  newPicture_ = true;
}

void hanabo::setMessage(const std::string& text) {
  // Qt announces the new text to screen readers as one text update, which readers
  // speak only as echo of typing: the step's end says it (announceStep).
  ui_.info->setPlainText(shownText(text));
  newMessage_ = true;
}

void hanabo::showAttributes(const std::string& sikin, const std::string& miryoku,
                            const std::string& tairyoku, const std::string& kasyouryoku) {
  ui_.LSI->setText(qs(sikin));
  ui_.LSU->setText(qs(miryoku));
  ui_.LTA->setText(qs(tairyoku));
  ui_.LKA->setText(qs(kasyouryoku));
}

void hanabo::showCalendar(const std::string& month, const std::string& week) {
  ui_.LTU->setText(qs(month));
  ui_.LSY->setText(qs(week));
}

void hanabo::playVoice(Clip clip) { session_.sound.wavplay(clipFile(clip)); }

void hanabo::leaveForContest() {
  // syuppatu_ is set before close() so that closeEvent skips the goodbye; the contest opens only
  // after this window has closed.
  syuppatu_ = -1;
  close();
  flow_.openContest();
}

void hanabo::showName(const std::string& namae) { ui_.LNAMAE->setText(qs(namae)); }

void hanabo::openHelp() {
  // help_ is a QPointer, so it turns null if the viewer is destroyed, and the next F1 makes a
  // fresh one; otherwise the same viewer is shown again and brought to the front.
  if (!help_) {
    help_ = new HelpViewer(qs(session_.state.apppath + "hanabo.hlp"), this, session_.settings.keys);
    centreOnScreen(help_);
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void hanabo::closeEvent(QCloseEvent* event) {
  // The goodbye plays only when the window closes on its own account, not on the hand-off to the
  // contest nor after endRun.
  if (syuppatu_ == 0 && !flow_.endingRun()) {
    showPicture(Sheet::C2, 4);
    // The goodbye clip holds the thread: paint the picture before it starts.
    ui_.MADO->repaint();
    session_.sound.wavwait(clipFile(Clip::asondene));
  }
  event->accept();
}

}  // namespace popuran
