#!/usr/bin/env python3
"""The windows' catalogues (i18n/popuran_<code>.ts) are complete.

lupdate reads the forms and window code into a copy of each catalogue; the build stops
when an entry there is new, unfinished or empty, or its %n placeholders differ from
the Japanese source text.
"""
import argparse
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

PLACEHOLDER = re.compile(r"%[1-9]")
# The forms' font faces: names Qt maps to installed faces, never shown.
FACE_NAMES = {"ＭＳ Ｐゴシック", "ＭＳ ゴシック"}


def problems_of(ts):
    found = []
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            t = message.find("translation")
            kind = t.get("type") if t is not None else "missing"
            if kind in ("vanished", "obsolete"):
                continue
            where = f"{name}: \"{source}\""
            if kind == "unfinished":
                found.append(f"{where}: unfinished")
            elif not t.text:  # a blank is a choice: English has no word after "週"
                found.append(f"{where}: empty")
            elif sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(t.text)):
                found.append(f"{where}: placeholders differ from the Japanese")
    return found


def unmarked(sources, ts_files):
    """Japanese literals in window code that no catalogue holds: a text left out of tr()."""
    sys.path.insert(0, str(Path(__file__).parent))
    from po_catalogue import literals
    known = set(FACE_NAMES)
    for ts in ts_files:
        known |= {m.findtext("source") for m in ET.parse(ts).getroot().iter("message")}
    problems = []
    for source in sources:
        if not source.endswith((".cpp", ".h")):
            continue
        for line, text in literals(source):
            if any(ord(ch) >= 0x3000 for ch in text) and text not in known:
                problems.append(f"{source}:{line}: \"{text}\" is in no catalogue: mark it tr()")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--work", required=True, help="folder for the copies")
    parser.add_argument("--include", required=True, help="the include root")
    parser.add_argument("--stamp", required=True, help="file touched when all is complete")
    parser.add_argument("--sources", nargs="+", required=True)
    parser.add_argument("--catalogues", nargs="+", required=True)
    args = parser.parse_args()

    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    problems = []
    for ts in args.catalogues:
        copy = work / Path(ts).name
        shutil.copyfile(ts, copy)
        done = subprocess.run([args.lupdate, "-silent", "-I", args.include, "-source-language", "ja", "-locations", "none",
                               *args.sources, "-ts", str(copy)], capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit(done.stdout + done.stderr)
        problems += [f"{ts}: {p}" for p in problems_of(copy)]
    problems += unmarked(args.sources, [str(work / Path(ts).name) for ts in args.catalogues])
    if problems:
        print("\n".join(problems), file=sys.stderr)
        print(f"{len(problems)} window catalogue entries missing or unfinished; "
              "cmake --build build --target update_translations merges new texts in", file=sys.stderr)
        return 1
    Path(args.stamp).touch()
    return 0


if __name__ == "__main__":
    sys.exit(main())
