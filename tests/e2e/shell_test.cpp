// The program as a person meets it: start-up, the caption, hiding to the tray and coming
// back, second starts, the exit from inside nested loops and the files beside the program.
#include "app/dzw8368_8356_8317driv.h"
#include "app/maindlg.h"
#include "buildsettings.h"
#include "controls/smenuex2.h"
#include "device/featurecommand.h"
#include "device/hiddirectinputwnd.h"
#include "device/mappingvalue.h"
#include "kit/core/slog.h"
#include "kit/application/sapp.h"
#include "kit/res/skinpool.h"
#include "kit/widgets/stabctrl.h"
#include "models/single/profile.h"
#include "tests/e2e/shellharness.h"
#include "tests/support/pngfile.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/mouseinput.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <cstring>
#include <mutex>
#include <thread>

using namespace SOUI;
using namespace e2e;
using zuvtest::SimJoystick;

namespace {

const LPCWSTR kPageButtons[] = {L"btn_keymapPage", L"btn_joystickSetting", L"btn_functionTest",
                                L"btn_about"};

std::wstring ProductExe() {
    return ProgramFolder() + ZUV_PRODUCT_DIR L"ZuvJoystick.exe";
}

// The program's other visible kit windows: its menus and dialogs.
HWND WaitForOtherHost(Person& p, DWORD timeoutMs = 5000) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            found = nullptr;
            for (HWND h = ::GetTopWindow(nullptr); h && !found; h = ::GetWindow(h, GW_HWNDNEXT)) {
                wchar_t cls[32] = {};
                ::GetClassNameW(h, cls, 32);
                if (h != p.Main() && ::IsWindowVisible(h) && wcscmp(cls, L"SOUIHOST") == 0 &&
                    ::GetWindowThreadProcessId(h, nullptr) == p.UiThread())
                    found = h;
            }
            return found != nullptr;
        },
        timeoutMs);
    if (found)
        ::Sleep(300); // its first picture
    return found;
}

HWND WaitForMessageBox(Person& p) {
    HWND found = nullptr;
    WaitUntil([&] {
        found = ::FindWindowW(L"#32770", nullptr);
        return found && ::IsWindowVisible(found) &&
               ::GetWindowThreadProcessId(found, nullptr) == p.UiThread();
    });
    return found;
}

// The screen rectangle of the window of another kit host that shows text, or an empty one.
RECT FindText(Person& p, HWND host, const std::wstring& text) {
    return p.OnUi([&] {
        RECT rc = {};
        auto* wnd =
            dynamic_cast<SHostWnd*>(reinterpret_cast<CSimpleWnd*>(::GetWindowLongPtrW(host, 0)));
        if (!wnd || !::IsWindow(host))
            return rc;
        wnd->UpdateLayoutNow();
        std::function<SWindow*(SWindow*)> find = [&](SWindow* w) -> SWindow* {
            if (w->GetWindowText(TRUE) == text.c_str())
                return w;
            for (SWindow* c = w->GetWindow(GSW_FIRSTCHILD); c; c = c->GetWindow(GSW_NEXTSIBLING))
                if (SWindow* hit = find(c))
                    return hit;
            return nullptr;
        };
        if (SWindow* hit = find(wnd->GetRoot())) {
            rc = hit->GetWindowRect();
            ::MapWindowPoints(host, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        }
        return rc;
    });
}

// The screen rectangle of a mapping popup's first entry.
RECT FirstMenuItem(Person& p, HWND popup) {
    return p.OnUi([&] {
        RECT rc = {};
        auto* menu =
            dynamic_cast<SMenuEx2*>(reinterpret_cast<CSimpleWnd*>(::GetWindowLongPtrW(popup, 0)));
        SWindow* root = menu && ::IsWindow(popup) ? menu->GetMenuRoot() : nullptr;
        if (SWindow* item = root ? root->GetWindow(GSW_FIRSTCHILD) : nullptr) {
            menu->UpdateLayoutNow();
            rc = item->GetWindowRect();
            ::MapWindowPoints(popup, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        }
        return rc;
    });
}

void MouseAt(DWORD flags, POINT pt) {
    zuvtest::SendMouse(flags, pt, 100);
}

// A point of the caption away from its buttons, moved by (dx, dy).
POINT CaptionPoint(Person& p, int dx = 0, int dy = 0) {
    RECT rc;
    ::GetWindowRect(p.Main(), &rc);
    return {rc.left + 680 + dx, rc.top + 20 + dy};
}

void ClickAt(const RECT& rc) {
    const POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    MouseAt(0, pt);
    MouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    MouseAt(MOUSEEVENTF_LEFTUP, pt);
}

bool Shown(HWND h) {
    return ::IsWindowVisible(h) && !::IsIconic(h);
}

// The function page a model's device page shows.
int FunctionPage(Person& p, int devicePage) {
    int sel = -1;
    p.WithMainDlg([&](CMainDlg& dlg) {
        auto* tab = dlg.GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices");
        SWindow* page = tab ? tab->GetPage(devicePage) : nullptr;
        if (auto* fun = page ? page->FindChildByName2<STabCtrl>(L"tabctrl_funPages") : nullptr)
            sel = fun->GetCurSel();
    });
    return sel;
}

// A pixel of the main window's picture, as 0xRRGGBB.
DWORD PixelAt(Person& p, int x, int y) {
    DWORD px = 0;
    p.WithMainDlg([&](CMainDlg& dlg) {
        dlg.UpdateWindow();
        px = dlg.GetRenderTarget()->GetPixel(x, y);
    });
    return px & 0xFFFFFF;
}

// How opaque the main window's picture is there: 0 where nothing was drawn.
int AlphaAt(Person& p, int x, int y) {
    DWORD px = 0;
    p.WithMainDlg([&](CMainDlg& dlg) {
        dlg.UpdateWindow();
        px = dlg.GetRenderTarget()->GetPixel(x, y);
    });
    return static_cast<int>(px >> 24);
}

// What the screen shows at a point of the main window, as 0xRRGGBB: what reached the display,
// not what the window drew for itself.
DWORD ScreenAt(HWND hWnd, int x, int y) {
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    HDC screen = ::GetDC(nullptr);
    const COLORREF c = ::GetPixel(screen, rc.left + x, rc.top + y);
    ::ReleaseDC(nullptr, screen);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

bool AnyPixelIs(Person& p, DWORD rgb, const RECT& area) {
    bool found = false;
    p.WithMainDlg([&](CMainDlg& dlg) {
        dlg.UpdateWindow();
        IRenderTarget* rt = dlg.GetRenderTarget();
        for (int y = area.top; y < area.bottom && !found; y += 2)
            for (int x = area.left; x < area.right && !found; x += 2) {
                const DWORD px = rt->GetPixel(x, y);
                found = (px & 0xFFFFFF) == rgb;
            }
    });
    return found;
}

constexpr DWORD kMagenta = 0xFF00FF;
constexpr DWORD kAnyColour = 0xFFFFFFFF;

} // namespace

// One page button is checked at a time; a joystick plugged in later shows the page chosen,
// and the caption moves the window.
TEST(Shell, CaptionButtons) {
    const int first = Sim().Attach(SimJoystick::Model(8342));
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        EXPECT_EQ(1, p.DevicePage());
        EXPECT_TRUE(p.IsChecked(L"btn_keymapPage"));

        p.Click(L"btn_functionTest");
        EXPECT_TRUE(WaitUntil([&] { return p.IsChecked(L"btn_functionTest"); }));
        for (LPCWSTR name : kPageButtons)
            EXPECT_EQ(wcscmp(name, L"btn_functionTest") == 0, p.IsChecked(name)) << name;
        EXPECT_EQ(2, FunctionPage(p, 1));

        Sim().PullOut(first);
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == 4; }));
        Sim().PlugIn(SimJoystick::Model(8317));
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == 3; }));
        EXPECT_EQ(2, FunctionPage(p, 3));
        EXPECT_TRUE(p.IsChecked(L"btn_functionTest"));

        RECT before, after;
        ::GetWindowRect(p.Main(), &before);
        const POINT from = {before.left + 680, before.top + 20};
        p.Drag(from, {from.x + 60, from.y + 40});
        WaitUntil([&] {
            ::GetWindowRect(p.Main(), &after);
            return after.left != before.left;
        });
        EXPECT_EQ(before.left + 60, after.left);
        EXPECT_EQ(before.top + 40, after.top);
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
    EXPECT_FALSE(run.endedByHarness);
}

