// Owners of Win32 handles and GDI objects used inside the kit.
#pragma once

#include <windows.h>

namespace SOUI {

template <class H, class Traits> class ScopedHandleT {
public:
    ScopedHandleT() = default;
    explicit ScopedHandleT(H h) : m_h(h) {}
    ~ScopedHandleT() { Reset(); }
    ScopedHandleT(const ScopedHandleT&) = delete;
    ScopedHandleT& operator=(const ScopedHandleT&) = delete;
    ScopedHandleT(ScopedHandleT&& o) noexcept : m_h(o.Release()) {}
    ScopedHandleT& operator=(ScopedHandleT&& o) noexcept {
        if (this != &o)
            Reset(o.Release());
        return *this;
    }
    void Reset(H h = nullptr) {
        if (m_h)
            Traits::Close(m_h);
        m_h = h;
    }
    H Release() {
        H h = m_h;
        m_h = nullptr;
        return h;
    }
    H Get() const { return m_h; }
    operator H() const { return m_h; }
    explicit operator bool() const { return m_h != nullptr; }

private:
    H m_h = nullptr;
};

struct GdiObjTraits {
    static void Close(HGDIOBJ h) { ::DeleteObject(h); }
};
struct DcTraits {
    static void Close(HDC h) { ::DeleteDC(h); }
};
struct IconTraits {
    static void Close(HICON h) { ::DestroyIcon(h); }
};
struct CursorTraits {
    static void Close(HCURSOR h) { ::DestroyCursor(h); }
};
struct FileTraits {
    static void Close(HANDLE h) { ::CloseHandle(h); }
};
struct ModuleTraits {
    static void Close(HMODULE h) { ::FreeLibrary(h); }
};

using ScopedBitmap = ScopedHandleT<HBITMAP, GdiObjTraits>;
using ScopedFont = ScopedHandleT<HFONT, GdiObjTraits>;
using ScopedPen = ScopedHandleT<HPEN, GdiObjTraits>;
using ScopedBrush = ScopedHandleT<HBRUSH, GdiObjTraits>;
using ScopedRgn = ScopedHandleT<HRGN, GdiObjTraits>;
using ScopedMemDC = ScopedHandleT<HDC, DcTraits>;
using ScopedIcon = ScopedHandleT<HICON, IconTraits>;
using ScopedCursor = ScopedHandleT<HCURSOR, CursorTraits>;
using ScopedModule = ScopedHandleT<HMODULE, ModuleTraits>;
// Holds a file handle; give it none for INVALID_HANDLE_VALUE.
using ScopedFile = ScopedHandleT<HANDLE, FileTraits>;

// A window's DC (the screen's for no window) borrowed for the scope.
class ScopedWindowDC {
public:
    explicit ScopedWindowDC(HWND hWnd) : m_hWnd(hWnd), m_hdc(::GetDC(hWnd)) {}
    ~ScopedWindowDC() {
        if (m_hdc)
            ::ReleaseDC(m_hWnd, m_hdc);
    }
    ScopedWindowDC(const ScopedWindowDC&) = delete;
    ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;
    operator HDC() const { return m_hdc; }

private:
    HWND m_hWnd;
    HDC m_hdc;
};

// An object selected into a DC for the scope.
class ScopedSelect {
public:
    ScopedSelect(HDC hdc, HGDIOBJ obj) : m_hdc(hdc), m_old(::SelectObject(hdc, obj)) {}
    ~ScopedSelect() { ::SelectObject(m_hdc, m_old); }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
    HDC m_hdc;
    HGDIOBJ m_old;
};

} // namespace SOUI
