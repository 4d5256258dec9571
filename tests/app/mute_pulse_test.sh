#!/usr/bin/env bash
# A muted game on a real sound server: the name entry's clip connects nothing to it;
# once sound is switched back on in the settings, the main window's clip does.
# mute_pulse_test.sh PATH_TO_popuran   (inside tests/stack/x11-session and pulse-session)
set -uo pipefail
game=$(realpath "$1")
scratch=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$scratch/config QT_QPA_PLATFORM=xcb
unset SDL_AUDIODRIVER
mkdir -p "$XDG_CONFIG_HOME/popuran"
printf '[sound]\nmute=true\n' >"$XDG_CONFIG_HOME/popuran/popuran.conf"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
await() {
  for ((i = 0; i < 400; ++i)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
# The game's connection to the sound server: a client that is our process.
connected() { pactl list clients 2>/dev/null | grep -q "application.process.id = \"$pid\""; }
window_named() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$1" ]] && return 0
  done
  return 1
}
focused_on() { [[ $(xdotool getwindowfocus getwindowname 2>/dev/null) == "$1" ]]; }

(cd "$scratch" && exec "$game") >"$scratch/log" 2>&1 &
pid=$!
await window_named popuran || { fail "no title"; cat "$scratch/log"; exit 1; }
xdotool windowactivate --sync "$(xdotool search --onlyvisible --pid "$pid" | head -1)" 2>/dev/null
# ＮＥＷ: the name entry opens with its clip.
xdotool key shift+Tab space
await window_named 名前入力 || fail "ＮＥＷ opened no name entry"
# Muted: nothing connects while the clip would play (it is some 2 s long).
for ((i = 0; i < 60; ++i)); do
  connected && { fail "muted, the game connected to the sound server"; break; }
  sleep 0.05
done

# Sound on again in the settings (muted, the sliders are off: Tab goes from the size
# box to the mute box).
await focused_on 名前入力
xdotool key ctrl+comma
await focused_on 設定 || fail "no settings"
xdotool key Tab space Return
await focused_on 名前入力 || fail "the settings did not close"
grep -qx 'mute=false' "$XDG_CONFIG_HOME/popuran/popuran.conf" || fail "mute=false not saved"
# 決定: the main window opens with its clip, which now reaches the server.
xdotool key Tab Tab space
await connected || fail "with sound on, the main window's clip never reached the server"

kill -TERM "$pid"
timeout 20 tail --pid="$pid" -f /dev/null
pid=
((failures == 0)) && echo "mute on a sound server: all good"
exit $((failures > 0))
