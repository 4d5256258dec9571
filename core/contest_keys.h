// The contest window's keys: Start and the four action buttons on two sets of keys,
// the numeric keypad laid out as the buttons are on screen, and one key each that the
// player chooses (left-hand letters unless changed); and the buttons' spoken names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/contest.h"

namespace popuran {

// What a key press stands for in the contest window.
enum class ContestKey { None, Start, Command2, Command3, Command4, Command5 };

// The keys the player chooses, in screen order: top left, top right, bottom left,
// bottom right, then Start.
enum class KeySlot { Action1, Action2, Action3, Action4, Start };
inline constexpr std::size_t kKeySlotCount = 5;

// Key names as Qt writes them in portable text, keypad keys with "Keypad+":
// "Q", "5", ",", "Keypad+7", "Left", "PgUp", "F5".
using ContestKeyNames = std::array<std::string, kKeySlotCount>;

// Q W A S, and Z for Start.
ContestKeyNames defaultContestKeys();

// The name in its one spelling (letters upper case, "Num+" read as "Keypad+"), or
// empty when no key of that name may serve the contest.
std::string normalKeyName(std::string_view name);

// Why name cannot be the key of slot beside the other slots' keys, as the player is
// told; empty when it can. Refused: keys the windows need (Tab, Space, Enter, Esc,
// F1, the Menu key), keys that are no key, and a key another button already has,
// its keypad key included.
std::string keyRefusal(const ContestKeyNames& keys, KeySlot slot, std::string_view name);
// The first refusal in a whole set, or empty when every key is fine.
std::string keysRefusal(const ContestKeyNames& keys);

// What the key of this name does; keypad keys always work, each slot's chosen key too.
ContestKey contestKey(const ContestKeyNames& keys, std::string_view name);

// The key as a player reads it: "テンキー7", "Q", "左矢印".
std::string keyShownName(std::string_view name);
// The slot, as the settings and their messages call it: "左上のボタン", "開始ボタン".
std::string slotShownName(KeySlot slot);
// The keys of a slot as the help and the buttons' names give them: "テンキー7 または Q".
std::string slotKeysText(const ContestKeyNames& keys, KeySlot slot);

// The settings dialog's texts about keys: a key button's spoken name ("左上のボタンの
// キー：Q"), its caption while it waits for a key, and what is said after a change.
std::string keyButtonName(KeySlot slot, std::string_view name);
std::string keyWaitText();
std::string keyChosenMessage(KeySlot slot, std::string_view name);
std::string keysResetMessage();

// Tells a press of a held key from a new press. A window system repeats a held key
// as release/press pairs; some it does not mark as repeats, but the pair carries one
// timestamp, while a player's own release and press are apart in time. A press while
// the key is down (no release seen) repeats too.
class HeldKeys {
 public:
  // key: any code that names the physical key; time: the event's timestamp in ms,
  // 0 when unknown. True when the press is a new one, to act on.
  bool press(std::uint32_t key, std::uint64_t time);
  void release(std::uint32_t key, std::uint64_t time);
  // Every key is up (the window lost the keyboard).
  void clear() { keys_.clear(); }

 private:
  struct Key {
    bool down = false;
    std::uint64_t releasedAt = 0;
  };
  std::map<std::uint32_t, Key> keys_;
};

// Accessible names, for a screen reader: place, pose and keys.
std::string actionButtonName(ActionButton button, const ContestKeyNames& keys = defaultContestKeys());
std::string startButtonName(const ContestKeyNames& keys = defaultContestKeys());

}  // namespace popuran