// With a joystick attached at start the picture that asks for one is decoded ahead but never
// drawn: once the first frame is painted, it is not held.
TEST(Shell, PicturesDecodedAheadAreNotHeldPastTheFirstFrame) {
    Sim().Attach(SimJoystick::Model(8342));
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        EXPECT_EQ(1, p.DevicePage());
        EXPECT_EQ(0u, p.OnUi([] { return SApplication::getSingleton().PicturesKeptAhead(); }));
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
}

// Closing, Alt+F4 and minimising keep the program in the tray; the tray brings it back and
// ends it.
TEST(Shell, HiddenToTrayAndBack) {
    HWND tray = nullptr, main = nullptr;
    RunResult run = RunProgram(L"", [&](Person& p) {
        main = p.WaitForMain(true);
        ASSERT_TRUE(main);
        tray = p.TrayWindow();
        EXPECT_TRUE(p.TrayIconPresent(tray));
        // No joystick: only the picture that asks for one, with minimise and close.
        EXPECT_EQ(4, p.DevicePage());
        for (LPCWSTR name : kPageButtons)
            EXPECT_FALSE(p.IsVisible(name)) << name;
        EXPECT_FALSE(p.IsVisible(L"img_logo"));
        EXPECT_TRUE(p.IsVisible(L"btn_min"));
        EXPECT_TRUE(p.IsVisible(L"btn_close"));

        const std::function<void()> hide[] = {[&] { p.Click(L"btn_close"); },
                                              [&] { p.Key(VK_F4, true); },
                                              [&] { p.Click(L"btn_min"); }};
        for (const auto& away : hide) {
            away();
            EXPECT_TRUE(WaitUntil([&] { return !Shown(main); }));
            p.Command(ID_CMD_SHOW, 1);
            EXPECT_FALSE(Shown(main)) << "a command with a notification code is none";
            p.TrayNotify(WM_LBUTTONDOWN);
            p.TrayNotify(WM_LBUTTONUP);
            EXPECT_FALSE(Shown(main)) << "a single click shows nothing";
            p.TrayNotify(WM_LBUTTONDBLCLK);
            EXPECT_TRUE(WaitUntil([&] { return Shown(main) && ::GetForegroundWindow() == main; }));
            ::Sleep(300);
        }

        // Out of sight the pages still follow the joystick.
        p.Click(L"btn_close");
        const int id = Sim().PlugIn(SimJoystick::Model(8329));
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == 2; }));
        Sim().PullOut(id);
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == 4; }));
        p.TrayNotify(WM_LBUTTONDBLCLK);
        EXPECT_TRUE(WaitUntil([&] { return Shown(main); }));
        ::Sleep(300);

        p.Key(VK_ESCAPE);
        EXPECT_TRUE(Shown(main)) << "Esc does nothing";

        p.TrayNotify(WM_RBUTTONDOWN);
        HWND menu = WaitForOtherHost(p);
        ASSERT_TRUE(menu) << "no tray menu";
        const RECT exitItem = FindText(p, menu, L"Exit");
        ASSERT_LT(exitItem.left, exitItem.right);
        ClickAt(exitItem);
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(main); }, 10000));
    });
    EXPECT_EQ(1, run.exitCode);
    EXPECT_FALSE(run.endedByHarness);
    EXPECT_FALSE(::IsWindow(main));
    EXPECT_FALSE(Person(0, nullptr).TrayIconPresent(tray));
}

TEST(Shell, TaskbarCreatedBringsTheIconBack) {
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        HWND tray = p.TrayWindow();
        NOTIFYICONDATAW nid = {};
        nid.cbSize = NOTIFYICONDATAW_V3_SIZE;
        nid.hWnd = tray;
        nid.uID = 100;
        ASSERT_TRUE(::Shell_NotifyIconW(NIM_DELETE, &nid));
        EXPECT_FALSE(p.TrayIconPresent(tray));
        ::SendMessageW(tray, ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        EXPECT_TRUE(p.TrayIconPresent(tray));
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
}

// Real second starts of the product: a plain one and "-boot" bring the copy to the front and
// end with 0; "-x" ends the copy.
TEST(Shell, SecondStartsReachTheRunningCopy) {
    RunResult run = RunProgram(L"", [&](Person& p) {
        HWND main = p.WaitForMain(true);
        ASSERT_TRUE(main);
        for (LPCWSTR args : {L"", L"-boot"}) {
            p.Click(L"btn_close");
            ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(main); }));
            EXPECT_EQ(0, RunProduct(ProductExe(), args)) << "args: " << args;
            EXPECT_TRUE(WaitUntil([&] { return Shown(main) && ::GetForegroundWindow() == main; }))
                << "args: " << args;
            ::Sleep(300);
        }
        EXPECT_EQ(0, RunProduct(ProductExe(), L"-x"));
        EXPECT_FALSE(::IsWindow(main));
    });
    EXPECT_EQ(1, run.exitCode);
    EXPECT_FALSE(run.endedByHarness);
}

