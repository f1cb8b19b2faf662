"""The main window's pictures: the logo, the caption strip every page draws under it, the
page buttons, minimise and close, the page that asks for a joystick, and the icon."""

from . import joystick
from .style import (ACCENT, ACCENT_DEEP, BAND_BOTTOM, BAND_LINE, BAND_TOP, BODY_BOTTOM, BODY_TOP,
                    CAPTION_HEIGHT, CJK, INK, INK_DIM, INK_FAINT, LATIN, LOGO_HEIGHT, LOGO_WIDTH,
                    svg, text, vgradient)

PAGE_BUTTONS = {
    "homepageBtn_png": "键位映射",
    "joysetpageBtn_png": "摇杆设置",
    "functionaltestingPageBtn_png": "功能测试",
    "aboutpageBtn_png": "关于",
}
PAGE_BUTTON_W, PAGE_BUTTON_H = 92, 40
SYS_BUTTON = 32
MODELS = ("8317", "8329", "8342", "8368")


def glyph(x, y, s, colour=ACCENT):
    """The joystick mark of the logo and the icon, in a box of s by s at (x, y)."""
    k = s / 32.0
    return ('<g transform="translate(%g,%g) scale(%g)">'
            '<path d="M 6 27 C 6 23, 26 23, 26 27 L 27 29 C 27 30.5, 5 30.5, 5 29 Z" fill="%s"/>'
            '<rect x="14.4" y="12" width="3.2" height="13" rx="1.6" fill="%s"/>'
            '<path d="M 11 4 C 11 1, 21 1, 21 4 L 21 12 C 21 14, 11 14, 11 12 Z" fill="%s"/>'
            '<circle cx="16" cy="5.6" r="1.8" fill="#0F1419"/>'
            '<circle cx="9" cy="26" r="1.5" fill="#0F1419"/><circle cx="23" cy="26" r="1.5" fill="#0F1419"/>'
            '</g>\n' % (x, y, k, colour, colour, colour))


def logo_body():
    """The logo's tab: the caption's height plus a ledge down to 57 pixels."""
    w, h, c = LOGO_WIDTH, LOGO_HEIGHT, CAPTION_HEIGHT
    out = ('<path d="M 0 0 H %d V %d L %d %d H 0 Z" fill="url(#logoTab)"/>\n'
           % (w, c - 4, w - 17, h, ))
    out += ('<path d="M %d 0 V %d L %d %d H 0" fill="none" stroke="%s" stroke-width="1"/>\n'
            % (w - 0.5, c - 4, w - 17, h - 0.5, BAND_LINE))
    out += ('<path d="M 0 %g H %d" stroke="%s" stroke-width="2"/>\n' % (h - 1, w - 17, ACCENT))
    out += ('<rect x="14" y="10" width="36" height="36" rx="9" fill="#0F1419" stroke="%s" '
            'stroke-opacity="0.5"/>\n' % ACCENT)
    out += glyph(16, 12, 32)
    out += text(60, 33, "ZUV", 25, INK, LATIN, weight="bold",
                extra='font-style="italic" letter-spacing="1"')
    out += text(127, 31, "飞行摇杆", 15, INK_DIM, CJK)
    out += text(61, 47, "FLIGHT STICK STUDIO", 7.5, INK_FAINT, LATIN,
                extra='letter-spacing="1.6"')
    return out


def logo_defs():
    return vgradient("logoTab", "#232C37", "#171D25")


def band_body(width=800):
    """The caption strip as the pages draw it: bar, line and the logo's tab."""
    out = ('<rect x="0" y="0" width="%d" height="%d" fill="url(#band)"/>\n'
           '<path d="M 0 %g H %d" stroke="%s"/>\n'
           % (width, CAPTION_HEIGHT, CAPTION_HEIGHT - 0.5, width, BAND_LINE))
    return out + logo_body()


def band_defs():
    return vgradient("band", BAND_TOP, BAND_BOTTOM) + logo_defs()


def logo():
    return svg(LOGO_WIDTH, LOGO_HEIGHT, logo_body(), logo_defs())


def page_button(label):
    """Normal, hover and pressed (also checked)."""
    w, h = PAGE_BUTTON_W, PAGE_BUTTON_H
    body = ""
    for i in range(3):
        ox = i * w
        if i == 1:
            body += ('<rect x="%d" y="4" width="%d" height="%d" rx="6" fill="#FFFFFF" '
                     'fill-opacity="0.05"/>\n' % (ox + 4, w - 8, h - 8))
        if i == 2:
            body += ('<rect x="%d" y="0" width="%d" height="%d" fill="url(#pressed)"/>\n'
                     % (ox + 2, w - 4, h))
            body += ('<rect x="%d" y="%d" width="%d" height="3" rx="1.5" fill="%s"/>\n'
                     % (ox + 18, h - 3, w - 36, ACCENT))
        colour = (INK_DIM, INK, ACCENT)[i]
        body += text(ox + w / 2, 26, label, 15, colour, CJK, "middle")
    defs = ('<linearGradient id="pressed" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s" stop-opacity="0"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0.16"/></linearGradient>\n'
            % (ACCENT, ACCENT))
    return svg(w * 3, h, body, defs)


