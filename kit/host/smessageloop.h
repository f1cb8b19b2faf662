// The thread's message loop: dispatches every window's messages until WM_QUIT.
#pragma once

#include <windows.h>

namespace SOUI {

class SMessageLoop {
public:
    virtual ~SMessageLoop() = default;
    // Returns WM_QUIT's code.
    int Run();
    // A chance to take a message before it is translated and dispatched.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

private:
    BOOL m_bRunning = FALSE;
};

} // namespace SOUI
