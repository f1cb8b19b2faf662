#!/usr/bin/env python3
"""Renders the controls' pictures from their sources in resources/ to PNG.

The hand-drawn pictures are the SVG files of resources/pictures/ (an image named after each
file). The key caps of the on-screen keyboard and the buttons of the mouse dialog are
generated here in one style: their names, sizes and skins are read from the dialogs'
layouts, so a picture always fits its button. Every SVG is rendered with rsvg-convert.

The model pages' and the main window's pictures come from tools/pictures/: the small parts
of the pages, one background per model page composed from its layout in resources/layout/
(a page whose layout is missing gets none), the shell's logo, buttons, page 4 and icon.

Writes into OUT: svg/NAME.svg, NAME.png for every image, skins.xml, the controls' skin
table, and three resource scripts: pictures.rc embeds the controls' images (type IMG) and
the skin table as "values:skin_controls"; model_pictures.rc the model pages' images;
shell.rc the main window's images and the icon group ICON_LOGO (logo.ico).
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

from pictures import icofile, layouts, pages, parts, pngfile, shell

# One palette for every picture of the program's dialogs.
INK = "#E3EAF0"
INK_HOT = "#0B1A20"
ACCENT = "#4BD4D4"
ACCENT_HOT = "#FFFFFF"
CAP_TOP, CAP_BOTTOM, CAP_EDGE, LIP = "#3A4757", "#28313C", "#4C5B6C", "#0A0E13"
HOT_TOP, HOT_BOTTOM, HOT_EDGE, HOT_LIP = "#74E8E8", "#2FB2B6", "#A6F5F5", "#156E73"
LATIN = "DejaVu Sans"
LATIN_NARROW = "DejaVu Sans Condensed"
CJK = "WenQuanYi Micro Hei"

# What each keyboard button shows, by its name in LAYOUT:SKeyboardDlg.
KEY_LABELS = {
    "Esc": "Esc", "PRSC": "Prt\nSc", "SCLK": "Scr\nLk", "PAUSE": "Pause",
    "kbhuanhao": "`", "kbsub": "-", "kbequal": "=", "kbbackspace": "Bksp",
    "INS": "Ins", "HOME": "Home", "PCUP": "PgUp", "NMLK": "Num",
    "kbMultiply": "/", "kbby": "*", "kbXsub": "-",
    "kbtab": "Tab", "kbLeftkuehao": "[", "kbRightkuehao": "]", "kbRightXiegan": "\\",
    "kbdel": "Del", "kbEnd": "End", "kbpgdn": "PgDn", "kbx_add": "+",
    "Caps": "Caps", "kbfenhao": ";", "kbyinhao": "'", "enter": "Enter",
    "shiftL": "Shift", "kbdouhao": ",", "point": ".", "kbfanxuegang": "/",
    "shiftR": "Shift", "arrowU": "\u2191", "Enterx": "Enter",
    "ctrlL": "Ctrl", "WinL": "Win", "altL": "Alt", "Spc": "Space",
    "altR": "Alt", "WinR": "Win", "ctrlR": "Ctrl",
    "arrowL": "\u2190", "arrowD": "\u2193", "arrowR": "\u2192", "kb_xiaodian": ".",
}

# What each mouse-dialog button says under its icon (icons/NAME.svg).
MOUSE_CAPTIONS = {
    "msdlg_leftkey": "左键", "msdlg_rightkey": "右键", "msdlg_middle_key": "中键",
    "msdlg_4key": "按键4", "msdlg_5key": "按键5",
    "msdlg_x_left": "左移", "msdlg_x_right": "右移", "msdlg_y_up": "上移", "msdlg_y_down": "下移",
    "msdlg_wheelup": "滚轮上", "msdlg_wheeldown": "滚轮下",
}

SVG_NS = "http://www.w3.org/2000/svg"


def key_label(name):
    if name in KEY_LABELS:
        return KEY_LABELS[name]
    m = re.fullmatch(r"kb(\d)x?", name) or re.fullmatch(r"kb([A-Z])", name)
    if m:
        return m.group(1)
    if re.fullmatch(r"F\d+|[A-Z]", name):
        return name
    raise SystemExit("make_pictures: no label for key %r" % name)


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def cap(w, h, hot, radius):
    """A rounded key cap on a darker lip, lit from above."""
    top, bottom, edge, lip = (HOT_TOP, HOT_BOTTOM, HOT_EDGE, HOT_LIP) if hot else (
        CAP_TOP, CAP_BOTTOM, CAP_EDGE, LIP)
    return (
        '<defs><linearGradient id="cap" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
        '</linearGradient></defs>\n'
        '<rect x="0.5" y="0.5" width="%g" height="%g" rx="%g" fill="%s"/>\n'
        '<rect x="1.5" y="1" width="%g" height="%g" rx="%g" fill="url(#cap)" stroke="%s" stroke-width="0.8"/>\n'
        '<rect x="3" y="2.5" width="%g" height="%g" rx="%g" fill="#FFFFFF" fill-opacity="%s"/>\n'
        % (top, bottom, w - 1, h - 1, radius, lip,
           w - 3, h - 4, radius - 1, edge,
           w - 6, (h - 4) * 0.42, radius - 2, "0.10" if hot else "0.05"))


def text_fit(label, width, largest):
    """Font family and size so that the label fits the cap with a margin."""
    if len(label) == 1:
        return LATIN, largest
    family = LATIN_NARROW if len(label) > 3 else LATIN
    per_char = 0.60 if family == LATIN_NARROW else 0.68
    return family, max(7.5, min(largest - 3, (width - 7) / (per_char * len(label))))


def key_svg(w, h, label, hot):
    lines = label.split("\n")
    family, size = text_fit(max(lines, key=len), w, 14 if h <= 40 else 15)
    if len(lines) > 1:
        size = min(size, (h - 8) / (1.1 * len(lines)))
    cy = (h - 2.5) / 2 - (len(lines) - 1) * size * 0.55
    text = "".join(
        '<text x="%g" y="%g" font-family="%s" font-weight="bold" font-size="%.1f" '
        'fill="%s" text-anchor="middle">%s</text>\n'
        % ((w - 0.5) / 2, cy + i * size * 1.1 + size * 0.36, family, size,
           INK_HOT if hot else INK, esc(line)) for i, line in enumerate(lines))
    return ('<svg xmlns="%s" width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s</svg>\n'
            % (SVG_NS, w, h, w, h, cap(w, h, hot, 5), text))


def icon_body(path, hot):
    """The drawing of an icon, recoloured for the state."""
    root = ET.parse(path).getroot()
    parts = []
    for child in root:
        if child.tag.startswith("{%s}" % SVG_NS):
            ET.register_namespace("", SVG_NS)
            parts.append(ET.tostring(child, encoding="unicode"))
    body = "".join(parts).replace(' xmlns="%s"' % SVG_NS, "")
    if hot:
        body = body.replace(ACCENT, ACCENT_HOT)
    return body


def mouse_button_svg(w, h, icon_path, caption, hot):
    ink = INK_HOT if hot else INK
    return (
        '<svg xmlns="%s" width="%d" height="%d" viewBox="0 0 %d %d">\n%s'
        '<g transform="translate(%g,5)" color="%s">%s</g>\n'
        '<text x="%g" y="%g" font-family="%s" font-size="11" fill="%s" text-anchor="middle">%s</text>\n'
        '</svg>\n'
        % (SVG_NS, w, h, w, h, cap(w, h, hot, 9), (w - 28) / 2, ink, icon_body(icon_path, hot),
           (w - 0.5) / 2, h - 11, CJK, ink, esc(caption)))


def pov_svg(size=94):
    """The hat switch: nine frames side by side, 0-7 lit up, up-right ... up-left, 8 centre.
    Every frame is opaque and paints all nine places, so one frame covers another."""
    c = size / 2
    frames = []
    for frame in range(9):
        ox = frame * size
        parts = ['<rect x="%d" y="0" width="%d" height="%d" fill="#FFFFFF"/>' % (ox, size, size),
                 '<circle cx="%g" cy="%g" r="%g" fill="#F4F7F9" stroke="#D3DBE2" stroke-width="1.2"/>'
                 % (ox + c, c, c - 4)]
        for k in range(8):
            lit = frame == k
            parts.append(
                '<path transform="translate(%g,%g) rotate(%d)" d="M0 %g L8 %g L-8 %g Z" '
                'fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>'
                % (ox + c, c, 45 * k, -(c - 9), -(c - 23), -(c - 23),
                   "#1FB0B5" if lit else "#FFFFFF", "#13858A" if lit else "#B5C0CA"))
        lit = frame == 8
        parts.append('<circle cx="%g" cy="%g" r="7" fill="%s" stroke="%s" stroke-width="1.2"/>'
                     % (ox + c, c, "#1FB0B5" if lit else "#FFFFFF", "#13858A" if lit else "#B5C0CA"))
        frames.append("\n".join(parts))
    return ('<svg xmlns="%s" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (SVG_NS, size * 9, size, size * 9, size, "\n".join(frames)))


def layout_buttons(path):
    """(name, width, height, skin, skin2) of every mybutton with an id."""
    for el in ET.parse(path).getroot().iter("mybutton"):
        if el.get("id") is None:
            continue
        yield el.get("name"), int(el.get("width")), int(el.get("height")), el.get("skin"), el.get("skin2")


def collect(res):
    """(name -> SVG text of every picture, names of the generated button pictures)."""
    pictures = {}
    buttons = []
    pic_dir = os.path.join(res, "pictures")
    for f in sorted(os.listdir(pic_dir)):
        if f.endswith(".svg"):
            with open(os.path.join(pic_dir, f), encoding="utf-8") as fh:
                pictures[f[:-4]] = fh.read()
    for name, w, h, skin, skin2 in layout_buttons(os.path.join(res, "layout", "SKeyboardDlg.xml")):
        label = key_label(name)
        pictures[skin] = key_svg(w, h, label, False)
        pictures[skin2] = key_svg(w, h, label, True)
        buttons += [skin, skin2]
    for name, w, h, skin, skin2 in layout_buttons(os.path.join(res, "layout", "SMouseDlg.xml")):
        icon = os.path.join(pic_dir, "icons", name + ".svg")
        pictures[skin] = mouse_button_svg(w, h, icon, MOUSE_CAPTIONS[name], False)
        pictures[skin2] = mouse_button_svg(w, h, icon, MOUSE_CAPTIONS[name], True)
        buttons += [skin, skin2]
    pictures["pov"] = pov_svg()
    return pictures, buttons


def write_skins(res, buttons, path):
    """The controls' skin table: resources/skins/controls.xml and one image-frame skin
    named after each button picture."""
    with open(os.path.join(res, "skins", "controls.xml"), encoding="utf-8") as fh:
        text = fh.read()
    end = text.rindex("</skin>")
    added = "".join('  <imgframe name="%s" src="IMG:%s"/>\n' % (b, b) for b in buttons)
    with open(path + ".tmp", "w", encoding="utf-8") as fh:
        fh.write(text[:end] + added + text[end:])
    os.replace(path + ".tmp", path)


# Written once, without the metadata rsvg-convert adds.
def render(rsvg, svg_path, png_path):
    png = subprocess.run([rsvg, "--format=png", svg_path], check=True,
                         stdout=subprocess.PIPE).stdout
    with open(png_path, "wb") as fh:
        fh.write(pngfile.without_metadata(png))


def svg_size(text):
    m = re.search(r'<svg[^>]*\swidth="(\d+)"[^>]*\sheight="(\d+)"', text)
    return (int(m.group(1)), int(m.group(2))) if m else None


def write_rc(path, title, names, out, extra=""):
    with open(path + ".tmp", "w", encoding="utf-8") as fh:
        fh.write("// Generated by tools/make_pictures.py: %s.\n" % title)
        for name in sorted(names):
            png = os.path.abspath(os.path.join(out, name + ".png")).replace("\\", "/")
            fh.write('%s IMG "%s"\n' % (name, png))
        fh.write(extra)
    os.replace(path + ".tmp", path)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--resources", required=True, help="the repository's resources/ folder")
    ap.add_argument("--out", required=True, help="output folder")
    ap.add_argument("--rsvg", default="rsvg-convert", help="the rsvg-convert program")
    args = ap.parse_args()

    pictures, buttons = collect(args.resources)
    model_pictures = parts.collect()
    shell_pictures, icons = shell.collect()
    known = dict(pictures, **model_pictures)
    model_pictures.update(pages.collect(args.resources, layouts.skin_frames(args.resources),
                                        lambda name: svg_size(known[name]) if name in known else None))
    write_skins(args.resources, buttons, os.path.join(args.out, "skins.xml"))
    svg_dir = os.path.join(args.out, "svg")
    os.makedirs(svg_dir, exist_ok=True)
    jobs = []
    for name, svg in {**pictures, **model_pictures, **shell_pictures, **icons}.items():
        svg_path = os.path.join(svg_dir, name + ".svg")
        with open(svg_path, "w", encoding="utf-8") as fh:
            fh.write(svg)
        jobs.append((svg_path, os.path.join(args.out, name + ".png")))
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for f in [pool.submit(render, args.rsvg, s, p) for s, p in jobs]:
            f.result()

    ico = os.path.join(args.out, "logo.ico")
    pngs = []
    for size in shell.ICON_SIZES:
        with open(os.path.join(args.out, "icon_logo_%d.png" % size), "rb") as fh:
            pngs.append(fh.read())
    icofile.write_ico(ico, pngs)

    skins = os.path.abspath(os.path.join(args.out, "skins.xml")).replace("\\", "/")
    write_rc(os.path.join(args.out, "pictures.rc"), "the controls' pictures", pictures, args.out,
             'skin_controls values "%s"\n' % skins)
    write_rc(os.path.join(args.out, "model_pictures.rc"), "the model pages' pictures",
             model_pictures, args.out)
    write_rc(os.path.join(args.out, "shell.rc"), "the main window's pictures and icon",
             shell_pictures, args.out,
             'ICON_LOGO ICON "%s"\n' % os.path.abspath(ico).replace("\\", "/"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
