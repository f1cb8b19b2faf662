"""The small pictures of the model pages: key boxes, turbo switch, the glow of the
transparent buttons, the slider, the connection badge, the mode radio and the page arrows.
Frames lie side by side; the sizes are those the skin tables and layouts rely on."""

from .style import (ACCENT, ACCENT_DEEP, ACCENT_DARK, CJK, INK, INK_DARK, INK_DIM, INK_FAINT,
                    svg, text, vgradient)

BOX_W, BOX_H = 100, 26
SWITCH_W, SWITCH_H = 56, 22
STATUS_W, STATUS_H = 150, 28
OFFLINE = "#D9645C"


def custombox():
    """Key and axis box: normal, hover. The button writes its mapping in the middle."""
    body = ""
    for i, hot in enumerate((False, True)):
        ox = i * BOX_W
        body += ('<rect x="%g" y="0.5" width="%d" height="%d" rx="5" fill="url(#box%d)" '
                 'stroke="%s" stroke-width="1"/>\n'
                 % (ox + 0.5, BOX_W - 1, BOX_H - 1, i, ACCENT if hot else "#3A4757"))
        body += ('<rect x="%g" y="1.5" width="%d" height="8" rx="4" fill="#FFFFFF" '
                 'fill-opacity="0.04"/>\n' % (ox + 2, BOX_W - 4))
        body += ('<path d="M %g 11.5 l 3 3 l 3 -3" fill="none" stroke="%s" stroke-width="1.2" '
                 'stroke-linecap="round" stroke-linejoin="round"/>\n'
                 % (ox + BOX_W - 12, ACCENT if hot else INK_FAINT))
    defs = vgradient("box0", "#242D38", "#1A2129") + vgradient("box1", "#2B3643", "#1F2731")
    return svg(BOX_W * 2, BOX_H, body, defs)


def switch():
    """Turbo switch: off, on."""
    w, h, r = SWITCH_W, SWITCH_H, SWITCH_H / 2
    body = ""
    for i, on in enumerate((False, True)):
        ox = i * w
        body += ('<rect x="%g" y="0.5" width="%d" height="%d" rx="%g" fill="%s" stroke="%s"/>\n'
                 % (ox + 0.5, w - 1, h - 1, r - 0.5, "url(#swOn)" if on else "#10151B",
                    ACCENT if on else "#3A4757"))
        kx = ox + (w - r if on else r)
        body += ('<circle cx="%g" cy="%g" r="%g" fill="url(#knob%d)" stroke="%s" stroke-width="0.8"/>\n'
                 % (kx, r, r - 3, i, ACCENT_DARK if on else "#0A0E13"))
        tx = ox + (w - 2 * r + 4) / 2 if on else ox + 2 * r - 2 + (w - 2 * r + 2) / 2
        body += text(tx, 15, "连发", 10, INK_DARK if on else INK_FAINT, CJK, "middle",
                     "bold" if on else "normal")
    defs = (vgradient("swOn", "#6FE3E3", ACCENT_DEEP) + vgradient("knob0", "#6A7888", "#3A4757")
            + vgradient("knob1", "#FFFFFF", "#CFEFF0"))
    return svg(w * 2, h, body, defs)


def transparent_button():
    """The glow over a button drawn in the page picture: none, hover, pressed."""
    body = ('<rect x="24.5" y="0.5" width="23" height="23" rx="5.5" fill="#FFFFFF" fill-opacity="0.10" '
            'stroke="#FFFFFF" stroke-opacity="0.22"/>\n'
            '<rect x="48.5" y="0.5" width="23" height="23" rx="5.5" fill="#000000" fill-opacity="0.22" '
            'stroke="#000000" stroke-opacity="0.3"/>\n')
    return svg(72, 24, body)


