// settei: shows the settings and collects the player's changes.
#include "ui/settei.h"

#include "ui/ui_settei.h"

#include <QKeyEvent>
#include <QPushButton>

#include "ui/announcer.h"
#include "ui/key_names.h"
#include "ui/text.h"

namespace popuran {

namespace {

// Row i of the zoom box stands for kZoomRows[i]; the change handler and showSettings both index by
// this table, so its order and the box's rows must match.
constexpr Zoom kZoomRows[] = {Zoom::Auto, Zoom::Percent100, Zoom::Percent150, Zoom::Percent200};

// percent(40) gives "40 %" for the value labels.
QString percent(int value) { return QString::number(value) + QStringLiteral(" %"); }

}  // namespace

// chosen_ starts as a copy of current; every control writes into it, and it leaves the dialog only
// through applied.
settei::settei(const Settings& current, const QString& report, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::settei>()), chosen_(current) {
  ui_->setupUi(this);
  announcer_ = new Announcer(this);
  setAttribute(Qt::WA_DeleteOnClose);
  keyButtons_ = {ui_->keyAction1, ui_->keyAction2, ui_->keyAction3, ui_->keyAction4, ui_->keyStart};
  ui_->report->setText(report);
  ui_->report->setVisible(!report.isEmpty());
  // What was wrong with the settings file is said once the dialog is in front.
  if (!report.isEmpty()) announcer_->sayWhenActive(report);
  ui_->message->setVisible(false);
  // Qt's "OK" is said in Latin letters: the reader is told what it does.
  ui_->buttons->button(QDialogButtonBox::Ok)->setAccessibleName(shownText(kSettingsOkName));

  connect(ui_->zoom, &QComboBox::currentIndexChanged, this, [this](int row) {
    // The box reports -1 when it has no current row; that row and any beyond the table are
    // ignored.
    if (row >= 0 && row < static_cast<int>(std::size(kZoomRows))) chosen_.zoom = kZoomRows[row];
  });
  connect(ui_->voice, &QSlider::valueChanged, this, [this](int value) {
    chosen_.voice = value;
    ui_->voiceValue->setText(percent(value));
  });
  connect(ui_->music, &QSlider::valueChanged, this, [this](int value) {
    chosen_.music = value;
    ui_->musicValue->setText(percent(value));
  });
  // Muting only disables the sliders; their values stay in chosen_ and are there again on unmute.
  connect(ui_->mute, &QCheckBox::toggled, this, [this](bool on) {
    chosen_.mute = on;
    ui_->voice->setEnabled(!on);
    ui_->music->setEnabled(!on);
  });
  for (std::size_t slot = 0; slot < kKeySlotCount; ++slot) {
    // Each key button's events pass through eventFilter, which takes the key while that button
    // waits.
    keyButtons_[slot]->installEventFilter(this);
    connect(keyButtons_[slot], &QPushButton::clicked, this, [this, slot] { startCapture(static_cast<KeySlot>(slot)); });
  }
  connect(ui_->resetKeys, &QPushButton::clicked, this, [this] {
    // Ends any wait first, so capturing_ is cleared and no later key press lands in a slot just
    // reset.
    endCapture();
    chosen_.keys = defaultContestKeys();
    for (std::size_t slot = 0; slot < kKeySlotCount; ++slot) showKey(static_cast<KeySlot>(slot));
    say(shownText(keysResetMessage()));
  });
  connect(ui_->buttons, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
    // OK emits and then accepts, which closes and, through WA_DeleteOnClose, deletes the dialog;
    // Apply emits and stays open; any other button rejects without emitting.
    switch (ui_->buttons->standardButton(button)) {
      case QDialogButtonBox::Ok:
        emit applied(chosen_);
        accept();
        break;
      case QDialogButtonBox::Apply:
        emit applied(chosen_);
        break;
      default:
        reject();
        break;
    }
  });
  // Called after the connections: a handler that fires here writes into chosen_ the value it
  // already holds, so chosen_ still equals current.
  showSettings(current);
}

