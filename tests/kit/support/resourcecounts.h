// What a leak would leave behind in this process. GDI and user object counts are the
// system's (Wine reports 0 for both); windows of the thread, kernel handles and private
// memory are counted under Wine as well.
#pragma once

#include <windows.h>

struct ResourceCounts {
    DWORD gdiObjects;
    DWORD userObjects;
    DWORD handles;
    int threadWindows;
    SIZE_T privateBytes;

    static ResourceCounts Take();
};
