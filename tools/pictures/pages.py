"""The backgrounds of the model pages (800 by 450), each composed from its page layout: the
labels, frames and button faces lie next to or under the widget rectangles the layout
gives, and each key-map page draws its model's joystick with a call-out from every key and
axis button to its place on the stick."""

import itertools
import os

from . import joystick, shell
from .layouts import PageLayout, Rect
from .style import (ACCENT, ACCENT_DEEP, BODY_BOTTOM, BODY_TOP, CJK, INK, INK_DARK, INK_DIM,
                    INK_FAINT, LATIN, PANEL_EDGE, family_of, heading, rect, svg,
                    text, text_width, vgradient)

W, H = 800, 450
SINGLE_MODELS = ("8317", "8329", "8342")

# Captions of the transparent bottom buttons, drawn inside their rectangles.
BOTTOM_CAPTIONS = {
    "btn_loadcfg": "载入配置",
    "btn_savecfg": "保存配置",
    "btn_default": "恢复默认",
    "btn_Applay": "应用",
}

# Short names of the axis buttons' call-outs.
AXIS_BADGES = {"X": "X", "Y": "Y", "RZ": "RZ", "Z": "Z", "Slider": "SL", "RX": "RX", "RY": "RY"}
# The hat direction a key stands for, as the models' texts name keys 17 to 20 and 23 to 26.
HAT_ARROWS = {k: " " + a for keys in ("17 18 19 20", "23 24 25 26")
              for k, a in zip(keys.split(), "\u2191\u2193\u2190\u2192")}

def page_defs():
    return (shell.band_defs() + joystick.defs() + vgradient("body", BODY_TOP, BODY_BOTTOM)
            + vgradient("btnFace", "#2B3542", "#1E252F")
            + vgradient("applyFace", "#74E8E8", ACCENT_DEEP)
            + vgradient("panel", "#1A212A", "#151B22")
            + vgradient("well", "#0C1015", "#121820"))


def background():
    return '<rect x="0" y="0" width="%d" height="%d" fill="url(#body)"/>\n' % (W, H)


def panel(r, pad=10, top_pad=None):
    top_pad = pad if top_pad is None else top_pad
    return rect(r.x - pad + 0.5, r.y - top_pad + 0.5, r.w + 2 * pad - 1, r.h + pad + top_pad - 1,
                10, "url(#panel)", PANEL_EDGE)


def well(r, pad=6, radius=6):
    return rect(r.x - pad + 0.5, r.y - pad + 0.5, r.w + 2 * pad - 1, r.h + 2 * pad - 1, radius,
                "url(#well)", "#000000", 1, 'stroke-opacity="0.4"') + rect(
        r.x - pad - 0.5, r.y - pad - 0.5, r.w + 2 * pad + 1, r.h + 2 * pad + 1, radius + 1,
        "none", "#FFFFFF", 1, 'stroke-opacity="0.05"')


def bottom_bar(layout):
    """The strip along the bottom and the faces of the transparent buttons with captions."""
    top = min([r.y for n, r in layout.rects.items() if n in BOTTOM_CAPTIONS] or [H]) + 6
    out = ('<rect x="0" y="%d" width="%d" height="%d" fill="#0F1419" fill-opacity="0.65"/>\n'
           '<path d="M 0 %g H %d" stroke="%s"/>\n' % (top, W, H - top, top + 0.5, W, PANEL_EDGE))
    for name, caption in BOTTOM_CAPTIONS.items():
        r = layout.get(name)
        if not r:
            continue
        right, bottom = min(r.right, W), min(r.bottom, H)
        x, y, w, h = r.x + 1, r.y + 1, right - r.x - 2, bottom - r.y - 3
        if name == "btn_Applay":
            out += rect(x + 0.5, y + 0.5, w - 1, h - 1, 6, "url(#applyFace)", "#9BF3F3", 1,
                        'stroke-opacity="0.6"')
            out += text(x + w / 2, y + h / 2 + 6, caption, 17, INK_DARK, CJK, "middle", "bold")
        else:
            out += rect(x + 0.5, y + 0.5, w - 1, h - 1, 6, "url(#btnFace)", "#3A4757")
            out += rect(x + 2, y + 1.5, w - 4, h * 0.4, 5, "#FFFFFF", extra='fill-opacity="0.04"')
            out += text(x + w / 2, y + h / 2 + 4.5, caption, 13, INK, CJK, "middle")
    return out


