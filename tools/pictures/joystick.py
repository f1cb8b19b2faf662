"""The drawing of each joystick model, with the point on it of every key and axis.

A joystick is drawn in its own frame (x about -175..175, y 0..330, the grip's top at 0) from
a few parts: the base, the rubber boot, the grip with its head, and the controls placed on
them. Each model lists its controls; the key and axis names they carry ("1".."26", "X",
"Y", "RZ", "Z", "RX", "RY", "SL") are where the pages' call-outs end."""

from .style import (ACCENT, ACCENT_DEEP, CAP_BOTTOM, CAP_EDGE, CAP_TOP, INK_DIM, INK_FAINT,
                    LATIN, LIP, METAL_DARK, METAL_EDGE, METAL_LIGHT, text)

# Hat directions of the key numbers, as the models' texts name them (up, down, left, right).
HAT2_KEYS = {"up": "17", "down": "18", "left": "19", "right": "20"}
HAT1_KEYS = {"up": "23", "down": "24", "left": "25", "right": "26"}

# The grip below its head is the same on every model; the heads differ.
GRIP_BODY = ("C 36 88, 46 116, 42 146 C 38 176, 32 198, 28 216 L -26 216 C -28 198, -32 180, -34 168 "
             "C -41 162, -41 150, -34 146 C -41 140, -41 128, -34 124 C -41 118, -41 106, -34 102 ")
HEADS = {
    "classic": ("M -34 14 C -30 0, 34 -6, 46 8 C 56 20, 56 52, 44 74 ",
                "C -40 92, -46 78, -46 60 C -48 40, -44 24, -34 14 Z"),
    "round": ("M -36 18 C -30 -4, 40 -8, 50 12 C 58 28, 54 56, 44 74 ",
              "C -40 92, -46 78, -46 60 C -48 40, -46 30, -36 18 Z"),
    "angular": ("M -30 10 L 40 2 C 52 2, 56 14, 54 28 L 50 58 C 48 66, 46 70, 44 74 ",
                "C -40 92, -46 78, -46 60 L -44 24 C -43 16, -38 11, -30 10 Z"),
    "large": ("M -40 14 C -34 -6, 44 -10, 55 8 C 63 22, 58 54, 44 74 ",
              "C -40 92, -50 78, -50 60 C -52 40, -50 26, -40 14 Z"),
}


def grip_path(head):
    top, front = HEADS[head]
    return top + GRIP_BODY + front


BASES = {
    # Rounded trapezoid.
    "wide": ("M -112 236 C -112 226, 112 226, 112 236 L 150 300 C 156 312, 150 318, 136 318 "
             "L -136 318 C -150 318, -156 312, -150 300 Z", 246, 110),
    # Low oval with a front lip.
    "oval": ("M -150 270 C -150 222, 150 222, 150 270 C 150 306, 120 318, 0 318 "
             "C -120 318, -150 306, -150 270 Z", 244, 120),
    # Angular, with wings.
    "wing": ("M -100 232 L 100 232 L 124 252 L 168 268 L 160 312 C 158 318, 150 320, 140 320 "
             "L -140 320 C -150 320, -158 318, -160 312 L -168 268 L -124 252 Z", 244, 106),
    # Large deck for the three-mode model.
    "deck": ("M -126 230 C -126 220, 126 220, 126 230 L 164 262 C 172 270, 172 280, 170 296 "
             "L 166 312 C 164 320, 156 324, 144 324 L -144 324 C -156 324, -164 320, -166 312 "
             "L -170 296 C -172 280, -172 270, -164 262 Z", 242, 118),
}

