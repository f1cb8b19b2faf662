// The stick display: a sunken white box with a black cross-hair at the stick's X/Y position.
#pragma once

#include "kit/window/swindow.h"

namespace SOUI {

class SAixsCtrl : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"AixsCtrl")
public:
    SAixsCtrl() = default;

    // Positions from 0 (left, top) to 65535 (right, bottom); redraws where the cross-hair
    // was and is when it moves by a pixel.
    void SetValue(int x, int y);

protected:
    ~SAixsCtrl() override = default;
    void OnPaint(IRenderTarget* pRT) override;
    // Where the cross-hair at these positions is drawn (host coordinates).
    CRect CrossRect(int x, int y) const;

    int m_nX = 0;
    int m_nY = 0;
};

} // namespace SOUI
