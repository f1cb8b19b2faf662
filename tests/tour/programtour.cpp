// The whole program driven through its pages for pictures and measurements, with the simulated
// joystick in place of the device link:
//   program_tour shots            stops at each view, prints "SHOT name x y w h" (the screen
//                                 rectangle of the program's visible windows) and waits for a
//                                 line on stdin, so that a script can take the picture
//   program_tour cpu [seconds]    the process's CPU time on the key-map page, on the test page
//                                 with the stick still, moving, and moving with button 1
//                                 held, minimised and hidden in the tray
//   program_tour resources [ticks] [rounds] [plugs] [restarts]
//                                 handles, windows, private bytes, GDI and USER objects before
//                                 and after poll ticks, rounds of the key popup, keyboard
//                                 dialog and box, plug-and-pull cycles of the joystick and
//                                 rumble restarts (button 1 held)
// The last line is "EXIT code"; a program that ends before the tour does is reported by a line
// "EARLY reason" before the process ends.
#include "app/dzw8368_8356_8317driv.h"
#include "app/maindlg.h"
#include "device/hiddirectinputwnd.h"
#include "tests/controls/guidriver.h"
#include "tests/e2e/programdriver.h"
#include "tests/e2e/shellharness.h"
#include "tests/support/benchstats.h"
#include "tests/support/processusage.h"

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace SOUI;
using e2e::ClickAt;
using e2e::HostNamedRect;
using e2e::MenuItemRect;
using e2e::PAGE_8317;
using e2e::PAGE_8342;
using e2e::PAGE_8368;
using e2e::PAGE_NO_JOYSTICK;
using e2e::Person;
using e2e::Sim;
using e2e::WaitUntil;
using e2e::WidgetScreenRect;
using zuvtest::GdiObjects;
using zuvtest::OpenHandles;
using zuvtest::PrivateBytes;
using zuvtest::ProcessCpuSeconds;
using zuvtest::SimJoystick;
using zuvtest::ThreadWindows;
using zuvtest::UserObjects;

namespace {

// Set once the tour itself ends the program.
std::atomic<bool> g_tourEnding{false};

void EndProgram(Person& p) {
    g_tourEnding = true;
    p.Command(ID_CMD_EXIT);
}

// Says why the tour cannot go on, and ends the process.
[[noreturn]] void GiveUp(const char* why) {
    std::printf("EARLY %s\n", why);
    std::fflush(stdout);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    std::abort();
}

// Anything else that ends the program first (a copy started with "-x" in the same prefix
// reaches every main window there, or a fault) is said, rather than the tour going on against
// a program that is gone.
void WatchProgram(HWND main) {
    std::thread([main] {
        while (!g_tourEnding) {
            if (!::IsWindow(main) && !g_tourEnding)
                GiveUp(
                    "the program ended before the tour did (a \"-x\" in this prefix, or a fault)");
            ::Sleep(100);
        }
    }).detach();
}

// The tour's person, once the program's main window shows.
std::function<void(Person&)> Watched(std::function<void(Person&)> tour) {
    return [tour](Person& p) {
        const HWND main = p.WaitForMain(true, 20000);
        if (!main)
            GiveUp("the program's main window did not show within 20 s");
        WatchProgram(main);
        tour(p);
    };
}

int DevicePageShown(Person& p) {
    return p.DevicePage();
}

struct OtherWalk {
    HWND main;
    std::vector<HWND> found;
};

BOOL CALLBACK TakeOther(HWND h, LPARAM lp) {
    auto* walk = reinterpret_cast<OtherWalk*>(lp);
    RECT rc = {};
    ::GetWindowRect(h, &rc);
    if (h != walk->main && ::IsWindowVisible(h) && rc.right - rc.left > 20)
        walk->found.push_back(h);
    return TRUE;
}

// The visible top-level windows of the program's thread other than the main window.
std::vector<HWND> OtherWindows(Person& p) {
    OtherWalk walk{p.Main(), {}};
    ::EnumThreadWindows(p.UiThread(), TakeOther, reinterpret_cast<LPARAM>(&walk));
    return walk.found;
}

HWND WaitForOther(Person& p) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            const auto others = OtherWindows(p);
            found = others.empty() ? nullptr : others.front();
            return found != nullptr;
        },
        8000);
    return found;
}

// A click on the keyboard dialog's "A" chooses it and closes the dialog.
bool ChooseA(Person& p, HWND keyboard) {
    ClickAt(HostNamedRect(p, keyboard, L"A"));
    return WaitUntil([&] { return !::IsWindowVisible(keyboard); });
}

