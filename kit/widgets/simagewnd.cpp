/*
 * Shows either a bitmap set by code or one frame of the skin. OnPaint stretches the bitmap over
 * the client rectangle when there is one, and otherwise draws frame m_nFrame of the skin.
 * GetDesiredSize takes the bitmap's pixel size on each axis the layout leaves unspecified.
 */
#include "kit/widgets/simagewnd.h"

#include "kit/core/strutil.h"

namespace SOUI {

HRESULT SImageWnd::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                BOOL bLoading) {
    if (EqualNoCase(strAttribName, L"iconIndex")) {
        m_nFrame = ToInt(strValue, 0);
        return AfterAttribute(strAttribName, strValue, bLoading, S_OK);
    }
    return SWindow::SetAttribute(strAttribName, strValue, bLoading);
}

void SImageWnd::SetImage(IBitmap* pBitmap) {
    m_pImg = pBitmap;
    Invalidate();
    // The desired size follows the bitmap, so a new bitmap both repaints and asks for a new
    // layout.
    RequestRelayout();
}

SIZE SImageWnd::GetDesiredSize(int nParentWid, int nParentHei) {
    SIZE sz = SWindow::GetDesiredSize(nParentWid, nParentHei);
    if (m_pImg) {
        if (!m_layoutParam.IsSpecifiedSize(Horz))
            sz.cx = m_pImg->Width();
        if (!m_layoutParam.IsSpecifiedSize(Vert))
            sz.cy = m_pImg->Height();
    }
    return sz;
}

BOOL SImageWnd::OnEraseBkgnd(IRenderTarget* pRT) {
    FillBkgndColor(pRT, 0);
    return TRUE;
}

void SImageWnd::OnPaint(IRenderTarget* pRT) {
    CRect rc = GetClientRect();
    if (m_pImg)
        pRT->DrawBitmapEx(&rc, m_pImg, nullptr, EM_STRETCH);
    else if (m_pBgSkin)
        m_pBgSkin->Draw(pRT, &rc, m_nFrame);
}

} // namespace SOUI
