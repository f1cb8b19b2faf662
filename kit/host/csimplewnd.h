// The kit's native window: registers the window class once, creates a window bound to this
// object and routes every message through HandleNativeMessage (the class's message map).
#pragma once

#include <windows.h>

namespace SOUI {

// The message-map interface: a handler returns TRUE when it handled the message and puts
// its result in lResult.
class CMessageMap {
public:
    virtual BOOL HandleNativeMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                     LRESULT& lResult) = 0;
    virtual ~CMessageMap() = default;
};

class CSimpleWnd : public CMessageMap {
public:
    CSimpleWnd() = default;
    CSimpleWnd(const CSimpleWnd&) = delete;
    CSimpleWnd& operator=(const CSimpleWnd&) = delete;

    // The base map handles nothing: every message goes to the default window procedure.
    BOOL HandleNativeMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                             LRESULT& lResult) override;
    ~CSimpleWnd() override;
    // Called after the window's last message (WM_NCDESTROY) once no handler of this window
    // is running any more. Classes that own themselves call the base, then delete this.
    // Never called for a window that Create could not bring up.
    virtual void ReleaseThunk();

    // The class every kit window uses ("SOUIHOST" unless the application registered another
    // name first). Registered on first use; returns the class atom.
    static ATOM RegisterWndClass(HINSTANCE hInst = nullptr, LPCWSTR pszClassName = nullptr);

    // Null when the window did not come up; the object is then still the creator's.
    HWND Create(LPCWSTR lpWindowName, DWORD dwStyle, DWORD dwExStyle, int x, int y, int nWidth,
                int nHeight, HWND hWndParent, LPVOID lpParam);
    BOOL DestroyWindow();

    // The handled flag of the message being dispatched (set by the class's own map).
    BOOL IsMsgHandled() const { return m_bMsgHandled; }
    void SetMsgHandled(BOOL bHandled) { m_bMsgHandled = bHandled; }

    BOOL IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
    operator HWND() const { return m_hWnd; }

    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpfnTimer = nullptr) {
        return ::SetTimer(m_hWnd, nIDEvent, uElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL GetWindowRect(LPRECT lpRect) const { return ::GetWindowRect(m_hWnd, lpRect); }
    BOOL GetClientRect(LPRECT lpRect) const { return ::GetClientRect(m_hWnd, lpRect); }
    BOOL SetWindowPos(HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
        return ::SetWindowPos(m_hWnd, hWndInsertAfter, x, y, cx, cy, nFlags);
    }
    BOOL SetWindowText(LPCWSTR lpszString) { return ::SetWindowTextW(m_hWnd, lpszString); }
    LRESULT SendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::SendMessageW(m_hWnd, uMsg, wParam, lParam);
    }
    BOOL PostMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::PostMessageW(m_hWnd, uMsg, wParam, lParam);
    }
    BOOL InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE) {
        return ::InvalidateRect(m_hWnd, lpRect, bErase);
    }
    BOOL Invalidate(BOOL bErase = TRUE) { return ::InvalidateRect(m_hWnd, nullptr, bErase); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const {
        return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    }
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    HWND SetCapture() { return ::SetCapture(m_hWnd); }
    HWND SetFocus() { return ::SetFocus(m_hWnd); }
    BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }

    // Centres the window on hWndCenter's rectangle, or on the work area of the window's
    // monitor when hWndCenter is null, this window itself or not visible.
    BOOL CenterWindow(HWND hWndCenter = nullptr);

    HWND m_hWnd = nullptr;

protected:
    BOOL m_bMsgHandled = FALSE;

private:
    static LRESULT CALLBACK StartWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    int m_nDispatchDepth = 0;
    bool m_bReleasePending = false;
    bool m_bCreating = false;
};

} // namespace SOUI