// Where a hook of the test holds the program's thread during its start-up or its end, until
// let go.
enum class HoldAt {
    BeforeTheWindow,   // the main window is about to be made
    BeforeTheProperty, // the window stands, its initialisation has not begun
    InTheStartUp,      // the joystick is being opened; what other threads send is served
    WhileEnding,       // the exit came and the loop ended: the window is going, the mutex not yet
};

class StartHold {
public:
    explicit StartHold(HoldAt at) {
        s_held = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        s_letGo = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        s_at = at;
        s_holding = true;
        s_main = nullptr;
        m_hook =
            at == HoldAt::BeforeTheProperty
                ? ::SetWindowsHookExW(WH_CALLWNDPROC, CallWndProc, nullptr, ::GetCurrentThreadId())
                : ::SetWindowsHookExW(WH_CBT, CbtProc, nullptr, ::GetCurrentThreadId());
        EXPECT_TRUE(m_hook);
    }
    ~StartHold() {
        LetGo();
        ::UnhookWindowsHookEx(m_hook);
        ::CloseHandle(s_held);
        ::CloseHandle(s_letGo);
    }
    StartHold(const StartHold&) = delete;
    StartHold& operator=(const StartHold&) = delete;

    bool WaitHeld() { return ::WaitForSingleObject(s_held, 20000) == WAIT_OBJECT_0; }
    void LetGo() { ::SetEvent(s_letGo); }

private:
    static void Hold() {
        if (!s_holding)
            return;
        s_holding = false;
        ::SetEvent(s_held);
        if (s_at != HoldAt::InTheStartUp) {
            ::WaitForSingleObject(s_letGo, 30000);
            return;
        }
        // A start-up's calls into other processes (the tray icon, DirectInput) serve the
        // messages sent to the thread while they wait; the hold does the same.
        const ULONGLONG end = ::GetTickCount64() + 30000;
        while (::GetTickCount64() < end &&
               ::MsgWaitForMultipleObjects(1, &s_letGo, FALSE, 100, QS_SENDMESSAGE) !=
                   WAIT_OBJECT_0) {
            MSG msg;
            ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
    static bool Named(LPARAM createWnd, const wchar_t* name) {
        LPCWSTR text = reinterpret_cast<CBT_CREATEWNDW*>(createWnd)->lpcs->lpszName;
        return text && !IS_INTRESOURCE(text) && wcscmp(text, name) == 0;
    }
    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND && Named(lParam, L"mainWindow")) {
            s_main = reinterpret_cast<HWND>(wParam);
            if (s_at == HoldAt::BeforeTheWindow)
                Hold();
        } else if (code == HCBT_CREATEWND && s_at == HoldAt::InTheStartUp &&
                   Named(lParam, L"VY_HidDirectInput_msg_windows")) {
            Hold();
        } else if (code == HCBT_DESTROYWND && s_at == HoldAt::WhileEnding &&
                   reinterpret_cast<HWND>(wParam) == s_main) {
            Hold();
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK CallWndProc(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HC_ACTION && reinterpret_cast<CWPSTRUCT*>(lParam)->message == WM_INITDIALOG)
            Hold();
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline HANDLE s_held, s_letGo;
    static inline HoldAt s_at;
    static inline bool s_holding;
    static inline HWND s_main;
    HHOOK m_hook = nullptr;
};

// The top-level windows that carry the instance property, of any process.
std::vector<HWND> InstanceWindows() {
    std::vector<HWND> found;
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (::GetPropW(h, kInstanceName))
            found.push_back(h);
    return found;
}

// What a second start ends with when it meets a copy that is starting or ending.
enum class HandOver {
    CopyEnds,        // "-x" reached the starting copy
    CopyShown,       // the show reached the starting copy
    StartRuns,       // the copy ended: the start runs in its place, in sight
    StartRunsHidden, // the same with "-boot": in the tray
    BoxShown,        // the copy cannot be brought up: a box says so, and the start ends
};

// A second start of the product while the first copy is still starting, or already ending:
// it must not be lost, and one copy runs after it.
struct HandOverCase {
    const char* name;
    LPCWSTR first;  // the first copy's command line
    LPCWSTR second; // the second start's
    HoldAt at;
    HandOver outcome;
};

class SecondStartInAHandOver : public testing::TestWithParam<HandOverCase> {};

// A start that cannot reach the copy says so in a box once its wait is over, runs no second
// copy, and ends with its own code when the box is closed.
void ExpectTheBoxAndNoSecondCopy(LPCWSTR args) {
    const size_t copiesBefore = InstanceWindows().size();
    ProductRun start(ProductExe(), args);
    const HWND box = start.WaitForBox(20000);
    EXPECT_TRUE(box) << "no box: the start ran or ended unseen";
    EXPECT_EQ(copiesBefore, InstanceWindows().size()) << "a second copy runs";
    if (box) {
        EXPECT_NE(std::wstring::npos, MessageBoxText(box).find(L"already running"))
            << Utf8(MessageBoxText(box));
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(kExitCopyUnreachable, start.Wait(10000));
    }
    // A second copy that ran: the "-x" ends every copy in sight.
    if (InstanceWindows().size() > copiesBefore)
        RunProduct(ProductExe(), L"-x");
    start.Wait(10000);
}

TEST_P(SecondStartInAHandOver, LeavesOneCopyRunning) {
    const HandOverCase& c = GetParam();
    const bool startRuns =
        c.outcome == HandOver::StartRuns || c.outcome == HandOver::StartRunsHidden;
    StartHold hold(c.at);
    int second = -1;
    RunResult run = RunProgram(c.first, [&](Person& p) {
        if (c.at == HoldAt::WhileEnding) {
            ASSERT_TRUE(p.WaitForMain(true));
            p.Command(ID_CMD_EXIT);
        }
        ASSERT_TRUE(hold.WaitHeld());
        if (c.outcome == HandOver::BoxShown) {
            // Held past the start's wait.
            ExpectTheBoxAndNoSecondCopy(c.second);
            hold.LetGo();
            if (c.at != HoldAt::WhileEnding && p.WaitForMain(false))
                p.Command(ID_CMD_EXIT);
            return;
        }
        // A start that runs ends only with the "-x" below.
        std::thread start([&] { second = RunProduct(ProductExe(), c.second, 60000); });
        ::Sleep(1500); // the second start looks for the copy meanwhile
        hold.LetGo();
        if (startRuns) {
            std::vector<HWND> copies;
            EXPECT_TRUE(WaitUntil(
                [&] {
                    copies = InstanceWindows();
                    return !copies.empty();
                },
                15000))
                << "the start was lost: nothing runs";
            ::Sleep(500); // a second copy would show by now
            copies = InstanceWindows();
            EXPECT_EQ(1u, copies.size());
            for (HWND h : copies) {
                DWORD pid = 0;
                ::GetWindowThreadProcessId(h, &pid);
                EXPECT_NE(::GetCurrentProcessId(), pid) << "the ending copy still runs";
                EXPECT_EQ(c.outcome == HandOver::StartRuns, Shown(h));
            }
            EXPECT_EQ(0, RunProduct(ProductExe(), L"-x"));
            start.join();
            EXPECT_EQ(1, second) << "the start ran as a copy and was ended";
            return;
        }
        start.join();
        EXPECT_EQ(0, second);
        if (c.outcome == HandOver::CopyEnds) {
            EXPECT_FALSE(p.WaitForMain(false, 2000)) << "the copy still runs";
            return;
        }
        HWND main = p.WaitForMain(false);
        ASSERT_TRUE(main);
        EXPECT_TRUE(WaitUntil([&] { return Shown(main); })) << "the copy stays out of sight";
        ::Sleep(500);
        EXPECT_TRUE(Shown(main)) << "the copy's own start-up hid it again";
        EXPECT_EQ(1u, InstanceWindows().size());
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
    EXPECT_FALSE(run.endedByHarness);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, SecondStartInAHandOver,
    testing::Values(
        HandOverCase{"ExitBeforeTheWindow", L"", L"-x", HoldAt::BeforeTheWindow,
                     HandOver::CopyEnds},
        HandOverCase{"ExitBeforeTheProperty", L"", L"-x", HoldAt::BeforeTheProperty,
                     HandOver::CopyEnds},
        HandOverCase{"ShowBeforeTheWindow", L"-boot", L"", HoldAt::BeforeTheWindow,
                     HandOver::CopyShown},
        HandOverCase{"ShowBeforeTheProperty", L"-boot", L"", HoldAt::BeforeTheProperty,
                     HandOver::CopyShown},
        HandOverCase{"ShowInTheStartUp", L"-boot", L"", HoldAt::InTheStartUp, HandOver::CopyShown},
        HandOverCase{"StartWhileEnding", L"", L"", HoldAt::WhileEnding, HandOver::StartRuns},
        HandOverCase{"BootWhileEnding", L"", L"-boot", HoldAt::WhileEnding,
                     HandOver::StartRunsHidden},
        HandOverCase{"ShowToACopyStalledInItsStartUp", L"-boot", L"", HoldAt::BeforeTheWindow,
                     HandOver::BoxShown},
        HandOverCase{"StartBesideACopyStalledInItsEnd", L"", L"", HoldAt::WhileEnding,
                     HandOver::BoxShown}),
    [](const testing::TestParamInfo<HandOverCase>& info) { return info.param.name; });

// No copy runs, but this process holds the mutex with an access list that lets no one open
// it, as a copy with other rights does.
TEST(Shell, StartBesideACopyWithOtherRightsShowsTheBox) {
    SECURITY_DESCRIPTOR sd;
    ACL noAccess;
    ASSERT_TRUE(::InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION));
    ASSERT_TRUE(::InitializeAcl(&noAccess, sizeof(noAccess), ACL_REVISION));
    ASSERT_TRUE(::SetSecurityDescriptorDacl(&sd, TRUE, &noAccess, FALSE));
    SECURITY_ATTRIBUTES sa = {sizeof(sa), &sd, FALSE};
    ScopedHandle standIn(::CreateMutexW(&sa, FALSE, kInstanceName));
    ASSERT_TRUE(standIn.IsValid());
    ExpectTheBoxAndNoSecondCopy(L"");
}

// "-boot": hidden, in the tray, the joystick's page selected and its key map sent from the
// stored profile; the show command brings it up.
TEST(Shell, BootStartsHidden) {
    const std::wstring stored = testfiles::ZuvDataFolder() + L"\\8342\\Profile.vyj";
    ZUV8342::g_profile.ResetDefaults();
    ZUV8342::g_profile.m_modes[0].keyMap[0] =
        static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_KEY, MAPPING_TYPE_KEYBOARD, 0x04));
    ZUV8342::g_profile.m_modes[0].keyMap[19] =
        static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_KEY, MAPPING_TYPE_MOUSE_BUTTON, 2));
    ASSERT_TRUE(ZUV8342::g_profile.WriteToAppPath());
    Sim().Attach(SimJoystick::Model(8342));
    Sim().ClearReports();

    RunResult run = RunProgram(L"-boot", [&](Person& p) {
        HWND main = p.WaitForMain(false);
        ASSERT_TRUE(main);
        ::Sleep(500);
        EXPECT_FALSE(::IsWindowVisible(main));
        EXPECT_TRUE(p.TrayIconPresent(p.TrayWindow()));
        EXPECT_EQ(1, p.DevicePage());

        // The key map as stored: one 0xF1 report per key but 21 and 22, in key order.
        std::vector<std::vector<uint8_t>> keymaps;
        int deadZones = 0;
        for (const auto& r : Sim().FeatureReports()) {
            EXPECT_EQ(SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8342, 0), r.path);
            if (r.bytes.at(1) == FEATURE_CMD_KEYMAP)
                keymaps.push_back(r.bytes);
            deadZones += r.bytes.at(1) == FEATURE_CMD_DEADZONE;
        }
        EXPECT_EQ(4, deadZones) << "the joystick settings go out at start too";
        const uint8_t keys[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 26};
        ASSERT_EQ(std::size(keys), keymaps.size());
        for (size_t i = 0; i < keymaps.size(); ++i) {
            const uint32_t value =
                static_cast<uint32_t>(ZUV8342::g_profile.m_modes[0].keyMap[keys[i] - 1]);
            std::vector<uint8_t> expected(64, 0);
            expected[1] = FEATURE_CMD_KEYMAP;
            expected[3] = keys[i];
            expected[4] = static_cast<uint8_t>(value >> 8);
            expected[5] = static_cast<uint8_t>(value);
            EXPECT_EQ(expected, keymaps[i]) << "key " << int(keys[i]);
        }

        p.Command(ID_CMD_SHOW);
        EXPECT_TRUE(WaitUntil([&] { return Shown(main) && ::GetForegroundWindow() == main; }));
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
    testfiles::Remove(stored);
}

