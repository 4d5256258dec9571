// Announcer: a status bar holding one notification, shown afresh for each utterance.
#include "ui/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>
#include <utility>

namespace popuran {

namespace {

// The name and description are read from the line's fields when asked, so say() sets them before
// showing the line.
class LineAccessible : public QAccessibleWidget {
 public:
  explicit LineAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    const auto* line = static_cast<const AnnouncedLine*>(widget());
    if (t == QAccessible::Name) return line->text;
    if (t == QAccessible::Description) return line->detail;
    return {};
  }
};

// Only the two announcer classes get interfaces here; returning null leaves every other object to
// Qt's own factories.
QAccessibleInterface* announcerAccessible(const QString& className, QObject* object) {
  if (!object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("popuran::Announcer")) return new QAccessibleWidget(widget, QAccessible::StatusBar);
  if (className == QLatin1String("popuran::AnnouncedLine")) return new LineAccessible(widget);
  return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent), line_(new AnnouncedLine(this)) {
  // The static initialiser installs the factory once per process, however many announcers are
  // built.
  [[maybe_unused]] static const bool installed = (QAccessible::installFactory(announcerAccessible), true);
  setObjectName(QStringLiteral("announcer"));
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(line_)}) {
    // With no size, no focus and no mouse input, both widgets stay unseen and out of the Tab path.
    w->setGeometry(0, 0, 0, 0);
    w->setFocusPolicy(Qt::NoFocus);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  line_->hide();
  // Without a parent nothing watches for activation, so an utterance from sayWhenActive() stays
  // pending.
  if (parent) parent->window()->installEventFilter(this);
}

void Announcer::say(const QString& text, const QString& detail) {
  line_->text = text;
  line_->detail = detail;
  // With an empty text the detail becomes the name, so say("", "a picture") speaks "a picture".
  if (line_->text.isEmpty()) std::swap(line_->text, line_->detail);
  if (line_->text.isEmpty() || !QAccessible::isActive()) return;
  // A reader speaks a notification as it starts showing.
  line_->hide();
  // Hiding first makes a line that is already shown appear again, so a repeated utterance is
  // spoken again.
  line_->show();
}

void Announcer::sayWhenActive(const QString& text, const QString& detail) {
  if (window()->isActiveWindow()) {
    say(text, detail);
    return;
  }
  // Only the latest pending utterance is kept; a second call before activation replaces the first.
  pendingText_ = text;
  pendingDetail_ = detail;
  pending_ = true;
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
  if (pending_ && watched == window() && event->type() == QEvent::WindowActivate) {
    pending_ = false;
    // After the activation has gone out, with the focus it brings.
    QTimer::singleShot(0, this, [this] { say(pendingText_, pendingDetail_); });
  }
  // The event is never consumed, so the window still handles its activation.
  return QWidget::eventFilter(watched, event);
}

}  // namespace popuran
