#!/usr/bin/env python3
"""Every text a page background draws keeps clear of the lines and edges drawn on that page.

Reads the page pictures' SVG files as the build wrote them (page_captions_test.py SVG_DIR
RSVG_CONVERT). The ink of each text is measured, not guessed: every text is rendered alone
with rsvg-convert and the box of its painted pixels is taken. The edges are those of the
page's own shapes (panels, wells, buttons, badges, bars, lines, lamps): every top-level line
or path with a stroke, and every rect, circle or ellipse with a stroke or a plain opaque fill.
An edge that an opaque shape covers all round a text, drawn between them, does not show there.
The joystick drawings' inner shapes and the caption strip, which the main window lays over
every page, are not the page's edges."""

import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from pictures import pages, pngfile, shell  # noqa: E402

SVG_NS = "http://www.w3.org/2000/svg"
CLEARANCE = 3.0
# Each text is rendered in a strip of its own, its baseline this far from the strip's top.
STRIP_H, BASELINE = 90, 60

SVG_DIR = RSVG = None


def tag(el):
    return el.tag.split("}")[-1]


# Pictures: the RGBA PNG that rsvg-convert writes, to the alpha of each pixel.

def png_alpha(data):
    """(width, height, [bytes of each row's alpha])."""
    idat, width = b"", None
    for kind, body, _ in pngfile.chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0), "an 8-bit RGBA PNG"
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride, bpp = width * 4, 4
    prev = bytearray(stride)
    rows = []
    zero = bytes(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if line == zero and prev == zero:
            pass  # every filter keeps an empty row under an empty row empty
        elif kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line[3::4]))
        prev = line
    return width, height, rows


# Transforms: the few that the pictures use.

def parse_transform(text):
    """(scale x, scale y, move x, move y) of a chain of translate and scale."""
    sx, sy, tx, ty = 1.0, 1.0, 0.0, 0.0
    for name, args in re.findall(r"(\w+)\s*\(([^)]*)\)", text or ""):
        v = [float(a) for a in re.split(r"[\s,]+", args.strip())]
        if name == "translate":
            dx, dy = v[0], (v[1] if len(v) > 1 else 0.0)
            tx, ty = tx + sx * dx, ty + sy * dy
        elif name == "scale":
            sx, sy = sx * v[0], sy * (v[1] if len(v) > 1 else v[0])
        else:
            raise ValueError("transform %r" % text)
    return sx, sy, tx, ty


# Shapes: each outline as line segments, with its stroke's width.

def number_list(d):
    return re.findall(r"[MmLlHhVvCcQqZz]|-?(?:\d+\.?\d*|\.\d+)(?:e-?\d+)?", d)


def path_segments(d):
    tokens = number_list(d)
    segs, i = [], 0
    cx = cy = sx = sy = 0.0
    cmd = None

    def num():
        nonlocal i
        i += 1
        return float(tokens[i - 1])
    while i < len(tokens):
        if re.match(r"[A-Za-z]", tokens[i]):
            cmd = tokens[i]
            i += 1
        rel = cmd.islower()
        c = cmd.upper()
        ox, oy = (cx, cy) if rel else (0.0, 0.0)
        if c == "M":
            cx, cy = ox + num(), oy + num()
            sx, sy = cx, cy
            cmd = "l" if rel else "L"
        elif c == "L":
            nx, ny = ox + num(), oy + num()
            segs.append(((cx, cy), (nx, ny)))
            cx, cy = nx, ny
        elif c == "H":
            nx = ox + num()
            segs.append(((cx, cy), (nx, cy)))
            cx = nx
        elif c == "V":
            ny = oy + num()
            segs.append(((cx, cy), (cx, ny)))
            cy = ny
        elif c in "CQ":
            pts = [(cx, cy)] + [(ox + num(), oy + num()) for _ in range(3 if c == "C" else 2)]
            prev = pts[0]
            for k in range(1, 17):
                t = k / 16.0
                q = pts
                while len(q) > 1:
                    q = [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
                         for a, b in zip(q, q[1:])]
                segs.append((prev, q[0]))
                prev = q[0]
            cx, cy = pts[-1]
        elif c == "Z":
            segs.append(((cx, cy), (sx, sy)))
            cx, cy = sx, sy
            cmd = None
        else:
            raise ValueError("path command %r in %r" % (cmd, d))
    return segs


def polygon(points):
    return list(zip(points, points[1:] + points[:1]))


