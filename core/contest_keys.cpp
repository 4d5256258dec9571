// The contest window's keys and the names that tell a screen reader about them.
#include "core/contest_keys.h"

#include <algorithm>

namespace popuran {

namespace {

// One row per key slot: the contest key a press sends, the fixed keypad key, and the place and
// pose words that make the slot's spoken names.
struct SlotKeys {
  KeySlot slot;
  ContestKey key;
  std::string_view keypad;  // the fixed key, laid out as the buttons are
  std::string_view place;
  std::string_view pose;  // empty for Start
};

// Rows must stay in KeySlot order because slotKeys indexes this array by the enum's value. The
// keypad keys 7, 9, 1 and 3 sit where the buttons sit on screen.
constexpr SlotKeys kSlots[] = {
    {KeySlot::Action1, ContestKey::Command3, "Keypad+7", "左上", "振り返るポーズ"},
    {KeySlot::Action2, ContestKey::Command2, "Keypad+9", "右上", "横向きのポーズ"},
    {KeySlot::Action3, ContestKey::Command4, "Keypad+1", "左下", "目を閉じて歌うポーズ"},
    {KeySlot::Action4, ContestKey::Command5, "Keypad+3", "右下", "全身のポーズ"},
    {KeySlot::Start, ContestKey::Start, "Keypad+0", "開始", ""},
};

// normalKeyName rewrites "Num+" to this prefix, and keyShownName recognises keypad keys by it.
constexpr std::string_view kKeypadPrefix = "Keypad+";
// Every ASCII punctuation mark, each accepted as a single-character key.
constexpr std::string_view kPunctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
// The only characters allowed after the keypad prefix; "Keypad+A" is refused.
constexpr std::string_view kKeypadKeys = "0123456789+-*/.";

// Keys with a name of their own that may serve, in Qt's spelling, and how a player
// reads them.
struct NamedKey {
  // Qt's spelling; a name is matched against it without regard to case and then returned in this
  // exact spelling.
  std::string_view name;
  // What a player reads for the key in messages and spoken names.
  std::string_view shown;
};
// A named key missing from this table is refused by normalKeyName; F1 is left out because it is
// reserved.
constexpr NamedKey kNamedKeys[] = {
    {"Left", "左矢印"}, {"Right", "右矢印"}, {"Up", "上矢印"},     {"Down", "下矢印"},
    {"Home", "Home"},   {"End", "End"},      {"PgUp", "PageUp"},   {"PgDown", "PageDown"},
    {"Ins", "Insert"},  {"Del", "Delete"},   {"Backspace", "BackSpace"},
    {"F2", "F2"},       {"F3", "F3"},        {"F4", "F4"},         {"F5", "F5"},
    {"F6", "F6"},       {"F7", "F7"},        {"F8", "F8"},         {"F9", "F9"},
    {"F10", "F10"},     {"F11", "F11"},      {"F12", "F12"},
};

// Keys the windows need for themselves: focus, pressing the focused button, help,
// the context menu; and keys that are only modifiers.
constexpr std::string_view kReservedKeys[] = {"Tab",  "Backtab", "Space", "Return", "Enter", "Esc",
                                              "F1",   "Menu",    "Shift", "Ctrl",   "Alt",   "Meta"};

// Compares with ASCII case folding only, so "pgup" matches "PgUp", while bytes outside A–Z must be
// equal. Strings of different length never match.
bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// Indexes kSlots by the enum's value, which relies on the table's order.
const SlotKeys& slotKeys(KeySlot slot) { return kSlots[static_cast<std::size_t>(slot)]; }

// Finds the row that sends the button's command; for example, Command2 gives the Action2 row, the
// top right button.
const SlotKeys& slotOf(ActionButton button) {
  for (const SlotKeys& s : kSlots) {
    if ((button == ActionButton::Command2 && s.key == ContestKey::Command2) ||
        (button == ActionButton::Command3 && s.key == ContestKey::Command3) ||
        (button == ActionButton::Command4 && s.key == ContestKey::Command4) ||
        (button == ActionButton::Command5 && s.key == ContestKey::Command5)) {
      return s;
    }
  }
  // Each of the four buttons has a row, so the loop returns before this point; the first row is
  // only a default.
  return kSlots[0];
}

// The key's readable name inside Japanese corner brackets.
std::string quoted(std::string_view name) { return "「" + keyShownName(name) + "」"; }

}  // namespace

// In slot order Action1..Action4 then Start: Q top left, W top right, A bottom left, S bottom
// right, Z for Start.
ContestKeyNames defaultContestKeys() { return {"Q", "W", "A", "S", "Z"}; }

std::string normalKeyName(std::string_view name) {
  // Only the prefix plus exactly one character counts, with the prefix in any case; "num+7"
  // becomes "Keypad+7".
  for (std::string_view prefix : {kKeypadPrefix, std::string_view("Num+")}) {
    if (name.size() == prefix.size() + 1 && sameLetters(name.substr(0, prefix.size()), prefix)) {
      const char key = name.back();
      if (kKeypadKeys.find(key) == std::string_view::npos) return {};
      return std::string(kKeypadPrefix) + key;
    }
  }
  // A single-character name: lower-case letters are upper-cased ("q" gives "Q"), and any character
  // that is not a letter, digit or listed punctuation gives empty.
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       kPunctuation.find(c) != std::string_view::npos;
    return plain ? std::string(1, c) : std::string();
  }
  // A longer name must be one of the named keys; for example, "left" comes back as "Left".
  for (const NamedKey& k : kNamedKeys) {
    if (sameLetters(name, k.name)) return std::string(k.name);
  }
  return {};
}

