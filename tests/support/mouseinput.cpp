/*
 * Sends a single absolute mouse event through SendInput, scaling the pixel point to the 0–65535
 * range.
 */
#include "tests/support/mouseinput.h"

namespace zuvtest {

void SendMouse(DWORD flags, POINT pt, DWORD settleMs) {
    const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    // On a screen 1920 pixels wide, x 959 gives 959*65535/1919 = 32750.
    in.mi.dx = static_cast<LONG>((pt.x * 65535LL) / (cx - 1));
    in.mi.dy = static_cast<LONG>((pt.y * 65535LL) / (cy - 1));
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    ::SendInput(1, &in, sizeof(in));
    if (settleMs)
        ::Sleep(settleMs);
}

} // namespace zuvtest
