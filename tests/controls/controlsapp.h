// The kit application the controls' tests run in: the GDI renderer, this executable's
// resources (the controls' layouts, menus, pictures and skins, and the tests' own layouts)
// and the own control classes. One per test process.
#pragma once

#include "kit/application/sapp.h"

#include <windows.h>

namespace ctltest {

// The application, made on first use.
SOUI::SApplication& App();

// A plain visible top-level window in the foreground, standing for the main window that
// owns menus and dialogs.
class OwnerWindow {
public:
    OwnerWindow();
    ~OwnerWindow();
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    HWND hwnd() const { return m_hWnd; }
    // Messages of kind WM_APP the window has received.
    int AppMessages() const { return m_nAppMessages; }

private:
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    HWND m_hWnd = nullptr;
    int m_nAppMessages = 0;
};

} // namespace ctltest
