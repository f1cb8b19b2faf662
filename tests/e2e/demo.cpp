// The real program with only the device seam swapped: one simulated joystick of the model
// named by ZUV_DEMO_MODEL (8368 unless set) whose stick circles, throttle and twist sweep and
// buttons light in turn, while every report the program sends it is printed in hex.
#include "app/dzw8368_8356_8317driv.h"
#include "tests/support/simjoystick.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <thread>

namespace {

// The command line after the program name, as the product's entry point gets it.
LPCWSTR ArgumentsOf(LPCWSTR cmd) {
    if (*cmd == L'"') {
        ++cmd;
        while (*cmd && *cmd != L'"')
            ++cmd;
        if (*cmd)
            ++cmd;
    } else {
        while (*cmd && *cmd != L' ' && *cmd != L'\t')
            ++cmd;
    }
    while (*cmd == L' ' || *cmd == L'\t')
        ++cmd;
    return cmd;
}

uint16_t DemoModel() {
    const char* env = std::getenv("ZUV_DEMO_MODEL");
    const int model = env ? std::atoi(env) : 8368;
    return model == 8317 || model == 8329 || model == 8342 ? static_cast<uint16_t>(model) : 8368;
}

void PrintReport(const char* kind, const std::vector<uint8_t>& bytes) {
    std::string line = kind;
    char hex[4];
    for (uint8_t b : bytes) {
        std::snprintf(hex, sizeof(hex), " %02X", b);
        line += hex;
    }
    std::puts(line.c_str());
}

// Moves the joystick and prints what arrived, every 33 ms.
void Animate(zuvtest::SimJoystick& sim, int id, uint16_t model, const std::atomic<bool>& stop) {
    const int buttons = model == 8368 ? 16 : 12;
    size_t features = 0, outputs = 0;
    for (unsigned tick = 0; !stop; ++tick) {
        const double angle = tick * 0.06;
        DIJOYSTATE2 state = {};
        state.lX = static_cast<LONG>(32767 + 30000 * std::cos(angle));
        state.lY = static_cast<LONG>(32767 + 30000 * std::sin(angle));
        const double sweep = (1 + std::sin(tick * 0.02)) / 2;
        state.lZ = static_cast<LONG>(65535 * sweep);
        state.lRz = static_cast<LONG>(65535 * (1 - sweep));
        state.rglSlider[0] = state.lZ;
        state.lRx = state.lX;
        state.lRy = state.lY;
        for (DWORD& pov : state.rgdwPOV)
            pov = 0xFFFFFFFF;
        // Button 1 would start the rumble test; the others light one after another.
        state.rgbButtons[1 + (tick / 10) % (buttons - 1)] = 0x80;
        sim.SetState(id, state);

        const auto featureReports = sim.FeatureReports();
        for (; features < featureReports.size(); ++features)
            PrintReport("feature", featureReports[features].bytes);
        const auto outputReports = sim.OutputReports();
        for (; outputs < outputReports.size(); ++outputs)
            PrintReport("output ", outputReports[outputs].bytes);
        std::fflush(stdout);
        ::Sleep(33);
    }
}

} // namespace

int wmain() {
    const uint16_t model = DemoModel();
    std::printf("DEMO: the program with a simulated joystick %u instead of a real one.\n",
                static_cast<unsigned>(model));
    std::fflush(stdout);
    // Never unbound: the joystick stays open until the process ends.
    auto* sim = new zuvtest::SimJoystick();
    const int id = sim->Attach(zuvtest::SimJoystick::Model(model));
    std::atomic<bool> stop{false};
    std::thread animation(Animate, std::ref(*sim), id, model, std::cref(stop));
    const int code = RunZuvJoystick(::GetModuleHandleW(nullptr), ArgumentsOf(::GetCommandLineW()),
                                    SW_SHOWNORMAL);
    stop = true;
    animation.join();
    return code;
}
