#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the program finds its files
# through games/popuran and that the menu entry's command and icons are there.
# installed_tree_test.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build=$1 source=$2 id=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root" >/dev/null

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The program looks beside its real executable, so follow the link as it does.
exe=$(readlink -f "$root/games/popuran")
[[ -L $root/games/popuran ]] || fail "games/popuran is not a link"
[[ -f $exe && -x $exe ]] || fail "games/popuran does not lead to an executable: $exe"
[[ $exe == "$root"/* ]] || fail "games/popuran leads out of the install tree: $exe"
folder=$(dirname "$exe")
mapfile -t voices < <(grep -v '^#' "$source/assets/sound/voices.txt" | cut -d'|' -f1)
for file in "${voices[@]}" yume.Mid yume.sf2 hanabo.hlp sound/popuran-sound.so; do
  [[ -s $folder/$file ]] || fail "$file is not beside the program in $folder"
done

# The sound module resolves all it needs from the system: no run path, nothing missing.
if [[ -f $folder/sound/popuran-sound.so ]]; then
  ! readelf -d "$folder/sound/popuran-sound.so" | grep -qE 'RPATH|RUNPATH' || fail "the sound module carries a run path"
  ! ldd "$folder/sound/popuran-sound.so" | grep -q 'not found' || fail "the sound module misses a library"
fi

desktop=$root/share/applications/$id.desktop
[[ -f $desktop ]] || fail "no desktop entry $id.desktop"
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ -x $root/games/$command ]] || fail "the desktop entry runs '$command', which is not in games"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ $icon == "$id" ]] || fail "the desktop entry's icon is '$icon', not $id"
for size in 16 32 48 64 128 256; do
  [[ -s $root/share/icons/hicolor/${size}x$size/apps/$icon.png ]] || fail "no $size px icon"
done
[[ -s $root/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon"
[[ -s $root/share/doc/popuran/copyright ]] || fail "no copyright file crediting the voice and the SoundFont"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
  "$root/share/metainfo/$id.metainfo.xml" || fail "the metainfo does not launch $id.desktop"

# Debian wants a manual page for every command, and the licence and history beside them.
for command in "$root"/games/*; do
  page=$root/share/man/man6/$(basename "$command").6.gz
  [[ -s $page ]] || fail "no manual page for $(basename "$command")"
done
for doc in copyright changelog.gz; do
  [[ -s $root/share/doc/popuran/$doc ]] || fail "no $doc in share/doc/popuran"
done

((failures == 0)) || exit 1
echo "installed tree complete"
