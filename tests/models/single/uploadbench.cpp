// Benchmark of the uploads (not a test): the cost on our side of one key-map batch (57
// reports) and one joystick-setting batch (4 reports and the registry values) against the
// simulated joystick, as medians over rounds of batches. A full-speed joystick takes one
// control transfer per 1 ms frame, so the key-map batch costs the device about 57 ms.
//
// single_upload_bench [rounds] [batches per round]
#include "buildsettings.h"
#include "device/directinputjoystick.h"
#include "models/single/devicehandler.h"
#include "tests/support/benchstats.h"
#include "tests/support/simjoystick.h"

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
    double wallUs; // median of single batches
    double cpuUs;  // median over rounds of CPU time per batch
    bool allSent;
};

// The thread's CPU clock ticks coarsely, so CPU time is taken per round of batches.
Figures Measure(zuvtest::SimJoystick& sim, const std::function<bool()>& batch, int rounds,
                int perRound) {
    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    std::vector<double> wall, cpu;
    bool allSent = true;
    for (int r = 0; r < rounds; ++r) {
        sim.ClearReports();
        const double cpu0 = ThreadCpuSeconds();
        for (int i = 0; i < perRound; ++i) {
            LARGE_INTEGER t0, t1;
            ::QueryPerformanceCounter(&t0);
            allSent = batch() && allSent;
            ::QueryPerformanceCounter(&t1);
            wall.push_back(static_cast<double>(t1.QuadPart - t0.QuadPart) * 1e6 /
                           static_cast<double>(freq.QuadPart));
        }
        cpu.push_back((ThreadCpuSeconds() - cpu0) * 1e6 / perRound);
    }
    return {Median(wall), Median(cpu), allSent};
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
    const int perRound = argc > 2 ? std::atoi(argv[2]) : 200;

    zuvtest::SimJoystick sim;
    sim.Attach(zuvtest::SimJoystick::Model(8342));
    if (!g_joystick.Open(ZUV_VENDOR_ID, 8342)) {
        std::printf("no joystick\n");
        return 1;
    }
    g_joystick.m_bConnected = true;
    ZUV8342::CDeviceHandler8342 handler;

    const Figures keymap = Measure(
        sim, [&] { return handler.WriteKeymapToDevice(); }, rounds, perRound);
    const Figures setting = Measure(
        sim, [&] { return handler.WriteJoySettingToDevice(); }, rounds, perRound);
    g_joystick.Close();

    std::printf("key-map batch (57 reports): median %.1f us wall, %.1f us CPU; "
                "%.3f %% of the device's 57 ms%s\n",
                keymap.wallUs, keymap.cpuUs, keymap.cpuUs / 57000.0 * 100.0,
                keymap.allSent ? "" : " (a batch failed)");
    std::printf("joystick-setting batch (4 reports + registry): median %.1f us wall, %.1f us CPU; "
                "%.3f %% of the device's 4 ms%s\n",
                setting.wallUs, setting.cpuUs, setting.cpuUs / 4000.0 * 100.0,
                setting.allSent ? "" : " (a batch failed)");
    return keymap.allSent && setting.allSent ? 0 : 1;
}