def badge(cx, cy, label, align):
    """A key number or axis name at a button's inner edge; align "left" grows to the right.
    The label keeps a few pixels from the pill's round ends as well as from its sides."""
    w = max(20, text_width(label, 10, bold=True) + 14)
    x = cx if align == "left" else cx - w
    return (rect(x + 0.5, cy - 9 + 0.5, w - 1, 17, 8.5, "#0F1419", ACCENT, 1, 'stroke-opacity="0.6"')
            + text(x + w / 2, cy + 3.5, label, 10, ACCENT, family_of(label), "middle", "bold"),
            (x + w) if align == "left" else x)


def callout(x0, y0, x1, y1):
    return ('<path d="M %g %g L %g %g" stroke="%s" stroke-opacity="0.45" stroke-width="1"/>\n'
            '<circle cx="%g" cy="%g" r="3.2" fill="none" stroke="%s" stroke-width="1.2"/>\n'
            '<circle cx="%g" cy="%g" r="1.4" fill="%s"/>\n'
            % (x0, y0, x1, y1, ACCENT, x1, y1, ACCENT, x1, y1, ACCENT))


def _crosses(a, b):
    (p1, p2), (p3, p4) = a, b

    def orient(p, q, r):
        v = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
        return (v > 1e-9) - (v < -1e-9)
    return (orient(p1, p2, p3) * orient(p1, p2, p4) < 0
            and orient(p3, p4, p1) * orient(p3, p4, p2) < 0)


def untangle(model, starts, anchors):
    """Lets equal buttons trade their key numbers so that the fewest call-outs cross.
    starts: {name: start point}; returns {name: anchor}."""
    anchors = {n: anchors[n] for n in starts if n in anchors}

    def crossings(a):
        segs = [(starts[n], a[n]) for n in a]
        return sum(_crosses(s, t) for s, t in itertools.combinations(segs, 2))
    for group in joystick.MODELS[model].get("trade", []):
        names = [n for n in group if n in anchors]
        places = [anchors[n] for n in names]
        best, best_count = None, None
        for perm in itertools.permutations(places):
            trial = dict(anchors, **dict(zip(names, perm)))
            count = crossings(trial)
            if best_count is None or count < best_count:
                best, best_count = trial, count
        if best:
            anchors = best
    return anchors


def keymap_groups(layout):
    """[(call-out name, rectangle of the button or axis group)] of the key and axis buttons."""
    groups = []
    for k, r in sorted(layout.numbered("btn_Keymap_%d").items()):
        groups.append((str(k), r))
    for axis, badge_name in AXIS_BADGES.items():
        r = layout.get("btn_Aixymap_" + axis)
        for half in ("_Left", "_Right", "_Up", "_Down"):
            h = layout.get("btn_Aixymap_" + axis + half)
            if h and r:
                r = r.union(h)
        if r:
            groups.append((badge_name, r))
    return groups


def column_panels(layout, groups):
    """Panels behind the left and right columns, with headers over turbo and key columns."""
    out = ""
    turbos = layout.numbered("btn_fireKey_%d")
    for side in ("left", "right"):
        rs = [r for _, r in groups if (r.cx < W / 2) == (side == "left")]
        ts = [r for r in turbos.values() if (r.cx < W / 2) == (side == "left")]
        if not rs:
            continue
        box = rs[0]
        for r in rs[1:] + ts:
            box = box.union(r)
        out += panel(box, 10, 20)
        keys = [r for n, r in groups if n.isdigit() and (r.cx < W / 2) == (side == "left")]
        hy = box.y - 5
        if keys:
            out += text(keys[0].cx, hy, "按键映射", 11, INK_DIM, CJK, "middle")
        if ts:
            out += text(ts[0].cx, hy, "连发", 11, INK_DIM, CJK, "middle")
    return out


