#!/usr/bin/env python3
"""Writes a skin folder at the full budget of kit/res/skinlimits.h, for tools/bench skin.

Every total is close to its budget at once, and what it holds is built and painted at start:
the embedded main window (its layout from resources/layout/) with, over its pages, windows
up to the element budget, each a text of its own font (as many fonts as allowed), its bytes
up to the byte budget and its characters up to the characters drawn (the rest of the bytes in
its name); two pictures of the whole pixel budget shown on it; the window's title as long as
a text may be; and the index filled up with entries behind missing files for the picture of
the page shown at start, so that its every load tries them all.

With "drawn", the folder is at the budgets of what is drawn instead: the embedded main window
with, over its pages, multi-line texts at large sizes up to the characters drawn, and widgets
the size of the window tiling a 1 by 1 picture up to the pixels drawn.

usage: make_budget_skin.py ROOT OUT [drawn]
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


def expanded_layout(root, name):
    """A layout of resources/layout/ as a tree, each include replaced in place by the
    children of the layout it names."""
    tree = ET.parse(os.path.join(root, "resources/layout", name + ".xml")).getroot()

    def expand(node):
        children = []
        for child in node:
            src = child.get("src", "")
            if child.tag == "include" and src.lower().startswith("layout:"):
                children.extend(expanded_layout(root, src.split(":", 1)[1]))
            else:
                expand(child)
                children.append(child)
        node[:] = children

    expand(tree)
    return tree


def expanded_elements(root, name):
    """How many elements the layout holds with its includes expanded."""
    return sum(1 for _ in expanded_layout(root, name).iter())


def drawn_cost(tree, box):
    """Characters and pixels as the audit counts them (kit/res/drawncost.cpp), for the
    generator's own layouts: sizes as "size" or four edges from the start, or the parent's."""
    chars, pixels = 0, 0
    for node in tree:
        chars += len(node.text or "")
        for name in ("text", "title", "value"):
            chars += len(node.get(name, ""))
        size = node.get("size")
        if size:
            w, h = (min(int(v), b) for v, b in zip(size.split(","), box))
        else:
            pos = node.get("pos", "").split(",")
            if len(pos) == 4 and not any(v.startswith(("-", "[")) for v in pos):
                w = min(int(pos[2]) - int(pos[0]), box[0])
                h = min(int(pos[3]) - int(pos[1]), box[1])
            else:
                w, h = box
        pixels += w * h
        c, p = drawn_cost(node, (w, h))
        chars, pixels = chars + c, pixels + p
    return chars, pixels


def main_drawn(root, k, add):
    """The embedded main window with texts and tiles up to the budgets of what is drawn."""
    add("IMG", "dot", "dot.png", blank_png(1, 1))
    add("SkinXml", "LoadSkinXml", "skins.xml",
        b'<skin><imglist name="skin_dot" src="IMG:dot" tile="1"/></skin>')
    main_src = open(os.path.join(root, "resources/layout/XML_MAINWND.xml"),
                    encoding="utf-8").read()
    host = (800, 450)
    chars, pixels = drawn_cost(expanded_layout(root, "XML_MAINWND"), host)
    chars += len("@string/title")
    # Texts 400 pixels wide of the longest text, at sizes from 201 to 256 pixels, each in a
    # window as high as the host.
    length = k["kMaxSkinText"]
    text_count = int((k["kMaxSkinCharactersDrawn"] * HEADROOM - chars) // length)
    text_area = 400 * host[1]
    texts = "".join('<text pos="%d,0,%d,%d" multiLines="1" font="size:%d">%s</text>' %
                    (i % 2 * 400, i % 2 * 400 + 400, host[1], 201 + i % 56,
                     chr(ord("a") + i % 26) * length) for i in range(text_count))
    # Windows the size of the window, each tiling the 1 by 1 picture.
    tile_area = host[0] * host[1]
    # The wrapper is as large as the window too.
    left = k["kMaxSkinPixelsDrawn"] * HEADROOM - pixels - text_count * text_area - tile_area
    tiles = int(left // tile_area)
    more = ('<window pos="0,0,-0,-0">%s%s</window>' %
            (texts, '<window pos="0,0,-0,-0" skin="skin_dot"/>' * tiles))
    main_src = main_src.replace('size:14">', 'size:14">' + more, 1)
    add("LAYOUT", "XML_MAINWND", "main.xml", main_src.encode("utf-8"))
    return ("budget skin of what is drawn: %d texts of %d characters at 201 to 256 pixels, "
            "%d window-sized tiles of a 1 by 1 picture" % (text_count, length, tiles))


def write_index(out, index):
    """uires.idx of the folder: one entry per (kind, name, path), in order."""
    entries = "".join('<%s><file name="%s" path="%s"/></%s>' % (t, n, p, t)
                      for t, n, p in index)
    with open(os.path.join(out, "uires.idx"), "w", encoding="utf-8") as f:
        f.write("<resource>%s</resource>" % entries)


def main():
    root, out = sys.argv[1], sys.argv[2]
    k = limits(root)
    os.makedirs(out, exist_ok=True)
    index = []

    def add(kind, name, path, data):
        index.append((kind, name, path))
        with open(os.path.join(out, path), "wb") as f:
            f.write(data)

    if sys.argv[3:] == ["drawn"]:
        said = main_drawn(root, k, add)
        write_index(out, index)
        print(said)
        return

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
    length = min(k["kMaxSkinText"], int(budget / count) - 60)
    # The texts share the characters drawn (the title takes its part); the rest of each
    # window's bytes is its name, which is held but not drawn.
    chars = int((k["kMaxSkinCharactersDrawn"] * HEADROOM - len(title) - 1000) / count)
    shown = min(length, chars)
    fonts = k["kMaxSkinFonts"] - 8  # the embedded layouts name a few of their own
    texts = []
    for i in range(count):
        x, y = (i * 37) % 760, 50 + (i * 13) % 390
        texts.append('<text name="n%s" pos="%d,%d,%d,%d" font="size:%d">%s</text>' %
                     ("x" * (length - shown), x, y, x + 40, y + 12, 1 + i % fonts,
                      chr(ord("a") + i % 26) * shown))
    more = ('<window pos="0,0,-0,-0">%s<img pos="10,60,210,260" skin="skin_budget0"/>'
            '<img pos="220,60,420,260" skin="skin_budget1"/></window>' % "".join(texts))
    main_src = main_src.replace('size:14">', 'size:14">' + more, 1)
    add("LAYOUT", "XML_MAINWND", "main.xml", main_src.encode("utf-8"))

    # The rest of the index: the picture of the page shown at start behind missing files.
    for i in range(k["kMaxIndexEntries"] - len(index)):
        index.append(("IMG", "Noinserted_png", "missing%d.png" % i))

    write_index(out, index)
    print("budget skin: %d entries, %d windows of %d characters (%d bytes) in %d fonts, %d "
          "pictures of %d pixels" % (len(index), count, shown, length, fonts, len(pictures),
                         sum(w * h for w, h in pictures)))


if __name__ == "__main__":
    main()
