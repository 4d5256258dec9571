// uta: turns Start, the action buttons and the tick timer into contest rules.
#include "contest/uta.h"

#include "contest/ui_uta.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QGraphicsEffect>
#include <QPainter>

#include "core/contest_keys.h"
#include "core/lyrics.h"
#include "core/picture_descriptions.h"
#include "core/rules.h"
#include "ui/announcer.h"
#include "ui/centre.h"
#include "ui/key_names.h"
#include "ui/pictures.h"
#include "ui/report.h"
#include "ui/settings_changed.h"
#include "ui/text.h"
#include "ui/thumbnail.h"

namespace popuran {

namespace {

// How early the timer wakes before a tick's deadline; the rest is held in a short
// spin. Kept small: presses that arrive during the spin are judged after the tick.
constexpr std::chrono::milliseconds kWakeLead{4};

// A dark outline round white subtitle text: the text's own shape, tinted dark and
// drawn a pixel or two off in every direction underneath it. Crisp enough to keep the
// lyric readable over the palest poses, where a soft shadow fades into the picture.
class Outline : public QGraphicsEffect {
 public:
  using QGraphicsEffect::QGraphicsEffect;

 protected:
  QRectF boundingRectFor(const QRectF& rect) const override { return rect.adjusted(-2, -2, 2, 2); }

  void draw(QPainter* painter) override {
    QPoint at;
    const QPixmap text = sourcePixmap(Qt::LogicalCoordinates, &at, QGraphicsEffect::PadToEffectiveBoundingRect);
    QImage dark = text.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal ratio = dark.devicePixelRatio();
    dark.setDevicePixelRatio(1);
    {
      QPainter tint(&dark);
      tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
      tint.fillRect(dark.rect(), QColor(40, 20, 30));
    }
    dark.setDevicePixelRatio(ratio);
    const QPoint ring[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1},
                           {-2, 0},  {2, 0},  {0, -2}, {0, 2}};
    for (const QPoint& d : ring) painter->drawImage(at + d, dark);
    painter->drawPixmap(at, text);
  }
};

}  // namespace