def keymap_page(model, layout, which=None):
    groups = keymap_groups(layout)
    left = [r for _, r in groups if r.cx < W / 2]
    right = [r for _, r in groups if r.cx >= W / 2]
    inner_left = max(r.right for r in left) if left else 0
    inner_right = min(r.x for r in right) if right else W
    cx = (inner_left + inner_right) / 2
    scale = min(1.0, (inner_right - inner_left - 70) / 350.0)
    drawing, anchors = joystick.placed(model, cx, 66 + (1.0 - scale) * 140, scale)

    out = background() + column_panels(layout, groups)
    out += ('<ellipse cx="%g" cy="240" rx="%g" ry="170" fill="url(#halo)"/>\n'
            % (cx, (inner_right - inner_left) / 2))
    out += drawing
    badges, starts = {}, {}
    for name, r in groups:
        on_left = r.cx < W / 2
        bx = r.right + 4 if on_left else r.x - 4
        label = name + HAT_ARROWS.get(name, "")
        badges[name], outer = badge(bx, r.cy, label, "left" if on_left else "right")
        starts[name] = (outer, r.cy)
    placed_anchors = untangle(model, starts, anchors)
    for name, (x0, y0) in starts.items():
        if name in placed_anchors:
            out += callout(x0, y0, *placed_anchors[name])
        out += badges[name]
    out += bottom_bar(layout) + mode_and_pages(layout, which) + shell.band_body()
    defs = page_defs() + ('<radialGradient id="halo"><stop offset="0" stop-color="%s" '
                          'stop-opacity="0.07"/><stop offset="1" stop-color="%s" '
                          'stop-opacity="0"/></radialGradient>\n' % (ACCENT, ACCENT))
    return svg(W, H, out, defs)


def mode_and_pages(layout, which):
    """Model 8368: the mode radios' captions, the page arrows' letters and the A/B marker."""
    out = ""
    for m in range(3):
        r = layout.get("btn_mode%d" % m)
        if r:
            out += text(r.right + 5, r.cy + 4, "模式 %d" % (m + 1), 11, INK_DIM, CJK)
    for name, letter in (("btn_keymapAgotoB", "B"), ("btn_keymapBgotoA", "A")):
        r = layout.get(name)
        if r:
            out += text(r.cx, r.bottom + 13, letter, 10, INK_FAINT, LATIN, "middle", "bold")
    if which:
        # Which of the two pages shows, read like a pager's dots, not like tabs: the arrows
        # switch pages. The shown page's dot is a bar, its letter lit.
        cx, y = W / 2, 58
        for letter, side in (("A", -1), ("B", 1)):
            on = letter == which
            if on:
                out += rect(cx + side * 8 - 7, y - 2.5, 14, 5, 2.5, ACCENT)
            else:
                out += ('<circle cx="%g" cy="%g" r="2.5" fill="%s"/>\n'
                        % (cx + side * 8, y, INK_FAINT))
            out += text(cx + side * 26, y + 3.5, letter, 10, ACCENT if on else INK_FAINT, LATIN,
                        "middle", "bold")
    return out


# Dead-zone and motor rows of the setting pages: slider name -> (label, what it is).
SLIDER_LABELS = {
    "slider_Xaix": ("X 轴", "摇杆左右"),
    "slider_Yaix": ("Y 轴", "摇杆前后"),
    "slider_RZaix": ("扭转 RZ", "手柄旋转"),
    "slider_Zaix": ("油门 Z", "油门推杆"),
    "slider_RXaix": ("RX 轴", "旋钮 RX"),
    "slider_RYaix": ("RY 轴", "旋钮 RY"),
    "slider_slider": ("滑块", "滑块滚轮"),
}
MOTOR_LABELS = {"slider_md1": "马达强度", "slider_md2": "右马达"}


