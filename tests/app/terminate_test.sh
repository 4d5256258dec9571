#!/usr/bin/env bash
# The game must end promptly and normally on SIGTERM (a logout, kill), SIGINT (Ctrl+C in
# a terminal) and SIGHUP (its terminal closed): within a second, exit status 0, and not
# keep running with its sound.
# terminate_test.sh PATH_TO_popuran
set -uo pipefail
game=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
for signal in TERM INT HUP; do
  (cd "$scratch" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy exec "$game") >/dev/null 2>&1 &
  pid=$!
  sleep 1.5
  kill -s "$signal" "$pid"
  for _ in $(seq 10); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: SIG$signal did not end the game within a second"
    kill -KILL "$pid"
    failures=$((failures + 1))
  fi
  wait "$pid"
  status=$?
  if ((status != 0)); then
    echo "FAIL: SIG$signal ended the game with status $status"
    failures=$((failures + 1))
  fi
done
if [[ -e $scratch/save.dat ]]; then
  echo "FAIL: a quit signal touched the save file"
  failures=$((failures + 1))
fi
((failures == 0)) || exit 1
echo "the game ends normally on SIGTERM, SIGINT and SIGHUP"
