// What a leak would leave behind in this process, counted under Wine as well (see
// tests/support/processusage.h for how).
#pragma once

#include <windows.h>

#include <string>

struct ResourceCounts {
    DWORD gdiObjects;
    DWORD userObjects;
    DWORD handles;
    int threadWindows;
    SIZE_T privateBytes;

    static ResourceCounts Take();
};

// What grew from before to after by more than a long run may leave without leaking (caches
// filled, Wine's heap taking a step), one "what before -> after;" each; empty when nothing did.
std::string Leaks(const ResourceCounts& before, const ResourceCounts& after);
