// Benchmark of the poll path (not a test): the cost of one tick of the device-change window
// (poll of an attached joystick plus the posted WM_POLL_TICK) and the process's CPU share
// while it idles with the joystick attached, each as a median. The joystick is the simulated
// one; everything above the platform seam is the program's own code.
//
// device_poll_bench [ticks] [idle windows] [idle window ms]
#include "buildsettings.h"
#include "device/directinputjoystick.h"
#include "device/hiddirectinputwnd.h"
#include "tests/support/benchstats.h"
#include "tests/support/messagepump.h"
#include "tests/support/simjoystick.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using zuvtest::Median;
using zuvtest::ProcessCpuSeconds;
using zuvtest::ThreadCpuSeconds;

namespace {

// Takes the device link's messages and drops them.
HWND CreateReceiver() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZuvBenchReceiver";
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             wc.hInstance, nullptr);
}

// The process's CPU share, in per cent, while its message loop runs for windows of ms each.
std::vector<double> IdleShare(int windows, int ms) {
    std::vector<double> share;
    for (int w = 0; w < windows; ++w) {
        const double cpu0 = ProcessCpuSeconds();
        const ULONGLONG t0 = ::GetTickCount64();
        zuvtest::PumpFor(static_cast<DWORD>(ms));
        const double wall = static_cast<double>(::GetTickCount64() - t0) / 1000.0;
        share.push_back((ProcessCpuSeconds() - cpu0) / wall * 100.0);
    }
    return share;
}

} // namespace

int main(int argc, char** argv) {
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int idleWindows = argc > 2 ? std::atoi(argv[2]) : 7;
    const int idleWindowMs = argc > 3 ? std::atoi(argv[3]) : 2000;

    // The message loop alone, before the window exists: what the host costs anyway.
    std::vector<double> baseline = IdleShare(idleWindows, idleWindowMs);

    zuvtest::SimJoystick sim;
    int id = sim.Attach(zuvtest::SimJoystick::Model(8342));
    sim.MoveStick(id, 30000, 35000);

    HWND hReceiver = CreateReceiver();
    auto* pWnd = new CHidDirectInputWnd;
    pWnd->m_hNotifyWnd = hReceiver;
    HWND hWnd = pWnd->Create();
    if (!hWnd || !g_joystick.m_pDevice) {
        std::printf("no joystick window\n");
        return 1;
    }
    zuvtest::PumpFor(200); // acquired, polls read the state

    // One tick as the timer runs it, timed one by one.
    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    std::vector<double> tickUs;
    tickUs.reserve(ticks);
    const double cpuBefore = ThreadCpuSeconds();
    double wallTotal = 0;
    for (int i = 0; i < ticks; ++i) {
        LARGE_INTEGER t0, t1;
        ::QueryPerformanceCounter(&t0);
        ::SendMessageW(hWnd, WM_TIMER, CHidDirectInputWnd::IDT_POLL, 0);
        ::QueryPerformanceCounter(&t1);
        const double us = static_cast<double>(t1.QuadPart - t0.QuadPart) * 1e6 / freq.QuadPart;
        tickUs.push_back(us);
        wallTotal += us;
        if (i % 256 == 255) {
            MSG msg;
            while (::PeekMessageW(&msg, hReceiver, WM_POLL_TICK, WM_POLL_TICK, PM_REMOVE)) {
            }
        }
    }
    const double cpuPerTickUs = (ThreadCpuSeconds() - cpuBefore) * 1e6 / ticks;
    const bool connected = g_joystick.m_bConnected;
    zuvtest::PumpPending();

    // Idle with the joystick attached: the real 33 ms timer and message loop.
    std::vector<double> share = IdleShare(idleWindows, idleWindowMs);

    const double medianUs = Median(tickUs);
    std::printf("poll tick (poll + post), %d ticks, joystick %s\n", ticks,
                connected ? "connected" : "NOT connected");
    std::printf("  median wall time per tick: %.2f us (%.4f %% of the 33 ms period)\n", medianUs,
                medianUs / 330.0);
    std::printf("  mean thread CPU time per tick: %.2f us (mean wall %.2f us)\n", cpuPerTickUs,
                wallTotal / ticks);
    std::printf("idle with the joystick attached, %d windows of %d ms\n", idleWindows,
                idleWindowMs);
    std::printf("  median process CPU share: %.3f %% (message loop alone: %.3f %%)\n",
                Median(share), Median(baseline));

    ::DestroyWindow(hWnd);
    ::DestroyWindow(hReceiver);
    g_joystick.Close();
    return 0;
}
