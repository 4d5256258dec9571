// The contest window's keys and the names that tell a screen reader about them.
#include "core/contest_keys.h"

#include <string_view>

namespace popuran {

namespace {

struct ActionKeys {
  ActionButton button;
  ContestKey key;
  char keypad;
  char letter;
  std::string_view place;
  std::string_view pose;
};

constexpr ActionKeys kActions[] = {
    {ActionButton::Command3, ContestKey::Command3, '7', 'Q', "左上", "振り返るポーズ"},
    {ActionButton::Command2, ContestKey::Command2, '9', 'W', "右上", "横向きのポーズ"},
    {ActionButton::Command4, ContestKey::Command4, '1', 'A', "左下", "目を閉じて歌うポーズ"},
    {ActionButton::Command5, ContestKey::Command5, '3', 'S', "右下", "全身のポーズ"},
};
constexpr char kStartKeypad = '0';
constexpr char kStartLetter = 'Z';

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string keysText(char keypad, char letter) {
  return std::string("（キー：テンキー") + keypad + " または " + letter + "）";
}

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
  return std::string(a.place) + "、" + std::string(a.pose) + keysText(a.keypad, a.letter);
}

std::string startButtonName() { return "開始" + keysText(kStartKeypad, kStartLetter); }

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
