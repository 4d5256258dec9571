// popuran_monkey: the real windows, the real navigator and sound, on seeded random
// input through the window system's queue: clicks, keys, Japanese text, pastes,
// close requests and odd save files. It fails on a crash, an uncaught exception, a
// sanitizer report, an event loop that stops turning, or a run with nothing on
// screen. When a run ends it starts the next, until it has done its actions.
//
//   popuran_monkey [--seed N] [--actions A] [--seconds S] [--hang-seconds H] [--verbose]
//
// Time runs on the monkey's own clock: each step moves it on by the pause the seed
// picked, and the contest's ticks fall on it, released by the monkey when they are
// due. So a seed replays the same choices on any machine; --seconds only stops a run
// that takes far too long (it then ends early, and says so).
//
// The save file lives in a scratch folder, the working folder while it runs.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "contest/uta.h"
#include "core/clock_random.h"
#include "core/session.h"
#include "tests/monkey/odd_saves.h"
#include "tests/monkey/trail.h"
#include "ui/apppath.h"
#include "ui/desktop.h"
#include "ui/fonts.h"
#include "app/game_application.h"
#include "app/navigator.h"
#include "sound/sdlsound.h"

namespace popuran::monkey {

namespace {

using WSI = QWindowSystemInterface;

struct Options {
  std::uint64_t seed = 0;
  int actions = 3000;
  double seconds = 600;  // a safety limit only
  int hangSeconds = 30;
  // A run with no window on screen for this many steps is stuck.
  int stuckSteps = 1000;
  bool verbose = false;
};

// One start of the game: a fresh state and navigator, as main() makes them.
struct Run {
  Run(int number, RandomSource& random, Sound& sound, const std::string& folder)
      : number(number), session{{}, random, sound}, navigator(session, [this](int code) {
          over = true;
          exitCode = code;
        }) {
    session.state.apppath = folder;
  }
  int number;
  Session session;
  Navigator navigator;
  bool over = false;
  int exitCode = 0;
};

// Qt's messages, each text once: the offscreen platform repeats a few for every window.
void printOnce(QtMsgType, const QMessageLogContext&, const QString& message) {
  static std::mutex mutex;
  static std::set<QString> seen;
  std::lock_guard lock(mutex);
  if (seen.insert(message).second) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

std::string name(const QObject* o) {
  if (!o) return "-";
  std::string s = o->metaObject()->className();
  if (!o->objectName().isEmpty()) s += "/" + o->objectName().toStdString();
  return s;
}

// Texts a player or an input method may type or paste.
const char* const kTexts[] = {
    "愛野", "ドル子", "あいうえお", "ｱｲﾄﾞﾙ", "漢字かな交じり", "ＡＢＣ１２３", "abc", "Z", "q", "7",
    "𠮷野家", "😀🎤", "한국어", "Ünïcödé", "　", " ", "\t", "\n", "\r\n", "①②③", "～〜", "¥\\", "%s%n%p",
    "\u202eRTL", "e\u0301", "\u200b", ""};

// Keys a player may press, with the text the keyboard gives them.
struct Key {
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  const char* label;
};

std::vector<Key> keyTable() {
  const auto none = Qt::NoModifier;
  const auto pad = Qt::KeypadModifier;
  const auto ctrl = Qt::ControlModifier;
  const auto shift = Qt::ShiftModifier;
  std::vector<Key> keys = {
      {Qt::Key_Return, none, "\r", "Return"},
      {Qt::Key_Enter, pad, "\r", "Enter"},
      {Qt::Key_Escape, none, "\x1b", "Escape"},
      {Qt::Key_Tab, none, "\t", "Tab"},
      {Qt::Key_Backtab, shift, "", "Shift+Tab"},
      {Qt::Key_Space, none, " ", "Space"},
      {Qt::Key_F1, none, "", "F1"},
      {Qt::Key_F4, Qt::AltModifier, "", "Alt+F4"},
      {Qt::Key_Backspace, none, "\b", "Backspace"},
      {Qt::Key_Delete, none, "\x7f", "Delete"},
      {Qt::Key_Left, none, "", "Left"},
      {Qt::Key_Right, none, "", "Right"},
      {Qt::Key_Up, none, "", "Up"},
      {Qt::Key_Down, none, "", "Down"},
      {Qt::Key_Home, none, "", "Home"},
      {Qt::Key_End, none, "", "End"},
      {Qt::Key_PageDown, none, "", "PageDown"},
      {Qt::Key_Menu, none, "", "Menu"},
      {Qt::Key_F10, shift, "", "Shift+F10"},
      {Qt::Key_A, ctrl, "\x01", "Ctrl+A"},
      {Qt::Key_C, ctrl, "\x03", "Ctrl+C"},
      {Qt::Key_V, ctrl, "\x16", "Ctrl+V"},
      {Qt::Key_X, ctrl, "\x18", "Ctrl+X"},
      {Qt::Key_Z, ctrl, "\x1a", "Ctrl+Z"},
      {Qt::Key_Z, ctrl | shift, "\x1a", "Ctrl+Shift+Z"},
      {Qt::Key_Insert, shift, "", "Shift+Insert"},
      // The keypad with Num Lock off.
      {Qt::Key_Insert, pad, "", "pad Insert"},
      {Qt::Key_End, pad, "", "pad End"},
      {Qt::Key_PageDown, pad, "", "pad PageDown"},
      {Qt::Key_Home, pad, "", "pad Home"},
      {Qt::Key_PageUp, pad, "", "pad PageUp"},
      {Qt::Key_Clear, pad, "", "pad Clear"},
  };
  static const char* const padDigits[] = {"pad 0", "pad 1", "pad 2", "pad 3", "pad 4",
                                          "pad 5", "pad 6", "pad 7", "pad 8", "pad 9"};
  for (int d = 0; d <= 9; ++d) keys.push_back({Qt::Key_0 + d, pad, QString::number(d), padDigits[d]});
  // The contest's letters, twice over, so they come up often.
  static const char* const letters[] = {"Q", "W", "A", "S", "Z"};
  for (int round = 0; round < 2; ++round)
    for (const char* l : letters) keys.push_back({Qt::Key_A + (l[0] - 'A'), none, QString(QChar(l[0] + 32)), l});
  return keys;
}

class Monkey : public QObject {
 public:
  Monkey(const Options& options, RandomSource& random, Sound& sound, std::string folder, Watchdog& watchdog)
      : options_(options), rng_(options.seed), random_(random), sound_(sound), folder_(std::move(folder)),
        watchdog_(watchdog), keys_(keyTable()) {
    qApp->installEventFilter(this);
    connect(&beat_, &QTimer::timeout, this, [this] { watchdog_.beat(); });
    beat_.start(100);
    step_.setSingleShot(true);
    connect(&step_, &QTimer::timeout, this, [this] { step(); });
  }

  void begin() {
    clock_.start();
    note("actions %d", options_.actions);
    note("plant %s", plantSave(rng_).c_str());
    startRun();
    step_.start(0);
  }

  // Deletes what is left on screen, while the runs it belongs to still live.
  void closeEverything() {
    step_.stop();
    QList<QPointer<QWidget>> left;
    for (QWidget* w : QApplication::topLevelWidgets()) left << w;
    for (const QPointer<QWidget>& w : left) delete w.data();
  }

  void report() const {
    std::map<int, int> codes;
    for (const auto& run : runs_)
      if (run->over) ++codes[run->exitCode];
    std::printf("popuran_monkey: seed %llu, %.0f s (%.0f s on its own clock)%s: %zu runs (",
                static_cast<unsigned long long>(options_.seed), clock_.elapsed() / 1000.0,
                std::chrono::duration<double>(now_).count(), outOfTime_ ? ", stopped at the time limit" : "",
                runs_.size());
    for (const auto& [code, count] : codes) std::printf(" exit %d x%d", code, count);
    std::printf(" ), %d actions\n  windows shown:", actions_);
    for (const auto& [kind, count] : shown_) std::printf(" %s %d", kind.c_str(), count);
    std::printf("\n  actions:");
    for (const auto& [kind, count] : done_) std::printf(" %s %d", kind.c_str(), count);
    std::printf("\n");
    std::fflush(stdout);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The contest's tick timer fires only when the monkey releases it.
    if (event->type() == QEvent::Timer && watched->objectName() == QLatin1String("Timer1") &&
        qobject_cast<uta*>(watched->parent())) {
      if (watched != released_) return true;
      released_ = nullptr;
      return false;
    }
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow()) return false;
    ++shown_[w->metaObject()->className()];
    if (auto* contest = qobject_cast<uta*>(w)) {
      // The contest's clock, shortened so runs reach the results.
      std::vector<int> intervals = {10, 40, 150, 400};
      if (options_.actions >= 20000) intervals.push_back(5050);
      const int ms = intervals[static_cast<std::size_t>(pick(static_cast<int>(intervals.size())))];
      contest->setTickInterval(std::chrono::milliseconds(ms));
      contest->setClock([this] { return now_; });
      note("contest opens, tick every %d ms", ms);
    } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
      note("message box: %s", box->text().left(60).toStdString().c_str());
    } else {
      note("window shown: %s", name(w).c_str());
    }
    return false;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  QString someText() {
    if (chance(0.05)) return QString(pick(3000) + 1, QChar(u'あ' + pick(80)));
    return QString::fromUtf8(kTexts[pick(std::size(kTexts))]);
  }
  void count(const char* kind) {
    ++actions_;
    ++done_[kind];
  }

  // The pause before the next step: on the monkey's own clock as picked, on the real
  // one a quarter of it, so the game still gets on with what it does by itself.
  void scheduleStep() {
    const int kind = pick(20);
    const int ms = kind < 14 ? 1 + pick(8) : kind < 19 ? 10 + pick(40) : 100 + pick(300);
    now_ += std::chrono::milliseconds(ms);
    setTrailTime(static_cast<std::int64_t>(stamp()));
    step_.start(std::max(1, ms / 4));
  }
  // Input events carry the monkey's time, so what makes a double click follows it too.
  ulong stamp() const {
    return static_cast<ulong>(std::chrono::duration_cast<std::chrono::milliseconds>(now_).count());
  }

  // Fires the contest's tick timer when its tick is due on the monkey's clock.
  void releaseDueTick() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* contest = qobject_cast<uta*>(w);
      if (!contest || !contest->isVisible()) continue;
      const auto due = contest->nextTickDue();
      auto* timer = contest->findChild<QTimer*>(QStringLiteral("Timer1"));
      if (!due || now_ < *due || !timer || !timer->isActive()) continue;
      released_ = timer;
      timer->start(0);
    }
  }

