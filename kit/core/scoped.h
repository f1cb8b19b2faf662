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
using ScopedModule = ScopedHandleT<HMODULE, ModuleTraits>;

// A screen DC borrowed for the scope.
class ScopedScreenDC {
public:
    ScopedScreenDC() : m_hdc(::GetDC(nullptr)) {}
    ~ScopedScreenDC() {
        if (m_hdc)
            ::ReleaseDC(nullptr, m_hdc);
    }
    ScopedScreenDC(const ScopedScreenDC&) = delete;
    ScopedScreenDC& operator=(const ScopedScreenDC&) = delete;
    operator HDC() const { return m_hdc; }

private:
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