# Per model: base shape, controls and the keys that may trade places among equal buttons
# so that no two call-outs cross. Each control is (kind, x, y, key names...).
MODELS = {
    "8317": {
        "base": "wide", "head": "classic",
        "controls": [
            ("pod", -164, 150, -100),
            ("trigger", -50, 64, "1"), ("button", -36, 112, "2", 6),
            ("hat", 26, 22, HAT2_KEYS), ("pov", -10, 16),
            ("button", 23, 58, "3", 6), ("button", 27, 84, "4", 5.5),
            ("button", 28, 110, "5", 5.5), ("button", 26, 136, "6", 5.5),
            ("grid", -150, 168, ["7", "8"], ["9", "10"], ["11", "12"], 24, 22),
            ("twist", 0, 240, "RZ"), ("slide", -112, 298, "Z"),
            ("axes", 0, 226, "X", "Y"),
        ],
        "trade": [["7", "8", "9", "10", "11", "12"], ["3", "4", "5", "6"]],
    },
    "8329": {
        "base": "oval", "head": "round",
        "controls": [
            ("pod", -166, 176, -108), ("pod", 112, 204, 168),
            ("trigger", -50, 64, "1"), ("button", -38, 94, "2", 5.5),
            ("hat", 26, 22, HAT2_KEYS), ("pov", -8, 14),
            ("button", -31, 118, "3", 5), ("button", -31, 140, "4", 5),
            ("button", -30, 162, "5", 5), ("button", -28, 184, "6", 5),
            ("grid", -137, 196, ["7"], ["8"], ["9"], 0, 21),
            ("grid", 140, 222, ["10"], ["11"], ["12"], 0, 20),
            ("twist", 0, 240, "RZ"), ("wheel", 136, 292, "Z"),
            ("axes", 0, 210, "X", "Y"),
        ],
        "trade": [["3", "4", "5", "6"], ["7", "8", "9"], ["10", "11", "12"]],
    },
    "8342": {
        "base": "wing", "head": "angular",
        "controls": [
            ("pod", -168, 142, -98),
            ("trigger", -50, 64, "1"), ("button", -36, 112, "2", 6),
            ("hat", 24, 24, HAT2_KEYS), ("pov", -12, 16),
            ("button", 25, 60, "3", 6), ("button", 29, 86, "4", 5.5),
            ("button", 30, 112, "5", 5.5), ("button", 27, 138, "6", 5.5),
            ("grid", -156, 160, ["7", "8"], ["9", "10"], ["11", "12"], 26, 24),
            ("twist", 0, 240, "RZ"), ("wheel", -132, 292, "Z"),
            ("axes", 0, 226, "X", "Y"),
        ],
        "trade": [["7", "8", "9", "10", "11", "12"], ["3", "4", "5", "6"]],
    },
    "8368": {
        "base": "deck", "head": "large",
        "controls": [
            ("pod", -170, 150, -100), ("pod", 100, 150, 170),
            ("trigger", -50, 64, "1"), ("button", -36, 112, "2", 6),
            ("hat", 26, 24, HAT1_KEYS), ("hat", -22, 34, HAT2_KEYS, 8),
            ("button", 27, 64, "3", 5.5), ("button", 29, 88, "4", 5),
            ("button", 30, 112, "5", 5), ("button", 28, 136, "6", 5),
            ("grid", -156, 170, ["7", "8"], ["9", "10"], ["11", "12"], 24, 21),
            ("slide", -96, 302, "Z"),
            ("dial", 122, 172, "RY"), ("dial", 148, 196, "RX"),
            ("grid", 112, 232, ["13", "14"], ["15", "16"], 24, 21),
            ("twist", 0, 240, "RZ"), ("wheel", -150, 294, "SL"),
            ("leds", 0, 298),
            ("axes", 0, 226, "X", "Y"),
        ],
        "trade": [["7", "8", "9", "10", "11", "12"], ["3", "4", "5", "6"],
                  ["13", "14", "15", "16"]],
    },
}


def cap_button(x, y, r):
    return ('<circle cx="%g" cy="%g" r="%g" fill="%s"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="url(#jsCap)" stroke="%s" stroke-width="0.8"/>'
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFFFFF" fill-opacity="0.08"/>\n'
            % (x, y + 1.2, r + 0.8, LIP, x, y, r, CAP_EDGE, x - r * 0.2, y - r * 0.4,
               r * 0.55, r * 0.3))


def _hat(x, y, keys, r=10):
    out = ('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="0.8"/>\n'
           % (x, y, r + 3, METAL_DARK, METAL_EDGE))
    out += ('<path d="M %g %g h %g v %g h %g v %g h %g v %g h %g v %g h %g v %g Z" '
            'fill="url(#jsCap)" stroke="%s" stroke-width="0.8" stroke-linejoin="round"/>\n'
            % (x - r * 0.35, y - r, r * 0.7, r * 0.65, r * 0.65, r * 0.7, -r * 0.65, r * 0.65,
               -r * 0.7, -r * 0.65, -r * 0.65, -r * 0.7, CAP_EDGE))
    out += '<circle cx="%g" cy="%g" r="%g" fill="%s"/>\n' % (x, y, r * 0.22, ACCENT_DEEP)
    anchors = {keys["up"]: (x, y - r * 0.75), keys["down"]: (x, y + r * 0.75),
               keys["left"]: (x - r * 0.75, y), keys["right"]: (x + r * 0.75, y)}
    return out, anchors


