#!/usr/bin/env python3
"""The rules' and save file's catalogues: template, completeness check, C++ tables.

The Japanese texts are the keys. The template (popuran.pot) is what xgettext finds in
core/ and save/ plus the pictures' descriptions and the lyric lines. Every catalogue
(i18n/<code>.po) must translate every template entry, with nothing fuzzy, nothing
extra and the same {n} placeholders; otherwise the build stops with the list.
"""
import argparse
import os
import re
import subprocess
import sys
from pathlib import Path

PLACEHOLDER = re.compile(r"\{[A-Za-z0-9_]+\}")


def unquote(text):
    out, i = [], 0
    escapes = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            out.append(escapes.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def quote(text):
    return (text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
            .replace("\r", "\\r").replace("\t", "\\t"))


def read_po(path):
    """Entries as dicts: ctxt, id, str, fuzzy, comments, line."""
    entries, entry, field = [], None, None

    def finish():
        if entry is not None and "id" in entry:
            entries.append(entry)

    for number, raw in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if line.startswith("#~") or not line:
            if not line:
                finish()
                entry, field = None, None
            continue
        if entry is None:
            entry = {"ctxt": None, "fuzzy": False, "comments": [], "line": number}
        if line.startswith("#,"):
            entry["fuzzy"] = entry["fuzzy"] or "fuzzy" in line
        elif line.startswith("#"):
            entry["comments"].append(raw)
        else:
            m = re.match(r'^(msgctxt|msgid|msgstr)\s+"(.*)"$', line)
            if m:
                field = {"msgctxt": "ctxt", "msgid": "id", "msgstr": "str"}[m.group(1)]
                entry[field] = unquote(m.group(2))
            elif line.startswith('"') and field:
                entry[field] += unquote(line[1:-1])
            else:
                sys.exit(f"{path}:{number}: cannot read '{raw}'")
    finish()
    return entries


def run_xgettext(program, output, sources):
    """The texts marked tx() and N_(); its warnings about non-ASCII keys are expected."""
    env = dict(os.environ, LC_ALL="C.UTF-8")
    done = subprocess.run([program, "--from-code=UTF-8", "--language=C++", "--keyword=",
                           "--keyword=tx:1", "--keyword=N_:1", "--add-comments=TRANSLATORS:",
                           "--no-wrap", "--sort-by-file", "--add-location=file", "-o", output,
                           *[os.path.relpath(f) for f in sources]],
                          env=env, capture_output=True, text=True)
    if done.returncode != 0 or "invalid multibyte" in done.stderr:
        sys.exit(done.stderr)
    if not Path(output).exists():
        Path(output).write_text("")


def literals(path):
    """The string literals of a C++ file, comments left out, with their line numbers."""
    text = Path(path).read_text(encoding="utf-8")
    found, i, line = [], 0, 1
    while i < len(text):
        c = text[i]
        if c == "\n":
            line += 1
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = len(text) if i < 0 else i
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i)
            end = len(text) if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
            continue
        if c == "'" and i + 2 < len(text):  # a character literal: skip it whole
            end = text.find("'", i + 2 if text[i + 1] == "\\" else i + 1)
            i = end + 1 if end > 0 else i + 1
            continue
        if c == '"':
            j = i + 1
            while j < len(text) and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            found.append((line, unquote(text[i + 1:j])))
            i = j + 1
            continue
        i += 1
    return found


def unmarked(sources, template):
    """Japanese literals that are part of no catalogue text: a text left out of tx()."""
    keys = [e["id"] for e in template]
    problems = []
    for source in sources:
        for line, text in literals(source):
            if any(ord(ch) >= 0x3000 for ch in text) and not any(text in key for key in keys):
                problems.append(f"{source}:{line}: \"{text}\" is in no catalogue: mark it tx() or N_()")
    return problems


def template_entries(xgettext_pot, descriptions, lyrics):
    found = [e for e in read_po(xgettext_pot) if e["id"]]
    seen = {e["id"] for e in found}

    def add(text, comment):
        if text not in seen:
            seen.add(text)
            found.append({"ctxt": None, "id": text, "str": "", "fuzzy": False,
                          "comments": [f"#. {comment}"], "line": 0})

    for line in Path(descriptions).read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            name, text = line.split("|", 1)
            add(text, f"Picture description, spoken in place of the picture '{name}'.")
    for number, line in enumerate(Path(lyrics).read_text(encoding="utf-8").splitlines()):
        add(line, "The song's title." if number == 0 else f"Lyric line {number}: a subtitle of the sung line.")
    return found


