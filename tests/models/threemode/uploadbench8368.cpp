// Benchmark of model 8368 (not a test): the CPU time of one key-map batch (174 reports), one
// joystick-setting batch (21 reports and the registry values) and one function-test page
// update with a moving stick and button 1 held, each as a median over windows. The joystick
// is the simulated one; everything above the platform seam is the program's own code.
//
// threemode_upload_bench [windows] [key-map batches] [setting batches] [updates], the last three
// per window. Wine counts thread times in steps of about 10 ms, so a window must last well
// beyond that.
#include "buildsettings.h"
#include "device/directinputjoystick.h"
#include "device/featurecommand.h"
#include "models/threemode/devicehandler8368.h"
#include "tests/support/benchstats.h"
#include "tests/support/messagepump.h"
#include "tests/support/pagehost.h"
#include "tests/support/simjoystick.h"
#include "tests/support/endrumble.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using zuvtest::Median;
using zuvtest::ThreadCpuSeconds;

namespace {

struct Figures {
    double cpuUs;  // median per call, from the thread's CPU time over a window
    double wallUs; // median per call, timed one by one
};

// Runs call `perWindow` times in each of `windows` windows; between windows `between` runs
// untimed.
Figures Measure(int windows, int perWindow, const std::function<void()>& call,
                const std::function<void()>& between) {
    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    std::vector<double> cpu, wall;
    for (int w = 0; w < windows; ++w) {
        const double cpu0 = ThreadCpuSeconds();
        for (int i = 0; i < perWindow; ++i) {
            LARGE_INTEGER t0, t1;
            ::QueryPerformanceCounter(&t0);
            call();
            ::QueryPerformanceCounter(&t1);
            wall.push_back(static_cast<double>(t1.QuadPart - t0.QuadPart) * 1e6 /
                           static_cast<double>(freq.QuadPart));
        }
        cpu.push_back((ThreadCpuSeconds() - cpu0) * 1e6 / perWindow);
        between();
    }
    return {Median(cpu), Median(wall)};
}

} // namespace

int main(int argc, char** argv) {
    const int windows = argc > 1 ? std::atoi(argv[1]) : 15;
    const int keymapBatches = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int settingBatches = argc > 3 ? std::atoi(argv[3]) : 2000;
    const int updates = argc > 4 ? std::atoi(argv[4]) : 5000;

    zuvtest::SimJoystick sim;
    const int id = sim.Attach(zuvtest::SimJoystick::Model(8368));
    if (!g_joystick.Open(ZUV_VENDOR_ID, 8368)) {
        std::printf("no joystick\n");
        return 1;
    }
    g_quiet = true;

    zuvtest::PageHost host;
    if (!host.Open()) {
        std::printf("no host\n");
        return 1;
    }
    host.SelectDeviceTab(zuvtest::PageHost::TAB_8368);
    ZUV8368::CDeviceHandler8368& handler = host.m_handler8368;

    bool ok = true;
    const Figures keymap = Measure(
        windows, keymapBatches,
        [&] {
            ok = handler.WriteKeymapToDevice() && ok;
            sim.ClearReports(); // the simulator's record would grow with every batch
        },
        [] {});
    const size_t keymapReports = 174;

    g_joystick.m_bConnected = true;
    const Figures setting = Measure(
        windows, settingBatches,
        [&] {
            ok = handler.WriteJoySettingToDevice() && ok;
            sim.ClearReports();
        },
        [] {});

    // The test page shown and drawn; the stick moves on every update, button 1 stays down.
    host.OnCaptionPage(2);
    host.UpdateWindow();
    g_joystick.SetupDevice(g_joystick.m_pDevice, host.m_hWnd);
    DIJOYSTATE2 state = {};
    state.lX = state.lY = 32767;
    for (DWORD& pov : state.rgdwPOV)
        pov = 0xFFFFFFFF;
    state.rgbButtons[0] = 0x80;
    sim.SetState(id, state);
    g_joystick.Poll(g_joystick.m_pDevice);
    g_joystick.m_bConnected = true;
    LONG step = 0;
    const Figures update = Measure(
        windows, updates,
        [&] {
            step = (step + 977) % 65536;
            g_joystick.m_joyState.lX = step;
            g_joystick.m_joyState.lY = 65535 - step;
            handler.m_testPage.UpdateTestView();
        },
        [&] {
            zuvtest::PumpPending();
            sim.ClearReports();
        });

    std::printf("threemode_upload_bench: %d windows of %d key-map batches, %d setting batches, "
                "%d updates%s\n",
                windows, keymapBatches, settingBatches, updates, ok ? "" : " (a batch FAILED)");
    std::printf("key-map batch (%zu reports): %.0f us CPU, %.0f us wall (median)\n", keymapReports,
                keymap.cpuUs, keymap.wallUs);
    std::printf("  share of the joystick's ~174 ms for the batch: %.2f %% CPU\n",
                keymap.cpuUs / 174000.0 * 100.0);
    std::printf("joystick-setting batch (21 reports + registry): %.0f us CPU, %.0f us wall\n",
                setting.cpuUs, setting.wallUs);
    std::printf("test page UpdateTestView (stick moving, button 1 held): %.1f us CPU, %.1f us "
                "wall\n",
                update.cpuUs, update.wallUs);

    g_joystick.Close();
    zuvtest::EndRumble();
    return ok ? 0 : 1;
}