// Waits for its picture, then hands the rectangle of every visible window of the program to
// the script and waits for its answer.
void Shot(Person& p, const char* name, DWORD settleMs = 900) {
    ::Sleep(settleMs);
    RECT all = {};
    ::GetWindowRect(p.Main(), &all);
    if (!::IsWindowVisible(p.Main()))
        all = {};
    for (HWND h : OtherWindows(p)) {
        RECT rc = {};
        ::GetWindowRect(h, &rc);
        if (::IsRectEmpty(&all))
            all = rc;
        else
            ::UnionRect(&all, &all, &rc);
    }
    std::printf("SHOT %s %ld %ld %ld %ld\n", name, all.left, all.top, all.right - all.left,
                all.bottom - all.top);
    std::fflush(stdout);
    std::string answer;
    std::getline(std::cin, answer);
}

DIJOYSTATE2 Centred() {
    DIJOYSTATE2 s = {};
    s.lX = s.lY = s.lZ = s.lRz = s.lRx = s.lRy = 32767;
    s.rglSlider[0] = 32767;
    for (DWORD& pov : s.rgdwPOV)
        pov = 0xFFFFFFFF;
    return s;
}

void Tour(Person& p) {
    if (!p.WaitForMain(true, 20000))
        return;
    Shot(p, "nojoystick");

    const int j8342 = Sim().PlugIn(SimJoystick::Model(8342));
    WaitUntil([&] { return DevicePageShown(p) == PAGE_8342; }, 10000);
    Shot(p, "keymap8342");

    ClickAt(WidgetScreenRect(p, PAGE_8342, 0, L"btn_Keymap_5"));
    if (HWND menu = WaitForOther(p)) {
        Shot(p, "popup");
        ClickAt(MenuItemRect(p, menu, 1));
        ::Sleep(300);
        if (HWND keyboard = WaitForOther(p)) {
            Shot(p, "keyboard");
            ChooseA(p, keyboard);
        }
    }

    p.Click(L"btn_joystickSetting");
    Shot(p, "setting8342");

    p.Click(L"btn_functionTest");
    DIJOYSTATE2 s = Centred();
    s.lX = 56000;
    s.lY = 12000;
    s.lZ = 20000;
    s.rgbButtons[3] = s.rgbButtons[6] = 0x80;
    s.rgdwPOV[0] = 9000;
    Sim().SetState(j8342, s);
    Shot(p, "test8342");
    Sim().SetState(j8342, Centred());

    p.Click(L"btn_about");
    Shot(p, "about8342");

    // The tray menu opens at the cursor.
    RECT main = {};
    ::GetWindowRect(p.Main(), &main);
    ctltest::MoveMouse({main.left + 560, main.top + 300});
    p.TrayNotify(WM_RBUTTONDOWN);
    if (HWND menu = WaitForOther(p)) {
        Shot(p, "traymenu", 3000);
        p.Key(VK_ESCAPE);
        if (::IsWindowVisible(menu))
            ClickAt({main.left + 5, main.top + 100, main.left + 6, main.top + 101});
        WaitUntil([&] { return OtherWindows(p).empty(); });
    }

    Sim().PullOut(j8342);
    const int j8368 = Sim().PlugIn(SimJoystick::Model(8368));
    WaitUntil([&] { return DevicePageShown(p) == PAGE_8368; }, 10000);
    p.Click(L"btn_keymapPage");
    Shot(p, "keymap8368a");
    ClickAt(WidgetScreenRect(p, PAGE_8368, 0, L"btn_keymapAgotoB"));
    Shot(p, "keymap8368b");

    // A model whose about page has no link.
    Sim().PullOut(j8368);
    Sim().PlugIn(SimJoystick::Model(8317));
    WaitUntil([&] { return DevicePageShown(p) == PAGE_8317; }, 10000);
    p.Click(L"btn_about");
    Shot(p, "about8317");
    EndProgram(p);
}

// ---- CPU ----

void CpuPhase(const char* name, int seconds) {
    std::printf("BEGIN %s\n", name);
    std::fflush(stdout);
    const double cpu0 = ProcessCpuSeconds() * 1000;
    const ULONGLONG wall0 = ::GetTickCount64();
    ::Sleep(seconds * 1000);
    const double cpu = ProcessCpuSeconds() * 1000 - cpu0;
    const double wall = static_cast<double>(::GetTickCount64() - wall0);
    std::printf("END %s cpu_ms %.0f wall_ms %.0f share %.2f%%\n", name, cpu, wall,
                100 * cpu / wall);
    std::fflush(stdout);
}

