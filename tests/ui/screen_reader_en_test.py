#!/usr/bin/env python3
"""What a blind player hears in English: the same steps as screen_reader_test.py with
the game started with --lang=en; the sentences expected come from the catalogue
i18n/en.po, so a text left untranslated on the way to Orca fails here.
  screen_reader_en_test.py GAME SOURCE_DIR SPEECH_LOG
"""
import os
import re
import sys
import time

import screen_reader_test as sr

sys.path.insert(0, os.path.join(sr.SOURCE, "tools"))
import po_catalogue  # noqa: E402

ENGLISH = {e["id"]: e["str"] for e in po_catalogue.read_po(os.path.join(sr.SOURCE, "i18n/en.po")) if e["id"]}


def en(japanese, *args):
    """The English of a catalogue text, its {1}, {2}... filled."""
    text = ENGLISH[japanese]
    for n, value in enumerate(args, 1):
        text = text.replace("{%d}" % n, value)
    return text


def words(text):
    return " ".join(sr.norm(text).replace('"', "").split())


def said_as(speech, text, what):
    """Waits until Orca has said text after the last match, in one or more utterances in
    a row (Orca cuts English at sentences and around quotes and leaves the quotes out);
    returns the first utterance."""
    wanted = words(text)
    deadline = time.monotonic() + sr.PATIENCE
    while True:
        lines = speech.lines()
        for start in range(speech.seen, len(lines)):
            heard = ""
            for end in range(start, len(lines)):
                heard = words(heard + " " + lines[end])
                if heard == wanted:
                    speech.seen = end + 1
                    return [lines[start]]
                if not wanted.startswith(heard):
                    break
        if time.monotonic() > deadline:
            sr.fail(f"{what}: never said {wanted!r}", lines[speech.seen:])
        time.sleep(0.05)


def help_first_topic():
    with open(os.path.join(sr.SOURCE, "assets/help/hanabo.en.hlp"), encoding="utf-8") as f:
        lines = [l.strip() for l in f]
    first = next(i for i, l in enumerate(lines) if l.startswith("= "))
    return lines[first][2:], next(l for l in lines[first + 1:] if l)


def play(speech):
    said = []
    said += said_as(speech, en(sr.description("title")), "the title")
    speech.expect(re.compile(r"LOAD.*"), what="the title")

    key = sr.key
    key("space")
    speech.expect(re.compile(r"Salon.*"), what="the main window")
    key("space")
    said += speech.expect(re.compile(r"Glam is now [0-9]+\."), what="Salon")
    said_as(speech, en(sr.description("C1 2")), "Salon")

    heading, first_line = help_first_topic()
    key("F1")
    speech.expect(re.compile(r".*Help.*"), re.compile(r"Help topics.*"), what="F1")
    key("Tab")
    speech.expect(re.compile(r"Help text.*"), re.compile(re.escape(sr.norm(heading)) + r"\.?"),
                  what="Tab to the help's text")
    heard = ""
    while heard.strip() != sr.norm(first_line):
        key("Down")
        line = speech.expect(re.compile(r".+"), what="Down in the help's text")[0]
        heard = (heard + " " + line).strip()
        if not sr.norm(first_line).startswith(heard.strip()):
            sr.fail(f"Down in the help's text: {heard!r} is not the start of {sr.norm(first_line)!r}", [])
    key("Escape")
    speech.expect(re.compile(r"Salon.*"), what="Escape in the help")

    key("Tab", "Tab", "Tab", "Tab")
    speech.expect(re.compile(r"Check her.*"), what="Tab to Check her")
    key("space")
    said += said_as(speech, en("{1}は元気そうです。", "愛野  ドル子"), "Check her")
    said_as(speech, en(sr.description("C2 4")), "Check her")

    key("shift+Tab")
    speech.expect(re.compile(r"Lesson.*"), what="Shift+Tab to Lesson")
    key("space")
    briefing = en(
        "マネージャー「{1}ちゃん！。いよいよ年末の歌唱大賞がはじまるよ。"
        "歌のタイミングに合わせてアクションボタンを押すんだよ」{2}{2}{1}「はいっ、がんばります」",
        "ドル子", " ")
    speech.expect(re.compile(r"Start.*"), what="the contest")
    said += said_as(speech, briefing, "the contest")

    key("Tab")
    speech.expect(re.compile(r"Message.*"), what="Tab to the contest's message box")
    key("z")
    said += said_as(speech, en("司会「{1}ちゃん！。それでは歌ってもらいましょう。曲は夢見る少女なの♪いつまでも」", "ドル子"),
                    "Start")
    song = sr.lyrics()
    calls = [en("ファン「アイ・Ｌ・Ｏ・Ｖ・Ｅ {1}」", "ドル子"), en("ファン「がんばれ～ {1}～」", "ドル子")]
    for tick in (1, 2):
        said += said_as(speech, en(song[tick]), f"tick {tick}")
        said += said_as(speech, calls[tick - 1], f"tick {tick}")
    return said


def main():
    sr.run_game(["--lang=en"], play)
    print("Orca said everything once, in English")


if __name__ == "__main__":
    main()
