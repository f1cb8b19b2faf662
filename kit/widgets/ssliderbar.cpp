/*
 * Turns a progress bar into a draggable slider. Travel gives the span the thumb's centre may take,
 * and GetThumbRect and ValueFromPoint map between values and that span in opposite directions,
 * with the vertical minimum at the bottom. RailRect places the background and position skins,
 * either across the window or inset to that span. The mouse handlers share m_bDragging,
 * m_nDragOffset and m_bThumbHover: a press starts a drag, mouse moves continue it until the button
 * is released, and each value change they make goes through MoveByUser, which fires
 * EventSliderPos.
 */
#include "kit/widgets/ssliderbar.h"

#include "kit/core/strutil.h"
#include "kit/res/skinpool.h"

namespace SOUI {

SSliderBar::SSliderBar() {
    // Focusable, so a press on the slider takes the keyboard focus in OnLButtonDown.
    m_bFocusable = TRUE;
}

HRESULT SSliderBar::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                 BOOL bLoading) {
    if (EqualNoCase(strAttribName, L"thumbSkin")) {
        // An empty value drops the thumb skin, and ThumbSize then falls back to a square as thick
        // as the client rect across the rail.
        m_pSkinThumb = strValue.IsEmpty() ? nullptr : GETSKIN(strValue, GetScale());
        return AfterAttribute(strAttribName, strValue, bLoading, S_OK);
    }
    if (EqualNoCase(strAttribName, L"thumbInRail")) {
        m_bThumbInRail = ToBool(strValue) ? TRUE : FALSE;
        return AfterAttribute(strAttribName, strValue, bLoading, S_OK);
    }
    // Every other name is left to SProgress.
    return SProgress::SetAttribute(strAttribName, strValue, bLoading);
}

// The thumb takes the skin's own size. With no skin, or a skin side of zero or less, it is a
// square whose side is the client thickness across the rail, e.g. 20 by 20 for a horizontal slider
// 20 pixels high.
SIZE SSliderBar::ThumbSize() const {
    SIZE sz = m_pSkinThumb ? m_pSkinThumb->GetSkinSize() : SIZE{0, 0};
    CRect rc = GetClientRect();
    if (sz.cx <= 0 || sz.cy <= 0) {
        int side = m_bVertical ? rc.Width() : rc.Height();
        sz = {side, side};
    }
    return sz;
}

// A slider whose cross axis is not specified grows across its rail to fit the thumb skin: a
// vertical bar gets at least the thumb's width, a horizontal one at least its height.
SIZE SSliderBar::GetDesiredSize(int nParentWid, int nParentHei) {
    SIZE sz = SProgress::GetDesiredSize(nParentWid, nParentHei);
    SIZE thumb = m_pSkinThumb ? m_pSkinThumb->GetSkinSize() : SIZE{0, 0};
    if (m_bVertical && !m_layoutParam.IsSpecifiedSize(Horz) && sz.cx < thumb.cx)
        sz.cx = thumb.cx;
    if (!m_bVertical && !m_layoutParam.IsSpecifiedSize(Vert) && sz.cy < thumb.cy)
        sz.cy = thumb.cy;
    return sz;
}

void SSliderBar::Travel(int& nFrom, int& nTo) const {
    // The thumb's centre stops half a thumb inside either end, so the thumb always shows whole.
    CRect rc = GetClientRect();
    SIZE thumb = ThumbSize();
    int size = m_bVertical ? thumb.cy : thumb.cx;
    // An odd thumb splits unevenly: a 21-pixel thumb in a window from 0 to 100 gives nFrom 0 + 10
    // = 10 and nTo 100 - 11 = 89. A window too small for the thumb collapses the travel to the
    // single point nFrom.
    nFrom = (m_bVertical ? rc.top : rc.left) + size / 2;
    nTo = (m_bVertical ? rc.bottom : rc.right) - (size - size / 2);
    if (nTo < nFrom)
        nTo = nFrom;
}

CRect SSliderBar::RailRect() const {
    CRect rail = GetClientRect();
    SIZE bg = m_pSkinBg ? m_pSkinBg->GetSkinSize() : SIZE{0, 0};
    // The rail is centred across its thickness to the background skin's height (horizontal) or
    // width (vertical) when that is smaller than the client rect, e.g. a 6-pixel skin in a
    // 20-pixel-high window gives top + 7 to top + 13.
    if (!m_bVertical && bg.cy > 0 && bg.cy < rail.Height()) {
        rail.top += (rail.Height() - bg.cy) / 2;
        rail.bottom = rail.top + bg.cy;
    } else if (m_bVertical && bg.cx > 0 && bg.cx < rail.Width()) {
        rail.left += (rail.Width() - bg.cx) / 2;
        rail.right = rail.left + bg.cx;
    }
    if (!m_bThumbInRail) {
        // The rail is the span of the thumb's centre, inset by half a thumb at both ends.
        int from, to;
        Travel(from, to);
        if (m_bVertical) {
            rail.top = from;
            rail.bottom = to;
        } else {
            rail.left = from;
            rail.right = to;
        }
    }
    return rail;
}

