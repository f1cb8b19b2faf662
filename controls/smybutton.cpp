/*
 * Gives the two-picture button its second skin and its paint. The constructor takes the pool's
 * normal system button skin as skin2, and the "skin2" attribute replaces it by name at the
 * control's scale. OnPaint picks one of the two skins from the disabled, hover, pushed and checked
 * state, then lets the base draw the text.
 */
#include "controls/smybutton.h"

#include "kit/core/strutil.h"
#include "kit/res/skinpool.h"

using namespace SOUI;

namespace {
ISkinObj* NamedSkin(const SStringW& name, int scale) {
    // Without a skin pool manager there is nothing to look the name up in, so the skin stays
    // empty.
    return SSkinPoolMgr::getSingletonPtr() ? GETSKIN(name, scale) : nullptr;
}
} // namespace

SmyButton::SmyButton() {
    m_pSkin2 = NamedSkin(L"_skin.sys.btn.normal", 100);
    m_style.m_bDrawFocusRect = FALSE;
}

HRESULT SmyButton::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                BOOL bLoading) {
    if (!EqualNoCase(strAttribName, L"skin2"))
        return SButton::SetAttribute(strAttribName, strValue, bLoading);
    return AfterAttribute(strAttribName, strValue, bLoading, OnAttrSkin2(strValue, bLoading));
}

HRESULT SmyButton::OnAttrSkin2(const SStringW& strValue, BOOL bLoading) {
    m_pSkin2 = NamedSkin(strValue, GetScale());
    // While loading, S_FALSE leaves layout to the load itself; later changes ask for a relayout
    // only when the size wraps its content.
    if (bLoading)
        return S_FALSE;
    if (m_layoutParam.IsWrapContent(Horz) || m_layoutParam.IsWrapContent(Vert))
        RequestRelayout();
    return S_OK;
}

void SmyButton::OnPaint(IRenderTarget* pRT) {
    if (!m_pBgSkin)
        return;
    CRect rc = GetClientRect();
    // While the alpha animation runs, the background is drawn at its skin's alpha and skin2 over
    // it, instead of choosing one of the two.
    if (m_byAlphaAni == 0xFF) {
        const bool lookHot = !(m_dwState & WndState_Disable) &&
                             (m_dwState & (WndState_Hover | WndState_PushDown | WndState_Check));
        if (!lookHot)
            m_pBgSkin->Draw(pRT, &rc, 0);
        else if (m_pSkin2)
            m_pSkin2->Draw(pRT, &rc, 0);
    } else {
        m_pBgSkin->Draw(pRT, &rc, 0, m_pBgSkin->GetAlpha());
        if (m_pSkin2)
            m_pSkin2->Draw(pRT, &rc, 0);
    }
    PaintDefault(pRT);
}
