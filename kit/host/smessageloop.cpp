/*
 * Runs the thread's message loop, giving PreTranslateMessage the first look at every message.
 */
#include "kit/host/smessageloop.h"

namespace SOUI {

BOOL SMessageLoop::PreTranslateMessage(MSG*) {
    return FALSE;
}

int SMessageLoop::Run() {
    m_bRunning = TRUE;
    MSG msg = {};
    for (;;) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        // WM_QUIT (0) and an error (-1) both end the loop.
        if (got == 0 || got == -1)
            break;
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    m_bRunning = FALSE;
    return static_cast<int>(msg.wParam);
}

} // namespace SOUI
