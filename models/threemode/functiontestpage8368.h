// Model 8368's function-test page: besides the stick and the first hat, a second hat from
// buttons 17 to 20, sixteen lamps, three mode lamps and five gauges; button 1 runs each motor
// at its own strength.
#pragma once

#include "models/common/functiontestpage.h"

#include <windows.h>

namespace ZUV8368 {

class CFuctionTestHandler8368 : public CFunctionTestPage {
public:
    CFuctionTestHandler8368() : CFunctionTestPage(16) {}
    void Init(SOUI::SWindow* pRoot) override;
    void UpdateTestView();

private:
    SOUI::SPovCtrlEx* m_pHat1 = nullptr;
    SOUI::SPovCtrlEx* m_pHat2 = nullptr;
    SOUI::SLampCtrl* m_modeLamps[3] = {};
    // RZ, Z, RX, RY and slider.
    SOUI::SProgress* m_gauges[5] = {};
};

// The second hat's direction in hundredths of a degree from buttons 17 (left), 18 (right),
// 19 (down) and 20 (up): one button or two neighbours; anything else has no direction.
DWORD SecondHatFromButtons(const BYTE* pButtons);

} // namespace ZUV8368
