#!/usr/bin/env python3
"""Builds the contest song: checks the score's bars, abc2midi renders it, then this sets the
exact tempo, the title and one lyric event per two-bar line, drops the other text events
abc2midi writes (track labels, the score's comments) and sets the song's level.

It also writes the SoundFont presets the song plays, one a line: bank,
program, then every note the song plays on it (drums: bank 128, program 0).

usage: make_song.py ABC2MIDI SCORE.abc LYRICS.txt OUT.mid OUT.presets
"""
import os
import re
import struct
import subprocess
import sys
import tempfile

# Two 4/4 bars last exactly 5050 ms; abc2midi can only write whole beats per minute.
MICROSECONDS_PER_QUARTER = 5050 * 1000 // 8
BARS = 28
# Lyric line sung in each two-bar step after the intro (step 1 starts at bar 3);
# the refrain (line 9) comes twice, the last step is the outro.
LINE_OF_STEP = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 11]


BAR_UNITS = 8  # eighths in a 4/4 bar, the score's unit length L:1/8


def note_length(text):
    """Length in units of a note's length suffix: '', '2', '/', '3/2', '//'."""
    match = re.fullmatch(r"(\d*)(/*)(\d*)", text)
    number, slashes, divisor = match.groups()
    length = int(number) if number else 1
    if slashes:
        length /= int(divisor) if divisor else 2 ** len(slashes)
    return length


def check_bars(score):
    """abc2midi takes a bar of the wrong length without a word, which shifts one
    voice against the others for the rest of the song: check every bar."""
    voice, faults = "1", []
    bars = {}
    for number, line in enumerate(score.splitlines(), start=1):
        if line.startswith("V:"):
            voice = line[2:].split()[0]
            continue
        if not line or line.startswith("%") or re.match(r"[A-Za-z]:", line):
            continue
        music = re.sub(r'"[^"]*"|![^!]*!|\[[A-Za-z]:[^]]*\]', "", line)
        for bar in re.split(r"\|+\]?", music):
            if not bar.strip():
                continue
            notes = re.findall(r"(?:\[[^]]*\]|[_^=]*[A-Ga-gz][,']*)([\d/]*)", bar)
            units = sum(note_length(n) for n in notes)
            bars[voice] = bars.get(voice, 0) + 1
            if units != BAR_UNITS:
                faults.append(f"line {number}, voice {voice}: a bar of {units} eighths: {bar.strip()}")
    if len(set(bars.values())) > 1:
        faults.append(f"the voices have different numbers of bars: {bars}")
    return faults, bars


