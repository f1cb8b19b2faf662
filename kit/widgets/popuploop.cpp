/*
 * Tells which messages a popup's own loop takes over, and lets that loop wait without spinning.
 */
#include "kit/widgets/popuploop.h"

namespace SOUI {

bool IsPopupKeyMessage(UINT uMsg) {
    return uMsg == WM_KEYDOWN || uMsg == WM_KEYUP || uMsg == WM_CHAR || uMsg == WM_SYSKEYDOWN ||
           uMsg == WM_SYSKEYUP || uMsg == WM_IME_CHAR;
}

bool IsPopupButtonPress(UINT uMsg) {
    return uMsg == WM_LBUTTONDOWN || uMsg == WM_RBUTTONDOWN || uMsg == WM_LBUTTONDBLCLK ||
           uMsg == WM_NCLBUTTONDOWN || uMsg == WM_NCRBUTTONDOWN;
}

bool PeekPopupMessage(MSG& msg, DWORD nIdleMs) {
    // PM_NOREMOVE leaves the message queued for the loop to remove once it has decided on it.
    if (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
        return true;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, nIdleMs, QS_ALLINPUT);
    return false;
}

} // namespace SOUI