// The exit command from inside each nested loop ends the program cleanly.
struct NestedLoopCase {
    const char* name;
    std::function<void(Person&)> open;  // opens the nested loop and waits for it
    std::function<void(Person&)> leave; // asks for the exit
};

void RealMinusX(Person&) {
    EXPECT_EQ(0, RunProduct(ProductExe(), L"-x"));
}
// The command with a notification code is none; the exit takes the instance property off at
// once, so that no start meanwhile takes the ending copy for a running one.
void TrayExit(Person& p) {
    const HWND main = p.Main();
    auto send = [&p, main](WORD code) {
        return p.OnUi([main, code] {
            ::SendMessageW(main, WM_COMMAND, MAKEWPARAM(ID_CMD_EXIT, code), 0);
            return ::GetPropW(main, kInstanceName);
        });
    };
    EXPECT_NE(nullptr, send(1));
    EXPECT_EQ(nullptr, send(0));
}

POINT CursorPos() {
    POINT pt = {};
    ::GetCursorPos(&pt);
    return pt;
}

class NestedLoop : public testing::TestWithParam<NestedLoopCase> {};

// The device window goes with the program: its notification is unregistered.
TEST_P(NestedLoop, EndsCleanlyWithOne) {
    Sim().Attach(SimJoystick::Model(8342));
    HWND tray = nullptr, hidWnd = nullptr;
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        ASSERT_EQ(1, p.DevicePage());
        tray = p.TrayWindow();
        p.WithMainDlg([&](CMainDlg& dlg) { hidWnd = dlg.m_pHidWnd->m_hWnd; });
        EXPECT_TRUE(::IsWindow(hidWnd));
        EXPECT_EQ(1, Sim().Registrations());
        GetParam().open(p);
        GetParam().leave(p);
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(p.Main()); }, 10000));
    });
    EXPECT_EQ(1, run.exitCode);
    EXPECT_FALSE(run.endedByHarness);
    EXPECT_FALSE(Person(0, nullptr).TrayIconPresent(tray));
    EXPECT_FALSE(::IsWindow(hidWnd));
    EXPECT_EQ(0, Sim().Registrations());
}

