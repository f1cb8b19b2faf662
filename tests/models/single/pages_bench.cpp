// Prints the medians of one poll tick on the function-test pages: the three single-mode
// handlers active, the 8317 joystick connected and every indicator changing on each tick.
// The handlers' work, the repaint into the host's surface and the push to the screen are
// given apart, against the 33 ms poll period.
#include "tests/models/single/pagestest.h"

#include "tests/controls/controlsapp.h"
#include "tests/support/benchstats.h"
#include "tests/support/messagepump.h"
#include "tests/support/endrumble.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace SOUI;
using zuvtest::Now;
using zuvtest::ProcessCpuSeconds;
using zuvtest::UpperMedian;

namespace {

// The part of the test page the indicators cover (host coordinates).
CRect IndicatorArea(SWindow* page) {
    CRect all;
    const wchar_t* names[] = {L"AixctrXY",         L"PovEx1", L"Twist", L"SliderThrottle",
                              L"imgconnectStatus", L"lamp1",  L"lamp12"};
    for (const wchar_t* name : names) {
        if (SWindow* w = page->FindChildByName(name))
            all = all.IsRectEmpty() ? w->GetWindowRect() : (all | w->GetWindowRect());
    }
    return all;
}

void PaintRegion(SHostWnd& host, const CRect& rc) {
    IRenderTarget* rt = host.GetRenderTarget();
    rt->PushClipRect(&rc, RGN_COPY);
    rt->ClearRect(&rc, 0);
    host.GetRoot()->PaintTree(rt, rc);
    rt->PopClip();
}

DIJOYSTATE2 StateAt(int tick, bool buttonOne) {
    DIJOYSTATE2 s = {};
    s.lX = (tick * 997) % 65536;
    s.lY = (tick * 577) % 65536;
    s.lZ = (tick * 331) % 65536;
    s.lRz = (tick * 211) % 65536;
    s.rgdwPOV[0] = (tick % 9) * 4500;
    for (int b = 1; b < 12; ++b)
        s.rgbButtons[b] = ((tick + b) % 2) ? 0x80 : 0;
    s.rgbButtons[0] = buttonOne ? 0x80 : 0;
    return s;
}

struct Figures {
    std::vector<double> update, paint, updateWindow;
    double cpuPerTick = 0; // mean over the whole run, repaints and pushes included
};

// Each tick: the poll and the handlers' work; the repaint of the changed indicators into the
// surface (the host merges their rectangles into one, as here); then the host's own
// UpdateWindow, which repaints the same rectangle and pushes it to the screen.
Figures Run(PagesHost& host, zuvtest::SimJoystick& sim, int joystick, bool buttonOne, int ticks) {
    Figures f;
    SWindow* page = host.FunctionPages(2)->GetPage(2);
    const CRect area = IndicatorArea(page);
    const double cpuStart = ProcessCpuSeconds() * 1000;
    for (int tick = 0; tick < ticks; ++tick) {
        sim.SetState(joystick, StateAt(tick, buttonOne));
        double t0 = Now();
        g_joystick.m_bConnected = g_joystick.Poll(g_joystick.m_pDevice) == 0;
        host.p8342.test.UpdateTestView();
        host.p8329.test.UpdateTestView();
        host.p8317.test.UpdateTestView();
        double t1 = Now();
        PaintRegion(host, area);
        double t2 = Now();
        host.UpdateWindow();
        double t3 = Now();
        f.update.push_back(t1 - t0);
        f.paint.push_back(t2 - t1);
        f.updateWindow.push_back(t3 - t2);
        zuvtest::PumpPending();
    }
    f.cpuPerTick = (ProcessCpuSeconds() * 1000 - cpuStart) / ticks;
    return f;
}

} // namespace

int main(int argc, char** argv) {
    const int ticks = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    ctltest::App();
    zuvtest::SimJoystick sim;
    sim.SetWriteDelay(1); // a full-speed device takes one report per 1 ms frame
    int joystick = sim.Attach(zuvtest::SimJoystick::Model(8317));
    if (!g_joystick.Open(ZUV_VENDOR_ID, 8317))
        return 1;
    PagesHost host;
    if (!host.CreateHost(nullptr, 0, 0, 800, 450))
        return 1;
    host.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(host.m_hWnd);
    zuvtest::PumpUntil([&] { return ::GetForegroundWindow() == host.m_hWnd; }, 3000);
    g_joystick.SetupDevice(g_joystick.m_pDevice, host.m_hWnd);
    g_joystick.Poll(g_joystick.m_pDevice);
    host.p8342.test.Init(host.FunctionPages(0)->GetPage(2));
    host.p8329.test.Init(host.FunctionPages(1)->GetPage(2));
    host.p8317.test.Init(host.FunctionPages(2)->GetPage(2));
    host.Select(2, 2);

    Figures up = Run(host, sim, joystick, false, ticks);
    Figures held = Run(host, sim, joystick, true, ticks);
    host.SetTranslucent(TRUE);
    host.UpdateWindow();
    Figures layered = Run(host, sim, joystick, false, ticks);
    g_joystick.Close();
    zuvtest::EndRumble();

    auto line = [](const char* what, double ms) {
        std::printf("  %-62s %8.3f ms  %6.2f %% of 33 ms\n", what, ms, ms * 100.0 / 33.0);
    };
    std::printf("single_pages_bench (medians of %d ticks)\n", ticks);
    line("poll + three UpdateTestView, button 1 up", UpperMedian(up.update));
    line("poll + three UpdateTestView, button 1 held (rumble restarts)", UpperMedian(held.update));
    line("repaint of the changed indicators into the surface", UpperMedian(up.paint));
    line("repaint + push, opaque host (BitBlt)", UpperMedian(up.updateWindow));
    line("repaint + push, layered host (UpdateLayeredWindowIndirect)",
         UpperMedian(layered.updateWindow));
    line("process CPU per whole tick (mean), opaque host, button 1 up", up.cpuPerTick);
    line("process CPU per whole tick (mean), opaque host, button 1 held", held.cpuPerTick);
    line("process CPU per whole tick (mean), layered host, button 1 up", layered.cpuPerTick);
    return 0;
}
