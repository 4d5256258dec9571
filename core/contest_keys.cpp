// The contest window's keys and the names that tell a screen reader about them.
#include "core/contest_keys.h"

#include <string_view>

#include "core/language.h"

namespace popuran {

namespace {

struct ActionKeys {
  ActionButton button;
  ContestKey key;
  char keypad;
  char letter;
  std::string_view name;  // {1}: the keypad key, {2}: the letter
};

// TRANSLATORS: a contest button's spoken name; {1} is a keypad digit, {2} a letter key.
constexpr ActionKeys kActions[] = {
    {ActionButton::Command3, ContestKey::Command3, '7', 'Q', N_("左上、振り返るポーズ（キー：テンキー{1} または {2}）")},
    {ActionButton::Command2, ContestKey::Command2, '9', 'W', N_("右上、横向きのポーズ（キー：テンキー{1} または {2}）")},
    {ActionButton::Command4, ContestKey::Command4, '1', 'A', N_("左下、目を閉じて歌うポーズ（キー：テンキー{1} または {2}）")},
    {ActionButton::Command5, ContestKey::Command5, '3', 'S', N_("右下、全身のポーズ（キー：テンキー{1} または {2}）")},
};
constexpr char kStartKeypad = '0';
constexpr char kStartLetter = 'Z';

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

const ActionKeys& actionKeys(ActionButton button) {
  for (const ActionKeys& a : kActions) {
    if (a.button == button) return a;
  }
  return kActions[0];
}

}  // namespace

ContestKey contestKey(char key, bool keypad) {
  key = upper(key);
  if (key == (keypad ? kStartKeypad : kStartLetter)) return ContestKey::Start;
  for (const ActionKeys& a : kActions) {
    if (key == (keypad ? a.keypad : a.letter)) return a.key;
  }
  return ContestKey::None;
}

std::string actionButtonName(ActionButton button) {
  const ActionKeys& a = actionKeys(button);
  return tx(a.name, {std::string_view(&a.keypad, 1), std::string_view(&a.letter, 1)});
}

std::string startButtonName() {
  // TRANSLATORS: the start button's spoken name; {1} is a keypad digit, {2} a letter key.
  return tx("開始（キー：テンキー{1} または {2}）",
            {std::string_view(&kStartKeypad, 1), std::string_view(&kStartLetter, 1)});
}

bool HeldKeys::press(std::uint32_t key, std::uint64_t time) {
  Key& k = keys_[key];
  const bool repeat = k.down || (time != 0 && k.releasedAt == time);
  k.down = true;
  return !repeat;
}

void HeldKeys::release(std::uint32_t key, std::uint64_t time) {
  Key& k = keys_[key];
  k.down = false;
  k.releasedAt = time;
}

}  // namespace popuran