uta::uta(Session& session, Flow& flow, QWidget* parent)
    : QWidget(parent), session_(session), flow_(flow), ui_(std::make_unique<Ui::uta>()) {
  ui_->setupUi(this);
  announcer_ = new Announcer(this);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(size());
  centreOnScreen(this);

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
  // The faces are made from the poses sheet the picture window holds.
  ui_->MADO->loadSheets(kUtaSheets);
  nameButtons();
  showFaces();
  for (const auto& [widget, button] : buttons) {
    connect(widget, &QPushButton::clicked, this, [this, button = button] { press(button); });
  }

  // White subtitles over pale pictures: a dark outline keeps them readable.
  ui_->labkasi->setGraphicsEffect(new Outline(ui_->labkasi));
  // Five lines of dialogue fit the box only with a thin inner margin.
  ui_->info->document()->setDocumentMargin(1);
  // The box stays editable, but Tab moves on rather than typing a tab.
  ui_->info->setTabChangesFocus(true);

  ui_->MADO->showPicture(loadPicture(QStringLiteral("uta_first"), pictureScale(ui_->MADO)),
                         pictureDescription("uta_first"));
  ui_->MADO->gcopy(Sheet::C3, 4);
  setInfo(briefingText(session_.state));
  // Start has the focus, so Space starts the song (and no caret blinks in the message
  // box, waking the waiting game twice a second); the briefing is said once the window
  // is in front.
  ui_->Command1->setFocus();
  announcer_->sayWhenActive(ui_->info->toPlainText());
  // While the manager briefs her, the song loads, so Start plays it at once.
  session_.sound.midiprepare(songFile());

  // The contest's keys work wherever the focus is, the message box included.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

QPushButton* uta::buttonFor(const QKeyEvent& event) const {
  switch (contestKey(session_.settings.keys, keyEventName(event))) {
    case ContestKey::None: return nullptr;
    case ContestKey::Start: return ui_->Command1;
    case ContestKey::Command2: return ui_->Command2;
    case ContestKey::Command3: return ui_->Command3;
    case ContestKey::Command4: return ui_->Command4;
    case ContestKey::Command5: return ui_->Command5;
  }
  return nullptr;
}

void uta::nameButtons() {
  ui_->Command1->setAccessibleName(shownText(startButtonName(session_.settings.keys)));
  const std::pair<QPushButton*, ActionButton> buttons[] = {
      {ui_->Command2, ActionButton::Command2},
      {ui_->Command3, ActionButton::Command3},
      {ui_->Command4, ActionButton::Command4},
      {ui_->Command5, ActionButton::Command5},
  };
  for (const auto& [widget, button] : buttons) {
    widget->setAccessibleName(shownText(actionButtonName(button, session_.settings.keys)));
  }
}

void uta::showFaces() {
  const QImage& poses = ui_->MADO->sheet(Sheet::C4);
  facesScale_ = ui_->MADO->scale();
  const std::pair<QPushButton*, ActionButton> buttons[] = {
      {ui_->Command2, ActionButton::Command2},
      {ui_->Command3, ActionButton::Command3},
      {ui_->Command4, ActionButton::Command4},
      {ui_->Command5, ActionButton::Command5},
  };
  for (const auto& [widget, button] : buttons) {
    widget->setIcon(QIcon(QPixmap::fromImage(thumbnail(poses, poseOf(button)))));
  }
}

void uta::customEvent(QEvent* event) {
  if (event->type() == settingsChangedEvent()) {
    nameButtons();
    // A new window size: the faces follow the picture window's sheets.
    if (ui_->MADO->scale() != facesScale_) showFaces();
  }
  QWidget::customEvent(event);
}

bool uta::takeKey(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // The physical key: its scan code, or where there is none its key and keypad flag.
  const bool keypad = key->modifiers() & Qt::KeypadModifier;
  const std::uint32_t code = key->nativeScanCode() != 0 ? key->nativeScanCode()
                                                        : static_cast<std::uint32_t>(key->key()) | (keypad ? 1u << 31 : 0);
  // Every release counts, a modifier pressed meanwhile or not.
  if (type == QEvent::KeyRelease && !key->isAutoRepeat()) held_.release(code, key->timestamp());
  QPushButton* button = buttonFor(*key);
  if (!button) return false;
  // One click per press, as the mouse gives, however long the key is held.
  if (type == QEvent::KeyPress && !key->isAutoRepeat() && held_.press(code, key->timestamp())) button->click();
  event->accept();
  return true;
}

bool uta::eventFilter(QObject* watched, QEvent* event) {
  return takeKey(event) || QWidget::eventFilter(watched, event);
}

void uta::keyPressEvent(QKeyEvent* event) {
  if (!takeKey(event)) QWidget::keyPressEvent(event);
}

void uta::keyReleaseEvent(QKeyEvent* event) {
  if (!takeKey(event)) QWidget::keyReleaseEvent(event);
}

void uta::changeEvent(QEvent* event) {
  // Keys released while another window had the keyboard are never seen.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) held_.clear();
  QWidget::changeEvent(event);
}

void uta::start() {
  // The tick grid is counted from the first press.
  const bool first = !startedAt_;
  if (first) startedAt_ = clock_();
  // The song first, as near the grid's start as it can be: the texts and the picture
  // wait for the next paint anyway.
  session_.sound.midiplay(songFile());
  setInfo(startText(session_.state));
  ui_->MADO->gcopy(Sheet::C3, 3);
  ui_->labkasi->setText(shownText(kSongTitle));
  announcer_->say(ui_->info->toPlainText());
  // A later Start keeps the tick grid of the first one: only the song starts over.
  if (first) scheduleNextTick();
}

std::chrono::nanoseconds uta::nextDeadline() const {
  return *startedAt_ + (contest_.hyousi() + 1) * std::chrono::nanoseconds(interval_);
}

void uta::scheduleNextTick() {
  using std::chrono::milliseconds;
  // Wake a little early: a timer on a busy machine is often a few ms late.
  const auto lead = interval_ > 4 * kWakeLead ? kWakeLead : milliseconds(0);
  const auto wake = std::chrono::duration_cast<milliseconds>(nextDeadline() - lead - clock_());
  timer_.start(static_cast<int>(std::max<milliseconds::rep>(0, wake.count())));
}

void uta::press(ActionButton button) {
  if (!runReported(this, flow_, [&] { ui_->MADO->gcopy(Sheet::C4, contest_.press(session_.state, button)); })) {
    return;
  }
  ui_->Text2->setText(QString::number(session_.state.tokuten));
}

void uta::tick() {
  // Hold the early wake-up's last few ms so the tick falls on its deadline.
  const auto deadline = nextDeadline();
  const auto early = deadline - clock_();
  if (early > early.zero() && early <= 2 * kWakeLead) {
    while (clock_() < deadline) {
    }
  }
  const TickShow show = contest_.tick(session_.state);
  emit ticked(contest_.hyousi());
  setInfo(show.info);
  QString lyric;
  if (show.lyricLine) {
    const std::string_view line = kLyricLines[static_cast<std::size_t>(*show.lyricLine - 1)];
    lyric = shownText(line);
    ui_->labkasi->setText(lyric);
  }
  ui_->Text1->setText(QString::number(contest_.hyousi()));
  if (show.end) {
    finish();
    return;
  }
  // One utterance a tick: the lyric line, then the fan's call.
  if (lyric.isEmpty()) {
    announcer_->say(ui_->info->toPlainText());
  } else {
    announcer_->say(lyric, ui_->info->toPlainText());
  }
  scheduleNextTick();
}

void uta::finish() {
  close();
  // The window is gone by the time the score is settled and the results open. The
  // results' score box can overflow too (score + 100), while their window is built.
  runReported(nullptr, flow_, [this] {
    settleScore(session_.state);
    flow_.openResults();
  });
}

void uta::closeEvent(QCloseEvent* event) {
  timer_.stop();
  session_.sound.midistop();
  QWidget::closeEvent(event);
}

void uta::setInfo(const std::string& text) { ui_->info->setPlainText(shownText(text)); }

uta::~uta() = default;

}  // namespace popuran
