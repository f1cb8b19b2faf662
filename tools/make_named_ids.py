#!/usr/bin/env python3
"""Generates the named-ID table from the layouts and checks it against its expectation.

Every layout is read by itself, elements in document order: the root (the host window) and
comments are left out, and includes are not followed. The first element with a name makes
its entry; its id is the element's "id" attribute, or else the next number from 65536.
"_name_start" marks 65535. The entries are sorted by UTF-16 code units, the order in which
the kit searches the table.

Writes OUT/namedids.cpp (g_namedIds, g_namedIdCount, g_widgetNames) and OUT/namedids_index.h
(an index constant per name). With --expect the table must equal the expectation file, whose
lines are "name id layout" or "name first-last layout" (a generated id somewhere in that
range); any difference is reported with the layout it comes from. --warn-only reports the
differences without failing, for a tree whose layouts are still being written.
"""

import argparse
import os
import re
import sys
import xml.etree.ElementTree as ET

FIRST_GENERATED_ID = 65536
MARKER = ("_name_start", 65535)
NAME_UNITS = 52  # the table's name field; the kit copies a searched name into 50 units
MAX_NAME_LENGTH = 49


def attribute(element, wanted):
    # The kit matches attribute names without regard to case.
    for key, value in element.attrib.items():
        if key.lower() == wanted:
            return value
    return None


def parse_id(text, where):
    try:
        return int(text.strip(), 0)
    except ValueError:
        raise SystemExit("%s: id %r is not a number" % (where, text))


def collect(layouts):
    """[(name, id, layout)] in order of first occurrence."""
    seen = {}
    entries = []
    next_id = FIRST_GENERATED_ID
    for layout, path in layouts:
        if not os.path.exists(path):
            print("make_named_ids: LAYOUT:%s is missing (%s)" % (layout, path), file=sys.stderr)
            continue
        root = ET.parse(path).getroot()
        for element in root.iter():
            if element is root or not isinstance(element.tag, str):
                continue
            name = attribute(element, "name")
            if name is None or name in seen:
                continue
            if len(name) > MAX_NAME_LENGTH or len(name.encode("utf-16-le")) // 2 > MAX_NAME_LENGTH:
                raise SystemExit("LAYOUT:%s: the name %r is longer than %d characters"
                                 % (layout, name, MAX_NAME_LENGTH))
            explicit = attribute(element, "id")
            if explicit is not None:
                wid = parse_id(explicit, "LAYOUT:%s, %s" % (layout, name))
            else:
                wid = next_id
                next_id += 1
            seen[name] = True
            entries.append((name, wid, layout))
    entries.append((MARKER[0], MARKER[1], "-"))
    return sorted(entries, key=lambda e: e[0].encode("utf-16-be"))


def read_expectation(path):
    rows = []
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        parts = line.split()
        if len(parts) != 3:
            raise SystemExit("%s:%d: expected \"name id layout\"" % (path, number))
        name, ids, layout = parts
        m = re.fullmatch(r"(\d+)(?:-(\d+))?", ids)
        if not m:
            raise SystemExit("%s:%d: bad id %r" % (path, number, ids))
        low = int(m.group(1))
        high = int(m.group(2)) if m.group(2) else low
        rows.append((name, low, high, layout))
    return rows


def differences(entries, expected):
    """Every difference, in table order: (name, text)."""
    got = {name: (wid, layout) for name, wid, layout in entries}
    want = {name: (low, high, layout) for name, low, high, layout in expected}
    found = []
    for name, low, high, layout in expected:
        if name not in got:
            found.append((name, "%r is missing (expected from LAYOUT:%s)" % (name, layout)))
            continue
        wid, where = got[name]
        span = str(low) if low == high else "%d-%d" % (low, high)
        if where != layout:
            found.append((name, "%r comes first from LAYOUT:%s, expected from LAYOUT:%s"
                          % (name, where, layout)))
        elif not low <= wid <= high:
            found.append((name, "%r in LAYOUT:%s has id %d, expected %s" % (name, where, wid, span)))
    for name, wid, layout in entries:
        if name not in want:
            found.append((name, "%r in LAYOUT:%s (id %d) is not in the table" % (name, layout, wid)))
    if not found:
        order = [name for name, _, _, _ in expected]
        if order != [name for name, _, _ in entries]:
            found.append(("", "the expectation is not in table order"))
    return sorted(found, key=lambda d: d[0].encode("utf-16-be"))


def wide_literal(text):
    out = []
    for ch in text:
        if ch.isascii() and ch.isprintable() and ch not in '\\"':
            out.append(ch)
        else:
            out.append("\\x%04x" % ord(ch))
    return 'L"%s"' % "".join(out)


def write_if_changed(path, text):
    if os.path.exists(path) and open(path, encoding="utf-8").read() == text:
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_sources(entries, out):
    os.makedirs(out, exist_ok=True)
    rows = "".join("    {%s, %d},\n" % (wide_literal(name), wid) for name, wid, _ in entries)
    pointers = "".join("    g_namedIds[%d].strName,\n" % i for i in range(len(entries)))
    write_if_changed(os.path.join(out, "namedids.cpp"),
                     "// Generated by tools/make_named_ids.py from the layouts; do not edit.\n"
                     "#include \"app/namedids.h\"\n\n"
                     "const SOUI::SNamedID g_namedIds[] = {\n%s};\n\n"
                     "const int g_namedIdCount = %d;\n\n"
                     "const wchar_t* const g_widgetNames[] = {\n%s};\n"
                     % (rows, len(entries), pointers))
    constants = "".join("    %s = %d,\n" % (name, i) for i, (name, _, _) in enumerate(entries)
                        if re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", name))
    write_if_changed(os.path.join(out, "namedids_index.h"),
                     "// Generated by tools/make_named_ids.py from the layouts; do not edit.\n"
                     "#pragma once\n\n"
                     "// The position of each name in g_namedIds and g_widgetNames.\n"
                     "namespace wn {\nenum : int {\n%s};\n} // namespace wn\n" % constants)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--layout", action="append", default=[], metavar="NAME=FILE",
                        help="a layout resource and its file, in table order")
    parser.add_argument("--out", required=True)
    parser.add_argument("--expect")
    parser.add_argument("--warn-only", action="store_true")
    args = parser.parse_args()

    layouts = [tuple(item.split("=", 1)) for item in args.layout]
    entries = collect(layouts)
    if args.expect:
        found = differences(entries, read_expectation(args.expect))
        if found:
            print("make_named_ids: the named-ID table differs from %s (%d differences); first: %s"
                  % (args.expect, len(found), found[0][1]), file=sys.stderr)
            for _, text in found[1:]:
                print("  " + text, file=sys.stderr)
            if not args.warn_only:
                return 1
    write_sources(entries, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
