// A push button with two pictures: its skin while idle or disabled, "skin2" while the mouse
// is over it, it is pressed or checked. Every key of the on-screen keyboard and every
// button of the mouse dialog is one.
#pragma once

#include "kit/widgets/sbutton.h"

class SmyButton : public SOUI::SButton {
    SOUI_CLASS_NAME(SOUI::SButton, L"mybutton")
public:
    SmyButton();

    HRESULT SetAttribute(const SOUI::SStringW& strAttribName, const SOUI::SStringW& strValue,
                         BOOL bLoading) override;
    using SOUI::SButton::SetAttribute;

protected:
    ~SmyButton() override = default;
    HRESULT OnAttrSkin2(const SOUI::SStringW& strValue, BOOL bLoading);
    void OnPaint(SOUI::IRenderTarget* pRT) override;

    // Belongs to the skin pools; none when "skin2" names no known skin.
    SOUI::SAutoRefPtr<SOUI::ISkinObj> m_pSkin2;
};
