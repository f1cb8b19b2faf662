#!/usr/bin/env python3
"""Writes a skin folder at the full budget of kit/res/skinlimits.h, for tools/bench skin.

Every total is close to its budget at once, and what it holds is built and painted at start:
the embedded main window (its layout from resources/layout/) with, over its pages, windows
up to the element budget, each a text of its own font (as many fonts as allowed) and as long
as the byte budget lets it be; two pictures of the whole pixel budget shown on it; the
window's title as long as a text may be; and the index filled up with entries behind missing
files for the picture of the page shown at start, so that its every load tries them all.

usage: make_budget_skin.py ROOT OUT
"""

import os
import re
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

# What the audit may miss by the generator's own count: the folder stays inside the budget.
HEADROOM = 0.97


def limits(root):
    """The constants of skinlimits.h, evaluated in order."""
    values = {}
    text = open(os.path.join(root, "kit/res/skinlimits.h"), encoding="utf-8").read()
    for name, expr in re.findall(r"constexpr\s+\w+\s+(k\w+)\s*=\s*([^;]+);", text):
        expr = re.sub(r"\w+_t\{(\d+)\}", r"\1", expr)
        values[name] = int(eval(expr, {}, dict(values)))
    return values


def blank_png(width, height):
    raw = zlib.compress(b"\0" * ((1 + width * 4) * height), 9)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) +
            chunk(b"IEND", b""))


def expanded_elements(root, name, seen=()):
    """Elements of a layout of resources/layout/ with its includes expanded."""
    tree = ET.parse(os.path.join(root, "resources/layout", name + ".xml")).getroot()

    def count(node):
        total = 1
        for child in node:
            src = child.get("src", "")
            if child.tag == "include" and src.lower().startswith("layout:"):
                total += expanded_elements(root, src.split(":", 1)[1], seen + (name,)) - 1
            else:
                total += count(child)
        return total

    return count(tree)


def main():
    root, out = sys.argv[1], sys.argv[2]
    k = limits(root)
    os.makedirs(out, exist_ok=True)
    index = []

    def add(kind, name, path, data):
        index.append((kind, name, path))
        with open(os.path.join(out, path), "wb") as f:
            f.write(data)

    # The pixel budget in two pictures shown on the window (the embedded picture the missing
    # files below give way to counts too).
    side = 4096
    rows = int(k["kMaxSkinPixels"] * HEADROOM) // side
    pictures = [(side, rows // 2), (side, rows - rows // 2)]
    picture_bytes = 0
    for i, (w, h) in enumerate(pictures):
        data = blank_png(w, h)
        picture_bytes += len(data)
        add("IMG", "budget%d" % i, "budget%d.png" % i, data)
    skins = "<skin>%s</skin>" % "".join(
        '<imglist name="skin_budget%d" src="IMG:budget%d"/>' % (i, i) for i in range(2))
    add("SkinXml", "LoadSkinXml", "skins.xml", skins.encode())

    # Windows up to the element budget, texts up to the byte budget.
    main_src = open(os.path.join(root, "resources/layout/XML_MAINWND.xml"),
                    encoding="utf-8").read()
    title = "T" * (k["kMaxSkinText"] - 1)
    main_src = main_src.replace('title="@string/title"', 'title="%s"' % title)
    count = (k["kMaxSkinElements"] - expanded_elements(root, "XML_MAINWND") - 2 - 3) * HEADROOM
    count = int(count)
    budget = k["kMaxSkinBytes"] * HEADROOM - picture_bytes - len(skins) - 2 * len(main_src)
    length = min(k["kMaxSkinText"], int(budget / count) - 40)
    fonts = k["kMaxSkinFonts"] - 8  # the embedded layouts name a few of their own
    texts = []
    for i in range(count):
        x, y = (i * 37) % 760, 50 + (i * 13) % 390
        texts.append('<text pos="%d,%d,%d,%d" font="size:%d">%s</text>' %
                     (x, y, x + 40, y + 12, 1 + i % fonts, chr(ord("a") + i % 26) * length))
    more = ('<window pos="0,0,-0,-0">%s<img pos="10,60,210,260" skin="skin_budget0"/>'
            '<img pos="220,60,420,260" skin="skin_budget1"/></window>' % "".join(texts))
    main_src = main_src.replace('size:14">', 'size:14">' + more, 1)
    add("LAYOUT", "XML_MAINWND", "main.xml", main_src.encode("utf-8"))

    # The rest of the index: the picture of the page shown at start behind missing files.
    for i in range(k["kMaxIndexEntries"] - len(index)):
        index.append(("IMG", "Noinserted_png", "missing%d.png" % i))

    entries = "".join('<%s><file name="%s" path="%s"/></%s>' % (t, n, p, t)
                      for t, n, p in index)
    with open(os.path.join(out, "uires.idx"), "w", encoding="utf-8") as f:
        f.write("<resource>%s</resource>" % entries)
    print("budget skin: %d entries, %d windows of %d characters in %d fonts, %d pictures of "
          "%d pixels" % (len(index), count, length, fonts, len(pictures),
                         sum(w * h for w, h in pictures)))


if __name__ == "__main__":
    main()
