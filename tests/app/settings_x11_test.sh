#!/usr/bin/env bash
# The settings on a real X server with a window manager, keys sent through XTest as a
# keyboard would: Ctrl+, and the Menu key open the settings on the title, 150 % takes
# the title to 1.5 times its size at once and is written to the settings file, and the
# next start opens at that size.
# settings_x11_test.sh PATH_TO_popuran   (run inside tests/stack/x11-session)
set -uo pipefail
game=$(realpath "$1")
scratch=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$scratch/config SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb
conf=$XDG_CONFIG_HOME/popuran/popuran.conf
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Polls for up to 20 s until the command succeeds.
await() {
  for ((i = 0; i < 400; ++i)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
# The size of the game's one visible window with this name ("" for any), WxH.
size_of() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    if [[ -z $1 ]] || [[ $(xdotool getwindowname "$w") == "$1" ]]; then
      xwininfo -id "$w" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
      return 0
    fi
  done
  return 1
}
is_size() { [[ $(size_of "$1") == "$2" ]]; }
dialog_up() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [[ $(xdotool getwindowname "$w" 2>/dev/null) == 設定 ]] && return 0
  done
  return 1
}
# The dialog is up and has the keyboard.
dialog_active() { [[ $(xdotool getwindowfocus getwindowname 2>/dev/null) == 設定 ]]; }
dialog_gone() { ! dialog_up; }
start_game() {
  (cd "$scratch" && exec "$game") >"$scratch/log" 2>&1 &
  pid=$!
  await size_of "" >/dev/null || { fail "no window"; cat "$scratch/log"; exit 1; }
  # The title takes the keyboard as a player's click would give it.
  xdotool windowactivate --sync "$(xdotool search --onlyvisible --pid "$pid" | head -1)" 2>/dev/null
}
stop_game() {
  kill -TERM "$pid"
  timeout 20 tail --pid="$pid" -f /dev/null
  pid=
}

start_game
is_size "" 480x337 || fail "the title is $(size_of "") at start, not 480x337"
xdotool key ctrl+comma
await dialog_active || fail "Ctrl+, opened no settings"
xdotool key Escape
await dialog_gone || fail "Esc left the settings open"

# The Menu key, then the first item; in the dialog the size box has the focus.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
before=$(windows)
xdotool key Menu
await test "$(windows)" -gt "$before" || fail "the Menu key showed no menu"
xdotool key Return
await dialog_active || fail "the Menu key's 設定… opened no settings"
xdotool key Down Down Return
await dialog_gone || fail "OK left the settings open"
await is_size "" 720x506 || fail "at 150 % the title is $(size_of ""), not 720x506"
grep -qx 'zoom=150' "$conf" 2>/dev/null || fail "zoom=150 not in $conf"
stop_game

start_game
await is_size "" 720x506 || fail "restarted at 150 %, the title is $(size_of "")"
stop_game

((failures == 0)) && echo "settings on X11: all good"
exit $((failures > 0))
