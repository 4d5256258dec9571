// The contest window's keys and the names that tell a screen reader about them.
#include "core/contest_keys.h"

#include <algorithm>

#include "core/language.h"

namespace popuran {

namespace {

struct SlotKeys {
  KeySlot slot;
  ContestKey key;
  std::string_view keypad;  // the fixed key, laid out as the buttons are
  std::string_view shown;   // how messages call the button
  std::string_view name;    // the button's spoken name; {1}: its keys
};

// TRANSLATORS: the contest's buttons as messages call them, and their spoken names;
// {1} is their keys ("テンキー7 または Q").
constexpr SlotKeys kSlots[] = {
    {KeySlot::Action1, ContestKey::Command3, "Keypad+7", N_("左上のボタン"), N_("左上、振り返るポーズ（キー：{1}）")},
    {KeySlot::Action2, ContestKey::Command2, "Keypad+9", N_("右上のボタン"), N_("右上、横向きのポーズ（キー：{1}）")},
    {KeySlot::Action3, ContestKey::Command4, "Keypad+1", N_("左下のボタン"), N_("左下、目を閉じて歌うポーズ（キー：{1}）")},
    {KeySlot::Action4, ContestKey::Command5, "Keypad+3", N_("右下のボタン"), N_("右下、全身のポーズ（キー：{1}）")},
    {KeySlot::Start, ContestKey::Start, "Keypad+0", N_("開始ボタン"), N_("開始（キー：{1}）")},
};

constexpr std::string_view kKeypadPrefix = "Keypad+";
constexpr std::string_view kPunctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
constexpr std::string_view kKeypadKeys = "0123456789+-*/.";

// Keys with a name of their own that may serve, in Qt's spelling, and how a player
// reads them.
struct NamedKey {
  std::string_view name;
  std::string_view shown;
};
constexpr NamedKey kNamedKeys[] = {
    {"Left", N_("左矢印")}, {"Right", N_("右矢印")}, {"Up", N_("上矢印")}, {"Down", N_("下矢印")},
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

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

const SlotKeys& slotKeys(KeySlot slot) { return kSlots[static_cast<std::size_t>(slot)]; }

const SlotKeys& slotOf(ActionButton button) {
  for (const SlotKeys& s : kSlots) {
    if ((button == ActionButton::Command2 && s.key == ContestKey::Command2) ||
        (button == ActionButton::Command3 && s.key == ContestKey::Command3) ||
        (button == ActionButton::Command4 && s.key == ContestKey::Command4) ||
        (button == ActionButton::Command5 && s.key == ContestKey::Command5)) {
      return s;
    }
  }
  return kSlots[0];
}

}  // namespace

ContestKeyNames defaultContestKeys() { return {"Q", "W", "A", "S", "Z"}; }

std::string normalKeyName(std::string_view name) {
  for (std::string_view prefix : {kKeypadPrefix, std::string_view("Num+")}) {
    if (name.size() == prefix.size() + 1 && sameLetters(name.substr(0, prefix.size()), prefix)) {
      const char key = name.back();
      if (kKeypadKeys.find(key) == std::string_view::npos) return {};
      return std::string(kKeypadPrefix) + key;
    }
  }
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       kPunctuation.find(c) != std::string_view::npos;
    return plain ? std::string(1, c) : std::string();
  }
  for (const NamedKey& k : kNamedKeys) {
    if (sameLetters(name, k.name)) return std::string(k.name);
  }
  return {};
}

std::string keyRefusal(const ContestKeyNames& keys, KeySlot slot, std::string_view name) {
  for (std::string_view reserved : kReservedKeys) {
    if (sameLetters(name, reserved)) {
      return tx("「{1}」はゲームの操作に使うため、歌謡大賞のキーにはできません。", {reserved});
    }
  }
  const std::string key = normalKeyName(name);
  if (key.empty()) return tx("このキーは歌謡大賞のキーにはできません。文字や数字のキーを選んでください。");
  for (const SlotKeys& other : kSlots) {
    if (other.slot == slot) continue;
    if (key == other.keypad || key == keys[static_cast<std::size_t>(other.slot)]) {
      // TRANSLATORS: {1} is a key, {2} the button it is already the key of.
      return tx("「{1}」はすでに{2}のキーです。別のキーを選んでください。", {keyShownName(key), slotShownName(other.slot)});
    }
  }
  return {};
}

std::string keysRefusal(const ContestKeyNames& keys) {
  for (const SlotKeys& s : kSlots) {
    const std::string why = keyRefusal(keys, s.slot, keys[static_cast<std::size_t>(s.slot)]);
    // TRANSLATORS: {1} is a button, {2} why its key cannot serve.
    if (!why.empty()) return tx("{1}：{2}", {slotShownName(s.slot), why});
  }
  return {};
}

ContestKey contestKey(const ContestKeyNames& keys, std::string_view name) {
  for (const SlotKeys& s : kSlots) {
    if (name == s.keypad || name == keys[static_cast<std::size_t>(s.slot)]) return s.key;
  }
  return ContestKey::None;
}

std::string keyShownName(std::string_view name) {
  if (name.substr(0, kKeypadPrefix.size()) == kKeypadPrefix) {
    return tx("テンキー{1}", {name.substr(kKeypadPrefix.size())});
  }
  for (const NamedKey& k : kNamedKeys) {
    if (name == k.name) return tx(k.shown);
  }
  return std::string(name);
}

std::string slotShownName(KeySlot slot) {
  return tx(slotKeys(slot).shown);
}

std::string slotKeysText(const ContestKeyNames& keys, KeySlot slot) {
  const SlotKeys& s = slotKeys(slot);
  const std::string& chosen = keys[static_cast<std::size_t>(slot)];
  std::string text = keyShownName(s.keypad);
  // TRANSLATORS: a button's two keys.
  if (!chosen.empty() && chosen != s.keypad) text = tx("{1} または {2}", {text, keyShownName(chosen)});
  return text;
}

std::string keyButtonName(KeySlot slot, std::string_view name) {
  // TRANSLATORS: {1} is a button, {2} its key.
  return tx("{1}のキー：{2}", {slotShownName(slot), keyShownName(name)});
}

std::string keyWaitText() { return tx("新しいキーを押してください"); }

std::string keyChosenMessage(KeySlot slot, std::string_view name) {
  // TRANSLATORS: {1} is a button, {2} its new key.
  return tx("{1}のキーを「{2}」にしました。", {slotShownName(slot), keyShownName(name)});
}

std::string keysResetMessage() { return tx("歌謡大賞のキーを元に戻しました（Q、W、A、S、Z）。"); }

std::string actionButtonName(ActionButton button, const ContestKeyNames& keys) {
  const SlotKeys& s = slotOf(button);
  return tx(s.name, {slotKeysText(keys, s.slot)});
}

std::string startButtonName(const ContestKeyNames& keys) {
  return tx(slotKeys(KeySlot::Start).name, {slotKeysText(keys, KeySlot::Start)});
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