settei::~settei() = default;

void settei::showSettings(const Settings& settings) {
  for (std::size_t row = 0; row < std::size(kZoomRows); ++row) {
    if (kZoomRows[row] == settings.zoom) ui_->zoom->setCurrentIndex(static_cast<int>(row));
  }
  ui_->voice->setValue(settings.voice);
  ui_->voiceValue->setText(percent(settings.voice));
  ui_->music->setValue(settings.music);
  ui_->musicValue->setText(percent(settings.music));
  ui_->mute->setChecked(settings.mute);
  ui_->voice->setEnabled(!settings.mute);
  ui_->music->setEnabled(!settings.mute);
  for (std::size_t slot = 0; slot < kKeySlotCount; ++slot) showKey(static_cast<KeySlot>(slot));
}

void settei::showKey(KeySlot slot) {
  QPushButton* button = keyButtons_[static_cast<std::size_t>(slot)];
  const std::string& key = chosen_.keys[static_cast<std::size_t>(slot)];
  button->setText(shownText(keyShownName(key)));
  button->setAccessibleName(shownText(keyButtonName(slot, key)));
}

void settei::say(const QString& message) {
  ui_->message->setText(message);
  ui_->message->setVisible(!message.isEmpty());
  announcer_->say(message);
}

void settei::startCapture(KeySlot slot) {
  // Restores any other waiting button first, so only one slot waits at a time.
  endCapture();
  capturing_ = static_cast<int>(slot);
  QPushButton* button = keyButtons_[static_cast<std::size_t>(slot)];
  button->setText(shownText(keyWaitText()));
  button->setAccessibleName(shownText(slotShownName(slot) + "のキー：" + keyWaitText()));
  announcer_->say(shownText(keyWaitText()));
}

void settei::endCapture() {
  // With no slot waiting this does nothing; otherwise the button shows chosen_'s key for the slot
  // again.
  if (capturing_ < 0) return;
  const auto slot = static_cast<KeySlot>(capturing_);
  capturing_ = -1;
  showKey(slot);
}

bool settei::takeKey(const QKeyEvent& event) {
  switch (event.key()) {
    // A modifier pressed alone keeps the wait going; with a modifier held, the next key counts.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
      return false;
    default:
      break;
  }
  const auto slot = static_cast<KeySlot>(capturing_);
  const std::string name = keyEventName(event);
  // A key that keyEventName leaves unnamed is judged by keyRefusal under the name "Ctrl"; a
  // refusal ends the wait, keeps the old key and says why.
  const std::string refusal = name.empty() ? keyRefusal(chosen_.keys, slot, "Ctrl") : keyRefusal(chosen_.keys, slot, name);
  if (!refusal.empty()) {
    endCapture();
    say(shownText(refusal));
    return true;
  }
  chosen_.keys[static_cast<std::size_t>(slot)] = normalKeyName(name);
  endCapture();
  say(shownText(keyChosenMessage(slot, chosen_.keys[static_cast<std::size_t>(slot)])));
  return true;
}

bool settei::eventFilter(QObject* watched, QEvent* event) {
  if (capturing_ >= 0 && watched == keyButtons_[static_cast<std::size_t>(capturing_)]) {
    // Focus leaving ends the wait, and the event still goes on to QDialog below.
    if (event->type() == QEvent::FocusOut) endCapture();
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();  // the key is for us, not for a shortcut
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Esc gives up; Tab leaves the button as it always does.
      if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        // Esc with a modifier held is not caught here and goes on to takeKey.
        endCapture();
        return true;
      }
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        endCapture();
        // Returning false lets Tab move focus as usual; the wait is already over when focus
        // leaves.
        return false;
      }
      // takeKey's result is not needed: every other key press is consumed, lone modifiers too, so
      // Space or Enter cannot click the waiting button and start the wait again.
      takeKey(*key);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace popuran
