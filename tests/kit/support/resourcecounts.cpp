#include "resourcecounts.h"

#include <psapi.h>

namespace {

BOOL CALLBACK CountWindow(HWND, LPARAM lParam) {
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

} // namespace

ResourceCounts ResourceCounts::Take() {
    HANDLE self = GetCurrentProcess();
    ResourceCounts c = {};
    c.gdiObjects = GetGuiResources(self, GR_GDIOBJECTS);
    c.userObjects = GetGuiResources(self, GR_USEROBJECTS);
    GetProcessHandleCount(self, &c.handles);
    EnumThreadWindows(GetCurrentThreadId(), CountWindow,
                      reinterpret_cast<LPARAM>(&c.threadWindows));
    PROCESS_MEMORY_COUNTERS_EX mem = {};
    mem.cb = sizeof(mem);
    GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&mem), sizeof(mem));
    // Wine leaves PrivateUsage at 0 and counts committed memory in PagefileUsage.
    c.privateBytes = mem.PrivateUsage ? mem.PrivateUsage : mem.PagefileUsage;
    return c;
}
