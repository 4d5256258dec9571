// Main window: load step, screen operations, buttons, goodbye and hand-off.
#include "ui/hanabo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMessageBox>
#include <QShortcut>

#include "ui/apppath.h"
#include "ui/centre.h"
#include "ui/fonts.h"
#include "ui/helpviewer.h"
#include "core/rules.h"
#include "save/savefile.h"

namespace popuran {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
const QString kCaption = QStringLiteral("ポプラン！");
}  // namespace

hanabo::hanabo(Session& session, std::function<void()> openContest, QWidget* parent)
    : QWidget(parent), session_(session), openContest_(std::move(openContest)) {
  ui_.setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose);
  applyExactPointSizes(this);
  ui_.MADO->loadSheets({Sheet::C1, Sheet::C2});
  connectButtons();
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, &hanabo::openHelp);
  ui_.BSU->setFocus();
}

hanabo::~hanabo() = default;

hanabo* hanabo::open(Session& session, std::function<void()> openContest) {
  auto* window = new hanabo(session, std::move(openContest));
  if (!window->load()) return nullptr;
  window->show();
  return window;
}

void hanabo::syokika() {
  Module1& s = session_.state;
  s.apppath = programFolder();
  // The picture area is 320 x 240 inside the border.
  const int border = 2 * ui_.MADO->frameWidth();
  ui_.MADO->resize(320 + border, 240 + border);
  s.kaigyou = kCrLf;
}

bool hanabo::load() {
  bool open = false;
  runRules([&] {
    Module1& s = session_.state;
    syokika();
    centreOnScreen(this);
    showName(s.namae);
    if (jikanhyouji(s, *this)) return;
    kazuhyouji(s, *this);
    showPicture(Sheet::C2, 4);
    if (s.sinki) {
      setMessage("私、今年デビューします " + s.namae + " です。" + s.kaigyou + "よろしくお願いしま～す。");
    }
    playVoice("yorosiku.wav");
    open = true;
  });
  return open && !ending_;
}

void hanabo::connectButtons() {
  Module1& s = session_.state;
  RandomSource& r = session_.random;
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
    connect(button, &QPushButton::clicked, this, [this, step] { runRules(step); });
  }
}

void hanabo::runRules(const std::function<void()>& step) {
  try {
    step();
  } catch (const OverflowError&) {
    endAfterOverflow();
  } catch (const save::SaveError& error) {
    QMessageBox::warning(this, kCaption, QString::fromUtf8(error.what()));
  }
}

void hanabo::endAfterOverflow() {
  QMessageBox::critical(this, kCaption,
                        QStringLiteral("数値が扱える範囲を超えたため、ゲームを終了します。\n"
                                       "セーブファイルは変更していません。"));
  ending_ = true;
  close();
  QCoreApplication::exit(EXIT_FAILURE);
}

void hanabo::showPicture(Sheet sheet, int bangou) { ui_.MADO->gcopy(sheet, bangou); }

void hanabo::setMessage(const std::string& text) {
  // kaigyou is CR LF; the box breaks lines at LF alone.
  ui_.info->setPlainText(qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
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

void hanabo::playVoice(const std::string& clip) { session_.sound.wavplay(clip); }

void hanabo::leaveForContest() {
  syuppatu_ = -1;
  // The contest window opens right after: this close must not end the run.
  setAttribute(Qt::WA_QuitOnClose, false);
  close();
  if (openContest_) openContest_();
}

void hanabo::showName(const std::string& namae) { ui_.LNAMAE->setText(qs(namae)); }

void hanabo::openHelp() {
  if (!help_) {
    help_ = new HelpViewer(qs(session_.state.apppath + "hanabo.hlp"), this);
    centreOnScreen(help_);
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void hanabo::closeEvent(QCloseEvent* event) {
  if (syuppatu_ == 0 && !ending_) {
    showPicture(Sheet::C2, 4);
    // The goodbye clip holds the thread: paint the picture before it starts.
    ui_.MADO->repaint();
    session_.sound.wavwait("asondene.wav");
  }
  event->accept();
}

}  // namespace popuran
