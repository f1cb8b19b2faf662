// A long run of the whole program holds its resources flat: thousands of poll ticks on the
// test page with the stick moving and button 1 rumbling now and then, and the key popup, the
// keyboard and mouse dialogs and the apply box opened again and again.
#include "app/dzw8368_8356_8317driv.h"
#include "app/maindlg.h"
#include "device/hiddirectinputwnd.h"
#include "tests/e2e/programdriver.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace e2e;
using zuvtest::SimJoystick;

namespace {

struct Usage {
    DWORD handles = 0;
    int windows = 0;
    SIZE_T privateBytes = 0;
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
    int joystickHandles = 0;
};

BOOL CALLBACK CountWindow(HWND h, LPARAM lParam) {
    ++*reinterpret_cast<int*>(lParam);
    ::EnumChildWindows(h, CountWindow, lParam);
    return TRUE;
}

int ThreadWindows(DWORD thread) {
    int n = 0;
    ::EnumThreadWindows(thread, CountWindow, reinterpret_cast<LPARAM>(&n));
    for (HWND h = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); h;
         h = ::FindWindowExW(HWND_MESSAGE, h, nullptr, nullptr))
        if (::GetWindowThreadProcessId(h, nullptr) == thread)
            ++n;
    return n;
}

// Wine answers no handle count. Fresh handles fill every free slot of the handle table before
// they go above it, so the highest of many tells how many slots are taken.
DWORD OpenHandles() {
    DWORD count = 0;
    if (::GetProcessHandleCount(::GetCurrentProcess(), &count) && count)
        return count;
    constexpr int kProbes = 512;
    std::vector<HANDLE> probes;
    uintptr_t top = 0;
    for (int i = 0; i < kProbes; ++i) {
        probes.push_back(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
        top = std::max(top, reinterpret_cast<uintptr_t>(probes.back()));
    }
    for (HANDLE h : probes)
        ::CloseHandle(h);
    return static_cast<DWORD>(top / 4 - kProbes);
}

// Committed private memory, region by region (Wine's counters leave it 0).
SIZE_T PrivateBytes() {
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION mbi = {};
    for (const char* at = nullptr; ::VirtualQuery(at, &mbi, sizeof(mbi)) == sizeof(mbi);
         at = static_cast<const char*>(mbi.BaseAddress) + mbi.RegionSize) {
        if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE)
            total += mbi.RegionSize;
        if (mbi.RegionSize == 0)
            break;
    }
    return total;
}

Usage Measure(Person& p) {
    ::Sleep(800); // the last rumble runs out, pictures are pushed
    Usage u;
    u.handles = OpenHandles();
    u.privateBytes = PrivateBytes();
    u.windows = ThreadWindows(p.UiThread());
    u.gdiObjects = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    u.userObjects = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
    u.joystickHandles = Sim().OpenHandles();
    std::printf("handles %lu, windows %d, private bytes %llu, GDI %lu, USER %lu, joystick %d\n",
                u.handles, u.windows, static_cast<unsigned long long>(u.privateBytes), u.gdiObjects,
                u.userObjects, u.joystickHandles);
    return u;
}

void ExpectFlat(const Usage& before, const Usage& after, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_LE(after.handles, before.handles + 8);
    EXPECT_EQ(before.windows, after.windows);
    // Wine's heap commits and returns memory in steps of about 1.4 MiB; a leak of even 1.5 KB
    // a tick over the 3000 ticks still goes past this.
    EXPECT_LE(after.privateBytes, before.privateBytes + 4 * 1024 * 1024);
    EXPECT_LE(after.gdiObjects, before.gdiObjects + 8);
    EXPECT_LE(after.userObjects, before.userObjects + 8);
    EXPECT_EQ(0, after.joystickHandles);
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
        Sim().PressButton(joystick, 2 + (done / 30) % 10, false);
        ::Sleep(10); // the ticks' messages and a picture
    }
    Sim().PressButton(joystick, 1, false);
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
        ASSERT_TRUE(p.WaitForMain(true));
        ASSERT_TRUE(WaitConnected(p));
        HWND hidWnd = nullptr;
        p.WithMainDlg([&](CMainDlg& dlg) { hidWnd = dlg.m_pHidWnd->m_hWnd; });
        ASSERT_TRUE(hidWnd);

        // Everything made once (caches, first runs) is made before each baseline.
        p.Click(L"btn_functionTest");
        ASSERT_TRUE(WaitUntil([&] { return FunctionPage(p, PAGE_8342) == 2; }));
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
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
}
