/*
 * Runs the hidden window that receives the tray icon's callback messages and the shell's
 * TaskbarCreated broadcast. Open constructs it, which creates the window at once. If no handle
 * came up, Open deletes the object and returns null. Each message passes through
 * HandleNativeMessage to MessageMap. MessageMap re-adds the icon on TaskbarCreated and offers tray
 * and command messages to the host window first. Only after that does it handle double-clicks and
 * right clicks itself. When the window's thunk is released, the object tells the icon to forget it
 * and then deletes itself.
 */
#include "app/trayicon/sshellnofityhwnd2.h"

#include "app/trayicon/sshellnotifyicon.h"

namespace SOUI {

CShellNotifyHwnd2::CShellNotifyHwnd2(SHostWnd* pHostWnd, SShellNotifyIcon* pIcon)
    : m_pHostWnd(pHostWnd), m_pIcon(pIcon),
      m_uTaskbarCreated(::RegisterWindowMessageW(L"TaskbarCreated")) {
    // Zero position and size and no parent; m_hWnd stays null when creation fails, which Open
    // checks.
    Create(L"shell_nofity_msg_windows", 0, 0, 0, 0, 0, 0, nullptr, nullptr);
}

CShellNotifyHwnd2* CShellNotifyHwnd2::Open(SHostWnd* pHostWnd, SShellNotifyIcon* pIcon) {
    auto* pWnd = new CShellNotifyHwnd2(pHostWnd, pIcon);
    if (pWnd->m_hWnd)
        return pWnd;
    // No window came up, so no last message will delete it.
    delete pWnd;
    return nullptr;
}

BOOL CShellNotifyHwnd2::HandleNativeMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                            LRESULT& lResult) {
    // The flag is saved and restored around the map, so a message handled during this one (for
    // example while the tray menu runs) leaves the outer message's flag intact.
    BOOL bOldHandled = m_bMsgHandled;
    BOOL bHandled = MessageMap(hWnd, uMsg, wParam, lParam, lResult);
    m_bMsgHandled = bOldHandled;
    return bHandled;
}

void CShellNotifyHwnd2::ReleaseThunk() {
    if (m_pIcon)
        m_pIcon->ForgetCallbackWindow();
    CSimpleWnd::ReleaseThunk();
    // The base release runs while the members are still valid; after the delete nothing may touch
    // this object.
    delete this;
}

BOOL CShellNotifyHwnd2::MessageMap(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                   LRESULT& lResult) {
    // The zero check keeps a failed registration from matching a message numbered 0.
    if (uMsg == m_uTaskbarCreated && m_uTaskbarCreated != 0) {
        lResult = OnTaskbarCreated();
        return TRUE;
    }
    if (uMsg != WM_TRAY_NOTIFY && uMsg != WM_COMMAND)
        return FALSE;
    // The main window's map sees the menu's command like one of its own.
    if (m_pHostWnd && m_pHostWnd->ProcessHostMessage(hWnd, uMsg, wParam, lParam, lResult))
        return TRUE;
    if (uMsg == WM_TRAY_NOTIFY) {
        lResult = OnTrayNotify(wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

LRESULT CShellNotifyHwnd2::OnTaskbarCreated() {
    return m_pIcon ? m_pIcon->AddIcon() : FALSE;
}

LRESULT CShellNotifyHwnd2::OnTrayNotify(WPARAM, LPARAM lParam) {
    // The icon's callback carries the mouse message in lParam; any other mouse message returns 1,
    // still reported as handled by MessageMap.
    switch (static_cast<UINT>(lParam)) {
    case WM_LBUTTONDBLCLK:
        if (m_pHostWnd && m_pHostWnd->IsWindow()) {
            // Restoring first brings a minimized window back at its size; ShowWindow then shows a
            // hidden one before it is brought forward.
            m_pHostWnd->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
            m_pHostWnd->ShowWindow(SW_SHOW);
            ::SetForegroundWindow(m_pHostWnd->m_hWnd);
        }
        return 0;
    case WM_RBUTTONDOWN:
        if (m_pIcon) {
            // The menu's loop may end the program; the control outlives the run.
            SAutoRefPtr<SShellNotifyIcon> keep(m_pIcon);
            keep->ShowMenu();
        }
        return 0;
    }
    return 1;
}

} // namespace SOUI