  void startRun() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible()) {
        note("left on screen after the run: %s", name(w).c_str());
        w->hide();
        w->deleteLater();
      }
    }
    runs_.push_back(std::make_unique<Run>(static_cast<int>(runs_.size()) + 1, random_, sound_, folder_));
    run_ = runs_.back().get();
    note("run %d starts", run_->number);
    run_->navigator.start();
  }

  void step() {
    watchdog_.beat();
    // What the last action set going is delivered before the next is chosen, however
    // the real clock and the event loop's order fall.
    WSI::flushWindowSystemEvents();
    QCoreApplication::sendPostedEvents();
    if (!finishing_ && clock_.elapsed() >= options_.seconds * 1000) outOfTime_ = true;
    if (actions_ >= options_.actions || outOfTime_) {
      finish();
    } else if (run_->over) {
      note("run %d ended with %d", run_->number, run_->exitCode);
      startRun();
    } else {
      checkOnScreen();
      releaseDueTick();
      act();
    }
    setScene(scene());
    scheduleStep();
  }

  // Ends the last run and leaves every event loop; windows a loop still opens on its
  // way out are hidden at the next step.
  void finish() {
    if (!finishing_) {
      finishing_ = true;
      note(outOfTime_ ? "out of time after %d actions" : "%d actions done", actions_);
      run_->navigator.endRun(EXIT_SUCCESS);
    }
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->hide();
    QCoreApplication::exit(0);
  }

  void checkOnScreen() {
    bool any = false;
    for (QWidget* w : QApplication::topLevelWidgets()) any = any || w->isVisible();
    if (any) {
      emptySteps_ = 0;
      return;
    }
    if (++emptySteps_ > options_.stuckSteps) {
      std::fprintf(stderr, "\npopuran_monkey: STUCK: nothing on screen for %d steps while run %d goes on\n",
                   options_.stuckSteps, run_->number);
      setScene(scene());
      dumpTrail();
      std::_Exit(4);
    }
  }

  std::string scene() const {
    std::string s = "run " + std::to_string(run_->number) + (run_->over ? " (over)" : "") + "\n";
    const QWidget* modal = QApplication::activeModalWidget();
    const QWidget* active = QApplication::activeWindow();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      s += "  " + name(w) + " \"" + w->windowTitle().toStdString() + "\"";
      if (w == modal) s += " [modal]";
      if (w == active) s += " [active]";
      if (auto* box = qobject_cast<QMessageBox*>(w)) s += " text \"" + box->text().left(60).toStdString() + "\"";
      s += "\n";
    }
    s += "  focus: " + name(QApplication::focusWidget()) + "\n";
    return s;
  }

  // The window input goes to: an open menu, the modal dialog, the active window, else
  // any window on screen.
  QWidget* target() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && !chance(0.05)) return active;
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowHandle()) shown << w;
    // Qt lists them in no set order (a hash of addresses): sort them, so the seed
    // picks the same one every time.
    auto key = [](const QWidget* w) {
      return std::tuple(QString::fromLatin1(w->metaObject()->className()), w->objectName(), w->windowTitle());
    };
    std::stable_sort(shown.begin(), shown.end(), [&](QWidget* a, QWidget* b) { return key(a) < key(b); });
    return shown.isEmpty() ? nullptr : shown[pick(static_cast<int>(shown.size()))];
  }

  void act() {
    QWidget* window = target();
    if (!window || !window->windowHandle()) return;
    const std::string kind = window->metaObject()->className();
    const bool title = kind == "popuran::midasi";
    // Closing ends most runs: rare in the main window and the contest, so runs get
    // through the year and the song.
    const int closing = kind == "popuran::uta" ? 1 : kind == "popuran::hanabo" ? 5 : 20;
    struct Choice {
      int weight;
      void (Monkey::*act)(QWidget*);
    };
    const Choice choices[] = {
        {300, &Monkey::clickWidget}, {60, &Monkey::clickPoint},     {30, &Monkey::drag},
        {20, &Monkey::wheel},        {300, &Monkey::pressKey},      {60, &Monkey::typeText},
        {60, &Monkey::paste},        {closing, &Monkey::closeRequest}, {title ? 100 : 10, &Monkey::plant},
        {80, &Monkey::idle},
    };
    int total = 0;
    for (const Choice& c : choices) total += c.weight;
    int roll = pick(total);
    for (const Choice& c : choices) {
      if (roll < c.weight) {
        (this->*c.act)(window);
        return;
      }
      roll -= c.weight;
    }
  }

  // Mouse ------------------------------------------------------------------------

  // A window manager gives the window clicked the focus, unless a dialog holds it.
  static void focusOnClick(QWidget* window) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (window != QApplication::activeWindow() && (!modal || modal == window)) window->activateWindow();
  }

  void mouse(QWidget* window, QPoint at, Qt::MouseButton button, int clicks, Qt::KeyboardModifiers mods) {
    focusOnClick(window);
    QWindow* handle = window->windowHandle();
    const QPointF local(at);
    const QPointF global(window->mapToGlobal(at));
    WSI::handleMouseEvent(handle, stamp(), local, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove, mods);
    for (int i = 0; i < clicks; ++i) {
      WSI::handleMouseEvent(handle, stamp(), local, global, button, button, QEvent::MouseButtonPress, mods);
      WSI::handleMouseEvent(handle, stamp(), local, global, Qt::NoButton, button, QEvent::MouseButtonRelease, mods);
    }
  }

  Qt::MouseButton someButton() {
    const int b = pick(20);
    return b < 17 ? Qt::LeftButton : b < 19 ? Qt::RightButton : Qt::MiddleButton;
  }
  Qt::KeyboardModifiers someModifiers() {
    const int m = pick(20);
    return m < 17 ? Qt::NoModifier : m < 19 ? Qt::ShiftModifier : Qt::ControlModifier;
  }

  void clickWidget(QWidget* window) {
    // Buttons are what a player aims at; text boxes next.
    std::vector<QWidget*> aims;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisible() || !w->isEnabled() || w->window() != window || w->rect().isEmpty()) continue;
      const int weight = qobject_cast<QAbstractButton*>(w) ? 6
                         : (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                            qobject_cast<QTextEdit*>(w))
                             ? 2
                             : 1;
      aims.insert(aims.end(), weight, w);
    }
    if (aims.empty()) return clickPoint(window);
    QWidget* aim = aims[static_cast<std::size_t>(pick(static_cast<int>(aims.size())))];
    const QPoint inside(pick(aim->width()), pick(aim->height()));
    const Qt::MouseButton button = someButton();
    const int clicks = chance(0.08) ? 2 : 1;
    note("click %s on %s%s", button == Qt::LeftButton ? "left" : button == Qt::RightButton ? "right" : "middle",
         name(aim).c_str(), clicks == 2 ? " twice" : "");
    count("click widget");
    mouse(window, aim->mapTo(window, inside), button, clicks, someModifiers());
  }

  void clickPoint(QWidget* window) {
    const QPoint at(pick(window->width() + 20) - 10, pick(window->height() + 20) - 10);
    note("click at %d,%d of %s", at.x(), at.y(), name(window).c_str());
    count("click point");
    mouse(window, at, someButton(), 1, someModifiers());
  }

  void drag(QWidget* window) {
    QWindow* handle = window->windowHandle();
    const QPoint from(pick(window->width()), pick(window->height()));
    const QPoint to(pick(window->width()), pick(window->height()));
    note("drag %d,%d to %d,%d in %s", from.x(), from.y(), to.x(), to.y(), name(window).c_str());
    count("drag");
    focusOnClick(window);
    WSI::handleMouseEvent(handle, stamp(), QPointF(from), QPointF(window->mapToGlobal(from)), Qt::LeftButton,
                          Qt::LeftButton, QEvent::MouseButtonPress);
    for (int i = 1; i <= 4; ++i) {
      const QPoint at = from + (to - from) * i / 4;
      WSI::handleMouseEvent(handle, stamp(), QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton,
                            Qt::NoButton, QEvent::MouseMove);
    }
    WSI::handleMouseEvent(handle, stamp(), QPointF(to), QPointF(window->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                          QEvent::MouseButtonRelease);
  }

  void wheel(QWidget* window) {
    const QPoint at(pick(window->width()), pick(window->height()));
    note("wheel at %d,%d of %s", at.x(), at.y(), name(window).c_str());
    count("wheel");
    WSI::handleWheelEvent(window->windowHandle(), stamp(), QPointF(at), QPointF(window->mapToGlobal(at)), QPoint(),
                          QPoint(0, chance(0.5) ? 120 : -120));
  }

  // Keys and text ----------------------------------------------------------------

  // The window with the keyboard focus, else the target.
  static QWindow* keyWindow(QWidget* window) {
    if (QWindow* focus = QGuiApplication::focusWindow()) return focus;
    return window->windowHandle();
  }

  void key(QWindow* handle, const Key& k, int repeats = 0) {
    WSI::handleKeyEvent(handle, stamp(), QEvent::KeyPress, k.key, k.modifiers, k.text);
    for (int i = 0; i < repeats; ++i) {
      WSI::handleKeyEvent(handle, stamp(), QEvent::KeyPress, k.key, k.modifiers, k.text, true);
    }
    WSI::handleKeyEvent(handle, stamp(), QEvent::KeyRelease, k.key, k.modifiers, k.text);
  }

  void pressKey(QWidget* window) {
    Key k = keys_[static_cast<std::size_t>(pick(static_cast<int>(keys_.size())))];
    std::string label = k.label;
    if (chance(0.15)) {
      // Any other letter or digit, sometimes shifted.
      const int c = pick(36);
      const bool shifted = chance(0.2);
      k = c < 26 ? Key{Qt::Key_A + c, shifted ? Qt::ShiftModifier : Qt::NoModifier,
                       QString(QChar((shifted ? 'A' : 'a') + c)), ""}
                 : Key{Qt::Key_0 + (c - 26), Qt::NoModifier, QString::number(c - 26), ""};
      label = k.text.toStdString();
    }
    const int repeats = chance(0.1) ? 1 + pick(3) : 0;
    note("key %s%s to %s", label.c_str(), repeats ? " held" : "", name(QApplication::focusWidget()).c_str());
    count("key");
    key(keyWindow(window), k, repeats);
  }

  void typeText(QWidget* window) {
    const QString text = someText();
    QObject* focus = QGuiApplication::focusObject();
    if (focus && chance(0.7)) {
      QInputMethodQueryEvent query(Qt::ImEnabled);
      QCoreApplication::sendEvent(focus, &query);
      if (query.value(Qt::ImEnabled).toBool()) {
        note("input method commits \"%s\" to %s", text.left(20).toStdString().c_str(), name(focus).c_str());
        count("input method");
        if (chance(0.4)) {
          QList<QInputMethodEvent::Attribute> attributes{
              {QInputMethodEvent::Cursor, static_cast<int>(text.size()), 1, QVariant()}};
          QCoreApplication::postEvent(focus, new QInputMethodEvent(text, attributes));
        }
        auto* commit = new QInputMethodEvent;
        commit->setCommitString(text);
        QCoreApplication::postEvent(focus, commit);
        return;
      }
    }
    note("key with text \"%s\" to %s", text.left(20).toStdString().c_str(), name(focus).c_str());
    count("text key");
    key(keyWindow(window), Key{0, Qt::NoModifier, text, ""});
  }

  void paste(QWidget* window) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    std::string what;
    switch (pick(7)) {
      case 0:
        clipboard->clear();
        what = "empty";
        break;
      case 1: {
        const QString text = someText();
        clipboard->setText(text);
        what = "text \"" + text.left(20).toStdString() + "\"";
        break;
      }
      case 2: {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("image/png"), QByteArray(pick(64), '\x89'));
        what = "an image's bytes";
        clipboard->setMimeData(data);
        break;
      }
      case 3: {
        QImage image(8 + pick(40), 8 + pick(40), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        clipboard->setImage(image);
        what = "an image";
        break;
      }
      case 4: {
        auto* data = new QMimeData;
        data->setUrls({QUrl(QStringLiteral("file:///tmp/save.dat"))});
        clipboard->setMimeData(data);
        what = "a file's address";
        break;
      }
      case 5: {
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<b>歌</b><img src=\"x.png\"><table><tr><td>1</td></tr></table>"));
        clipboard->setMimeData(data);
        what = "HTML";
        break;
      }
      default: {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("application/octet-stream"), QByteArray(pick(32), '\0'));
        clipboard->setMimeData(data);
        what = "bytes of no text";
        break;
      }
    }
    count("paste");
    if (chance(0.2)) {
      note("clipboard holds %s", what.c_str());
      return;
    }
    const bool shiftInsert = chance(0.2);
    note("paste %s with %s into %s", what.c_str(), shiftInsert ? "Shift+Insert" : "Ctrl+V",
         name(QApplication::focusWidget()).c_str());
    key(keyWindow(window), shiftInsert ? Key{Qt::Key_Insert, Qt::ShiftModifier, "", ""}
                                       : Key{Qt::Key_V, Qt::ControlModifier, "\x16", ""});
  }

  // Windows and files ------------------------------------------------------------

  void closeRequest(QWidget* window) {
    count("close");
    if (chance(0.6)) {
      // The window manager's close box.
      note("window manager closes %s", name(window).c_str());
      WSI::handleCloseEvent(window->windowHandle());
    } else {
      note("close() on %s", name(window).c_str());
      QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    }
  }

  void plant(QWidget*) {
    count("plant save");
    note("plant %s", plantSave(rng_).c_str());
  }

  void idle(QWidget*) { count("wait"); }

  const Options options_;
  std::mt19937_64 rng_;
  RandomSource& random_;
  Sound& sound_;
  const std::string folder_;
  Watchdog& watchdog_;
  const std::vector<Key> keys_;

  QTimer beat_;
  QTimer step_;
  QElapsedTimer clock_;    // the real one, for the safety limit
  std::chrono::nanoseconds now_{};  // the monkey's own
  QPointer<QObject> released_;  // the tick timer let through once
  bool outOfTime_ = false;
  int emptySteps_ = 0;
  std::vector<std::unique_ptr<Run>> runs_;  // kept to the end: their windows may outlive them
  Run* run_ = nullptr;
  bool finishing_ = false;
  int actions_ = 0;
  std::map<std::string, int> shown_;
  std::map<std::string, int> done_;
};