def setting_page(model, layout):
    dead = [(n, layout.get(n)) for n in SLIDER_LABELS if layout.get(n)]
    motors = [(n, layout.get(n)) for n in MOTOR_LABELS if layout.get(n)]
    two_motors = len(motors) > 1
    out = background()

    columns = sorted({r.x for _, r in dead + motors})
    label_room = 84
    left = columns[0] - label_room - 20
    right = max(r.right for _, r in dead + motors) + (150 if len(columns) == 1 else 40)
    dz = dead[0][1]
    for _, r in dead[1:]:
        dz = dz.union(r)
    mt = motors[0][1]
    for _, r in motors[1:]:
        mt = mt.union(r)
    out += panel(Rect(left, dz.y, right - left, dz.bottom + 18 - dz.y), 12, 40)
    out += heading(left + 4, dz.y - 18, "死区设置", "DEAD ZONE", 14)
    out += panel(Rect(left, mt.y, right - left, mt.bottom + 18 - mt.y), 12, 40)
    out += heading(left + 4, mt.y - 18, "震动强度", "RUMBLE", 14)
    for name, r in dead:
        label, what = SLIDER_LABELS[name]
        out += text(r.x - 14, r.cy + 5, label, 13, INK, CJK, "end")
        if len(columns) == 1:
            out += text(r.right + 24, r.cy + 5, what, 11, INK_FAINT, CJK)
    for name, r in motors:
        label = ("左马达" if name == "slider_md1" else "右马达") if two_motors else MOTOR_LABELS[name]
        out += text(r.x - 14, r.cy + 5, label, 13, INK, CJK, "end")
    if len(columns) == 1:
        js, _ = joystick.placed(model, (left - 12) / 2, 108, min(0.55, (left - 24) / 340.0))
        out += js + joystick.model_number_plate((left - 12) / 2, 312, model)
    out += text(left + 4, mt.bottom + 48, "拖动强度滑块时马达试震半秒；按“应用”写入摇杆。", 11, INK_FAINT, CJK)
    out += bottom_bar(layout) + shell.band_body()
    return svg(W, H, out, page_defs())


GAUGE_LABELS = {"SliderThrottle": "油门", "Twist": "扭转", "SliderZ": "Z", "SliderRZ": "扭转 RZ",
                "SliderRx": "RX", "SliderRy": "RY", "SliderSlider": "滑块"}