// Reserved keys are checked first, against the raw name, so they get their own message. Next comes
// the one spelling, and then clashes with each other slot's keypad key and chosen key. The slot's
// own row is skipped, so choosing its current key again is not a clash.
std::string keyRefusal(const ContestKeyNames& keys, KeySlot slot, std::string_view name) {
  for (std::string_view reserved : kReservedKeys) {
    if (sameLetters(name, reserved)) {
      return "「" + std::string(reserved) + "」はゲームの操作に使うため、歌謡大賞のキーにはできません。";
    }
  }
  const std::string key = normalKeyName(name);
  if (key.empty()) return "このキーは歌謡大賞のキーにはできません。文字や数字のキーを選んでください。";
  for (const SlotKeys& other : kSlots) {
    if (other.slot == slot) continue;
    // For example, "keypad+9" for Action1 normalises to "Keypad+9", which is Action2's keypad key,
    // so the refusal names 右上のボタン.
    if (key == other.keypad || key == keys[static_cast<std::size_t>(other.slot)]) {
      return quoted(key) + "はすでに" + slotShownName(other.slot) + "のキーです。別のキーを選んでください。";
    }
  }
  return {};
}

// Slots are checked in table order and the first failure comes back with its slot's name in front.
// Two slots sharing a key are therefore reported at the earlier of the two.
std::string keysRefusal(const ContestKeyNames& keys) {
  for (const SlotKeys& s : kSlots) {
    const std::string why = keyRefusal(keys, s.slot, keys[static_cast<std::size_t>(s.slot)]);
    if (!why.empty()) return slotShownName(s.slot) + "：" + why;
  }
  return {};
}

// Names are compared exactly, without normalising, so the caller passes the one spelling. Slots
// are scanned in order, and the first keypad or chosen key that matches decides.
ContestKey contestKey(const ContestKeyNames& keys, std::string_view name) {
  for (const SlotKeys& s : kSlots) {
    if (name == s.keypad || name == keys[static_cast<std::size_t>(s.slot)]) return s.key;
  }
  return ContestKey::None;
}

// "Keypad+7" becomes "テンキー7", and a named key gets its readable form by exact match. Any other
// name, such as "Q", is shown unchanged.
std::string keyShownName(std::string_view name) {
  if (name.substr(0, kKeypadPrefix.size()) == kKeypadPrefix) {
    return "テンキー" + std::string(name.substr(kKeypadPrefix.size()));
  }
  for (const NamedKey& k : kNamedKeys) {
    if (name == k.name) return std::string(k.shown);
  }
  return std::string(name);
}

std::string slotShownName(KeySlot slot) {
  const SlotKeys& s = slotKeys(slot);
  return slot == KeySlot::Start ? "開始ボタン" : std::string(s.place) + "のボタン";
}

// The chosen key is added only when it is set and differs from the keypad key; for example,
// Action1 with "Q" gives "テンキー7 または Q".
std::string slotKeysText(const ContestKeyNames& keys, KeySlot slot) {
  const SlotKeys& s = slotKeys(slot);
  const std::string& chosen = keys[static_cast<std::size_t>(slot)];
  std::string text = keyShownName(s.keypad);
  if (!chosen.empty() && chosen != s.keypad) text += " または " + keyShownName(chosen);
  return text;
}

std::string keyButtonName(KeySlot slot, std::string_view name) {
  return slotShownName(slot) + "のキー：" + keyShownName(name);
}

std::string keyWaitText() { return "新しいキーを押してください"; }

std::string keyChosenMessage(KeySlot slot, std::string_view name) {
  return slotShownName(slot) + "のキーを" + quoted(name) + "にしました。";
}

// The letters listed in this message repeat defaultContestKeys, so the two must change together.
std::string keysResetMessage() { return "歌謡大賞のキーを元に戻しました（Q、W、A、S、Z）。"; }

// With the default keys, Command3 reads "左上、振り返るポーズ（キー：テンキー7 または Q）".
std::string actionButtonName(ActionButton button, const ContestKeyNames& keys) {
  const SlotKeys& s = slotOf(button);
  return std::string(s.place) + "、" + std::string(s.pose) + "（キー：" + slotKeysText(keys, s.slot) + "）";
}

std::string startButtonName(const ContestKeyNames& keys) {
  return "開始（キー：" + slotKeysText(keys, KeySlot::Start) + "）";
}

// A key never seen before gets a fresh up entry through the map. A press counts as a repeat while
// the key is down, or when it carries the same nonzero timestamp as the last release. For example,
// a release at 1000 followed by a press at 1000 is a repeat, while a press at 1050 is new. With
// time 0 only the down flag decides.
bool HeldKeys::press(std::uint32_t key, std::uint64_t time) {
  Key& k = keys_[key];
  const bool repeat = k.down || (time != 0 && k.releasedAt == time);
  k.down = true;
  return !repeat;
}

// The release time is kept so the next press can be compared with it.
void HeldKeys::release(std::uint32_t key, std::uint64_t time) {
  Key& k = keys_[key];
  k.down = false;
  k.releasedAt = time;
}

}  // namespace popuran
