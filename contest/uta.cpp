// uta: turns Start, the action buttons and the tick timer into contest rules.
#include "contest/uta.h"

#include "contest/ui_uta.h"

#include <QCloseEvent>
#include <QEventLoopLocker>
#include <QGraphicsDropShadowEffect>
#include <QMessageBox>

#include "core/lyrics.h"
#include "contest/ranku.h"
#include "core/rules.h"
#include "contest/text.h"
#include "ui/thumbnail.h"

namespace popuran {

namespace {

// How early the timer wakes before a tick's deadline; the rest is held in a short
// spin. Kept small: presses that arrive during the spin are judged after the tick.
constexpr std::chrono::milliseconds kWakeLead{4};

}  // namespace

uta::uta(Session& session, QWidget* parent) : QWidget(parent), session_(session), ui_(std::make_unique<Ui::uta>()) {
  ui_->setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(size());

  timer_.setObjectName(QStringLiteral("Timer1"));
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &uta::tick);
  connect(ui_->Command1, &QPushButton::clicked, this, &uta::start);
  const std::pair<QPushButton*, ActionButton> buttons[] = {
      {ui_->Command2, ActionButton::Command2},
      {ui_->Command3, ActionButton::Command3},
      {ui_->Command4, ActionButton::Command4},
      {ui_->Command5, ActionButton::Command5},
  };
  const bool sharp = devicePixelRatioF() >= 1.5;
  QImage poses(sharp ? QStringLiteral(":/pictures/C4@2x.png") : QStringLiteral(":/pictures/C4.png"));
  poses.setDevicePixelRatio(sharp ? 2 : 1);
  for (const auto& [widget, button] : buttons) {
    widget->setIcon(QIcon(QPixmap::fromImage(thumbnail(poses, poseOf(button)))));
    connect(widget, &QPushButton::clicked, this, [this, button = button] { press(button); });
  }

  // White subtitles over pale pictures: a dark halo keeps them readable.
  auto* halo = new QGraphicsDropShadowEffect(ui_->labkasi);
  halo->setOffset(0, 0);
  halo->setBlurRadius(4);
  halo->setColor(QColor(40, 20, 30));
  ui_->labkasi->setGraphicsEffect(halo);
  // Five lines of dialogue fit the box only with a thin inner margin.
  ui_->info->document()->setDocumentMargin(1);

  ui_->MADO->loadSheets({Sheet::C3, Sheet::C4});
  ui_->MADO->showPicture(QImage(QStringLiteral(":/pictures/uta_first.png")));
  ui_->MADO->gcopy(Sheet::C3, 4);
  setInfo(briefingText(session_.state));
}

void uta::start() {
  // The tick grid is counted from the first press.
  const bool first = !clock_.isValid();
  if (first) clock_.start();
  setInfo(startText(session_.state));
  ui_->MADO->gcopy(Sheet::C3, 3);
  ui_->labkasi->setText(QString::fromUtf8(kSongTitle.data(), static_cast<qsizetype>(kSongTitle.size())));
  // A later Start keeps the tick grid of the first one: only the song starts over.
  if (first) scheduleNextTick();
  session_.sound.midiplay("yume.Mid");
}

qint64 uta::nextDeadlineNs() const {
  return (contest_.hyousi() + 1) * std::chrono::nanoseconds(interval_).count();
}

void uta::scheduleNextTick() {
  // Wake a little early: a timer on a busy machine is often a few ms late.
  const auto lead = interval_ > 4 * kWakeLead ? kWakeLead : std::chrono::milliseconds(0);
  const qint64 wake = nextDeadlineNs() - std::chrono::nanoseconds(lead).count() - clock_.nsecsElapsed();
  timer_.start(static_cast<int>(std::max<qint64>(0, wake / 1000000)));
}

void uta::press(ActionButton button) {
  try {
    ui_->MADO->gcopy(Sheet::C4, contest_.press(session_.state, button));
  } catch (const OverflowError&) {
    QMessageBox::critical(this, QStringLiteral("MsgBox"), QStringLiteral("得点が大きすぎます。"));
    close();
    return;
  }
  ui_->Text2->setText(QString::number(session_.state.tokuten));
}

void uta::tick() {
  // Hold the early wake-up's last few ms so the tick falls on its deadline.
  const qint64 deadline = nextDeadlineNs();
  const qint64 early = deadline - clock_.nsecsElapsed();
  if (early > 0 && early <= 2 * std::chrono::nanoseconds(kWakeLead).count()) {
    while (clock_.nsecsElapsed() < deadline) {
    }
  }
  const TickShow show = contest_.tick(session_.state);
  emit ticked(contest_.hyousi());
  setInfo(show.info);
  if (show.lyricLine) {
    const std::string_view line = kLyricLines[static_cast<std::size_t>(*show.lyricLine - 1)];
    ui_->labkasi->setText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  }
  ui_->Text1->setText(QString::number(contest_.hyousi()));
  if (show.end) {
    finish();
    return;
  }
  scheduleNextTick();
}

void uta::finish() {
  // No window is open between this one closing and the results showing.
  QEventLoopLocker keepRunning;
  Session& session = session_;
  close();
  try {
    settleScore(session.state);
  } catch (const OverflowError&) {
    QMessageBox::critical(nullptr, QStringLiteral("MsgBox"), QStringLiteral("得点が大きすぎます。"));
    return;
  }
  auto* results = new ranku(session);
  results->show();
}

void uta::closeEvent(QCloseEvent* event) {
  timer_.stop();
  session_.sound.midistop();
  QWidget::closeEvent(event);
}

void uta::setInfo(const std::string& text) { ui_->info->setPlainText(shownText(text)); }

uta::~uta() = default;

}  // namespace popuran