def read_chunks(data):
    pos = 0
    while pos < len(data):
        kind, length = struct.unpack(">4sI", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 8 + length


def read_varlen(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos


def write_varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def parse_track(data):
    """Returns [(absolute tick, raw event bytes)] with running status expanded."""
    events, pos, tick, status = [], 0, 0, 0
    while pos < len(data):
        delta, pos = read_varlen(data, pos)
        tick += delta
        start = pos
        if data[pos] == 0xFF:
            _, pos = read_varlen(data, pos + 2)
            length, _ = read_varlen(data, start + 2)
            pos += length
            events.append((tick, data[start:pos]))
            continue
        if data[pos] in (0xF0, 0xF7):
            length, pos = read_varlen(data, pos + 1)
            pos += length
            events.append((tick, data[start:pos]))
            continue
        if data[pos] & 0x80:
            status = data[pos]
            pos += 1
        size = 1 if status & 0xF0 in (0xC0, 0xD0) else 2
        events.append((tick, bytes([status]) + data[pos:pos + size]))
        pos += size
    return events


def write_track(events):
    out, last = bytearray(), 0
    for tick, raw in events:
        out += write_varlen(tick - last) + raw
        last = tick
    return b"MTrk" + struct.pack(">I", len(out)) + bytes(out)


def meta(kind, payload):
    return bytes([0xFF, kind]) + write_varlen(len(payload)) + payload


DRUM_CHANNEL = 9
DRUM_BANK = 128

# The song's level beside the voice clips, kept out of the score so its balance
# stays readable there: every channel's volume (controller 7, 100 unless the
# score sets it) and every velocity are scaled, each at most 127. Both are
# 40 log10 of the scale in dB through the player: +4.2 and +1.7 dB.
VOLUME_SCALE = 127 / 100
VELOCITY_SCALE = 1.1
DEFAULT_VOLUME = 100


def level(tracks):
    """The tracks with volumes and velocities scaled; channels the score leaves at
    the default volume get their own, at tick 0 of the track that plays them."""
    scaled, has_volume, first_track = [], set(), {}
    for i, events in enumerate(tracks):
        out = []
        for tick, raw in events:
            kind, channel = raw[0] & 0xF0, raw[0] & 0x0F
            if kind == 0xB0 and raw[1] == 7:
                has_volume.add(channel)
                raw = bytes([raw[0], 7, min(127, round(raw[2] * VOLUME_SCALE))])
            elif kind == 0x90 and raw[2] > 0:
                first_track.setdefault(channel, i)
                raw = bytes([raw[0], raw[1], min(127, round(raw[2] * VELOCITY_SCALE))])
            out.append((tick, raw))
        scaled.append(out)
    for channel, i in sorted(first_track.items()):
        if channel not in has_volume:
            volume = min(127, round(DEFAULT_VOLUME * VOLUME_SCALE))
            scaled[i].insert(0, (0, bytes([0xB0 | channel, 7, volume])))
    return scaled


def presets_played(tracks):
    """{(bank, program): set of notes} over all tracks, in time order."""
    events = sorted(((tick, raw) for events in tracks for tick, raw in events if raw[0] < 0xF0),
                    key=lambda event: event[0])
    program = [0] * 16
    # The player sets every channel to bank 0, program 0 before the song's own
    # program changes, and warns for each channel when no such preset exists:
    # keep it, without a note.
    played = {(0, 0): set()}
    for _, raw in events:
        kind, channel = raw[0] & 0xF0, raw[0] & 0x0F
        if kind == 0xC0:
            program[channel] = raw[1]
        elif kind == 0xB0 and raw[1] in (0, 32):
            sys.exit("the song must not select banks")
        elif kind == 0x90 and raw[2] > 0:
            bank = DRUM_BANK if channel == DRUM_CHANNEL else 0
            played.setdefault((bank, program[channel]), set()).add(raw[1])
    return played


def main():
    abc2midi, score, lyrics_path, out_path, presets_path = sys.argv[1:6]
    with open(lyrics_path, encoding="utf-8") as f:
        lines = [line.rstrip("\r\n") for line in f if line.strip()]
    if len(lines) != 12:
        sys.exit(f"{lyrics_path}: a title and eleven lines expected, found {len(lines)}")
    title, lyrics = lines[0], lines[1:]

    with open(score, encoding="utf-8") as f:
        faults, bars = check_bars(f.read())
    if faults:
        sys.exit(f"{score}:\n" + "\n".join(faults))
    if set(bars.values()) != {BARS}:
        sys.exit(f"{score}: {BARS} bars expected, found {bars}")

    with tempfile.TemporaryDirectory() as tmp:
        raw_path = os.path.join(tmp, "song.mid")
        subprocess.run([abc2midi, score, "-o", raw_path], check=True, stdout=subprocess.DEVNULL)
        with open(raw_path, "rb") as f:
            data = f.read()

    chunks = list(read_chunks(data))
    fmt, ntracks, division = struct.unpack(">HHH", chunks[0][1])
    if chunks[0][0] != b"MThd" or fmt != 1 or division & 0x8000:
        sys.exit("abc2midi wrote an unexpected header")
    tracks = [parse_track(body) for kind, body in chunks[1:] if kind == b"MTrk"]
    bar = 4 * division
    song_end = BARS * bar

    # abc2midi labels each track and copies the score's comments as text events.
    tracks = [[(t, raw) for t, raw in events if raw[:2] != b"\xff\x01"] for events in tracks]
    tracks = level(tracks)

    tempo = meta(0x51, MICROSECONDS_PER_QUARTER.to_bytes(3, "big"))
    conductor = []
    for tick, raw in tracks[0]:
        if raw[:2] == b"\xff\x51":
            raw = tempo
        elif raw[:2] in (b"\xff\x03", b"\xff\x2f"):
            continue  # title and end are written below
        conductor.append((tick, raw))
    if sum(raw == tempo for _, raw in conductor) != 1:
        sys.exit("the score must set its tempo once")
    conductor.append((0, meta(0x03, title.encode("utf-8"))))
    for step, line in enumerate(LINE_OF_STEP, start=1):
        conductor.append((2 * step * bar, meta(0x05, lyrics[line - 1].encode("utf-8"))))
    conductor.sort(key=lambda event: event[0])
    conductor.append((song_end, meta(0x2F, b"")))
    tracks[0] = conductor

    for i, events in enumerate(tracks[1:], start=1):
        body = [(t, raw) for t, raw in events if raw[:2] != b"\xff\x2f"]
        if body and body[-1][0] > song_end:
            sys.exit(f"the score runs past bar {BARS}")
        tracks[i] = body + [(song_end, meta(0x2F, b""))]

    with open(out_path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), division))
        for events in tracks:
            f.write(write_track(events))
    with open(presets_path, "w", encoding="ascii") as f:
        for (bank, program), notes in sorted(presets_played(tracks).items()):
            f.write(" ".join(str(n) for n in [bank, program, *sorted(notes)]) + "\n")


if __name__ == "__main__":
    main()
