#include "tests/controls/guidriver.h"

#include "tests/support/mouseinput.h"

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <thread>

namespace ctltest {

namespace {

using zuvtest::SendMouse;

const DWORD kPoll = 20;
// Time for the window under the mouse to see a move before the button goes down.
const DWORD kSettle = 60;
const DWORD kFirstPaint = 3000;

BOOL CALLBACK CollectVisibleHost(HWND hWnd, LPARAM lParam) {
    wchar_t cls[64] = {};
    ::GetClassNameW(hWnd, cls, 64);
    if (::IsWindowVisible(hWnd) && wcscmp(cls, L"SOUIHOST") == 0)
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    return TRUE;
}

// A layered window lets clicks through until its first picture is pushed. None of the
// program's pictures is white where the owner window is, so wait until the screen shows
// something else at the top of the window.
void WaitForFirstPicture(HWND hWnd) {
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    const POINT probe = {(rc.left + rc.right) / 2, rc.top + std::min(5L, (rc.bottom - rc.top) / 2)};
    HDC screen = ::GetDC(nullptr);
    const ULONGLONG end = ::GetTickCount64() + kFirstPaint;
    while (::GetPixel(screen, probe.x, probe.y) == RGB(255, 255, 255) && ::GetTickCount64() < end)
        ::Sleep(kPoll);
    ::ReleaseDC(nullptr, screen);
    ::Sleep(kSettle);
}

} // namespace

std::vector<HWND> VisibleHosts(DWORD threadId) {
    std::vector<HWND> found;
    ::EnumThreadWindows(threadId, CollectVisibleHost, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND WaitForHost(DWORD threadId, const std::function<bool(HWND)>& test, DWORD timeoutMs) {
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    do {
        for (HWND h : VisibleHosts(threadId)) {
            if (test(h)) {
                WaitForFirstPicture(h);
                return h;
            }
        }
        ::Sleep(kPoll);
    } while (::GetTickCount64() < end);
    return nullptr;
}

HWND WaitForHostOfSize(DWORD threadId, int cx, int cy, DWORD timeoutMs) {
    return WaitForHost(
        threadId,
        [cx, cy](HWND h) {
            RECT rc;
            ::GetClientRect(h, &rc);
            return rc.right == cx && rc.bottom == cy;
        },
        timeoutMs);
}

bool WaitForHidden(HWND hWnd, DWORD timeoutMs) {
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    while (::IsWindow(hWnd) && ::IsWindowVisible(hWnd)) {
        if (::GetTickCount64() >= end)
            return false;
        ::Sleep(kPoll);
    }
    return true;
}

POINT ClientToScreenPoint(HWND hWnd, int x, int y) {
    POINT pt = {x, y};
    ::ClientToScreen(hWnd, &pt);
    return pt;
}

void MoveMouse(POINT pt) {
    SendMouse(0, pt);
    ::Sleep(kSettle);
}

void Click(POINT pt) {
    MoveMouse(pt);
    SendMouse(MOUSEEVENTF_LEFTDOWN, pt);
    ::Sleep(kPoll);
    SendMouse(MOUSEEVENTF_LEFTUP, pt);
    ::Sleep(kSettle);
}

void PressKey(WORD vk) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, in, sizeof(INPUT));
    ::Sleep(kSettle);
}

void WhileRunning(const std::function<void()>& modalCall, const std::function<void()>& person) {
    const DWORD testThread = ::GetCurrentThreadId();
    std::atomic<bool> done{false};
    std::thread helper([&] {
        person();
        // A run the person did not end (a failed test) is ended here, so the test goes on:
        // Esc to the menus, WM_CLOSE to the dialogs.
        const ULONGLONG end = ::GetTickCount64() + 10000;
        ::Sleep(500);
        while (!done && ::GetTickCount64() < end) {
            for (HWND h : VisibleHosts(testThread)) {
                if (::GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOPMOST)
                    ::PostMessageW(h, WM_KEYDOWN, VK_ESCAPE, 0);
                else
                    ::PostMessageW(h, WM_CLOSE, 0, 0);
            }
            ::Sleep(200);
        }
    });
    modalCall();
    done = true;
    helper.join();
}

} // namespace ctltest
