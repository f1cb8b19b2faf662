#include "tests/support/processusage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zuvtest {
namespace {

BOOL CALLBACK CountWindow(HWND h, LPARAM lParam) {
    ++*reinterpret_cast<int*>(lParam);
    ::EnumChildWindows(h, CountWindow, lParam);
    return TRUE;
}

} // namespace

// Wine answers no handle count. Fresh handles fill every free slot of the handle table before
// they go above it, so the highest of many tells how many slots are taken.
DWORD OpenHandles() {
    DWORD count = 0;
    if (::GetProcessHandleCount(::GetCurrentProcess(), &count) && count)
        return count;
    constexpr int kProbes = 512;
    std::vector<HANDLE> probes;
    uintptr_t top = 0;
    for (int i = 0; i < kProbes; ++i) {
        probes.push_back(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
        top = std::max(top, reinterpret_cast<uintptr_t>(probes.back()));
    }
    for (HANDLE h : probes)
        ::CloseHandle(h);
    return static_cast<DWORD>(top / 4 - kProbes);
}

// Wine answers 0. Its GDI handles are slots of a table of this process with a serial number
// in the high word, and a bare slot number (high word 0) names whatever lives in that slot.
DWORD GdiObjects() {
    if (DWORD count = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS))
        return count;
    DWORD count = 0;
    for (uintptr_t slot = 1; slot < 0x10000; ++slot)
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(slot)))
            ++count;
    return count;
}

// Wine answers 0 here as well. Its USER handles are even slot numbers from 0x20 up, shared by
// every process of the session, and a bare slot number names an object only when this
// process owns it: so menus, cursors and icons are counted slot by slot, windows by listing.
DWORD UserObjects() {
    if (DWORD count = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS))
        return count;
    DWORD count = static_cast<DWORD>(ProcessWindows());
    for (uintptr_t slot = 0x20; slot <= 0xFFEE; slot += 2) {
        if (::IsMenu(reinterpret_cast<HMENU>(slot)))
            ++count;
        ICONINFO info = {};
        if (::GetIconInfo(reinterpret_cast<HICON>(slot), &info)) {
            ++count;
            if (info.hbmMask)
                ::DeleteObject(info.hbmMask);
            if (info.hbmColor)
                ::DeleteObject(info.hbmColor);
        }
    }
    return count;
}

int ProcessWindows() {
    struct Walk {
        DWORD process;
        int count;
        static BOOL CALLBACK Child(HWND, LPARAM lp) {
            ++reinterpret_cast<Walk*>(lp)->count;
            return TRUE;
        }
        static BOOL CALLBACK Top(HWND h, LPARAM lp) {
            auto* walk = reinterpret_cast<Walk*>(lp);
            DWORD process = 0;
            ::GetWindowThreadProcessId(h, &process);
            if (process == walk->process) {
                ++walk->count;
                ::EnumChildWindows(h, Child, lp); // every descendant
            }
            return TRUE;
        }
    } walk{::GetCurrentProcessId(), 0};
    ::EnumWindows(Walk::Top, reinterpret_cast<LPARAM>(&walk));
    for (HWND h = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); h;
         h = ::FindWindowExW(HWND_MESSAGE, h, nullptr, nullptr))
        Walk::Top(h, reinterpret_cast<LPARAM>(&walk));
    return walk.count;
}

// Region by region, since Wine's counters leave it 0.
SIZE_T PrivateBytes() {
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION mbi = {};
    for (const char* at = nullptr; ::VirtualQuery(at, &mbi, sizeof(mbi)) == sizeof(mbi);
         at = static_cast<const char*>(mbi.BaseAddress) + mbi.RegionSize) {
        if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE)
            total += mbi.RegionSize;
        if (mbi.RegionSize == 0)
            break;
    }
    return total;
}

int ThreadWindows(DWORD thread) {
    int n = 0;
    ::EnumThreadWindows(thread, CountWindow, reinterpret_cast<LPARAM>(&n));
    for (HWND h = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); h;
         h = ::FindWindowExW(HWND_MESSAGE, h, nullptr, nullptr))
        if (::GetWindowThreadProcessId(h, nullptr) == thread)
            ++n;
    return n;
}

} // namespace zuvtest