def system_button(close):
    """Minimise or close: normal, hover, pressed."""
    s = SYS_BUTTON
    body = ""
    for i in range(3):
        ox, c = i * s, s / 2
        if i:
            fill = ("#C8424B" if i == 1 else "#9E2F37") if close else (
                "#2C3744" if i == 1 else "#1A212A")
            body += '<circle cx="%g" cy="%g" r="13" fill="%s"/>\n' % (ox + c, c, fill)
        colour = INK if i else INK_DIM
        if close:
            body += ('<path d="M %g %g l 9 9 M %g %g l -9 9" stroke="%s" stroke-width="1.8" '
                     'stroke-linecap="round"/>\n' % (ox + c - 4.5, c - 4.5, ox + c + 4.5, c - 4.5, colour))
        else:
            body += ('<path d="M %g %g h 10" stroke="%s" stroke-width="1.8" stroke-linecap="round"/>\n'
                     % (ox + c - 5, c + 0.5, colour))
    return svg(s * 3, s, body)


def icon(size):
    """The program icon at one size: the logo's mark on a rounded tile."""
    r = size * 0.22
    body = ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#tile)" stroke="%s" '
            'stroke-width="%g"/>\n' % (size * 0.03, size * 0.03, size * 0.94, size * 0.94, r,
                                       ACCENT_DEEP, max(1, size / 32)))
    body += glyph(size * 0.14, size * 0.12, size * 0.72)
    return svg(size, size, body, vgradient("tile", "#27313D", "#11161C"))


def not_inserted():
    """Page 4: no joystick, or one the program does not know."""
    body = '<rect x="0" y="0" width="800" height="450" fill="url(#body)"/>\n'
    body += ('<circle cx="400" cy="215" r="150" fill="url(#halo)"/>\n')
    js, _ = joystick.placed("8317", 330, 98, 0.62, plain=True)
    body += '<g opacity="0.9">%s</g>\n' % js
    # The cable, from the base to a plug waiting beside the socket.
    body += ('<path d="M 430 296 C 480 300, 470 250, 520 250 L 560 250" fill="none" '
             'stroke="#2C3744" stroke-width="5" stroke-linecap="round"/>\n')
    body += ('<rect x="556" y="242" width="22" height="16" rx="3" fill="#3A4757" stroke="#4C5B6C"/>'
             '<rect x="578" y="245" width="12" height="10" fill="#8D9BAA"/>\n')
    body += ('<path d="M 600 250 h 22" stroke="%s" stroke-width="2" stroke-dasharray="3 4" '
             'stroke-linecap="round"/>\n' % ACCENT)
    body += ('<rect x="630" y="232" width="40" height="36" rx="6" fill="#0F1419" stroke="%s"/>'
             '<rect x="640" y="244" width="20" height="12" rx="1.5" fill="none" stroke="%s" '
             'stroke-width="1.6"/>\n' % (ACCENT, ACCENT))
    body += text(400, 352, "请连接摇杆", 24, INK, CJK, "middle")
    body += text(400, 378, "将飞行摇杆插入电脑的 USB 接口，连接后即可设置与测试", 13, INK_DIM, CJK,
                 "middle")
    body += text(400, 410, "支持型号  " + "  ·  ".join(MODELS), 11, INK_FAINT, CJK, "middle",
                 extra='letter-spacing="0.5"')
    body += band_body()
    defs = (band_defs() + joystick.defs() + vgradient("body", BODY_TOP, BODY_BOTTOM)
            + '<radialGradient id="halo"><stop offset="0" stop-color="%s" stop-opacity="0.10"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>\n'
            % (ACCENT, ACCENT))
    return svg(800, 450, body, defs)


ICON_SIZES = (16, 32, 48, 256)


def collect():
    pictures = {"logo_png": logo(), "Noinserted_png": not_inserted(),
                "mini_png": system_button(False), "x_png": system_button(True)}
    for name, label in PAGE_BUTTONS.items():
        pictures[name] = page_button(label)
    icons = {"icon_logo_%d" % s: icon(s) for s in ICON_SIZES}
    return pictures, icons
