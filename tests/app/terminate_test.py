#!/usr/bin/env python3
"""The game must end normally on SIGTERM (a logout, kill), SIGINT (Ctrl+C in a terminal)
and SIGHUP (its terminal closed), sent once it says it is up: exit status 0, the save
untouched, and not keep running with its sound.

terminate_test.py PATH_TO_popuran
"""
import os
import signal
import socket
import subprocess
import sys
import tempfile

# Only a guard against a hang: how fast the game starts and ends is measured elsewhere.
LIMIT = 60


def main():
    game = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        notify = os.path.join(scratch, "notify")
        for quit_signal in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            name = quit_signal.name
            # The game sends READY=1 here once its title is up and it takes quit signals.
            with socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM) as ready:
                ready.bind(notify)
                ready.settimeout(LIMIT)
                env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy", NOTIFY_SOCKET=notify)
                game_run = subprocess.Popen([game], cwd=scratch, env=env,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                try:
                    said = ready.recv(256)
                except socket.timeout:
                    said = b""
            os.unlink(notify)
            if b"READY=1" not in said.split(b"\n"):
                failures.append(f"{name}: the game never said it was up")
                game_run.kill()
                game_run.wait()
                continue
            game_run.send_signal(quit_signal)
            try:
                status = game_run.wait(LIMIT)
            except subprocess.TimeoutExpired:
                game_run.kill()
                game_run.wait()
                failures.append(f"{name} did not end the game")
                continue
            if status != 0:
                failures.append(f"{name} ended the game with status {status}")
        if os.path.exists(os.path.join(scratch, "save.dat")):
            failures.append("a quit signal touched the save file")
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print("the game ends normally on SIGTERM, SIGINT and SIGHUP")
    return 0


if __name__ == "__main__":
    sys.exit(main())
