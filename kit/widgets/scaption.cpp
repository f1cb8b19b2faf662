#include "kit/widgets/scaption.h"

namespace SOUI {

void SCaption::OnLButtonDown(UINT, CPoint) {
    HWND hWnd = GetHostHwnd();
    if (!hWnd)
        return;
    // The system's move loop takes over the mouse until the button goes up.
    ReleaseCapture();
    ::ReleaseCapture();
    ::SendMessageW(hWnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}

void SCaption::OnLButtonUp(UINT, CPoint) {
    ReleaseCapture();
}

} // namespace SOUI