void Cpu(Person& p, int seconds) {
    if (!p.WaitForMain(true, 20000))
        return;
    const int joystick = Sim().PlugIn(SimJoystick::Model(8342));
    WaitUntil([&] { return DevicePageShown(p) == PAGE_8342; }, 10000);
    std::atomic<bool> moving{false}, stop{false};
    std::thread mover([&] {
        for (unsigned tick = 0; !stop; ++tick) {
            if (moving) {
                const double angle = tick * 0.06;
                Sim().MoveStick(joystick, static_cast<LONG>(32767 + 30000 * std::cos(angle)),
                                static_cast<LONG>(32767 + 30000 * std::sin(angle)));
            }
            ::Sleep(33);
        }
    });
    ::Sleep(2000);
    CpuPhase("keymap", seconds);
    p.Click(L"btn_functionTest");
    ::Sleep(1000);
    CpuPhase("test_still", seconds);
    moving = true;
    CpuPhase("test_moving", seconds);
    // Held, button 1 restarts the rumble thread on every tick.
    Sim().PressButton(joystick, 1, true);
    CpuPhase("test_moving_button1", seconds);
    Sim().PressButton(joystick, 1, false);
    p.Click(L"btn_min");
    ::Sleep(1000);
    CpuPhase("minimised_moving", seconds);
    const HWND main = p.Main();
    p.OnUi([main] { ::ShowWindow(main, SW_RESTORE); });
    ::Sleep(1000);
    p.Click(L"btn_close");
    ::Sleep(1000);
    std::printf("visible %d\n", ::IsWindowVisible(p.Main()) ? 1 : 0);
    CpuPhase("hidden_moving", seconds);
    stop = true;
    mover.join();
    EndProgram(p);
}

// ---- Resources ----

void Measure(Person& p, const char* when) {
    // The last rumble runs out.
    WaitUntil([] { return Sim().OpenHandles() == 0; }, 5000);
    ::Sleep(300);
    std::printf("RES %s handles %lu windows %d private_kb %llu gdi %lu user %lu "
                "joystick_handles %d\n",
                when, OpenHandles(), ThreadWindows(p.UiThread()),
                static_cast<unsigned long long>(PrivateBytes() / 1024), GdiObjects(), UserObjects(),
                Sim().OpenHandles());
    std::fflush(stdout);
}

// Poll ticks as the device window's timer gives them, 50 at a time; with the rumble, button 1
// is held throughout, so that every tick restarts it. Returns how many rumble threads wrote.
int Ticks(Person& p, HWND hidWnd, int joystick, int count, bool rumble = false) {
    Sim().PressButton(joystick, 1, rumble);
    std::set<int> rumbles;
    for (int done = 0; done < count; done += 50) {
        Sim().MoveStick(joystick, (done * 97) % 65536, (done * 31) % 65536);
        Sim().PressButton(joystick, 2 + (done / 50) % 10, true);
        p.OnUi([&] {
            for (int i = 0; i < 50; ++i)
                ::SendMessageW(hidWnd, WM_TIMER, CHidDirectInputWnd::IDT_POLL, 0);
        });
        // Each tick posts the page's refresh. A real timer ticks only once the queue is empty;
        // sent ticks must wait for their refreshes the same way, or a backlog builds up that
        // goes on refreshing (and restarting the rumble) from the last state polled long after
        // the person has moved on.
        if (!p.WaitPostedHandled())
            GiveUp("the program did not handle its poll ticks within 15 s");
        Sim().PressButton(joystick, 2 + (done / 50) % 10, false);
        for (const auto& report : Sim().OutputReports())
            rumbles.insert(report.open);
        Sim().ClearReports(); // what the simulator keeps is not the program's
        ::Sleep(5);
    }
    Sim().PressButton(joystick, 1, false);
    return static_cast<int>(rumbles.size());
}

// Pulls the joystick out and plugs it in again, cycles times, each time waiting for the
// program to see it go and come back and for its quiet uploads to arrive. Returns the
// joystick's new id.
int PlugCycles(Person& p, int joystick, int cycles) {
    size_t reports = 0;
    int done = 0;
    for (; done < cycles; ++done) {
        Sim().PullOut(joystick);
        if (!WaitUntil([&] { return DevicePageShown(p) == PAGE_NO_JOYSTICK; }, 10000))
            break;
        Sim().ClearReports();
        joystick = Sim().PlugIn(SimJoystick::Model(8342));
        // Its quiet uploads: the reports stop coming.
        size_t seen = 0;
        ULONGLONG quietSince = ::GetTickCount64();
        WaitUntil(
            [&] {
                const size_t now = Sim().FeatureReports().size();
                if (now != seen) {
                    seen = now;
                    quietSince = ::GetTickCount64();
                }
                return seen && ::GetTickCount64() - quietSince > 60;
            },
            10000);
        reports += seen;
        if (!seen || !WaitUntil([&] { return DevicePageShown(p) == PAGE_8342; }, 10000))
            break;
    }
    Sim().ClearReports();
    std::printf("plugs %d of %d, %zu feature reports in all\n", done, cycles, reports);
    std::fflush(stdout);
    return joystick;
}

