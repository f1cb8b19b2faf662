// Owners of Win32 handles, GDI objects, registry keys, COM pointers and self-deleting
// windows, so that no path leaks one. Each handle kind says in its type what "no handle" is:
// the value the call that makes it returns on failure.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <cstddef>
#include <utility>

namespace SOUI {

// "No handle" is null: GDI objects, icons, modules, registry keys, events, threads.
struct NullIsNone {
    static constexpr std::nullptr_t None() { return nullptr; }
};
// "No handle" is INVALID_HANDLE_VALUE: CreateFileW and SetupDiGetClassDevsW. Null is not
// a value these calls give.
struct InvalidIsNone {
    static HANDLE None() { return INVALID_HANDLE_VALUE; }
};

// Traits: H None() and void Close(H) for a held handle.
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

    void Reset(H h = Traits::None()) {
        if (IsValid())
            Traits::Close(m_h);
        m_h = h;
    }
    // The place where a creating call stores the new handle; closes the one held.
    H* Receive() {
        Reset();
        return &m_h;
    }
    H Release() { return std::exchange(m_h, Traits::None()); }

    H Get() const { return m_h; }
    operator H() const { return m_h; }
    bool IsValid() const { return m_h != Traits::None(); }
    explicit operator bool() const { return IsValid(); }

private:
    H m_h = Traits::None();
};

struct GdiObjTraits : NullIsNone {
    static void Close(HGDIOBJ h) { ::DeleteObject(h); }
};
struct DcTraits : NullIsNone {
    static void Close(HDC h) { ::DeleteDC(h); }
};
struct IconTraits : NullIsNone {
    static void Close(HICON h) { ::DestroyIcon(h); }
};
struct CursorTraits : NullIsNone {
    static void Close(HCURSOR h) { ::DestroyCursor(h); }
};
struct ModuleTraits : NullIsNone {
    static void Close(HMODULE h) { ::FreeLibrary(h); }
};
struct RegKeyTraits : NullIsNone {
    static void Close(HKEY h) { ::RegCloseKey(h); }
};
struct KernelObjectTraits : NullIsNone {
    static void Close(HANDLE h) { ::CloseHandle(h); }
};
struct FileTraits : InvalidIsNone {
    static void Close(HANDLE h) { ::CloseHandle(h); }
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
using ScopedHKey = ScopedHandleT<HKEY, RegKeyTraits>;
// A kernel object made by a call that fails with null: CreateEventW, CreateThread,
// CreateMutexW, OpenProcess.
using ScopedHandle = ScopedHandleT<HANDLE, KernelObjectTraits>;
using ScopedEvent = ScopedHandle;
using ScopedThread = ScopedHandle;
// A file opened with CreateFileW.
using ScopedFile = ScopedHandleT<HANDLE, FileTraits>;

// A COM interface pointer that holds one reference.
template <typename T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : m_p(other.Detach()) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other)
            Attach(other.Detach());
        return *this;
    }
    ~ComPtr() { Reset(); }

    T* Get() const { return m_p; }
    operator T*() const { return m_p; }
    T* operator->() const { return m_p; }
    // The place where a creating call stores a new reference; drops the one held.
    T** Receive() {
        Reset();
        return &m_p;
    }
    void Reset() {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    // Takes over a reference; drops the one held.
    void Attach(T* p) {
        Reset();
        m_p = p;
    }
    // Gives up the reference held, to the caller.
    T* Detach() { return std::exchange(m_p, nullptr); }

private:
    T* m_p = nullptr;
};

// A kit window object that deletes itself after its window's last message (its ReleaseThunk
// does). Destroying the window releases it; an object whose window never came up is deleted
// here. Only the owner destroys the window.
template <class W> class ScopedSelfDeletingWnd {
public:
    ScopedSelfDeletingWnd() = default;
    ~ScopedSelfDeletingWnd() { Reset(); }
    ScopedSelfDeletingWnd(const ScopedSelfDeletingWnd&) = delete;
    ScopedSelfDeletingWnd& operator=(const ScopedSelfDeletingWnd&) = delete;

    void Reset(W* p = nullptr) {
        if (W* old = std::exchange(m_p, p)) {
            if (old->IsWindow())
                old->DestroyWindow();
            else
                delete old;
        }
    }
    W* Get() const { return m_p; }
    W* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    W* m_p = nullptr;
};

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