[[noreturn]] void usage() {
  std::fputs("usage: popuran_monkey [--seed N] [--actions A] [--seconds S] [--hang-seconds H] [--verbose]\n",
             stderr);
  std::exit(2);
}

Options parse(int argc, char* argv[]) {
  Options o;
  o.seed = std::random_device{}();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage();
      return argv[++i];
    };
    try {
      if (arg == "--seed") o.seed = std::stoull(value());
      else if (arg == "--actions") o.actions = std::stoi(value());
      else if (arg == "--seconds") o.seconds = std::stod(value());
      else if (arg == "--hang-seconds") o.hangSeconds = std::stoi(value());
      else if (arg == "--verbose") o.verbose = true;
      else usage();
    } catch (const std::logic_error&) {
      usage();
    }
  }
  return o;
}

}  // namespace

}  // namespace popuran::monkey

int main(int argc, char* argv[]) {
  using namespace popuran;
  using namespace popuran::monkey;
  const Options options = parse(argc, argv);
  // Never a real screen or speaker unless asked for.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setEcho(options.verbose);
  char replay[160];
  std::snprintf(replay, sizeof replay, "popuran_monkey --seed %llu --actions %d",
                static_cast<unsigned long long>(options.seed), options.actions);
  std::printf("popuran_monkey: seed %llu for %d actions, at most %g s (replay: %s)\n",
              static_cast<unsigned long long>(options.seed), options.actions, options.seconds, replay);
  std::fflush(stdout);
  installCrashReport(replay);
  qInstallMessageHandler(printOnce);

  mapGothicFaces();
  int qtArgc = 1;
  GameApplication app(qtArgc, argv);
  // An exception escaping an event handler is a fault the game would report: here it
  // fails the run with the trail, as an uncaught one does.
  app.setLastResort([] { std::terminate(); });
  QCoreApplication::setApplicationName(QStringLiteral("popuran"));
  QTranslator qtJapanese;
  if (loadQtJapanese(qtJapanese)) QCoreApplication::installTranslator(&qtJapanese);

  QTemporaryDir scratch;
  if (!scratch.isValid() || !QDir::setCurrent(scratch.path())) {
    std::fputs("popuran_monkey: no scratch folder\n", stderr);
    return 2;
  }
  const std::string folder = programFolder();
  // The game's random draws follow the seed: the clock it mixes in only counts.
  ClockRandom random(options.seed, [tick = std::uint64_t{0}]() mutable { return ++tick; });
  SdlSound sound(folder);
  sound.start();
  Watchdog watchdog(std::chrono::seconds(options.hangSeconds));

  Monkey monkey(options, random, sound, folder, watchdog);
  monkey.begin();
  const int code = app.exec();
  monkey.closeEverything();
  monkey.report();
  QDir::setCurrent(QDir::tempPath());
  return code;
}