// The key popup, the keyboard dialog through it, and the apply box.
bool DialogRound(Person& p) {
    ClickAt(WidgetScreenRect(p, PAGE_8342, 0, L"btn_Keymap_1"));
    HWND menu = WaitForOther(p);
    if (!menu)
        return false;
    ClickAt(MenuItemRect(p, menu, 1));
    HWND keyboard = nullptr;
    WaitUntil([&] {
        const auto others = OtherWindows(p);
        keyboard = others.empty() || others.front() == menu ? nullptr : others.front();
        return keyboard != nullptr;
    });
    if (!keyboard)
        return false;
    return ChooseA(p, keyboard) && WaitUntil([&] { return OtherWindows(p).empty(); });
}

void Resources(Person& p, int ticks, int rounds, int plugs, int restarts) {
    if (!p.WaitForMain(true, 20000))
        return;
    const int joystick = Sim().PlugIn(SimJoystick::Model(8342));
    WaitUntil([&] { return DevicePageShown(p) == PAGE_8342; }, 10000);
    HWND hidWnd = nullptr;
    p.WithMainDlg([&](CMainDlg& dlg) { hidWnd = dlg.m_pHidWnd->m_hWnd; });
    for (int i = 0; i < 2; ++i)
        DialogRound(p);
    p.Click(L"btn_functionTest");
    Ticks(p, hidWnd, joystick, 300);
    Measure(p, "start");
    const ULONGLONG t0 = ::GetTickCount64();
    Ticks(p, hidWnd, joystick, ticks);
    std::printf("ticks %d in %llu ms\n", ticks, ::GetTickCount64() - t0);
    Measure(p, "after_ticks");
    p.Click(L"btn_keymapPage");
    ::Sleep(300);
    int done = 0;
    for (; done < rounds; ++done) {
        if (!DialogRound(p))
            break;
        if ((done + 1) % 50 == 0) {
            char when[32];
            std::snprintf(when, sizeof(when), "after_%d_rounds", done + 1);
            Measure(p, when);
        }
    }
    std::printf("rounds %d of %d\n", done, rounds);
    p.Click(L"btn_functionTest");
    Measure(p, "after_rounds");

    // The soak: plug and pull, and the rumble restarted on every tick.
    const int joystickNow = PlugCycles(p, joystick, plugs);
    Measure(p, "after_plugs");
    const ULONGLONG t1 = ::GetTickCount64();
    const int wrote = Ticks(p, hidWnd, joystickNow, restarts, true);
    std::printf("restarts %d in %llu ms, %d of the rumbles wrote before the next began\n", restarts,
                ::GetTickCount64() - t1, wrote);
    Measure(p, "end");
    EndProgram(p);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring mode = argc > 1 ? argv[1] : L"shots";
    std::function<void(Person&)> person;
    if (mode == L"cpu") {
        const int seconds = argc > 2 ? _wtoi(argv[2]) : 30;
        person = [seconds](Person& p) { Cpu(p, seconds); };
    } else if (mode == L"resources") {
        const int ticks = argc > 2 ? _wtoi(argv[2]) : 10000;
        const int rounds = argc > 3 ? _wtoi(argv[3]) : 300;
        const int plugs = argc > 4 ? _wtoi(argv[4]) : 1000;
        const int restarts = argc > 5 ? _wtoi(argv[5]) : 10000;
        person = [=](Person& p) { Resources(p, ticks, rounds, plugs, restarts); };
    } else {
        person = Tour;
    }
    // The measurements run for minutes by design and print each phase as it ends: no stall
    // report for them.
    const DWORD stallReportMs =
        mode == L"cpu" || mode == L"resources" ? INFINITE : e2e::kStallReportMs;
    const e2e::RunResult run = e2e::RunProgram(L"", Watched(person), stallReportMs);
    std::printf("EXIT %d\n", run.exitCode);
    std::fflush(stdout);
    return 0;
}