def test_page(model, layout):
    out = background()
    stick = layout.get("AixctrXY")
    hats = [layout.get(n) for n in ("PovEx1", "PovEx2") if layout.get(n)]
    gauges = [(n, layout.get(n)) for n in ("SliderThrottle", "Twist", "SliderZ", "SliderRZ",
                                           "SliderRx", "SliderRy", "SliderSlider") if layout.get(n)]
    lamps = layout.numbered("lamp%d")
    modes = [layout.get("mode%d" % m) for m in (1, 2, 3) if layout.get("mode%d" % m)]

    axes_box = stick
    for _, r in gauges:
        axes_box = axes_box.union(r)
    for r in hats:
        axes_box = axes_box.union(r)
    lamp_box = None
    for r in list(lamps.values()) + modes:
        lamp_box = r if lamp_box is None else lamp_box.union(r)
    status = layout.get("imgconnectStatus")
    x0 = min(axes_box.x, lamp_box.x) - 24
    x1 = max(axes_box.right, lamp_box.right) + (80 if modes else 24)
    top = axes_box.y - 34
    if status:
        # The connection badge sits in the panel's top right corner.
        x1 = max(x1, status.right + 12)
        top = min(top, status.y - 12)

    # The upright gauges beside the stick share the caption line of "X / Y", under the
    # lowest of them; the panel's edge keeps a few pixels below the lowest caption.
    beside = {n for n, r in gauges if r.h > r.w and r.bottom < stick.bottom + 6}
    caption_y = max([stick.bottom] + [r.bottom for n, r in gauges if n in beside]) + 18
    captions = well(stick, 5, 4) + text(stick.cx, caption_y, "X / Y", 11, INK_DIM, LATIN,
                                        "middle")
    lowest = caption_y
    for name, r in gauges:
        captions += well(r, 4, 3)
        label = GAUGE_LABELS[name]
        if name in beside:
            captions += text(r.cx, caption_y, label, 11, INK_DIM, family_of(label), "middle")
        elif r.h > r.w:
            captions += text(r.cx, r.bottom + 20, label, 12, INK_DIM, family_of(label), "middle")
            lowest = max(lowest, r.bottom + 20)
        elif name == "SliderRZ":
            captions += text(r.cx, r.bottom + 17, label, 11, INK_DIM, CJK, "middle")
            lowest = max(lowest, r.bottom + 17)
        else:
            captions += text(r.right + 10, r.cy + 4, label, 11, INK_DIM, family_of(label))
    out += panel(Rect(x0, top, x1 - x0, max(axes_box.bottom + 20, lowest + 6) - top), 0, 0)
    out += heading(x0 + 14, (status.cy + 5) if status else axes_box.y - 12, "轴与视角", "AXES", 13)
    # The buttons' panel and title keep their distance to the lamps, not to the mode radios
    # beside them, so that the panel above has room.
    lamps_top = min(r.y for r in lamps.values())
    out += panel(Rect(x0, lamps_top - 28, x1 - x0, lamp_box.bottom + 40 - lamps_top), 0, 0)
    out += heading(x0 + 14, lamps_top - 9, "按键", "BUTTONS", 13)

    out += captions
    for i, r in enumerate(hats):
        out += well(r, 4, 10)
        out += text(r.cx, r.bottom + 20, "POV %d" % (i + 1) if len(hats) > 1 else "POV 视角", 11,
                    INK_DIM, CJK, "middle")
    for r in lamps.values():
        out += ('<circle cx="%g" cy="%g" r="%g" fill="#0A0E13" stroke="#FFFFFF" '
                'stroke-opacity="0.06"/>\n' % (r.cx, r.cy, r.w / 2 + 3))
    for m, r in enumerate(modes):
        out += well(r, 3, 3)
        out += text(r.right + 10, r.cy + 4, "模式 %d" % (m + 1), 11, INK_DIM, CJK)

    js, _ = joystick.placed(model, x0 / 2, 132, min(0.38, (x0 - 16) / 340.0), plain=True)
    out += js + joystick.model_number_plate(x0 / 2, 132 + 345 * min(0.38, (x0 - 16) / 340.0), model)
    out += text(x0 + 2, lamp_box.bottom + 44, "按住 1 号键并推动摇杆，可试左右马达震动。", 11,
                INK_FAINT, CJK)
    out += shell.band_body()
    return svg(W, H, out, page_defs())


FEATURES_SINGLE = ("按键映射", "连发", "死区调节", "震动反馈", "功能测试")
FEATURES_THREE = ("三种模式", "按键映射", "连发", "死区调节", "双马达震动", "功能测试")
PAGE_NOTES = (
    ("键位映射", "为按键、苦力帽和轴指定摇杆、键盘或鼠标动作"),
    ("摇杆设置", "调整各轴死区与震动强度"),
    ("功能测试", "实时查看摇杆、按键与视角"),
)
SPECS = {
    "single": "12 个按键  ·  2 个苦力帽  ·  4 个轴",
    "three": "16 个按键  ·  2 个苦力帽  ·  7 个轴  ·  3 种模式",
}


# Where the about pages with a link show it ("mylink"); the others fill that band alike.
ABOUT_LINK_Y = 264


