/*
 * Draws the hat display with GDI: the centre dot, eight grey arrows at 45-degree steps and, unless
 * the value is centred, a red arrow at the value's whole-degree angle. Each arrow is a seven-point
 * polygon laid out in a y-up frame, turned by RotatePoints and then moved to the centre with y
 * flipped to screen coordinates. SetPov stores a new value and invalidates, so the next paint
 * shows it. OnPaint wraps DrawPov in the window's paint setup.
 */
#include "controls/spovctrlex.h"

#include "kit/core/scoped.h"

#include <cmath>

namespace SOUI {

namespace {

const int kArrowPoints = 7;
// Values from 36000 up are centred and draw no red arrow.
const DWORD kCentred = 36000;

// One arrow pointing at angle degrees, its tip sy above the centre before rotation.
void DrawArrow(HDC hdc, int cx, int cy, int sx, int sy, double angle) {
    // Points are fractions of the half-width sx and half-height sy: a shaft 0.11 sx wide running
    // from 0.47 to 0.7 of sy, then a head 0.24 sx wide ending at the tip (0, sy).
    POINT pts[kArrowPoints] = {
        {static_cast<int>(0.055 * sx), static_cast<int>(0.47 * sy)},
        {static_cast<int>(0.055 * sx), static_cast<int>(0.7 * sy)},
        {static_cast<int>(0.12 * sx), static_cast<int>(0.7 * sy)},
        {0, sy},
        {static_cast<int>(-0.12 * sx), static_cast<int>(0.7 * sy)},
        {static_cast<int>(-0.055 * sx), static_cast<int>(0.7 * sy)},
        {static_cast<int>(-0.055 * sx), static_cast<int>(0.47 * sy)},
    };
    SPovCtrlEx::RotatePoints(pts, kArrowPoints, angle);
    for (POINT& pt : pts) {
        pt.x = cx + pt.x;
        // Screen y grows downwards, so the y-up coordinates are subtracted from the centre.
        pt.y = cy - pt.y;
    }
    ::Polygon(hdc, pts, kArrowPoints);
}

} // namespace

void SPovCtrlEx::SetPov(DWORD dwPov) {
    if (dwPov == m_dwPov)
        return;
    m_dwPov = dwPov;
    Invalidate();
}

void SPovCtrlEx::RotatePoints(POINT* pts, int count, double angle) {
    // Degrees become radians. For 90 degrees the point (0, 10) becomes (10, 0), pointing right.
    // The casts truncate toward zero.
    const double a = angle * 6.283185307179586 / 360.0;
    const double c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < count; ++i) {
        const double x = pts[i].x, y = pts[i].y;
        pts[i].x = static_cast<LONG>(x * c + y * s);
        pts[i].y = static_cast<LONG>(y * c - x * s);
    }
}

void SPovCtrlEx::OnPaint(IRenderTarget* pRT) {
    SPainter painter;
    BeforePaint(pRT, painter);
    DrawPov(pRT);
    AfterPaint(pRT, painter);
}

void SPovCtrlEx::DrawPov(IRenderTarget* pRT) {
    HDC hdc = pRT->GetDC();
    ScopedPen pen(::CreatePen(PS_SOLID, 1, RGB(100, 100, 100)));
    ScopedBrush red(::CreateSolidBrush(RGB(255, 0, 0)));

    CRect rc = GetClientRect();
    rc.right -= 1;
    rc.bottom -= 1;
    // The arrow length comes from the half-size taken before the margin. In a 100 by 100 area sx =
    // sy = 49 and the centre is 49,49, so an up arrow's tip lands at y 0.
    const int sx = rc.Width() / 2, sy = rc.Height() / 2;
    rc.DeflateRect(10, 10);
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;

    HGDIOBJ oldPen = ::SelectObject(hdc, pen.Get());
    HGDIOBJ oldBrush = ::SelectObject(hdc, red.Get());
    ::Ellipse(hdc, cx - 5, cy - 5, cx + 6, cy + 6);
    ::SelectObject(hdc, ::GetStockObject(GRAY_BRUSH));
    for (int k = 0; k < 8; ++k)
        DrawArrow(hdc, cx, cy, sx, sy, 45.0 * k);
    if (m_dwPov < kCentred) {
        ::SelectObject(hdc, red.Get());
        // Integer division turns hundredths into whole degrees: 4550 draws at 45 degrees.
        DrawArrow(hdc, cx, cy, sx, sy, static_cast<double>(m_dwPov / 100));
    }
    ::SelectObject(hdc, oldPen);
    ::SelectObject(hdc, oldBrush);
    pRT->ReleaseDC(hdc);
}

} // namespace SOUI