def _controls(model, plain):
    out, anchors = "", {}
    for c in MODELS[model]["controls"]:
        kind, x, y = c[0], c[1], c[2]
        if plain and kind in ("twist", "axes"):
            continue
        if kind == "button":
            out += cap_button(x, y, c[4])
            anchors[c[3]] = (x, y)
        elif kind == "trigger":
            # A finger trigger curling out of the grip's front under the head.
            out += ('<path d="M %g %g C %g %g, %g %g, %g %g C %g %g, %g %g, %g %g '
                    'C %g %g, %g %g, %g %g Z" fill="url(#jsCap)" stroke="%s" stroke-width="0.8"/>\n'
                    % (x + 6, y - 8, x - 6, y - 6, x - 12, y + 4, x - 8, y + 16,
                       x - 6, y + 22, x, y + 24, x + 4, y + 20,
                       x, y + 14, x, y + 2, x + 6, y, CAP_EDGE))
            anchors[c[3]] = (x - 5, y + 8)
        elif kind == "hat":
            body, a = _hat(x, y, c[3], c[4] if len(c) > 4 else 10)
            out += body
            anchors.update(a)
        elif kind == "pov":
            out += ('<circle cx="%g" cy="%g" r="6.5" fill="%s" stroke="%s" stroke-width="0.8"/>'
                    '<circle cx="%g" cy="%g" r="3.5" fill="url(#jsCap)"/>\n'
                    % (x, y, METAL_DARK, METAL_EDGE, x, y))
        elif kind == "grid":
            rows, dx, dy = c[3:-2], c[-2], c[-1]
            for j, row in enumerate(rows):
                for i, key in enumerate(row):
                    bx, by = x + i * dx, y + j * dy
                    out += cap_button(bx, by, 6.5)
                    anchors[key] = (bx, by)
        elif kind == "twist":
            # Around the boot's collar, where the twist turns.
            out += ('<path d="M %g %g A 56 12 0 0 0 %g %g" fill="none" stroke="%s" '
                    'stroke-width="2" stroke-linecap="round" marker-start="url(#jsArrow)" '
                    'marker-end="url(#jsArrow)"/>\n' % (x - 54, y - 4, x + 54, y - 4, ACCENT))
            anchors[c[3]] = (x - 54, y - 2)
        elif kind == "pod":
            # A raised console on the base carrying buttons.
            x1 = c[3]
            out += ('<path d="M %g 266 L %g %g Q %g %g %g %g L %g %g Q %g %g %g %g L %g 266 Z" '
                    'fill="url(#jsBody)" stroke="%s" stroke-width="1.2"/>\n'
                    % (x, x + 5, y + 14, x + 7, y, x + 20, y, x1 - 20, y, x1 - 7, y, x1 - 5,
                       y + 14, x1, METAL_EDGE))
            out += ('<path d="M %g %g H %g" stroke="#FFFFFF" stroke-opacity="0.10" '
                    'stroke-width="1.5" stroke-linecap="round"/>\n' % (x + 20, y + 2, x1 - 20))
        elif kind == "slide":
            out += ('<rect x="%g" y="%g" width="56" height="8" rx="4" fill="%s"/>'
                    '<rect x="%g" y="%g" width="14" height="14" rx="4" fill="url(#jsCap)" '
                    'stroke="%s" stroke-width="0.8"/>\n'
                    % (x - 28, y - 4, LIP, x - 4, y - 7, CAP_EDGE))
            anchors[c[3]] = (x + 3, y)
        elif kind == "wheel":
            out += ('<rect x="%g" y="%g" width="12" height="28" rx="5" fill="%s"/>'
                    '<rect x="%g" y="%g" width="8" height="24" rx="4" fill="url(#jsCap)" '
                    'stroke="%s" stroke-width="0.8"/>' % (x - 6, y - 14, LIP, x - 4, y - 12, CAP_EDGE))
            out += "".join('<path d="M %g %g h 8" stroke="%s" stroke-width="0.8"/>'
                           % (x - 4, y - 8 + 4 * i, METAL_EDGE) for i in range(5)) + "\n"
            anchors[c[3]] = (x, y)
        elif kind == "dial":
            out += ('<circle cx="%g" cy="%g" r="9" fill="%s" stroke="%s" stroke-width="0.8"/>'
                    '<circle cx="%g" cy="%g" r="6" fill="url(#jsCap)"/>'
                    '<path d="M %g %g v -5" stroke="%s" stroke-width="1.4" stroke-linecap="round"/>\n'
                    % (x, y, METAL_DARK, METAL_EDGE, x, y, x, y - 1, ACCENT))
            anchors[c[3]] = (x, y)
        elif kind == "leds":
            for i in range(3):
                out += ('<rect x="%g" y="%g" width="12" height="5" rx="2.5" fill="%s"/>\n'
                        % (x - 26 + i * 20, y, ACCENT if i == 0 else METAL_LIGHT))
            out += text(x, y + 15, "MODE", 7, INK_FAINT, LATIN, "middle",
                        extra='letter-spacing="1.5"')
        elif kind == "axes":
            # Arrows for the stick's two axes, beside the boot.
            out += ('<path d="M %g %g h 30" stroke="%s" stroke-width="1.6" '
                    'marker-start="url(#jsArrow)" marker-end="url(#jsArrow)"/>\n'
                    % (x + 54, y + 4, ACCENT))
            out += ('<path d="M %g %g l -12 22" stroke="%s" stroke-width="1.6" '
                    'marker-start="url(#jsArrow)" marker-end="url(#jsArrow)"/>\n'
                    % (x + 104, y - 8, ACCENT))
            anchors[c[3]] = (x + 69, y + 4)
            anchors[c[4]] = (x + 98, y + 3)
    return out, anchors


