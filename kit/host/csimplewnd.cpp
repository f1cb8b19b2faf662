#include "kit/host/csimplewnd.h"

#include <mutex>
#include <string>

namespace SOUI {

namespace {

// The window being created on this thread: its first message binds it to the object.
thread_local CSimpleWnd* t_pCreating = nullptr;

struct WndClassState {
    std::mutex lock;
    ATOM atom = 0;
    std::wstring name;
};

WndClassState& ClassState() {
    static WndClassState state;
    return state;
}

constexpr int kObjectSlot = 0; // the window's extra bytes hold the owning object

} // namespace

ATOM CSimpleWnd::RegisterWndClass(HINSTANCE hInst, LPCWSTR pszClassName) {
    WndClassState& state = ClassState();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.atom)
        return state.atom;
    state.name = pszClassName && *pszClassName ? pszClassName : L"SOUIHOST";
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &CSimpleWnd::StartWindowProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = hInst ? hInst : ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = state.name.c_str();
    state.atom = ::RegisterClassExW(&wc);
    return state.atom;
}

CSimpleWnd::~CSimpleWnd() {
    // Destroyed while its window lives: unbind first so that no message reaches a
    // half-destroyed object, then take the window down.
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        ::SetWindowLongPtrW(m_hWnd, kObjectSlot, 0);
        ::DestroyWindow(m_hWnd);
    }
    m_hWnd = nullptr;
}

BOOL CSimpleWnd::HandleNativeMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&) {
    return FALSE;
}

void CSimpleWnd::ReleaseThunk() {
    m_hWnd = nullptr;
}

HWND CSimpleWnd::Create(LPCWSTR lpWindowName, DWORD dwStyle, DWORD dwExStyle, int x, int y,
                        int nWidth, int nHeight, HWND hWndParent, LPVOID lpParam) {
    if (m_hWnd)
        return nullptr;
    ATOM atom = RegisterWndClass();
    if (!atom)
        return nullptr;
    CSimpleWnd* previous = t_pCreating;
    t_pCreating = this;
    m_bCreating = true;
    HWND hWnd =
        ::CreateWindowExW(dwExStyle, MAKEINTATOM(atom), lpWindowName, dwStyle, x, y, nWidth,
                          nHeight, hWndParent, nullptr, ::GetModuleHandleW(nullptr), lpParam);
    m_bCreating = false;
    t_pCreating = previous;
    if (hWnd && m_hWnd == hWnd)
        return hWnd;
    // A window that never came up (refused before its first message, or inside WM_CREATE)
    // does not release its object: the creator still owns it.
    m_hWnd = nullptr;
    m_bReleasePending = false;
    return nullptr;
}

BOOL CSimpleWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CSimpleWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD style = GetExStyle();
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(newStyle));
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CSimpleWnd::CenterWindow(HWND hWndCenter) {
    if (!m_hWnd)
        return FALSE;
    RECT rcWnd;
    ::GetWindowRect(m_hWnd, &rcWnd);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
    RECT rcArea = mi.rcWork;
    RECT rcCenter = rcArea;
    if (hWndCenter && hWndCenter != m_hWnd && ::IsWindowVisible(hWndCenter) &&
        !::IsIconic(hWndCenter))
        ::GetWindowRect(hWndCenter, &rcCenter);
    int w = rcWnd.right - rcWnd.left;
    int h = rcWnd.bottom - rcWnd.top;
    int x = (rcCenter.left + rcCenter.right - w) / 2;
    int y = (rcCenter.top + rcCenter.bottom - h) / 2;
    // Keep the window on the work area.
    if (x + w > rcArea.right)
        x = rcArea.right - w;
    if (x < rcArea.left)
        x = rcArea.left;
    if (y + h > rcArea.bottom)
        y = rcArea.bottom - h;
    if (y < rcArea.top)
        y = rcArea.top;
    return ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK CSimpleWnd::StartWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CSimpleWnd*>(::GetWindowLongPtrW(hWnd, kObjectSlot));
    if (!self && t_pCreating) {
        self = t_pCreating;
        t_pCreating = nullptr;
        self->m_hWnd = hWnd;
        ::SetWindowLongPtrW(hWnd, kObjectSlot, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self)
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    return self->Dispatch(hWnd, uMsg, wParam, lParam);
}

LRESULT CSimpleWnd::Dispatch(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    ++m_nDispatchDepth;
    LRESULT lResult = 0;
    if (!HandleNativeMessage(hWnd, uMsg, wParam, lParam, lResult))
        lResult = ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    --m_nDispatchDepth;
    if (uMsg == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hWnd, kObjectSlot, 0);
        m_hWnd = nullptr;
        m_bReleasePending = true;
    }
    // A window destroyed from inside one of its own handlers is released only when that
    // handler has returned, so the object may delete itself safely.
    if (m_bReleasePending && m_nDispatchDepth == 0 && !m_bCreating) {
        m_bReleasePending = false;
        ReleaseThunk();
    }
    return lResult;
}

} // namespace SOUI
