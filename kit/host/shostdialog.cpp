/*
 * Runs a host window as a modal dialog. RunModal disables the owner, creates, centres and shows
 * the host, then pumps messages until EndModal, WM_CLOSE or the window's destruction sets the exit
 * flag, and returns the code EndModal stored. OK and Cancel arrive either as command events from
 * the IDOK and IDCANCEL children or as Enter and Escape keys that the base host left unhandled.
 */
#include "kit/host/shostdialog.h"

#include "kit/window/swindow.h"

namespace SOUI {

SHostDialog::SHostDialog(LPCWSTR pszXmlName) : SHostWnd(pszXmlName) {}

SHostDialog::~SHostDialog() = default;

INT_PTR SHostDialog::RunModal(HWND hParent) {
    if (m_bRunning)
        return 0;
    // The owner is disabled only when it was enabled, and re-enabled only then, so an owner that
    // was already disabled stays disabled.
    bool ownerDisabled = false;
    if (hParent && hParent != ::GetDesktopWindow() && ::IsWindowEnabled(hParent)) {
        ::EnableWindow(hParent, FALSE);
        ownerDisabled = true;
    }
    m_nRetCode = 0;
    m_bExitModal = false;
    if (!CreateHost(hParent)) {
        if (ownerDisabled)
            ::EnableWindow(hParent, TRUE);
        return 0;
    }
    SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(m_hWnd), 0);
    CenterWindow(hParent);
    ShowWindow(SW_SHOWNORMAL);
    m_bRunning = true;
    MSG msg;
    while (!m_bExitModal && IsWindow()) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0) {
            // WM_QUIT belongs to the outer loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    m_bRunning = false;
    // Enable the owner before the dialog goes so that activation returns to it.
    if (ownerDisabled)
        ::EnableWindow(hParent, TRUE);
    if (IsWindow()) {
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        DestroyWindow();
    }
    return m_nRetCode;
}

void SHostDialog::EndModal(INT_PTR nResult) {
    m_nRetCode = nResult;
    m_bExitModal = true;
    if (m_hWnd)
        PostMessage(WM_NULL); // wakes the loop
}

BOOL SHostDialog::HandleEvent(EventArgs* pEvt) {
    if (pEvt && pEvt->GetID() == EVT_CMD) {
        if (pEvt->idFrom == IDOK) {
            OnOK();
            return TRUE;
        }
        if (pEvt->idFrom == IDCANCEL) {
            OnCancel();
            return TRUE;
        }
    }
    return SHostWnd::HandleEvent(pEvt);
}

BOOL SHostDialog::ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                     LRESULT& lResult) {
    if (uMsg == WM_CLOSE) {
        EndModal(IDCANCEL);
        lResult = 0;
        return TRUE;
    }
    if (SHostWnd::ProcessHostMessage(hWnd, uMsg, wParam, lParam, lResult))
        return TRUE;
    // Reached only when the base host left the key. Escape or Enter fires the child with ID
    // IDCANCEL or IDOK. Without such a child, Escape cancels and Enter is simply consumed.
    if (uMsg == WM_KEYDOWN && (wParam == VK_ESCAPE || wParam == VK_RETURN) && GetRoot()) {
        int id = wParam == VK_ESCAPE ? IDCANCEL : IDOK;
        if (SWindow* wnd = GetRoot()->FindChildByID(id))
            wnd->FireCommand();
        else if (wParam == VK_ESCAPE)
            OnCancel();
        lResult = 0;
        return TRUE;
    }
    // A dialog destroyed some other way still ends its loop, and RunModal then finds the window
    // gone and skips DestroyWindow.
    if (uMsg == WM_DESTROY && m_bRunning)
        m_bExitModal = true;
    return FALSE;
}

} // namespace SOUI
