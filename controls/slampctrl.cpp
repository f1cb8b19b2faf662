/*
 * Draws a lamp as its background skin's lit or dark frame with centred text, and repaints only
 * when needed. OnPaint records the state and text it showed. SetState compares the new state and
 * the current text against that record, so repeated calls with the same values cause no redraw.
 */
#include "controls/slampctrl.h"

#include "kit/res/uidef.h"

namespace SOUI {

void SLampCtrl::SetState(int lit) {
    m_bLit = lit;
    if ((lit != 0) != m_bPaintedLit || m_strText != m_strPaintedText)
        Invalidate();
}

HRESULT SLampCtrl::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                BOOL bLoading) {
    if (strAttribName.CompareNoCase(L"colorText") != 0)
        return SWindow::SetAttribute(strAttribName, strValue, bLoading);
    HRESULT hr = E_FAIL;
    COLORREF cr;
    // An empty or unparsable colour leaves m_crText unchanged and reports E_FAIL.
    if (!strValue.IsEmpty() && ParseColorValue(strValue, cr)) {
        m_crText = cr;
        hr = S_FALSE;
    }
    return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

void SLampCtrl::OnPaint(IRenderTarget* pRT) {
    SPainter painter;
    BeforePaint(pRT, painter);
    CRect rc = GetClientRect();
    m_bPaintedLit = m_bLit != 0;
    m_strPaintedText = m_strText;
    if (ISkinObj* skin = GetBkgndSkin()) {
        int states = skin->GetStates();
        // A skin with a single frame is always drawn dark; a skin reporting no frames draws
        // nothing.
        if (states >= 2)
            skin->Draw(pRT, &rc, m_bLit ? 1 : 0);
        else if (states == 1)
            skin->Draw(pRT, &rc, 0);
    }
    COLORREF crOld = pRT->SetTextColor(m_crText);
    pRT->DrawText(m_strText.c_str(), m_strText.GetLength(), &rc,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pRT->SetTextColor(crOld);
    AfterPaint(pRT, painter);
}

} // namespace SOUI
