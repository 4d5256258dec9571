#!/usr/bin/env bash
# The menu launcher must start the game with the player's data folder, whatever
# XDG_DATA_HOME and HOME hold and whoever runs it, pass its arguments on, and make
# nothing itself: the game makes the folder and shows why when it cannot.
# menu_launcher_test.sh PATH_TO_popuran-menu
set -euo pipefail
launcher=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"  # the stand-in is also run as nobody
home=$scratch/home
mkdir -p "$scratch/bin" "$home"
install -m 755 "$launcher" "$scratch/bin/popuran-menu"
# A stand-in game beside the launcher reports its arguments, each in brackets.
printf '#!/bin/sh\nprintf "[%%s]" "$@"\n' >"$scratch/bin/popuran"
chmod +x "$scratch/bin/popuran"
# The launcher is usually reached through a link, as from a menu or a PATH entry.
ln -s "$scratch/bin/popuran-menu" "$scratch/launch"

passwdHome() { getent passwd "$1" | cut -d: -f6; }
myHome=$(passwdHome "$(id -u)")
failures=0
check() {  # name, wanted folder, then the command's words
  local name=$1 want=$2
  shift 2
  local got
  got=$(cd / && "$@" "$scratch/launch" a "b c") || got="exit $?"
  if [[ $got != "[--data-folder][$want][a][b c]" ]]; then
    echo "FAIL $name: got '$got', want folder '$want'"
    failures=$((failures + 1))
  fi
}
# name | HOME ("-" for unset) | XDG_DATA_HOME ("-" for unset) | the folder the game gets
while IFS='|' read -r name homeVar xdg want; do
  env=()
  [[ $homeVar == - ]] || env+=(HOME="$homeVar")
  [[ $xdg == - ]] || env+=(XDG_DATA_HOME="$xdg")
  check "$name" "$want" env -u HOME -u XDG_DATA_HOME "${env[@]}"
done <<CASES
XDG_DATA_HOME unset|$home|-|$home/.local/share/popuran
XDG_DATA_HOME set|$home|$scratch/data|$scratch/data/popuran
XDG_DATA_HOME empty|$home||$home/.local/share/popuran
XDG_DATA_HOME relative, so ignored|$home|data|$home/.local/share/popuran
XDG_DATA_HOME not writable, passed on for the game to report|$home|/proc/popuran|/proc/popuran/popuran
HOME unset: the account's home|-|-|$myHome/.local/share/popuran
HOME relative: the account's home|home|-|$myHome/.local/share/popuran
HOME unset, XDG_DATA_HOME set|-|$scratch/data|$scratch/data/popuran
CASES

# Other accounts, which only root can become: one whose home cannot be written, and
# one with no account entry at all.
if (($(id -u) == 0)); then
  nobody=$(id -u nobody)
  check "another user, HOME unset" "$(passwdHome "$nobody")/.local/share/popuran" \
    setpriv --reuid="$nobody" --regid="$(id -g nobody)" --clear-groups env -u HOME -u XDG_DATA_HOME
  unknown=54321
  while getent passwd "$unknown" >/dev/null; do unknown=$((unknown + 1)); done
  check "no account entry, HOME unset" "" \
    setpriv --reuid="$unknown" --regid="$unknown" --clear-groups env -u HOME -u XDG_DATA_HOME
else
  echo "not root: the other accounts' cases are not run"
fi
# The launcher itself creates nothing, not even as root at the top of the file system.
for made in "$home/.local" "$scratch/data" /.local/share/popuran; do
  if [[ -e $made ]]; then
    echo "FAIL the launcher made $made"
    failures=$((failures + 1))
  fi
done

((failures == 0)) || exit 1
echo "launcher passes the data folder to the game"
