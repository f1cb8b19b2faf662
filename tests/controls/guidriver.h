// A person at the screen, on a helper thread: finds the kit's windows of the test thread,
// moves the mouse, clicks and presses keys with real input (SendInput).
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace ctltest {

// The visible host windows ("SOUIHOST") of a thread, in no particular order.
std::vector<HWND> VisibleHosts(DWORD threadId);

// Waits until a visible host of the thread satisfies the test; null after timeoutMs.
HWND WaitForHost(DWORD threadId, const std::function<bool(HWND)>& test, DWORD timeoutMs = 5000);
// A visible host of that client size.
HWND WaitForHostOfSize(DWORD threadId, int cx, int cy, DWORD timeoutMs = 5000);
// Waits until the window is hidden or gone; false after timeoutMs.
bool WaitForHidden(HWND hWnd, DWORD timeoutMs = 5000);

// Screen position of a point of a window's client area.
POINT ClientToScreenPoint(HWND hWnd, int x, int y);

void MoveMouse(POINT pt);
void Click(POINT pt);
void PressKey(WORD vk);

// Runs person on a helper thread while modalCall runs on this thread.
void WhileRunning(const std::function<void()>& modalCall, const std::function<void()>& person);

} // namespace ctltest
