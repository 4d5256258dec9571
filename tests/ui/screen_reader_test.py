#!/usr/bin/env python3
"""What a blind player hears: the game played by keys (XTest) under Orca, whose
speech-dispatcher writes each utterance to a file. Runs inside x11-session and
screen-reader-session; asserts whole sentences as Orca said them.
  screen_reader_test.py GAME SOURCE_DIR SPEECH_LOG
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata

GAME, SOURCE, LOG = sys.argv[1:4]
# Generous: the limit is only reached when something is not said at all.
PATIENCE = 30.0


def norm(text):
    # Speech-dispatcher hands the synthesiser full-width forms as ASCII ("！" as "!").
    return unicodedata.normalize("NFKC", text).strip()


class Speech:
    def __init__(self, path):
        self.path = path
        self.seen = 0  # lines already matched or passed over

    def lines(self):
        with open(self.path, encoding="utf-8", errors="replace") as f:
            return [norm(line) for line in f.read().splitlines()]

    def expect(self, *wanted, what=""):
        """Waits until the lines after the last match hold each of wanted (a string
        for the whole line, or a compiled pattern), in this order."""
        deadline = time.monotonic() + PATIENCE
        while True:
            lines = self.lines()
            at = self.seen
            found = []
            for w in wanted:
                while at < len(lines) and not matches(w, lines[at]):
                    at += 1
                if at == len(lines):
                    break
                found.append(lines[at])
                at += 1
            if len(found) == len(wanted):
                self.seen = at
                return found
            if time.monotonic() > deadline:
                fail(f"{what}: never said {[show(w) for w in wanted][len(found)]!r}", lines[self.seen:])
            time.sleep(0.05)

    def count(self, line):
        return sum(1 for l in self.lines() if l == line)


def matches(wanted, line):
    if isinstance(wanted, re.Pattern):
        return wanted.fullmatch(line) is not None
    return line == norm(wanted)


def show(wanted):
    return wanted.pattern if isinstance(wanted, re.Pattern) else norm(wanted)


def fail(message, heard):
    print("FAIL:", message, file=sys.stderr)
    print("Orca said since the last step:", file=sys.stderr)
    for line in heard:
        print("  " + line, file=sys.stderr)
    sys.exit(1)


def key(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def description(name):
    with open(os.path.join(SOURCE, "assets/pictures/descriptions.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith(name + "|"):
                return line.rstrip("\n").split("|", 1)[1]
    raise KeyError(name)


def lyrics():
    with open(os.path.join(SOURCE, "assets/sound/lyrics.txt"), encoding="utf-8") as f:
        return [l.rstrip("\n") for l in f if l.strip()]


def help_first_topic():
    """The first topic's heading and the first line of its text."""
    with open(os.path.join(SOURCE, "assets/help/hanabo.hlp"), encoding="utf-8") as f:
        lines = [l.strip() for l in f]
    first = next(i for i, l in enumerate(lines) if l.startswith("= "))
    return lines[first][2:], next(l for l in lines[first + 1:] if l)


def save_file(path, syuu):
    """save.dat of an idol two weeks before the contest: ten 128-byte records."""
    def number(v):
        return (v & 0xFFFF).to_bytes(2, "little") + bytes(126)

    def text(s):
        b = s.encode("cp932")
        return len(b).to_bytes(2, "little") + b + bytes(126 - len(b))

    records = [number(syuu), number(500), number(7), number(12), number(3), number(100),
               text("ドル子"), text("愛野"), text("愛野  ドル子"), number(0)]
    with open(path, "wb") as f:
        f.write(b"".join(records))


def main():
    run_game([], play)
    print("Orca said everything once")


def run_game(args, steps):
    """Runs the game two weeks before the contest with ARGS, plays STEPS under Orca and
    checks that the game ends well and that each sentence STEPS returns was said once."""
    speech = Speech(LOG)
    folder = tempfile.mkdtemp()
    save_file(os.path.join(folder, "save.dat"), 46)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="xcb",
               XDG_CONFIG_HOME=os.path.join(folder, "config"))
    game = subprocess.Popen([GAME, *args], cwd=folder, env=env)
    try:
        said = steps(speech)
    finally:
        # SIGTERM ends the game normally, screen reader or not.
        game.terminate()
        try:
            status = game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()
            status = "still running 10 s after SIGTERM"
        shutil.rmtree(folder, ignore_errors=True)
    if status != 0:
        fail(f"the game ended with {status}", [])
    # Nothing said twice: each of the game's own sentences heard appears once.
    for line in said:
        n = speech.count(line)
        if n != 1:
            fail(f"said {n} times: {norm(line)!r}", speech.lines())


