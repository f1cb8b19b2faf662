// A hat-switch display drawn with GDI: eight grey arrows around a red centre dot, the arrow
// of the current direction in red. The direction is in hundredths of a degree clockwise
// from up; 36000 or more means centred.
#pragma once

#include "kit/window/swindow.h"

namespace SOUI {

class SPovCtrlEx : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"PovCtrlEx")
public:
    SPovCtrlEx() = default;

    // Redraws the whole control when the value changed.
    void SetPov(DWORD dwPov);

    // Turns points about the origin by the angle in degrees, clockwise for a y-up frame.
    static void RotatePoints(POINT* pts, int count, double angle);

protected:
    ~SPovCtrlEx() override = default;
    // The paint derived displays replace.
    void OnPaint(IRenderTarget* pRT) override;
    void DrawPov(IRenderTarget* pRT);

    DWORD m_dwPov = 0;
};

} // namespace SOUI
