"""The widget rectangles of a page layout, as the kit lays them out, so that the page pictures
put their labels and frames next to the widgets."""

import os
import re
import xml.etree.ElementTree as ET


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    @property
    def right(self):
        return self.x + self.w

    @property
    def bottom(self):
        return self.y + self.h

    @property
    def cx(self):
        return self.x + self.w / 2

    @property
    def cy(self):
        return self.y + self.h / 2

    def union(self, other):
        x, y = min(self.x, other.x), min(self.y, other.y)
        return Rect(x, y, max(self.right, other.right) - x, max(self.bottom, other.bottom) - y)

    def __repr__(self):
        return "Rect(%g, %g, %g, %g)" % (self.x, self.y, self.w, self.h)


def skin_frames(res):
    """{skin name: (image name, number of frames)} of the skin tables in resources/skins."""
    skins = {}
    folder = os.path.join(res, "skins")
    for f in sorted(os.listdir(folder)):
        if not f.endswith(".xml"):
            continue
        for el in ET.parse(os.path.join(folder, f)).getroot():
            src = el.get("src", "")
            if el.get("name") and src.upper().startswith("IMG:"):
                skins[el.get("name")] = (src[4:], int(el.get("states", "1")))
    return skins


def _pair(text):
    parts = [p.strip() for p in text.split(",")]
    return parts


class PageLayout:
    """Widgets by name with their rectangles, in document order. Sizes not written in the
    layout come from the skin's frame (image_size(name) -> (w, h) of a picture)."""

    def __init__(self, path, skins, image_size, width=800, height=450):
        self.width, self.height = width, height
        self.rects = {}
        self.kinds = {}
        self._skins, self._image_size = skins, image_size
        root = ET.parse(path).getroot()
        self._walk(root, Rect(0, 0, width, height))

    def _skin_size(self, el):
        for attr in ("skin", "thumbSkin"):
            name = el.get(attr)
            if name and name in self._skins:
                image, frames = self._skins[name]
                size = self._image_size(image)
                if size:
                    if attr == "thumbSkin":
                        return None, size[1]
                    return size[0] // frames, size[1]
        return None, None

    def _walk(self, el, parent):
        prev = None
        for child in el:
            if not isinstance(child.tag, str):
                continue
            rc = self._place(child, parent, prev)
            name = child.get("name")
            if name:
                self.rects[name] = rc
                self.kinds[name] = child.tag
            self._walk(child, rc)
            prev = rc

    def _place(self, el, parent, prev):
        pos = el.get("pos")
        if not pos:
            return parent
        parts = _pair(pos)
        coords = []
        for i, p in enumerate(parts):
            base, far = (parent.x, parent.right) if i % 2 == 0 else (parent.y, parent.bottom)
            if p.startswith("["):
                # Relative to the previous sibling's far edge.
                ref = (prev.right if i % 2 == 0 else prev.bottom) if prev else base
                coords.append(ref + int(p[1:] or 0))
            elif p.startswith("-"):
                coords.append(far - int(p[1:] or 0))
            else:
                coords.append(base + int(p))
        if len(coords) >= 4:
            return Rect(coords[0], coords[1], coords[2] - coords[0], coords[3] - coords[1])
        w = h = None
        if el.get("size"):
            w, h = (int(v) for v in _pair(el.get("size")))
        w = int(el.get("width")) if el.get("width") else w
        h = int(el.get("height")) if el.get("height") else h
        sw, sh = self._skin_size(el)
        w = w if w is not None else (sw or 0)
        h = h if h is not None else (sh or 0)
        return Rect(coords[0], coords[1], w, h)

    def get(self, name):
        return self.rects.get(name)

    def numbered(self, pattern):
        """{n: rect} of the widgets named by pattern ("btn_Keymap_%d")."""
        rx = re.compile("^" + re.escape(pattern).replace("%d", r"(\d+)") + "$")
        out = {}
        for name, rc in self.rects.items():
            m = rx.match(name)
            if m:
                out[int(m.group(1))] = rc
        return out
