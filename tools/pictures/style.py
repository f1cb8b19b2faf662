"""The palette, fonts and small drawing helpers every picture of the program shares.

The colours are those of the keyboard and mouse dialogs (resources/pictures/kddlg_bk.svg,
msdlg_gk_png.svg): dark slate bodies, light ink, one cyan accent."""

SVG_NS = "http://www.w3.org/2000/svg"

# Bodies and panels.
BODY_TOP, BODY_BOTTOM = "#1C232D", "#12171E"
BAND_TOP, BAND_BOTTOM, BAND_LINE = "#1A212A", "#141A21", "#2C3744"
PANEL, PANEL_EDGE = "#171D25", "#2A3441"
WELL_TOP, WELL_BOTTOM = "#0C1015", "#121820"
METAL_LIGHT, METAL_DARK, METAL_EDGE = "#2C3744", "#171D25", "#3E4C5C"
CAP_TOP, CAP_BOTTOM, CAP_EDGE, LIP = "#3A4757", "#28313C", "#4C5B6C", "#0A0E13"

# Ink.
INK = "#D8E1E8"
INK_DIM = "#8D9BAA"
INK_FAINT = "#5F6F80"
INK_DARK = "#1C242E"
ACCENT = "#4BD4D4"
ACCENT_DEEP = "#1FB0B5"
ACCENT_DARK = "#13858A"

LATIN = "DejaVu Sans"
LATIN_NARROW = "DejaVu Sans Condensed"
CJK = "WenQuanYi Micro Hei"

# The main window's caption strip: 44 pixels high, the logo's tab reaches down to 57.
CAPTION_HEIGHT = 44
LOGO_WIDTH, LOGO_HEIGHT = 244, 57


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def svg(width, height, body, defs=""):
    return ('<svg xmlns="%s" width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s</svg>\n'
            % (SVG_NS, width, height, width, height,
               ("<defs>\n%s</defs>\n" % defs) if defs else "", body))


def vgradient(ident, top, bottom, x2=0):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%g" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>\n' % (ident, x2, top, bottom))


def text(x, y, s, size, fill=INK, family=CJK, anchor="start", weight="normal", extra=""):
    return ('<text x="%g" y="%g" font-family="%s" font-size="%g" font-weight="%s" fill="%s" '
            'text-anchor="%s"%s>%s</text>\n'
            % (x, y, family, size, weight, fill, anchor, (" " + extra) if extra else "", esc(s)))


def family_of(s):
    """CJK for any text with a Chinese character, else the Latin family."""
    return CJK if any(ord(c) > 0x2E80 for c in s) else LATIN


def text_width(s, size, bold=False):
    """A close guess of a label's width, enough to size the shapes around it."""
    latin = 1.1 if bold else 1.0  # DejaVu's bold letters and digits run a tenth wider
    w = 0.0
    for c in s:
        if ord(c) > 0x2E80:
            w += 1.0
        elif c.isdigit():
            w += 0.64 * latin
        elif c in "\u2190\u2191\u2192\u2193":
            w += 0.84
        elif c in "il.,:;|!'":
            w += 0.34
        elif c == " ":
            w += 0.32
        elif c.isupper() or c in "mwMW":
            w += 0.70 * latin
        else:
            w += 0.60 * latin
    return w * size


def rect(x, y, w, h, r=0, fill="none", stroke="none", sw=1, extra=""):
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" '
            'stroke-width="%g"%s/>\n'
            % (x, y, w, h, r, fill, stroke, sw, (" " + extra) if extra else ""))


def heading(x, y, title, latin=None, size=14):
    """A section title with the accent tick of the dialogs, and an optional Latin word."""
    out = rect(x, y - size + 1, 3, size + 2, 1.5, ACCENT)
    out += text(x + 9, y, title, size, INK)
    if latin:
        out += text(x + 15 + text_width(title, size), y, latin, 9, INK_FAINT, LATIN,
                    extra='letter-spacing="1.4"')
    return out
