// What the process holds, read in ways that also work under Wine.
#pragma once

#include <windows.h>

namespace zuvtest {

// Open kernel handles of this process.
DWORD OpenHandles();

// GDI objects of this process.
DWORD GdiObjects();

// USER objects of this process. Under Wine, which answers 0, the ones a leak would leave:
// windows, menus, cursors and icons.
DWORD UserObjects();

// Windows of this process with their children, message-only ones included.
int ProcessWindows();

// Committed private memory of this process.
SIZE_T PrivateBytes();

// Windows of the thread with their children, message-only ones included.
int ThreadWindows(DWORD thread);

} // namespace zuvtest
