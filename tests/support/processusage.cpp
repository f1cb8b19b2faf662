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
