// What the process holds, read in ways that also work under Wine.
#pragma once

#include <windows.h>

namespace zuvtest {

// Open kernel handles of this process.
DWORD OpenHandles();

// Committed private memory of this process.
SIZE_T PrivateBytes();

// Windows of the thread with their children, message-only ones included.
int ThreadWindows(DWORD thread);

} // namespace zuvtest