CRect SSliderBar::GetThumbRect() const {
    int from, to;
    Travel(from, to);
    // The span and the offset are computed in 64 bits, so max - min cannot overflow int for a
    // range covering most of it.
    long long span = static_cast<long long>(m_nMaxValue) - m_nMinValue;
    long long part = static_cast<long long>(m_nValue) - m_nMinValue;
    // The centre is linear in the value. With travel 10..89 and range 0..100, value 50 gives 10 +
    // 79 * 50 / 100 = 49, rounding down. An empty or inverted range puts the thumb at the start.
    int centre = from + (span > 0 ? static_cast<int>((to - from) * part / span) : 0);
    SIZE thumb = ThumbSize();
    CRect rc = GetClientRect();
    if (m_bVertical) {
        // The minimum is at the bottom.
        centre = to - (centre - from);
        // The thumb is centred across the rail. Its far edge is its start plus its size, so an odd
        // size keeps its full extent.
        int left = rc.left + (rc.Width() - thumb.cx) / 2;
        return CRect(left, centre - thumb.cy / 2, left + thumb.cx,
                     centre - thumb.cy / 2 + thumb.cy);
    }
    int top = rc.top + (rc.Height() - thumb.cy) / 2;
    return CRect(centre - thumb.cx / 2, top, centre - thumb.cx / 2 + thumb.cx, top + thumb.cy);
}

// Works as the inverse of GetThumbRect: it clamps the point into the travel, then scales its
// offset to the range.
int SSliderBar::ValueFromPoint(CPoint pt) const {
    int from, to;
    Travel(from, to);
    // Vertically the minimum is at the bottom.
    int p = m_bVertical ? from + (to - pt.y) : pt.x;
    // Points beyond either end give the minimum or the maximum, so a drag past the rail pins the
    // value.
    if (p < from)
        p = from;
    if (p > to)
        p = to;
    // A travel of one point, with the thumb as large as the window, cannot tell values apart.
    if (to == from)
        return m_nMinValue;
    long long span = static_cast<long long>(m_nMaxValue) - m_nMinValue;
    // Round to the nearest value.
    long long offset =
        (static_cast<long long>(p - from) * span * 2 + (to - from)) / (2LL * (to - from));
    return ClampValue(static_cast<int>(m_nMinValue + offset));
}

void SSliderBar::MoveByUser(int nValue) {
    // The event fires only when SetValue reports success, and it carries m_nValue as it stands
    // after SetValue rather than nValue.
    if (!SetValue(nValue))
        return;
    EventSliderPos evt(this);
    evt.nPos = m_nValue;
    FireEvent(evt);
}

// Drawing order is the background skin on the rail, then the position skin from the rail's minimum
// end to the thumb's centre, then the thumb over both.
void SSliderBar::OnPaint(IRenderTarget* pRT) {
    CRect thumb = GetThumbRect();
    CRect rail = RailRect();
    if (m_pSkinBg)
        m_pSkinBg->Draw(pRT, &rail, 0);
    if (m_pSkinPos) {
        CRect pos = rail;
        // The vertical fill runs from the thumb centre down to the rail's bottom, where the
        // minimum is. The horizontal fill runs from the rail's left edge to the centre.
        if (m_bVertical)
            pos.top = thumb.CenterPoint().y;
        else
            pos.right = thumb.CenterPoint().x;
        // At the minimum of an inset rail the fill is empty, and it is skipped.
        if (!pos.IsRectEmpty())
            m_pSkinPos->Draw(pRT, &pos, 0);
    }
    if (m_pSkinThumb) {
        // The thumb shows pressed while dragging, else hover while the mouse is over it. A
        // disabled window or ancestor overrides both.
        DWORD state =
            m_bDragging ? DWORD(WndState_PushDown) : (m_bThumbHover ? DWORD(WndState_Hover) : 0);
        if (IsDisabled(TRUE))
            state = WndState_Disable;
        m_pSkinThumb->DrawByState(pRT, &thumb, state);
    }
}

// Unlike SWindow::OnLButtonDown, this sets no pushed-down state and fires no EventLButtonDown. It
// takes the capture for the drag that follows.
void SSliderBar::OnLButtonDown(UINT, CPoint pt) {
    if (m_bFocusable)
        SetFocus();
    SetCapture();
    CRect thumb = GetThumbRect();
    m_bDragging = true;
    // A press on the thumb keeps the mouse's distance from its centre, so the thumb does not jump
    // under the mouse. A press elsewhere jumps the value to the point and then drags from the
    // thumb's centre.
    if (thumb.PtInRect(pt)) {
        m_nDragOffset = m_bVertical ? pt.y - thumb.CenterPoint().y : pt.x - thumb.CenterPoint().x;
        Invalidate();
    } else {
        m_nDragOffset = 0;
        MoveByUser(ValueFromPoint(pt));
    }
}

void SSliderBar::OnMouseMove(UINT, CPoint pt) {
    if (m_bDragging) {
        // The grab offset is subtracted, so the thumb's centre, not the mouse, maps to the value.
        CPoint centre(pt.x - (m_bVertical ? 0 : m_nDragOffset),
                      pt.y - (m_bVertical ? m_nDragOffset : 0));
        MoveByUser(ValueFromPoint(centre));
        return;
    }
    // Hover is tracked only while not dragging, and the thumb is repainted only when it changes.
    bool hover = GetThumbRect().PtInRect(pt) != FALSE;
    if (hover != m_bThumbHover) {
        m_bThumbHover = hover;
        Invalidate();
    }
}

void SSliderBar::OnLButtonUp(UINT, CPoint) {
    // Capture is released on any release. The thumb is redrawn only if a drag was on, to drop its
    // pressed look. No EventLButtonUp or command is fired.
    ReleaseCapture();
    if (m_bDragging) {
        m_bDragging = false;
        Invalidate();
    }
}

void SSliderBar::OnMouseLeave() {
    // The thumb follows the mouse itself; the rest of the slider looks the same either way.
    if (m_bThumbHover) {
        m_bThumbHover = false;
        Invalidate();
    }
    // The base handler runs after the thumb's own hover is cleared.
    SProgress::OnMouseLeave();
}

} // namespace SOUI