INSTANTIATE_TEST_SUITE_P(
    Shell, NestedLoop,
    testing::Values(NestedLoopCase{"TrayMenu",
                                   [](Person& p) {
                                       p.TrayNotify(WM_RBUTTONDOWN);
                                       ASSERT_TRUE(WaitForOtherHost(p));
                                   },
                                   RealMinusX},
                    NestedLoopCase{"MappingPopup",
                                   [](Person& p) {
                                       p.Click(L"btn_Keymap_1");
                                       ASSERT_TRUE(WaitForOtherHost(p));
                                   },
                                   RealMinusX},
                    NestedLoopCase{"KeyboardDialog",
                                   [](Person& p) {
                                       p.Click(L"btn_Keymap_1");
                                       HWND popup = WaitForOtherHost(p);
                                       ASSERT_TRUE(popup);
                                       const RECT first = FirstMenuItem(p, popup);
                                       ASSERT_LT(first.left, first.right);
                                       ClickAt(first);
                                       ASSERT_TRUE(
                                           WaitUntil([&] { return !::IsWindowVisible(popup); }));
                                       ASSERT_TRUE(WaitForOtherHost(p));
                                   },
                                   TrayExit},
                    // The system's move loop takes WM_QUIT without handing it on.
                    NestedLoopCase{"CaptionDrag",
                                   [](Person& p) {
                                       const POINT from = CaptionPoint(p);
                                       MouseAt(0, from);
                                       MouseAt(MOUSEEVENTF_LEFTDOWN, from);
                                       MouseAt(0, {from.x + 20, from.y + 20});
                                       MouseAt(0, {from.x + 40, from.y + 30});
                                   },
                                   [](Person& p) {
                                       const POINT at = CursorPos();
                                       RealMinusX(p);
                                       MouseAt(MOUSEEVENTF_LEFTUP, at);
                                   }},
                    NestedLoopCase{"ApplyBox",
                                   [](Person& p) {
                                       p.Click(L"btn_Applay");
                                       ASSERT_TRUE(WaitForMessageBox(p));
                                   },
                                   RealMinusX}),
    [](const testing::TestParamInfo<NestedLoopCase>& info) { return info.param.name; });

// Files a user puts beside the program.
struct BesideCase {
    const char* name;
    std::vector<std::pair<std::wstring, std::string>> files;
    std::function<void(Person&)> expect;
};

class FilesBesideTheProgram : public testing::TestWithParam<BesideCase> {};

TEST_P(FilesBesideTheProgram, ChangeOnlyWhatTheyName) {
    std::vector<std::unique_ptr<ProgramFile>> files;
    for (const auto& [path, bytes] : GetParam().files)
        files.push_back(std::make_unique<ProgramFile>(path, bytes));
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true));
        GetParam().expect(p);
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
    files.clear();
}

void ExpectTrayItem(Person& p, const std::wstring& text) {
    p.TrayNotify(WM_RBUTTONDOWN);
    HWND menu = WaitForOtherHost(p);
    ASSERT_TRUE(menu);
    const RECT item = FindText(p, menu, text);
    EXPECT_LT(item.left, item.right) << "the tray item does not read the expected text";
    p.Key(VK_ESCAPE);
    WaitUntil([&] { return !::IsWindowVisible(menu); });
}

// The program's own copy of a resource, as embedded.
std::string EmbeddedResource(const wchar_t* type, const wchar_t* name) {
    HRSRC res = ::FindResourceW(nullptr, name, type);
    HGLOBAL data = res ? ::LoadResource(nullptr, res) : nullptr;
    const char* bytes = data ? static_cast<const char*>(::LockResource(data)) : nullptr;
    return bytes ? std::string(bytes, ::SizeofResource(nullptr, res)) : std::string();
}

