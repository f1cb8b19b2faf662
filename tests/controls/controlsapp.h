// The kit application the controls' tests run in: the GDI renderer, this executable's
// resources (the controls' layouts, menus, pictures and skins, and the tests' own layouts)
// and the own control classes. One per test process.
#pragma once

#include "kit/application/sapp.h"

#include <windows.h>

#include <atomic>

namespace ctltest {

// The application, made on first use.
SOUI::SApplication& App();

// A plain visible top-level window, standing for the main window that owns menus and
// dialogs. One lives for the whole test process: Wine's display driver does not always
// survive the destruction of a window that owned the thread's input-method window.
class OwnerWindow {
public:
    // The window, brought to the foreground with its counters cleared.
    static OwnerWindow& Get();
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    HWND hwnd() const { return m_hWnd; }
    // What the window has received (read from a helper thread too).
    std::atomic<int> appMessages{0};    // WM_APP
    std::atomic<int> buttonPresses{0};  // WM_LBUTTONDOWN
    std::atomic<int> initMenuPopups{0}; // WM_INITMENUPOPUP
    std::atomic<LPARAM> lastPopupIndex{-1};
    std::atomic<WPARAM> lastCommand{0}; // WM_COMMAND

private:
    OwnerWindow();
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    HWND m_hWnd = nullptr;
};

} // namespace ctltest
