// Ends the program's rumble before the simulated joystick its thread writes to goes away.
#pragma once

#include "device/directinputjoystick.h"

#include <windows.h>

namespace zuvtest {

// With no joystick open StartRumble only stops the rumble; a thread that outlives the stop's
// wait ends by itself and is looked at again on each call until it has. False when it had not
// ended within timeoutMs.
inline bool EndRumble(DWORD timeoutMs = 10000) {
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    for (;;) {
        g_joystick.StartRumble(0, 0, 0);
        if (!g_joystick.RumbleThread())
            return true;
        if (::GetTickCount64() > end)
            return false;
        ::Sleep(5);
    }
}

} // namespace zuvtest
