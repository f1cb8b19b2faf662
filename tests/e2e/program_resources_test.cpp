// A long run of the whole program holds its resources flat: thousands of poll ticks on the
// test page with the stick moving and button 1 rumbling now and then, and the key popup, the
// keyboard and mouse dialogs and the apply box opened again and again.
#include "app/dzw8368_8356_8317driv.h"
#include "app/maindlg.h"
#include "device/hiddirectinputwnd.h"
#include "tests/e2e/programdriver.h"
#include "tests/support/processusage.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace e2e;
using zuvtest::GdiObjects;
using zuvtest::OpenHandles;
using zuvtest::PrivateBytes;
using zuvtest::SimJoystick;
using zuvtest::ThreadWindows;
using zuvtest::UserObjects;

namespace {

struct Usage {
    DWORD handles = 0;
    int windows = 0;
    SIZE_T privateBytes = 0;
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
    int joystickHandles = 0;
};

Usage Measure(Person& p) {
    ::Sleep(800); // the last rumble runs out, pictures are pushed
    Usage u;
    u.handles = OpenHandles();
    u.privateBytes = PrivateBytes();
    u.windows = ThreadWindows(p.UiThread());
    u.gdiObjects = GdiObjects();
    u.userObjects = UserObjects();
    u.joystickHandles = Sim().OpenHandles();
    std::printf("handles %lu, windows %d, private bytes %llu, GDI %lu, USER %lu, joystick %d\n",
                u.handles, u.windows, static_cast<unsigned long long>(u.privateBytes), u.gdiObjects,
                u.userObjects, u.joystickHandles);
    return u;
}

// What grew from before to after, "what;" each; empty when nothing did.
std::string Grown(const Usage& before, const Usage& after) {
    std::string grown;
    if (after.handles > before.handles + 8)
        grown += "handles;";
    if (after.windows != before.windows)
        grown += "windows;";
    // Wine's heap commits and returns memory in steps of about 1.4 MiB; a leak of even 1.5 KB
    // a tick over the 3000 ticks still goes past this.
    if (after.privateBytes > before.privateBytes + 4 * 1024 * 1024)
        grown += "private bytes;";
    if (after.gdiObjects > before.gdiObjects + 8)
        grown += "GDI objects;";
    if (after.userObjects > before.userObjects + 8)
        grown += "USER objects;";
    if (after.joystickHandles != 0)
        grown += "joystick handles;";
    return grown;
}

void ExpectFlat(const Usage& before, const Usage& after, const char* what) {
    EXPECT_EQ("", Grown(before, after)) << what;
}

// The device window's tick, as its timer gives it, many at a time.
void Ticks(Person& p, HWND hidWnd, int joystick, int count) {
    for (int done = 0; done < count; done += 30) {
        const bool rumble = (done / 30) % 4 == 0;
        Sim().MoveStick(joystick, (done * 97) % 65536, (done * 31) % 65536);
        Sim().PressButton(joystick, 1, rumble);
        Sim().PressButton(joystick, 2 + (done / 30) % 10, true);
        p.OnUi([&] {
            for (int i = 0; i < 30; ++i)
                ::SendMessageW(hidWnd, WM_TIMER, CHidDirectInputWnd::IDT_POLL, 0);
        });
        // Their refreshes, as a real timer would have them, before the state changes.
        ASSERT_TRUE(p.WaitPostedHandled());
        Sim().PressButton(joystick, 2 + (done / 30) % 10, false);
        ::Sleep(10); // the ticks' messages and a picture
    }
    Sim().PressButton(joystick, 1, false);
}

// Model 8342's test page shown with its joystick connected; the device window, whose timer
// messages the scenarios send themselves, or null after a failure.
HWND ShowTestPage(Person& p) {
    if (!p.WaitForMain(true) || !WaitConnected(p)) {
        ADD_FAILURE() << "the joystick's page never came up connected";
        return nullptr;
    }
    HWND hidWnd = nullptr;
    p.WithMainDlg([&](CMainDlg& dlg) { hidWnd = dlg.m_pHidWnd->m_hWnd; });
    p.Click(L"btn_functionTest");
    if (!WaitUntil([&] { return FunctionPage(p, PAGE_8342) == 2; })) {
        ADD_FAILURE() << "the test page did not show";
        return nullptr;
    }
    return hidWnd;
}

// One round of everything that opens a window of its own on the key-map page.
void DialogRound(Person& p) {
    ClickWidget(p, PAGE_8342, 0, L"btn_Keymap_1");
    HWND menu = WaitForHostKind(p, HostKind::Menu);
    ASSERT_TRUE(menu);
    ClickAt(MenuItemRect(p, menu, 1));
    HWND keyboard = WaitForHostKind(p, HostKind::Keyboard);
    ASSERT_TRUE(keyboard);
    ClickAt(HostNamedRect(p, keyboard, L"A"));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(keyboard); }));

    ClickWidget(p, PAGE_8342, 0, L"btn_Aixymap_Z");
    menu = WaitForHostKind(p, HostKind::Menu);
    ASSERT_TRUE(menu);
    ClickAt(MenuItemRect(p, menu, 2));
    HWND mouse = WaitForHostKind(p, HostKind::Mouse);
    ASSERT_TRUE(mouse);
    ClickAt(HostNamedRect(p, mouse, L"msdlg_close"));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(mouse); }));

    ClickWidget(p, PAGE_8342, 0, L"btn_Applay");
    EXPECT_TRUE(AnswerBox(p).found);
}

} // namespace

