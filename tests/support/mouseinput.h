// Real mouse input, as a person at the screen gives it.
#pragma once

#include <windows.h>

namespace zuvtest {

// Moves the mouse to a point of the screen with the button flags given (0 only moves), then
// gives the window under it settleMs to see the event.
void SendMouse(DWORD flags, POINT pt, DWORD settleMs = 0);

} // namespace zuvtest
