#!/usr/bin/env bash
# The menu launcher must start the game from the player's data folder, creating it,
# whatever XDG_DATA_HOME holds, and pass its arguments on.
# menu_launcher_test.sh PATH_TO_popuran-menu
set -euo pipefail
launcher=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
home=$scratch/home
mkdir -p "$scratch/bin" "$home"
install -m 755 "$launcher" "$scratch/bin/popuran-menu"
# A stand-in game beside the launcher reports where it was started and with what.
printf '#!/bin/sh\necho "$PWD|$*"\n' >"$scratch/bin/popuran"
chmod +x "$scratch/bin/popuran"
# The launcher is usually reached through a link, as from a menu or a PATH entry.
ln -s "$scratch/bin/popuran-menu" "$scratch/launch"

failures=0
# name | XDG_DATA_HOME ("-" for unset) | folder the game must start in
while IFS='|' read -r name xdg want; do
  env=(HOME="$home")
  [[ $xdg == - ]] || env+=(XDG_DATA_HOME="$xdg")
  got=$(cd / && env -u XDG_DATA_HOME "${env[@]}" "$scratch/launch" a b) || got="exit $?"
  if [[ $got != "$want|a b" ]]; then
    echo "FAIL $name: got '$got', want '$want|a b'"
    failures=$((failures + 1))
  fi
done <<CASES
unset|-|$home/.local/share/popuran
set|$scratch/data|$scratch/data/popuran
empty||$home/.local/share/popuran
relative, so ignored|data|$home/.local/share/popuran
CASES

((failures == 0)) || exit 1
echo "launcher starts the game from the data folder"
