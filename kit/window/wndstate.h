// The state bits of a window, which also select the frame a skin draws.
#pragma once

namespace SOUI {

enum WndState : unsigned long {
    WndState_Normal = 0,
    WndState_Hover = 0x01,
    WndState_PushDown = 0x02,
    WndState_Check = 0x04,
    WndState_Invisible = 0x08,
    WndState_Disable = 0x10,
};

} // namespace SOUI