std::string SkinIndex(const std::string& entries) {
    return "<resource>" + entries + "</resource>";
}

const std::string kMainLayoutEntry =
    "<LAYOUT><file name=\"XML_MAINWND\" path=\"main.xml\"/></LAYOUT>";

const std::string kSkinIndex =
    "<resource><IMG><file name=\"x_test\" path=\"x.png\"/></IMG>"
    "<SkinXml><file name=\"LoadSkinXml\" path=\"skins.xml\"/></SkinXml></resource>";
const std::string kSkinXml =
    "<skin><imglist name=\"skin_x_png\" src=\"IMG:x_test\" states=\"3\"/></skin>";
// The main layout the program embeds, with a window for "background.png" over everything.
std::string MainLayoutWithBackground() {
    std::string main = EmbeddedResource(L"LAYOUT", L"XML_MAINWND");
    const size_t end = main.rfind("</root>");
    if (end != std::string::npos)
        main.insert(end, "<img name=\"img_background\" pos=\"0,0,-0,-0\"/>");
    return main;
}
const RECT kCloseButton = {752, 4, 784, 36};
const RECT kMinButton = {712, 4, 744, 36};

INSTANTIATE_TEST_SUITE_P(
    Shell, FilesBesideTheProgram,
    testing::Values(
        BesideCase{"MainLanguageFile",
                   {{L"mainlang.xml",
                     Utf8(L"<?xml version=\"1.0\" encoding=\"utf-8\"?><root>"
                          L"<TilteName name=\"摇杆设置\"/><exit name=\"退出\"/></root>")}},
                   [](Person& p) {
                       EXPECT_EQ(L"摇杆设置", p.Title());
                       ExpectTrayItem(p, L"退出");
                   }},
        BesideCase{"MainLanguageFileWithOnlyRoot",
                   {{L"mainlang.xml", "<root/>"}},
                   [](Person& p) {
                       EXPECT_EQ(L"", p.Title());
                       ExpectTrayItem(p, L"Exit");
                   }},
        BesideCase{"SkinFolder",
                   {{L"skin\\uires.idx", kSkinIndex},
                    {L"skin\\skins.xml", kSkinXml},
                    {L"skin\\x.png", testpng::SolidPng(96, 32, kMagenta)}},
                   [](Person& p) {
                       EXPECT_EQ(kMagenta, PixelAt(p, 768, 20));
                       EXPECT_FALSE(AnyPixelIs(p, kMagenta, kMinButton));
                       EXPECT_FALSE(AnyPixelIs(p, kMagenta, {0, 40, 800, 450}));
                   }},
        BesideCase{"BrokenSkinIndex",
                   {{L"skin\\uires.idx", "<resource><IMG><file name="},
                    {L"skin\\skins.xml", kSkinXml},
                    {L"skin\\x.png", testpng::SolidPng(96, 32, kMagenta)}},
                   [](Person& p) {
                       EXPECT_TRUE(p.IsVisible(L"btn_close"));
                       EXPECT_FALSE(AnyPixelIs(p, kMagenta, kCloseButton));
                   }},
        BesideCase{
            "SkinLayoutWithoutTheWidgets",
            {{L"skin\\uires.idx", "<resource><LAYOUT><file name=\"XML_MAINWND\" path=\"main.xml\"/>"
                                  "</LAYOUT></resource>"},
             {L"skin\\main.xml",
              "<SOUI name=\"mainWindow\" width=\"400\" height=\"300\" "
              "wndType=\"appMain\"><root><text pos=\"10,10\">x</text></root></SOUI>"}},
            [](Person& p) {
                EXPECT_EQ(-1, p.DevicePage());
                EXPECT_FALSE(p.IsVisible(L"btn_close"));
                Sim().PlugIn(SimJoystick::Model(8342));
                p.Command(ID_CMD_SHOW);
                EXPECT_TRUE(Shown(p.Main()));
            }},
        BesideCase{"Background",
                   {{L"background.png", testpng::SolidPng(800, 450, kMagenta)}},
                   [](Person& p) {
                       EXPECT_FALSE(AnyPixelIs(p, kMagenta, {0, 0, 800, 450}));
                   }},
        // Past the language files' bounds the built-in texts stay: no title of 5,000
        // characters reaches the window.
        BesideCase{"MainLanguageFileWithATitlePastTheBound",
                   {{L"mainlang.xml", "<root><TilteName name=\"" + std::string(5000, 't') +
                                          "\"/><exit name=\"Quit\"/></root>"}},
                   [](Person& p) {
                       EXPECT_EQ(L"软件", p.Title());
                       ExpectTrayItem(p, L"Exit");
                   }},
        // The translator is taken through the loader that measured it: a copy that loader
        // refuses is not used.
        BesideCase{"SkinTranslatorTheLayoutLoaderRefuses",
                   {{L"skin\\uires.idx", "<resource><translator><file name=\"lang_cn\" "
                                         "path=\"lang.xml\"/></translator></resource>"},
                    {L"skin\\lang.xml",
                     Utf8(L"<language name=\"cn\"><context name=\"dlg_main\" width=\"100000\">"
                          L"<message><source>软件</source><translation>translated</translation>"
                          L"</message></context></language>")}},
                   [](Person& p) { EXPECT_EQ(L"软件", p.Title()); }},
        // The background is read through the folder's reader and shown from those bytes.
        BesideCase{"BackgroundOnAWindowForIt",
                   {{L"skin\\uires.idx", SkinIndex(kMainLayoutEntry)},
                    {L"skin\\main.xml", MainLayoutWithBackground()},
                    {L"background.png", testpng::SolidPng(800, 450, kMagenta)}},
                   [](Person& p) { EXPECT_EQ(kMagenta, PixelAt(p, 400, 300)); }}),
    [](const testing::TestParamInfo<BesideCase>& info) { return info.param.name; });

// The debugger lines the kit writes while they are captured, from every thread: the picture
// decoder writes on its own.
class DebugLines {
public:
    DebugLines() {
        {
            std::lock_guard<std::mutex> hold(s_lock);
            s_lines.clear();
        }
        SOUI::SetLogSink(&DebugLines::Add);
    }
    ~DebugLines() { SOUI::SetLogSink(nullptr); }
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;

    static std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> hold(s_lock);
        return s_lines;
    }

private:
    static void Add(const char* line) {
        std::lock_guard<std::mutex> hold(s_lock);
        s_lines.push_back(line);
    }
    static inline std::mutex s_lock;
    static inline std::vector<std::string> s_lines;
};

