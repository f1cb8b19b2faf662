/*
 * Implements a progress bar whose value stays inside the range of min and max, whichever way round
 * they were given. ClampValue is reapplied whenever min, max or the value changes, whether through
 * attributes or SetValue. Painting, between BeforePaint and AfterPaint, draws the background skin
 * over the client area, then the position skin over the part/span fraction of it, then the
 * optional percentage text.
 */
#include "kit/widgets/sprogress.h"

#include "kit/core/strutil.h"
#include "kit/res/skinpool.h"

namespace SOUI {

SProgress::SProgress() {
    m_style.m_bDrawFocusRect = FALSE;
}

int SProgress::ClampValue(int nValue) const {
    // The bounds are ordered first, so min 100 with max 0 still clamps into 0..100. Painting,
    // however, draws no position or text unless max is above min.
    int lo = m_nMinValue < m_nMaxValue ? m_nMinValue : m_nMaxValue;
    int hi = m_nMinValue < m_nMaxValue ? m_nMaxValue : m_nMinValue;
    return nValue < lo ? lo : (nValue > hi ? hi : nValue);
}

HRESULT SProgress::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                BOOL bLoading) {
    HRESULT hr = S_OK;
    int v = 0;
    if (EqualNoCase(strAttribName, L"min")) {
        // Changing a bound clamps the current value at once: a value of 80 becomes 50 when max is
        // set to 50.
        hr = ParseInt(strValue, v) ? (m_nMinValue = v, m_nValue = ClampValue(m_nValue), S_OK)
                                   : E_FAIL;
    } else if (EqualNoCase(strAttribName, L"max")) {
        hr = ParseInt(strValue, v) ? (m_nMaxValue = v, m_nValue = ClampValue(m_nValue), S_OK)
                                   : E_FAIL;
    } else if (EqualNoCase(strAttribName, L"value")) {
        hr = ParseInt(strValue, v) ? (m_nValue = ClampValue(v), S_OK) : E_FAIL;
    } else if (EqualNoCase(strAttribName, L"vertical")) {
        m_bVertical = ToBool(strValue) ? TRUE : FALSE;
    } else if (EqualNoCase(strAttribName, L"showPercent")) {
        m_bShowPercent = ToBool(strValue) ? TRUE : FALSE;
    } else if (EqualNoCase(strAttribName, L"bkgndSkin")) {
        // An empty value clears the skin instead of looking one up.
        m_pSkinBg = strValue.IsEmpty() ? nullptr : GETSKIN(strValue, GetScale());
    } else if (EqualNoCase(strAttribName, L"posSkin")) {
        m_pSkinPos = strValue.IsEmpty() ? nullptr : GETSKIN(strValue, GetScale());
    } else {
        return SWindow::SetAttribute(strAttribName, strValue, bLoading);
    }
    return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

SIZE SProgress::GetDesiredSize(int nParentWid, int nParentHei) {
    SIZE sz = SWindow::GetDesiredSize(nParentWid, nParentHei);
    if (m_pSkinBg) {
        SIZE skin = m_pSkinBg->GetSkinSize();
        if (!m_layoutParam.IsSpecifiedSize(Horz) && sz.cx < skin.cx)
            sz.cx = skin.cx;
        if (!m_layoutParam.IsSpecifiedSize(Vert) && sz.cy < skin.cy)
            sz.cy = skin.cy;
    }
    return sz;
}

BOOL SProgress::SetValue(int nValue) {
    nValue = ClampValue(nValue);
    // Returns FALSE when clamping leaves the value as it was, for example 150 when it already sits
    // at max 100; nothing is redrawn then.
    if (nValue == m_nValue)
        return FALSE;
    m_nValue = nValue;
    Invalidate();
    return TRUE;
}

BOOL SProgress::OnEraseBkgnd(IRenderTarget* pRT) {
    FillBkgndColor(pRT, 0);
    return TRUE;
}

void SProgress::OnPaint(IRenderTarget* pRT) {
    SPainter painter;
    BeforePaint(pRT, painter);
    CRect rc = GetClientRect();
    if (m_pSkinBg)
        m_pSkinBg->Draw(pRT, &rc, 0);
    // The span and the products below are computed in 64 bits, so extreme int bounds cannot
    // overflow them. With width 200, min 0, max 100 and value 30, the position skin fills
    // 200*30/100 = 60 px from the left, or from the bottom when vertical.
    long long span = static_cast<long long>(m_nMaxValue) - m_nMinValue;
    long long part = static_cast<long long>(m_nValue) - m_nMinValue;
    if (m_pSkinPos && span > 0) {
        CRect pos = rc;
        if (m_bVertical)
            pos.top = rc.bottom - static_cast<int>(rc.Height() * part / span);
        else
            pos.right = rc.left + static_cast<int>(rc.Width() * part / span);
        if (!pos.IsRectEmpty())
            m_pSkinPos->Draw(pRT, &pos, 0);
    }
    if (m_bShowPercent && span > 0) {
        // Integer division truncates, so a value of 2 in a range of 0 to 3 shows 66%.
        SStringW text = SStringW::Formatted(L"%d%%", static_cast<int>(part * 100 / span));
        pRT->DrawText(text, text.GetLength(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    AfterPaint(pRT, painter);
}

} // namespace SOUI
