#!/usr/bin/env bash
# The game must end on SIGTERM (a logout) and SIGINT (Ctrl+C in a terminal), as any
# program does, and not keep running with its sound.
# terminate_test.sh PATH_TO_popuran
set -uo pipefail
game=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
for signal in TERM INT; do
  (cd "$scratch" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy exec "$game") >/dev/null 2>&1 &
  pid=$!
  sleep 1.5
  kill -s "$signal" "$pid"
  for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: SIG$signal did not end the game"
    kill -KILL "$pid"
    failures=$((failures + 1))
  fi
  wait "$pid" 2>/dev/null
done
((failures == 0)) || exit 1
echo "the game ends on SIGTERM and SIGINT"
