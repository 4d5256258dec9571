#!/usr/bin/env bash
# Runs the desktop validators on the installed menu entry and listing, and man on the
# manual page, as the software centres and lintian would; any remark fails. Skips
# when none of the validators is installed.
# desktop_files_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root" >/dev/null

failures=0 ran=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

desktop=$root/share/applications/$id.desktop
if command -v desktop-file-validate >/dev/null; then
  ran=$((ran + 1))
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate exits with $?"
  [[ -z $out ]] || fail "desktop-file-validate: $out"
fi

metainfo=$root/share/metainfo/$id.metainfo.xml
if command -v appstreamcli >/dev/null; then
  ran=$((ran + 1))
  out=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) \
    || fail "appstreamcli validate exits with $?"
  # Even pedantic remarks count: they are one letter and a colon at the start of a line.
  if grep -qE '^[EWIP]: ' <<<"$out"; then fail "appstreamcli validate --pedantic: $out"; fi
fi

if command -v man >/dev/null; then
  ran=$((ran + 1))
  for page in "$root/share/man/man6/popuran.6.gz" "$root/share/man/ja/man6/popuran.6.gz"; do
    out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
      fail "man exits with $? on $page"
    [[ -z $out ]] || fail "man --warnings on $page: $out"
  done
fi

((ran > 0)) || { echo "no validator installed"; exit 77; }
((failures == 0)) || exit 1
echo "desktop files validate ($ran validators)"