def rect_segments(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    if r <= 0:
        return polygon([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
    points = []
    for cx, cy, start in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0),
                          (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for k in range(9):
            a = math.radians(start + k * 90 / 8)
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(points)


def ellipse_segments(cx, cy, rx, ry):
    return polygon([(cx + rx * math.cos(2 * math.pi * k / 48),
                     cy + ry * math.sin(2 * math.pi * k / 48)) for k in range(48)])


def see_through(root):
    """Ids of the gradients with a stop that lets what lies under them show."""
    return {g.get("id") for g in root.iter() if tag(g) in ("linearGradient", "radialGradient")
            and any(float(s.get("stop-opacity", "1")) < 1 for s in g)}


def fill_kind(el, clear):
    """"none", "plain" (one opaque colour), "covering" (opaque gradient) or "faint"."""
    fill = el.get("fill", "#000000")
    if fill == "none" or tag(el) in ("path", "line"):
        return "none"
    if float(el.get("fill-opacity", "1")) < 1 or float(el.get("opacity", "1")) < 1:
        return "faint"
    if fill.startswith("url(#"):
        return "faint" if fill[5:-1] in clear else "covering"
    return "plain"


def shapes(root):
    """[(index in drawing order, outline segments, half the stroke's width or None, fill
    kind, what)] of the page's own shapes."""
    out = []
    clear = see_through(root)
    for index, el in enumerate(root):
        kind = tag(el)
        if kind not in ("rect", "circle", "ellipse", "path", "line"):
            continue
        stroked = el.get("stroke", "none") != "none" and float(el.get("stroke-opacity", "1")) > 0
        f = lambda name, default="0": float(el.get(name, default))  # noqa: E731
        if kind == "rect":
            segs = rect_segments(f("x"), f("y"), f("width"), f("height"), f("rx"))
            what = "rect %g,%g %gx%g" % (f("x"), f("y"), f("width"), f("height"))
        elif kind in ("circle", "ellipse"):
            rx = f("r") if kind == "circle" else f("rx")
            ry = f("r") if kind == "circle" else f("ry")
            segs = ellipse_segments(f("cx"), f("cy"), rx, ry)
            what = "%s at %g,%g" % (kind, f("cx"), f("cy"))
        elif kind == "line":
            segs = [((f("x1"), f("y1")), (f("x2"), f("y2")))]
            what = "line %g,%g" % (f("x1"), f("y1"))
        else:
            segs = path_segments(el.get("d"))
            what = "path %s" % el.get("d")[:40]
        out.append((index, segs, (f("stroke-width", "1") / 2) if stroked else None,
                    fill_kind(el, clear), what))
    return out


def encloses(segs, box, margin):
    """Whether a convex outline holds the box with margin to spare all round."""
    corners = ((box[0], box[1]), (box[2], box[1]), (box[2], box[3]), (box[0], box[3]))
    sign = 0
    for (px, py), (qx, qy) in segs:
        for x, y in corners:
            v = (qx - px) * (y - py) - (qy - py) * (x - px)
            if v:
                if sign and (v > 0) != (sign > 0):
                    return False
                sign = v
    return min(distance(box, s) for s in segs) >= margin


def distance(box, seg):
    """How far a segment stays from a box (x0, y0, x1, y1); 0 where it enters it."""
    x0, y0, x1, y1 = box
    (px, py), (qx, qy) = seg

    def inside(x, y):
        return x0 <= x <= x1 and y0 <= y <= y1
    if inside(px, py) or inside(qx, qy):
        return 0.0
    corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    for a, b in polygon(corners):
        if crosses((px, py), (qx, qy), a, b):
            return 0.0

    def point_box(x, y):
        return math.hypot(max(x0 - x, 0, x - x1), max(y0 - y, 0, y - y1))

    def point_seg(x, y):
        dx, dy = qx - px, qy - py
        t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((x - px) * dx + (y - py) * dy)
                                                   / (dx * dx + dy * dy)))
        return math.hypot(x - px - t * dx, y - py - t * dy)
    return min([point_box(px, py), point_box(qx, qy)] + [point_seg(x, y) for x, y in corners])


def crosses(p1, p2, p3, p4):
    def orient(p, q, r):
        v = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
        return (v > 1e-9) - (v < -1e-9)
    return (orient(p1, p2, p3) * orient(p1, p2, p4) < 0
            and orient(p3, p4, p1) * orient(p3, p4, p2) < 0)


# Texts: each one's ink box on the page.

def texts(root):
    """[(text element, the transforms of its groups, index of its top-level element)]."""
    out = []

    def walk(el, chain, index):
        for child in el:
            if tag(child) == "text":
                out.append((child, chain, index))
            elif tag(child) == "g":
                walk(child, (chain + " " + child.get("transform", "")).strip(), index)
    for index, el in enumerate(root):
        if tag(el) == "text":
            out.append((el, "", index))
        elif tag(el) == "g":
            walk(el, el.get("transform", ""), index)
    return out


def ink_boxes(found):
    """[(x0, y0, x1, y1) of the painted pixels, in page coordinates] of the texts."""
    ET.register_namespace("", SVG_NS)
    strips, shifts = [], []
    for k, (el, chain, _) in enumerate(found):
        _, sy, _, ty = parse_transform(chain)
        shift = k * STRIP_H + BASELINE - round(ty + sy * float(el.get("y")))
        shifts.append(shift)
        strips.append('<g transform="translate(0,%d) %s">%s</g>'
                      % (shift, chain, ET.tostring(el, encoding="unicode")))
    height = STRIP_H * len(found)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "texts.svg")
        with open(path, "w", encoding="utf-8") as fh:
            fh.write('<svg xmlns="%s" width="%d" height="%d">\n%s\n</svg>\n'
                     % (SVG_NS, pages.W, height, "\n".join(strips)))
        png = subprocess.run([RSVG, "--format=png", path], check=True,
                             stdout=subprocess.PIPE).stdout
    width, _, alpha = png_alpha(png)
    boxes = []
    for k, shift in enumerate(shifts):
        rows = [(y, row) for y, row in enumerate(alpha[k * STRIP_H:(k + 1) * STRIP_H]) if any(row)]
        assert rows, "text %d draws nothing" % k
        assert 0 < rows[0][0] and rows[-1][0] < STRIP_H - 1, "text %d leaves its strip" % k
        xs = [x for _, row in rows for x in range(width) if row[x]]
        origin = k * STRIP_H - shift
        boxes.append((min(xs), origin + rows[0][0], max(xs) + 1, origin + rows[-1][0] + 1))
    return boxes