bool AnyDebugLineHas(const std::string& text) {
    for (const std::string& line : DebugLines::Lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

std::string Repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// A skin image is drawn when its picture decoded: without one it has no size.
bool SkinHasPicture(Person& p, const wchar_t* skin) {
    return p.OnUi([&] {
        ISkinObj* obj = GETSKIN(skin, 100);
        return obj && obj->GetSkinSize().cx > 0;
    });
}

// A skin folder whose layout or pictures do not parse, or ask more than the program can give:
// the program's own copies stand in, the debugger hears which, and the window shows whole;
// or, with no window possible, a box says so and the program ends.
struct BrokenSkinCase {
    const char* name;
    std::vector<std::pair<std::wstring, std::string>> files;
    std::vector<std::string> debugLines; // what the debugger output must name
    bool boxAndExit;
    LPCWSTR cmdLine = L"";         // "-boot": hidden at first, the tray icon brings it up
    DWORD pageColour = kAnyColour; // what the page without a joystick shows, as 0xRRGGBB
};

class BrokenSkinFolder : public testing::TestWithParam<BrokenSkinCase> {};

TEST_P(BrokenSkinFolder, NeverLeavesTheProgramInvisible) {
    std::vector<std::unique_ptr<ProgramFile>> files;
    for (const auto& [path, bytes] : GetParam().files)
        files.push_back(std::make_unique<ProgramFile>(path, bytes));
    DebugLines capture;
    RunResult run = RunProgram(GetParam().cmdLine, [&](Person& p) {
        if (GetParam().boxAndExit) {
            const dialogdriver::MessageBoxInfo box = dialogdriver::AnswerMessageBox(IDOK);
            EXPECT_TRUE(box.found);
            EXPECT_NE(std::wstring::npos, box.text.find(L"XML_MAINWND")) << Utf8(box.text);
            EXPECT_TRUE(box.errorIcon);
            EXPECT_FALSE(p.WaitForMain(false, 500)) << "no window holds the instance";
            return;
        }
        if (wcscmp(GetParam().cmdLine, L"-boot") == 0) {
            ASSERT_TRUE(p.WaitForMain(false));
            ASSERT_TRUE(p.TrayIconPresent(p.TrayWindow())) << "nothing to bring it up with";
            p.TrayNotify(WM_LBUTTONDBLCLK);
            ASSERT_TRUE(WaitUntil([&] { return Shown(p.Main()); }));
        }
        ASSERT_TRUE(p.WaitForMain(true));
        RECT rc = {};
        ::GetWindowRect(p.Main(), &rc);
        EXPECT_EQ(800, rc.right - rc.left);
        EXPECT_EQ(450, rc.bottom - rc.top);
        EXPECT_TRUE(p.TrayIconPresent(p.TrayWindow()));
        EXPECT_EQ(4, p.DevicePage());
        for (const wchar_t* skin : {L"skin_Noinserted_png", L"skin_x_png", L"skin_mini_png"})
            EXPECT_TRUE(SkinHasPicture(p, skin)) << Utf8(skin);
        EXPECT_TRUE(p.IsVisible(L"btn_close"));
        EXPECT_TRUE(p.IsVisible(L"btn_min"));
        EXPECT_EQ(255, AlphaAt(p, 400, 250)) << "the picture fills the page";
        const DWORD page = PixelAt(p, 400, 250);
        if (GetParam().pageColour != kAnyColour) {
            EXPECT_EQ(GetParam().pageColour, page) << "the skin's own picture";
        }
        EXPECT_TRUE(WaitUntil([&] { return ScreenAt(p.Main(), 400, 250) == page; }))
            << "the screen shows " << std::hex << ScreenAt(p.Main(), 400, 250)
            << ", not the page's " << page;

        Sim().PlugIn(SimJoystick::Model(8342));
        EXPECT_TRUE(WaitUntil([&] { return p.DevicePage() == 1; }));
        for (const wchar_t* name : kPageButtons)
            EXPECT_TRUE(p.IsVisible(name)) << Utf8(name);
        EXPECT_TRUE(p.IsVisible(L"img_logo"));
        EXPECT_TRUE(SkinHasPicture(p, L"skin_logo_png"));
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(GetParam().boxAndExit ? kExitNoMainWindow : 1, run.exitCode);
    for (const std::string& text : GetParam().debugLines)
        EXPECT_TRUE(AnyDebugLineHas(text)) << "no debugger line names " << text;
    files.clear();
}

const char kGarbage[] = "\x89\x13<<\0\xFE garbage &&;";

// The embedded main layout's element, without the XML declaration before it.
std::string EmbeddedMainLayoutElement() {
    const std::string whole = EmbeddedResource(L"LAYOUT", L"XML_MAINWND");
    return whole.substr(whole.find("<SOUI"));
}

// The embedded main layout with its root window hidden and no tray icon.
std::string HiddenRootWithoutTray() {
    std::string main = EmbeddedMainLayoutElement();
    main.replace(main.find("<root "), 6, "<root visible=\"0\" ");
    const size_t tray = main.find("<shellnotifyicon");
    return main.erase(tray, main.find("/>", tray) + 2 - tray);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, BrokenSkinFolder,
    testing::Values(
        BrokenSkinCase{"GarbageMainLayout",
                       {{L"skin\\uires.idx", SkinIndex(kMainLayoutEntry)},
                        {L"skin\\main.xml", std::string(kGarbage, sizeof(kGarbage) - 1)}},
                       {"[LAYOUT:XML_MAINWND] is rejected"},
                       false},
        BrokenSkinCase{"TruncatedMainLayout",
                       {{L"skin\\uires.idx", SkinIndex(kMainLayoutEntry)},
                        {L"skin\\main.xml",
                         [] {
                             const std::string whole = EmbeddedResource(L"LAYOUT", L"XML_MAINWND");
                             return whole.substr(0, whole.size() / 2);
                         }()}},
                       {"[LAYOUT:XML_MAINWND] is rejected"},
                       false},
        BrokenSkinCase{
            "EmptyClosePicture",
            {{L"skin\\uires.idx", SkinIndex("<IMG><file name=\"x_png\" path=\"x.png\"/></IMG>")},
             {L"skin\\x.png", ""}},
            {"image [IMG:x_png] is rejected: not a picture"},
            false},
        BrokenSkinCase{
            "EmptyPictures",
            {{L"skin\\uires.idx", SkinIndex("<IMG><file name=\"Noinserted_png\" path=\"n.png\"/>"
                                            "<file name=\"logo_png\" path=\"logo.png\"/>"
                                            "<file name=\"x_png\" path=\"x.png\"/></IMG>")},
             {L"skin\\n.png", ""},
             {L"skin\\logo.png", ""},
             {L"skin\\x.png", ""}},
            {"image [IMG:Noinserted_png] is rejected: not a picture",
             "image [IMG:logo_png] is rejected: not a picture",
             "image [IMG:x_png] is rejected: not a picture"},
            false},
        BrokenSkinCase{
            "DeeplyNestedMainLayout",
            {{L"skin\\uires.idx", SkinIndex(kMainLayoutEntry)},
             {L"skin\\main.xml", "<SOUI width=\"800\" height=\"450\" wndType=\"appMain\"><root>" +
                                     Repeated("<window>", 10000) + Repeated("</window>", 10000) +
                                     "</root></SOUI>"}},
            {"[LAYOUT:XML_MAINWND] is rejected: elements nest deeper than"},
            false},
        BrokenSkinCase{"MainWindowWidthZero",
                       {{L"skin\\uires.idx", SkinIndex(kMainLayoutEntry)},
                        {L"skin\\main.xml",
                         [] {
                             std::string main = EmbeddedResource(L"LAYOUT", L"XML_MAINWND");
                             return main.replace(main.find("width=\"800\""), 11, "width=\"0\"");
                         }()}},
                       {"[LAYOUT:XML_MAINWND] is rejected: the window's width of 0"},
                       false},
        BrokenSkinCase{
            "PageIncludingItself",
            {{L"skin\\uires.idx",
              SkinIndex("<LAYOUT><file name=\"device8342\" path=\"page.xml\"/></LAYOUT>")},
             {L"skin\\page.xml", "<include><include src=\"layout:device8342\"/></include>"}},
            {"[layout:device8342] is rejected: include [layout:device8342]"},
            false},
        BrokenSkinCase{"MainLayoutThatIsNoLayout",
                       {{L"skin\\uires.idx", SkinIndex(kMainLayoutEntry)},
                        {L"skin\\main.xml", "<resource><string name=\"x\"/></resource>"}},
                       {"[LAYOUT:XML_MAINWND] is rejected: its root element is not SOUI"},
                       false},
        BrokenSkinCase{
            "MainLayoutRootNotTheHost",
            {{L"skin\\uires.idx", SkinIndex(kMainLayoutEntry)},
             {L"skin\\main.xml", "<window>" + EmbeddedMainLayoutElement() + "</window>"}},
            {"[LAYOUT:XML_MAINWND] is rejected: its root element is not SOUI"},
            false},
        BrokenSkinCase{"TwoMainLayoutsWrapped",
                       {{L"skin\\uires.idx", SkinIndex(kMainLayoutEntry)},
                        {L"skin\\main.xml",
                         "<layout>" + Repeated(EmbeddedMainLayoutElement(), 2) + "</layout>"}},
                       {"[LAYOUT:XML_MAINWND] is rejected: its root element is not SOUI"},
                       false},
        BrokenSkinCase{"TwoMainLayoutsSideBySide",
                       {{L"skin\\uires.idx", SkinIndex(kMainLayoutEntry)},
                        {L"skin\\main.xml", EmbeddedMainLayoutElement() + "<x/>"}},
                       {"[LAYOUT:XML_MAINWND] is rejected: more than one root element"},
                       false},
        BrokenSkinCase{"InvisibleRootWithoutTrayIcon",
                       {{L"skin\\uires.idx", SkinIndex(kMainLayoutEntry)},
                        {L"skin\\main.xml", HiddenRootWithoutTray()}},
                       {},
                       false},
        // The largest two pictures the budget allows, decoded ahead: the first frame waits for
        // both, and the screen must show it.
        BrokenSkinCase{
            "TwoPicturesAtTheBudgetDecodedAhead",
            {{L"skin\\uires.idx", SkinIndex("<IMG><file name=\"Noinserted_png\" path=\"n.png\"/>"
                                            "<file name=\"x_png\" path=\"x.png\"/></IMG>")},
             {L"skin\\n.png", testpng::SolidPng(4096, 2040, kMagenta)},
             {L"skin\\x.png", testpng::SolidPng(4096, 2040, 0x00FFFF)}},
            {},
            false,
            L"",
            kMagenta},
        BrokenSkinCase{"InvisibleRootWithoutTrayIconAtBoot",
                       {{L"skin\\uires.idx", SkinIndex(kMainLayoutEntry)},
                        {L"skin\\main.xml", HiddenRootWithoutTray()}},
                       {},
                       false,
                       L"-boot"}),
    [](const testing::TestParamInfo<BrokenSkinCase>& info) { return info.param.name; });

// What isMYMutex answers, and the debugger lines it wrote meanwhile.
int DecideWithLines(const wchar_t* cmdLine) {
    DebugLines capture;
    return isMYMutex(cmdLine);
}

void ExpectOneLine(const char* text) {
    const std::vector<std::string> lines = DebugLines::Lines();
    ASSERT_EQ(1u, lines.size()) << text;
    EXPECT_EQ(0u, lines[0].find(std::string(text) + " isMYMutex ")) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find("dzw8368_8356_8317driv.cpp:")) << lines[0];
}

// The three decisions on the command line each leave one line for the debugger. In order:
// no copy runs and none is made, a plain start makes the mutex, then a copy exists (one that
// never shows a window to take the show: the start gives up, for the box).
TEST(Shell, SwitchesWriteTheirDebuggerLines) {
    const ULONGLONG start = ::GetTickCount64();
    EXPECT_EQ(1, DecideWithLines(L"-x"));
    EXPECT_LT(::GetTickCount64() - start, 2500u) << "with no copy running \"-x\" waits for none";
    ExpectOneLine("strCmdLine.Compare - x");
    EXPECT_EQ(0, DecideWithLines(L"-X"));
    EXPECT_TRUE(DebugLines::Lines().empty());
    EXPECT_EQ(3, DecideWithLines(L"-boot"));
    ExpectOneLine("GetLastError() == ERROR_ALREADY_EXISTS");
}

// "-boot" with no copy running starts hidden.
TEST(Shell, BootIsReportedWithItsLine) {
    EXPECT_EQ(2, DecideWithLines(L"-boot"));
    ExpectOneLine("strCmdLine.Compare - boot");
}
