// The hat-switch display of the function-test pages: one of nine frames of its skin, the
// eight directions (up, up-right ... up-left) and centred.
#pragma once

#include "controls/spovctrlex.h"

class SPovCtrlEx2 : public SOUI::SPovCtrlEx {
    SOUI_CLASS_NAME(SOUI::SPovCtrlEx, L"PovCtrlEx2")
public:
    SPovCtrlEx2() = default;

    // The skin frame for a hat value: 0-7 for the eight exact directions, 8 otherwise.
    static int FrameOf(DWORD dwPov);

protected:
    ~SPovCtrlEx2() override = default;
    void OnPaint(SOUI::IRenderTarget* pRT) override;
};