def slider_thumb():
    body = ""
    for i, hot in enumerate((False, True)):
        cx = 8 + 16 * i
        if hot:
            body += '<circle cx="%g" cy="8" r="7.6" fill="%s" fill-opacity="0.25"/>\n' % (cx, ACCENT)
        body += ('<circle cx="%g" cy="8" r="6" fill="url(#thumb)" stroke="%s" stroke-width="1.6"/>\n'
                 % (cx, ACCENT))
        body += '<circle cx="%g" cy="8" r="2" fill="%s"/>\n' % (cx, ACCENT_DEEP if hot else ACCENT_DARK)
    return svg(32, 16, body, vgradient("thumb", "#FFFFFF", "#D5E0E6"))


def slider_rail(filled):
    fill = "url(#rail)" if filled else "#0C1015"
    stroke = ACCENT_DARK if filled else "#2C3744"
    body = ('<rect x="0.5" y="0.5" width="11" height="5" rx="2.5" fill="%s" stroke="%s" '
            'stroke-width="1"/>\n' % (fill, stroke))
    return svg(12, 6, body, vgradient("rail", "#6FE3E3", ACCENT_DEEP))


def connect_status(connected):
    dot = ACCENT if connected else OFFLINE
    label = "摇杆已连接" if connected else "摇杆未连接"
    body = ('<rect x="0.5" y="0.5" width="%d" height="%d" rx="%g" fill="#0F1419" '
            'stroke="%s" stroke-opacity="0.55"/>\n'
            % (STATUS_W - 1, STATUS_H - 1, (STATUS_H - 1) / 2, dot))
    body += '<circle cx="17" cy="14" r="7" fill="%s" fill-opacity="0.22"/>\n' % dot
    body += '<circle cx="17" cy="14" r="4" fill="%s"/>\n' % dot
    body += text(32, 18.5, label, 12, INK if connected else INK_DIM, CJK)
    body += text(STATUS_W - 12, 17.5, "ON" if connected else "OFF", 8, dot, "DejaVu Sans",
                 "end", "bold", 'letter-spacing="1"')
    return svg(STATUS_W, STATUS_H, body)


def mode_radio():
    body = ('<circle cx="5.5" cy="5.5" r="4.6" fill="#10151B" stroke="%s" stroke-width="1.2"/>\n'
            '<circle cx="16.5" cy="5.5" r="4.6" fill="#10151B" stroke="%s" stroke-width="1.2"/>\n'
            '<circle cx="16.5" cy="5.5" r="2.4" fill="%s"/>\n' % (INK_FAINT, ACCENT, ACCENT))
    return svg(22, 11, body)


def goto_arrow(w, right):
    """A chevron pointing to the other key-map page: normal, hover."""
    body = ""
    for i, hot in enumerate((False, True)):
        ox = i * w
        if hot:
            body += ('<rect x="%g" y="0.5" width="%d" height="19" rx="4" fill="%s" '
                     'fill-opacity="0.16"/>\n' % (ox + 0.5, w - 1, ACCENT))
        x0, x1 = (ox + w / 2 - 3, ox + w / 2 + 3) if right else (ox + w / 2 + 3, ox + w / 2 - 3)
        body += ('<path d="M %g 4 L %g 10 L %g 16" fill="none" stroke="%s" stroke-width="2.4" '
                 'stroke-linecap="round" stroke-linejoin="round"/>\n'
                 % (x0, x1, x0, ACCENT if hot else INK_DIM))
    return svg(w * 2, 20, body)


def collect():
    return {
        "custombox_png": custombox(),
        "SWITCHButton": switch(),
        "transparentbtn_png": transparent_button(),
        "sliderbarthumb": slider_thumb(),
        "sliderbarbkgnd": slider_rail(False),
        "sliderbarpos": slider_rail(True),
        "connectStatus_connected_png": connect_status(True),
        "connectStatus_Noconnected_png": connect_status(False),
        "keymapRadio": mode_radio(),
        "keymapAgotoB": goto_arrow(16, True),
        "keymapBgotoA": goto_arrow(15, False),
    }