def play(speech):
    """Plays the steps; returns the game's sentences that Orca said."""
    said = []
    title = description("title")
    said += speech.expect(title, re.compile(r"LOAD.*"), what="the title")[:1]

    # LOAD: the main window, two weeks before the contest, 「エステ」 in the focus.
    key("space")
    speech.expect(re.compile(r"エステ.*"), what="the main window")

    # The settings: Ctrl+, opens them on the size box; a key button waits for a key,
    # and a key another button has is refused, both said; Escape gives up, then closes.
    key("ctrl+comma")
    speech.expect(re.compile(r"設定 dialog.*"), re.compile(r"ウィンドウの大きさ.*combo box.*"), what="Ctrl+,")
    key("Tab", "Tab", "Tab", "Tab")
    speech.expect(re.compile(r"左上のボタン.*左上のボタンのキー.Q.*"), what="Tab to the first key")
    key("space")
    speech.expect(re.compile(r"新しいキーを押してください\.?"), what="a key button pressed")
    key("w")
    speech.expect("「W」はすでに右上のボタンのキーです。別のキーを選んでください。", what="a key that clashes")
    key("Escape")
    speech.expect(re.compile(r"エステ.*"), what="Escape in the settings")
    # A weekly command: its result and, after it, what the new picture shows.
    key("space")
    said += speech.expect(re.compile(r"魅力が [0-9]+になりましたよ。"), description("C1 2"), what="エステ")

    # The help: its title, topics, and its text line by line; Escape closes it.
    heading, first_line = help_first_topic()
    key("F1")
    speech.expect(re.compile(r".*ヘルプ.*"), re.compile(r"ヘルプの項目.*"), what="F1")
    # Tab to the text: its name, and the line at the caret, the topic's heading (Orca
    # ends a line without punctuation with a full stop).
    key("Tab")
    speech.expect(re.compile(r"ヘルプの本文.*"), re.compile(re.escape(norm(heading)) + r"\.?"),
                  what="Tab to the help's text")
    # Line by line as it is wrapped on screen: the lines add up to the sentence.
    heard = ""
    while heard != norm(first_line):
        key("Down")
        heard += speech.expect(re.compile(r".+"), what="Down in the help's text")[0]
        if not norm(first_line).startswith(heard):
            fail(f"Down in the help's text: {heard!r} is not the start of {norm(first_line)!r}", [])
    key("Escape")
    speech.expect(re.compile(r"エステ.*"), what="Escape in the help")

    # The condition check: its message and picture, no week spent.
    key("Tab", "Tab", "Tab", "Tab")
    speech.expect(re.compile(r"様子を見る.*"), what="Tab to 様子を見る")
    key("space")
    condition = "愛野  ドル子は元気そうです。"
    said += speech.expect(condition, description("C2 4"), what="様子を見る")

    # The next week is the contest: its briefing, and 開始 in the focus.
    key("shift+Tab")
    speech.expect(re.compile(r"レッスン.*"), what="Shift+Tab to レッスン")
    key("space")
    briefing = "マネージャー「ドル子ちゃん！。いよいよ年末の歌唱大賞がはじまるよ。歌のタイミングに合わせてアクションボタンを押すんだよ」"
    said += speech.expect(re.compile(r"開始.*"), briefing, "ドル子「はいっ、がんばります」", what="the contest")[1:2]

    # With the focus in the message box, Z (Start) anywhere: the host; each tick the
    # lyric line, then the fans. The box's own text changes are not spoken by Orca.
    key("Tab")
    speech.expect(re.compile(r"メッセージ.*"), what="Tab to the contest's message box")
    key("z")
    host = "司会「ドル子ちゃん！。それでは歌ってもらいましょう。曲は夢見る少女なの♪いつまでも」"
    said += speech.expect(host, what="Start")
    song = lyrics()
    calls = ["ファン「アイ・Ｌ・Ｏ・Ｖ・Ｅ ドル子」", "ファン「がんばれ～ ドル子～」"]
    for tick in (1, 2):
        said += speech.expect(song[tick], calls[tick - 1], what=f"tick {tick}")
    return said


if __name__ == "__main__":
    main()