def defs():
    return ('<linearGradient id="jsBody" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>\n'
            '<linearGradient id="jsGrip" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#36424F"/><stop offset="0.55" stop-color="#242D38"/>'
            '<stop offset="1" stop-color="#161B22"/></linearGradient>\n'
            '<linearGradient id="jsCap" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>\n'
            '<linearGradient id="jsTop" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#323E4C"/><stop offset="1" stop-color="#222A35"/></linearGradient>\n'
            '<radialGradient id="jsShadow"><stop offset="0" stop-color="#000000" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#000000" stop-opacity="0"/></radialGradient>\n'
            '<marker id="jsArrow" viewBox="0 0 6 6" refX="3" refY="3" markerWidth="4" markerHeight="4" '
            'orient="auto-start-reverse"><path d="M0 0 L6 3 L0 6 Z" fill="%s"/></marker>\n'
            % (METAL_LIGHT, METAL_DARK, CAP_TOP, CAP_BOTTOM, ACCENT))


def drawing(model, plain=False):
    """(SVG of the joystick in its own frame, {key or axis name: (x, y)})."""
    path, top_y, top_rx = BASES[MODELS[model]["base"]]
    out = '<ellipse cx="0" cy="326" rx="180" ry="14" fill="url(#jsShadow)"/>\n'
    out += '<path d="%s" fill="url(#jsBody)" stroke="%s" stroke-width="1.2"/>\n' % (path, METAL_EDGE)
    out += ('<ellipse cx="0" cy="%g" rx="%g" ry="14" fill="url(#jsTop)" stroke="#FFFFFF" '
            'stroke-opacity="0.06"/>\n' % (top_y, top_rx))
    out += ('<path d="M -100 306 H 100" stroke="%s" stroke-opacity="0.35" stroke-width="2" '
            'stroke-linecap="round"/>\n' % ACCENT)
    # Boot.
    out += ('<path d="M -24 212 L 24 212 L 44 %g L -44 %g Z" fill="#151A21" stroke="%s" '
            'stroke-width="0.8"/>\n' % (top_y, top_y, METAL_EDGE))
    out += "".join('<path d="M %g %g H %g" stroke="#000000" stroke-opacity="0.45"/>\n'
                   % (-26 - 4 * i, 218 + 6 * i, 26 + 4 * i) for i in range(int((top_y - 218) / 6)))
    out += '<ellipse cx="0" cy="%g" rx="46" ry="7" fill="#0E1217"/>\n' % top_y
    # Grip, with the palm stripe.
    out += ('<path d="%s" fill="url(#jsGrip)" stroke="%s" stroke-width="1.2"/>\n'
            % (grip_path(MODELS[model]["head"]), METAL_EDGE))
    out += ('<path d="M 40 80 C 34 100, 40 126, 36 150" fill="none" stroke="%s" '
            'stroke-width="2.4" stroke-linecap="round" stroke-opacity="0.7"/>\n' % ACCENT)
    out += ('<path d="M -28 20 C -18 8, 26 4, 38 14" fill="none" stroke="#FFFFFF" '
            'stroke-opacity="0.10" stroke-width="2"/>\n')
    body, anchors = _controls(model, plain)
    return out + body, anchors


def placed(model, cx, top, scale, plain=False):
    """The drawing moved so that its frame's origin lies at (cx, top) and scaled; plain leaves
    out the axis arrows."""
    body, anchors = drawing(model, plain)
    group = ('<g transform="translate(%g,%g) scale(%g)">\n%s</g>\n' % (cx, top, scale, body))
    return group, {k: (cx + x * scale, top + y * scale) for k, (x, y) in anchors.items()}


def model_number_plate(cx, y, model):
    return text(cx, y, "ZUV %s" % model, 9, INK_DIM, LATIN, "middle",
                extra='letter-spacing="2"')