TEST(Program, ResourcesStayFlatOverTicksAndDialogRuns) {
    Clean();
    const int joystick = Sim().Attach(SimJoystick::Model(8342));
    RunResult run = RunProgram(L"", [&](Person& p) {
        const HWND hidWnd = ShowTestPage(p);
        ASSERT_TRUE(hidWnd);
        // Everything made once (caches, first runs) is made before each baseline.
        Ticks(p, hidWnd, joystick, 300);
        const Usage beforeTicks = Measure(p);
        const int reads = Sim().StateReads(joystick);
        Ticks(p, hidWnd, joystick, 3000);
        EXPECT_GE(Sim().StateReads(joystick) - reads, 3000) << "every tick polls";
        ExpectFlat(beforeTicks, Measure(p), "after 3000 ticks");

        p.Click(L"btn_keymapPage");
        ASSERT_TRUE(WaitUntil([&] { return FunctionPage(p, PAGE_8342) == 0; }));
        for (int i = 0; i < 2; ++i)
            DialogRound(p);
        const Usage beforeDialogs = Measure(p);
        for (int i = 0; i < 10 && !testing::Test::HasFatalFailure(); ++i)
            DialogRound(p);
        ExpectFlat(beforeDialogs, Measure(p), "after ten rounds of popups, dialogs and boxes");

        // The checks catch what the program's thread would leave behind: a handle per tick,
        // a pen per paint, a window per dialog run.
        std::vector<HANDLE> events;
        std::vector<HPEN> pens;
        std::vector<HWND> windows;
        const Usage beforeLeaks = Measure(p);
        p.OnUi([&] {
            for (int i = 0; i < 30; ++i) {
                events.push_back(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
                pens.push_back(::CreatePen(PS_SOLID, 1, RGB(i, 0, 0)));
            }
            for (int i = 0; i < 10; ++i)
                windows.push_back(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1,
                                                    nullptr, nullptr, nullptr, nullptr));
        });
        EXPECT_EQ("handles;windows;GDI objects;USER objects;", Grown(beforeLeaks, Measure(p)));
        p.OnUi([&] {
            for (HANDLE h : events)
                ::CloseHandle(h);
            for (HPEN h : pens)
                ::DeleteObject(h);
            for (HWND h : windows)
                ::DestroyWindow(h);
        });
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
}

// Every sent tick posts a refresh of the page, which restarts the rumble from the last state
// polled. Figures read before those refreshes are handled see a rumble that a backlog keeps
// restarting long after button 1 was let go; once they are, the rumble runs out by itself.
TEST(Program, ARumbleHeldOverSentTicksRunsOutOnceTheirRefreshesAreHandled) {
    Clean();
    const int joystick = Sim().Attach(SimJoystick::Model(8342));
    RunResult run = RunProgram(L"", [&](Person& p) {
        const HWND hidWnd = ShowTestPage(p);
        ASSERT_TRUE(hidWnd);

        Sim().PressButton(joystick, 1, true);
        p.OnUi([&] {
            for (int i = 0; i < 300; ++i)
                ::SendMessageW(hidWnd, WM_TIMER, CHidDirectInputWnd::IDT_POLL, 0);
        });
        ASSERT_TRUE(p.WaitPostedHandled());
        Sim().PressButton(joystick, 1, false);
        // One more tick reads the release. A tick of the window's own timer may have read the
        // button held just before; its refresh is handled by the time this one's is, and no
        // refresh after it restarts the rumble.
        p.OnUi([&] { ::SendMessageW(hidWnd, WM_TIMER, CHidDirectInputWnd::IDT_POLL, 0); });
        ASSERT_TRUE(p.WaitPostedHandled());
        // The last rumble's 500 ms, its off report and its handle closed; nothing restarts it.
        EXPECT_TRUE(WaitUntil([] { return Sim().OpenHandles() == 0; }, 2000));
        ::Sleep(300);
        EXPECT_EQ(0, Sim().OpenHandles());
        const std::vector<zuvtest::SimOutputReport> reports = Sim().OutputReports();
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ((std::vector<uint8_t>{0x00, 0x05, 0x01, 0, 0, 0, 0, 0}), reports.back().bytes);
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
}
