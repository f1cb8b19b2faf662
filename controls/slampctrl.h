// The button lamp: its skin's state 1 when lit, state 0 when dark, with a centred text.
#pragma once

#include "kit/window/swindow.h"

namespace SOUI {

class SLampCtrl : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"LampCtrl")
public:
    SLampCtrl() = default;

    // Any non-zero value lights the lamp; redraws it when it, or m_strText, changed since the
    // lamp was last painted.
    void SetState(int lit);

    // "colorText": the colour of m_strText.
    HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                         BOOL bLoading) override;
    using SWindow::SetAttribute;

    // Written by the function-test pages before each SetState.
    SStringW m_strText;

protected:
    ~SLampCtrl() override = default;
    void OnPaint(IRenderTarget* pRT) override;

    COLORREF m_crText = RGBA(0, 0, 0, 255);
    int m_bLit = 0;
    // What the last paint showed.
    bool m_bPaintedLit = false;
    SStringW m_strPaintedText;
};

} // namespace SOUI