def about_page(model, layout):
    out = background()
    link = layout.get("mylink")
    x = link.x if link else 316
    scale = min(0.9, (x - 40) / 345.0)
    cx = 20 + 172 * scale
    out += ('<ellipse cx="%g" cy="250" rx="190" ry="170" fill="url(#halo)"/>\n' % cx)
    js, _ = joystick.placed(model, cx, 78 + (0.9 - scale) * 160, scale, plain=True)
    out += js
    three = model == "8368"
    out += text(x, 124, "ZUV %s" % model, 34, INK, LATIN, weight="bold",
                extra='font-style="italic" letter-spacing="1"')
    out += text(x + 2, 154, "USB 飞行摇杆", 15, INK_DIM, CJK)
    out += '<path d="M %g 172.5 H 760" stroke="%s"/>\n' % (x, PANEL_EDGE)
    cx = x
    for f in FEATURES_THREE if three else FEATURES_SINGLE:
        w = text_width(f, 11) + 18
        out += rect(cx + 0.5, 186.5, w, 21, 10.5, "#0F1419", ACCENT, 1, 'stroke-opacity="0.45"')
        out += text(cx + w / 2 + 0.5, 201, f, 11, INK, CJK, "middle")
        cx += w + 8
    out += text(x, 232, SPECS["three" if three else "single"], 12, INK_DIM, CJK)
    if link:
        out += text(x, link.y - 8, "官方网站", 10, INK_FAINT, CJK)
    else:
        # Without a link its band carries a line of its own, as the rest of the page does.
        y = ABOUT_LINK_Y
        out += text(x, y - 8, "使用提示", 10, INK_FAINT, CJK)
        out += text(x, y + 17, "插入摇杆时，程序中的按键映射会自动写入摇杆", 13, INK, CJK)
    for i, (page_name, what) in enumerate(PAGE_NOTES):
        y = 318 + 22 * i
        out += rect(x, y - 9, 3, 11, 1.5, ACCENT)
        out += text(x + 10, y, page_name, 12, INK, CJK)
        out += text(x + 78, y, what, 12, INK_DIM, CJK)
    out += text(x, 404, "ZUV 飞行摇杆设置程序", 10, INK_FAINT, CJK)
    out += shell.band_body()
    defs = page_defs() + ('<radialGradient id="halo"><stop offset="0" stop-color="%s" '
                          'stop-opacity="0.10"/><stop offset="1" stop-color="%s" '
                          'stop-opacity="0"/></radialGradient>\n' % (ACCENT, ACCENT))
    return svg(W, H, out, defs)


# Page picture name -> (layout, composer, model, extra argument).
def page_table():
    table = {}
    for m in SINGLE_MODELS:
        table["keymapPageABK_png" + m] = ("keymapPage" + m, keymap_page, m, None)
        table["joySettingBK_png" + m] = ("joystickSetting" + m, setting_page, m, None)
        table["joytestBK_png" + m] = ("functionTestSetting" + m, test_page, m, None)
        table["aboutUs_png" + m] = ("aboutpage" + m, about_page, m, None)
    table["keymapPageABK_png8368"] = ("keymapPage8368", keymap_page, "8368", "A")
    table["keymapPageBBK_png8368"] = ("keymapPage8368B", keymap_page, "8368", "B")
    table["joySettingB_png8368K"] = ("joystickSetting8368", setting_page, "8368", None)
    table["joytestBK_png8368"] = ("functionTestSetting8368", test_page, "8368", None)
    table["aboutUs_png8368"] = ("aboutpage8368", about_page, "8368", None)
    return table


def collect(res, skins, image_size):
    """{picture name: SVG} of every page whose layout exists."""
    pictures = {}
    for name, (layout_name, compose, model, extra) in page_table().items():
        path = os.path.join(res, "layout", layout_name + ".xml")
        if not os.path.exists(path):
            continue
        layout = PageLayout(path, skins, image_size)
        pictures[name] = (compose(model, layout, extra) if extra else compose(model, layout))
    return pictures

