/*
 * Paints the older hat display straight onto the render target's device context: a one-pixel red
 * ring inset 10 pixels from the client area and a small red dot at its centre.
 */
#include "controls/spovctrl.h"

#include "kit/core/scoped.h"

namespace SOUI {

void SPovCtrl::OnPaint(IRenderTarget* pRT) {
    SPainter painter;
    BeforePaint(pRT, painter);
    HDC hdc = pRT->GetDC();
    ScopedPen pen(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    ScopedBrush red(::CreateSolidBrush(RGB(255, 0, 0)));

    CRect rc = GetClientRect();
    // For a 100 by 100 client area, trimming the far edges by one and then 10 per side gives the
    // box 10,10 to 89,89, centred at 49,49.
    rc.right -= 1;
    rc.bottom -= 1;
    rc.DeflateRect(10, 10);
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;

    // The ring takes whatever brush the context holds.
    HGDIOBJ oldPen = ::SelectObject(hdc, pen.Get());
    ::Ellipse(hdc, rc.left, rc.top, rc.right, rc.bottom);
    HGDIOBJ oldBrush = ::SelectObject(hdc, red.Get());
    ::Ellipse(hdc, cx - 5, cy - 5, cx + 6, cy + 6);
    ::SelectObject(hdc, oldPen);
    ::SelectObject(hdc, oldBrush);
    // The pen and brush are put back before the context is released; the scoped objects delete
    // them when the function ends.
    pRT->ReleaseDC(hdc);
    AfterPaint(pRT, painter);
}

} // namespace SOUI
