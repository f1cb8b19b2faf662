/*
 * Implements the push button and the image button. The button's constructor picks the built-in
 * normal skin when the skin pool manager offers a built-in pool. Space and Enter become a command.
 * Erasing fills only the state's background colour, and painting draws the state frame of the skin
 * followed by the default text. The image button drops that inherited skin and measures itself
 * from one frame of whatever skin it is given.
 */
#include "kit/widgets/sbutton.h"

#include "kit/core/strutil.h"
#include "kit/res/skinpool.h"

namespace SOUI {

SButton::SButton() {
    m_bFocusable = TRUE;
    if (SSkinPoolMgr* mgr = SSkinPoolMgr::getSingletonPtr()) {
        // The built-in look exists only with the system resources; quietly none otherwise.
        if (SSkinPool* builtin = mgr->GetBuiltinSkinPool())
            m_pBgSkin = builtin->GetSkin(L"_skin.sys.btn.normal");
    }
}

HRESULT SButton::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                              BOOL bLoading) {
    if (EqualNoCase(strAttribName, L"animate")) {
        m_bAnimate = ToBool(strValue) ? TRUE : FALSE;
        return AfterAttribute(strAttribName, strValue, bLoading, S_FALSE);
    }
    return SWindow::SetAttribute(strAttribName, strValue, bLoading);
}

BOOL SButton::HandleSwndMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
    if (uMsg == WM_KEYDOWN) {
        OnKeyDown(static_cast<UINT>(wParam));
        lResult = 0;
        // Every key reaches OnKeyDown, which acts only on Space and Enter. Only those two keys
        // report the message as handled; any other key returns FALSE so the message goes on.
        return wParam == VK_SPACE || wParam == VK_RETURN;
    }
    return SWindow::HandleSwndMessage(uMsg, wParam, lParam, lResult);
}

void SButton::OnKeyDown(UINT nChar) {
    if (nChar == VK_SPACE || nChar == VK_RETURN)
        FireCommand();
}

BOOL SButton::OnEraseBkgnd(IRenderTarget* pRT) {
    // The skin belongs to the paint; only a background colour is drawn here.
    FillBkgndColor(pRT, SwndStyle::StateIndex(m_dwState));
    return TRUE;
}

void SButton::OnPaint(IRenderTarget* pRT) {
    if (m_pBgSkin) {
        CRect rc = GetClientRect();
        m_pBgSkin->DrawByState(pRT, &rc, m_dwState, m_byAlphaAni);
    }
    PaintDefault(pRT);
}

SImageButton::SImageButton() {
    m_pBgSkin = nullptr;
    m_style.m_bDrawFocusRect = FALSE;
}

SIZE SImageButton::GetDesiredSize(int nParentWid, int nParentHei) {
    SIZE frame = m_pBgSkin ? m_pBgSkin->GetSkinSize() : SIZE{0, 0};
    // There is no frame to copy when there is no skin or its frame has no positive size. The
    // button's usual measuring then decides.
    if (frame.cx <= 0 || frame.cy <= 0)
        return SButton::GetDesiredSize(nParentWid, nParentHei);
    int scale = GetScale();
    if (m_layoutParam.IsSpecifiedSize(Horz))
        frame.cx = m_layoutParam.GetSpecifiedSize(Horz).toPixelSize(scale);
    if (m_layoutParam.IsSpecifiedSize(Vert))
        frame.cy = m_layoutParam.GetSpecifiedSize(Vert).toPixelSize(scale);
    return frame;
}

} // namespace SOUI