def page_names():
    return sorted(pages.page_table()) + ["Noinserted_png"]


def faults(svg_text):
    """[what comes too close] on one page."""
    band = shell.band_body()
    assert band in svg_text, "the caption strip as shell.band_body() draws it"
    root = ET.fromstring(svg_text.replace(band, ""))
    found = texts(root)
    drawn = shapes(root)
    out = []
    for (el, _, at), box in zip(found, ink_boxes(found)):
        # An opaque shape under the text hides what was drawn before it around the text.
        since = max([index for index, segs, _, fill, _ in drawn
                     if index < at and fill in ("plain", "covering")
                     and encloses(segs, box, CLEARANCE)], default=-1)
        for index, segs, half, fill, what in drawn:
            if index < since or (half is None and fill != "plain"):
                continue
            gap = min(distance(box, s) for s in segs) - (half or 0.0)
            if gap < CLEARANCE:
                out.append('"%s" (ink %g,%g to %g,%g) %.1f px from the %s'
                           % (el.text, *box, max(gap, 0.0), what))
    return out


class PageCaptionsTest(unittest.TestCase):
    def test_every_text_keeps_clear_of_the_pages_edges(self):
        for name in page_names():
            with self.subTest(page=name):
                with open(os.path.join(SVG_DIR, name + ".svg"), encoding="utf-8") as fh:
                    found = faults(fh.read())
                self.assertEqual([], found, "texts closer than %g px to an edge" % CLEARANCE)

    def test_the_check_on_small_pages(self):
        panel = ('<rect x="100.5" y="100.5" width="200" height="100" rx="10" fill="url(#p)" '
                 'stroke="#2A3441"/>')

        def badge(height):
            return ('<rect x="280.5" y="%g" width="40" height="%d" rx="%g" fill="#0F1419" '
                    'stroke="#4BD4D4"/>' % (150.5 - height / 2, height, height / 2))
        label = '<text x="300" y="154" font-family="DejaVu Sans" font-size="10" ' \
                'text-anchor="middle">RZ</text>'
        cases = [
            ("a caption on the panel's bottom line", panel
             + '<text x="150" y="202" font-family="WenQuanYi Micro Hei" font-size="11">油门</text>',
             ["油门"]),
            ("a caption clear of it", panel
             + '<text x="150" y="190" font-family="WenQuanYi Micro Hei" font-size="11">油门</text>',
             []),
            ("a badge over the panel's edge, its label clear of both", panel + badge(17) + label,
             []),
            ("the label too close to its badge's edge", panel + badge(11) + label, ["RZ"]),
            ("the panel's edge drawn over the badge", badge(17) + panel + label, ["RZ"]),
        ]
        for what, body, expected in cases:
            with self.subTest(what):
                page = '<svg xmlns="%s" width="800" height="450">%s%s</svg>' % (
                    SVG_NS, body, shell.band_body())
                found = [line.split('"')[1] for line in faults(page)]
                self.assertEqual(expected, sorted(set(found)), faults(page))


if __name__ == "__main__":
    SVG_DIR, RSVG = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
