#!/usr/bin/env bash
# The game must end normally on SIGTERM (a logout, kill), SIGINT (Ctrl+C in a terminal)
# and SIGHUP (its terminal closed): exit status 0, the save untouched, and not keep
# running with its sound.
# terminate_test.sh PATH_TO_popuran
set -uo pipefail
game=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Limits that only guard against a hang; how fast the game reacts is measured elsewhere.
limit=60

# The game takes quit signals once main() has blocked all three (SIGHUP, SIGINT,
# SIGTERM: mask 0x4003): from then on they wait for its event loop, whenever they come.
takes_signals() {
  local mask
  mask=$(awk '/^SigBlk:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || return 1
  [[ -n $mask ]] && (((16#$mask & 0x4003) == 0x4003))
}

failures=0
for signal in TERM INT HUP; do
  (cd "$scratch" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy exec "$game") >/dev/null 2>&1 &
  pid=$!
  for ((i = 0; i < limit * 20; ++i)); do
    takes_signals "$pid" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if ! takes_signals "$pid"; then
    echo "FAIL: the game never blocked the quit signals"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid"
    failures=$((failures + 1))
    continue
  fi
  kill -s "$signal" "$pid"
  if ! timeout "$limit" tail --pid="$pid" -f /dev/null; then
    echo "FAIL: SIG$signal did not end the game"
    kill -KILL "$pid"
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
