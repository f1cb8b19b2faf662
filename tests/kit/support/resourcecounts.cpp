/*
 * Snapshots what a leak would raise in this process: GDI and USER objects, open handles, windows
 * on the calling thread, and committed private memory. Leaks compares two snapshots and reports
 * each count that grew past its own allowance.
 */
#include "resourcecounts.h"

#include "tests/support/processusage.h"

#include <psapi.h>

#include <cstdio>

ResourceCounts ResourceCounts::Take() {
    ResourceCounts c = {};
    c.gdiObjects = zuvtest::GdiObjects();
    c.userObjects = zuvtest::UserObjects();
    c.handles = zuvtest::OpenHandles();
    c.threadWindows = zuvtest::ThreadWindows(::GetCurrentThreadId());
    PROCESS_MEMORY_COUNTERS_EX mem = {};
    mem.cb = sizeof(mem);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&mem),
                           sizeof(mem));
    // Wine leaves PrivateUsage at 0 and counts committed memory in PagefileUsage.
    c.privateBytes = mem.PrivateUsage ? mem.PrivateUsage : mem.PagefileUsage;
    return c;
}

std::string Leaks(const ResourceCounts& before, const ResourceCounts& after) {
    std::string leaks;
    auto grew = [&](const char* what, unsigned long long b, unsigned long long a,
                    unsigned long long allowed) {
        // Growth up to the allowance is tolerated. With an allowance of 5, handles going from 100
        // to 105 pass, and 100 to 106 is reported as "handles 100 -> 106; ".
        if (a > b + allowed) {
            char line[96];
            // The 96-byte buffer fits the longest name plus two 20-digit numbers; snprintf
            // truncates anything longer instead of overflowing.
            std::snprintf(line, sizeof(line), "%s %llu -> %llu; ", what, b, a);
            leaks += line;
        }
    };
    grew("GDI objects", before.gdiObjects, after.gdiObjects, 5);
    grew("USER objects", before.userObjects, after.userObjects, 5);
    grew("handles", before.handles, after.handles, 5);
    // No slack here: a single window left behind on this thread counts as a leak.
    grew("thread windows", before.threadWindows, after.threadWindows, 0);
    // A host's surface alone is 120 KB: a thousand leaked ones would be 120 MB.
    grew("private bytes", before.privateBytes, after.privateBytes, 16u * 1024 * 1024);
    return leaks;
}
