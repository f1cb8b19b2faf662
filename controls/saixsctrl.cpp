#include "controls/saixsctrl.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace SOUI {

namespace {

const COLORREF kDarkGrey = RGBA(161, 157, 157, 255);
const COLORREF kLightGrey = RGBA(241, 239, 226, 255);
const COLORREF kWhite = RGBA(255, 255, 255, 255);
const COLORREF kBlack = RGBA(0, 0, 0, 255);
const int kArm = 7;
const int kInset = 3; // the cross stays inside the two rings and a one-pixel gap

// Centre and arm ends of the cross-hair along one side of the box (relative to it).
struct Axis {
    int centre, from, to;
};

Axis CrossAxis(int size, int value) {
    int c = static_cast<int>((static_cast<unsigned>(size) * static_cast<unsigned>(value)) >> 16);
    c = std::max(c, kInset);
    c = std::min(c, size - 4);
    Axis a;
    a.centre = c;
    a.from = c < 10 ? kInset : c - kArm;
    a.to = c + kArm > size - 4 ? size - 4 : c + kArm + 1;
    return a;
}

void Polyline(IRenderTarget* pRT, COLORREF cr, std::initializer_list<POINT> pts) {
    SAutoRefPtr<IPen> pen;
    pRT->CreatePen(PS_SOLID, cr, 1, &pen);
    pRT->SelectObject(pen);
    std::vector<POINT> v(pts);
    pRT->DrawLines(v.data(), v.size());
}

} // namespace

// Only the cross-hair moves: its old and new places are redrawn, the box stays.
void SAixsCtrl::SetValue(int x, int y) {
    const CRect before = CrossRect(m_nX, m_nY);
    const CRect after = CrossRect(x, y);
    m_nX = x;
    m_nY = y;
    if (after == before)
        return;
    InvalidateRect(before);
    InvalidateRect(after);
}

CRect SAixsCtrl::CrossRect(int x, int y) const {
    const CRect rc = GetClientRect();
    const Axis ax = CrossAxis(rc.Width(), x);
    const Axis ay = CrossAxis(rc.Height(), y);
    // At the far edges the arms end before the centre line, which still counts.
    return CRect(rc.left + ax.from, rc.top + ay.from, rc.left + std::max(ax.to, ax.centre + 1),
                 rc.top + std::max(ay.to, ay.centre + 1));
}

void SAixsCtrl::OnPaint(IRenderTarget* pRT) {
    SPainter painter;
    BeforePaint(pRT, painter);
    SAutoRefPtr<IRenderObj> oldPen = pRT->GetCurrentObject(OT_PEN);

    CRect rc = GetClientRect();
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    Polyline(pRT, kDarkGrey, {{l, b - 1}, {l, t}, {r - 1, t}});
    Polyline(pRT, kWhite, {{r - 1, t}, {r - 1, b - 1}, {l, b - 1}});
    Polyline(pRT, kDarkGrey, {{l + 1, b - 2}, {l + 1, t + 1}, {r - 2, t + 1}});
    Polyline(pRT, kLightGrey, {{r - 2, b - 2}, {l + 1, b - 2}});
    CRect rcInner(l + 2, t + 2, r - 2, b - 2);
    pRT->FillSolidRect(&rcInner, kWhite);

    Axis ax = CrossAxis(rc.Width(), m_nX);
    Axis ay = CrossAxis(rc.Height(), m_nY);
    Polyline(pRT, kBlack, {{l + ax.from, t + ay.centre}, {l + ax.to, t + ay.centre}});
    Polyline(pRT, kBlack, {{l + ax.centre, t + ay.from}, {l + ax.centre, t + ay.to}});

    if (oldPen)
        pRT->SelectObject(oldPen);
    AfterPaint(pRT, painter);
}

} // namespace SOUI
