// "button": a push button. It shows hover and pressed states, fires EventCmd when it is
// clicked (or Space/Enter while focused) and draws its skin ("skin", by default
// "_skin.sys.btn.normal") in the frame of its state, then its text.
#pragma once

#include "kit/window/swindow.h"

namespace SOUI {

class SButton : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"button")
public:
    SButton();
    HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                         BOOL bLoading) override;
    using SWindow::SetAttribute;
    BOOL HandleSwndMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

protected:
    BOOL OnEraseBkgnd(IRenderTarget* pRT) override;
    void OnPaint(IRenderTarget* pRT) override;
    bool DrawsHover() const override { return true; }
    void OnKeyDown(UINT nChar);

    // Hover fade ("animate"); the fade alpha rests at 255, which no layout changes.
    BOOL m_bAnimate = FALSE;
    BYTE m_byAlphaAni = 0xFF;
};

// "imgbtn": a button drawn only by its skin, the frame following its state (a checked
// button draws its pressed frame, or what "stateMap" says). Without a size it takes the
// size of one frame, whatever text it shows.
class SImageButton : public SButton {
    SOUI_CLASS_NAME(SButton, L"imgbtn")
public:
    SImageButton();
    SIZE GetDesiredSize(int nParentWid, int nParentHei) override;
};

} // namespace SOUI
