// Model 8368's function-test page: besides the stick and the first hat, a second hat from
// buttons 17 to 20, sixteen lamps, three mode lamps and five gauges; button 1 runs each motor
// at its own strength.
#pragma once

#include "models/common/functiontestpage.h"

#include <windows.h>

namespace ZUV8368 {

class CFuctionTestHandler8368 : public CFunctionTestPage {
public:
    void UpdateTestView();
};

// The second hat's direction in hundredths of a degree from buttons 17 (left), 18 (right),
// 19 (down) and 20 (up): one button or two neighbours; anything else has no direction.
DWORD SecondHatFromButtons(const BYTE* pButtons);

} // namespace ZUV8368