def write_template(entries, path):
    lines = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for e in entries:
        lines += e["comments"]
        lines += [f'msgid "{quote(e["id"])}"', 'msgstr ""', ""]
    Path(path).write_text("\n".join(lines), encoding="utf-8")


def check(template, po_path):
    problems = []
    translated = {e["id"]: e for e in read_po(po_path) if e["id"]}
    wanted = {e["id"] for e in template}
    for e in template:
        t = translated.get(e["id"])
        where = f"{po_path}: \"{e['id']}\""
        if t is None:
            problems.append(f"{where}: missing")
        elif not t["str"]:
            problems.append(f"{where}: not translated")
        elif t["fuzzy"]:
            problems.append(f"{where}: fuzzy (unfinished)")
        elif sorted(PLACEHOLDER.findall(e["id"])) != sorted(PLACEHOLDER.findall(t["str"])):
            problems.append(f"{where}: placeholders differ from the Japanese")
    for text, t in translated.items():
        if text not in wanted:
            problems.append(f"{po_path}:{t['line']}: \"{text}\" is no longer in the game (make it obsolete)")
    return problems, {k: v["str"] for k, v in translated.items() if k in wanted}


def cpp_string(text):
    # Every byte outside printable ASCII as an octal escape keeps the file plain ASCII.
    out = []
    for b in text.encode("utf-8"):
        c = chr(b)
        if c in '"\\':
            out.append("\\" + c)
        elif 0x20 <= b < 0x7F and c != "?":
            out.append(c)
        else:
            out.append(f"\\{b:03o}")
    return '"' + "".join(out) + '"'


def write_tables(tables, path):
    out = ["// Generated by tools/po_catalogue.py from i18n/*.po: do not edit.",
           '#include "core/catalogues.h"', "", "namespace popuran {", "", "namespace {", ""]
    names = []
    for code, table in tables:
        name = "k" + re.sub(r"[^A-Za-z0-9]", "_", code)
        names.append((code, name))
        out.append(f"constexpr Entry {name}[] = {{")
        # Sorted by the UTF-8 bytes, as std::string_view compares them.
        for source in sorted(table, key=lambda s: s.encode("utf-8")):
            out.append(f"    {{{cpp_string(source)}, {cpp_string(table[source])}}},")
        out.append("};")
        out.append("")
    out.append("constexpr Catalogue kAll[] = {")
    for code, name in names:
        out.append(f'    {{"{code}", std::begin({name}), std::end({name})}},')
    if not names:
        out.append('    {"", nullptr, nullptr},')
    out += ["};", "", "}  // namespace", "",
            f"std::span<const Catalogue> catalogues() {{ return std::span<const Catalogue>(kAll, {len(names)}); }}",
            "", "}  // namespace popuran", ""]
    text = "\n".join(out)
    if not Path(path).exists() or Path(path).read_text() != text:
        Path(path).write_text(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--xgettext", required=True, help="the xgettext program")
    parser.add_argument("--found", required=True, help="where xgettext writes what it found")
    parser.add_argument("--sources", nargs="+", required=True, help="core/ and save/ files")
    parser.add_argument("--descriptions", required=True)
    parser.add_argument("--lyrics", required=True)
    parser.add_argument("--template", required=True, help="popuran.pot to write")
    parser.add_argument("--tables", required=True, help="C++ file to write")
    parser.add_argument("--template-only", action="store_true", help="write the template alone")
    parser.add_argument("--catalogues", nargs="*", default=[], help="i18n/<code>.po")
    args = parser.parse_args()

    run_xgettext(args.xgettext, args.found, args.sources)
    template = template_entries(args.found, args.descriptions, args.lyrics)
    write_template(template, args.template)
    if args.template_only:
        return 0
    problems, tables = unmarked(args.sources, template), []
    for po in args.catalogues:
        found, table = check(template, po)
        problems += found
        tables.append((Path(po).stem, table))
    if problems:
        print("\n".join(problems), file=sys.stderr)
        print(f"{len(problems)} catalogue entries missing or unfinished; "
              "cmake --build build --target update_catalogues merges new texts in", file=sys.stderr)
        return 1
    write_tables(tables, args.tables)
    return 0


if __name__ == "__main__":
    sys.exit(main())
