// The tray icon under Wine: the notification area's real icon, its callback window, the
// messages the shell sends it and the menu it opens.
#include "app/registercontrols.h"
#include "app/sskinloader.h"
#include "app/trayicon/sshellnofityhwnd2.h"
#include "app/trayicon/sshellnotifyicon.h"
#include "kit/widgets/smenuex.h"
#include "tests/kit/support/kittestapp.h"
#include "tests/kit/support/refusecreation.h"
#include "tests/support/liveallocations.h"
#include "tests/controls/guidriver.h"
#include "tests/support/messagepump.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace SOUI;

namespace {

// The main window's stand-in: it records what the callback window hands it and takes a
// message only when told to.
class TrayHost : public SHostWnd {
public:
    // The tray_host layout holds the SShellNotifyIcon with id 110 that Icon finds.
    TrayHost() : SHostWnd(L"LAYOUT:tray_host") {}
    BOOL ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                            LRESULT& lResult) override {
        // Only messages handed over from another window, such as the callback window, are recorded
        // or taken. The host's own messages go straight to the base class.
        if (hWnd != m_hWnd) {
            if (uMsg == WM_COMMAND)
                commands.push_back(wParam);
            if (uMsg == WM_TRAY_NOTIFY)
                ++notifies;
            // A message equal to takeMessage is answered with 0 and TRUE here, so the base
            // handling never sees it.
            if (uMsg == takeMessage) {
                lResult = 0;
                return TRUE;
            }
        }
        return SHostWnd::ProcessHostMessage(hWnd, uMsg, wParam, lParam, lResult);
    }
    // FindChildByID2 gives null when the layout has no such child, and SetUp asserts against that.
    SShellNotifyIcon* Icon() const { return GetRoot()->FindChildByID2<SShellNotifyIcon>(110); }

    std::vector<WPARAM> commands;
    int notifies = 0;
    UINT takeMessage = 0;
};

// Whether the shell holds an icon of this window and id.
bool IconPresent(HWND hWnd, UINT uId) {
    // NIM_MODIFY with no flags set changes nothing. It succeeds only when the shell holds an icon
    // with this hWnd and uID, so it works as a presence query.
    NOTIFYICONDATAW nid = {};
    nid.cbSize = NOTIFYICONDATAW_V3_SIZE;
    nid.hWnd = hWnd;
    nid.uID = uId;
    return ::Shell_NotifyIconW(NIM_MODIFY, &nid) != FALSE;
}

// Runs a callable on the test thread from the person's thread, also while a nested loop
// (the menu's) runs there.
class UiCall {
public:
    // The class is registered once per process by the static initialiser. The window is
    // message-only (HWND_MESSAGE), so it is never shown and exists only to receive SendMessage.
    UiCall() {
        static ATOM atom = [] {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = WndProc;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.lpszClassName = L"ZuvTrayTestCall";
            return ::RegisterClassW(&wc);
        }();
        (void)atom;
        m_hWnd = ::CreateWindowExW(0, L"ZuvTrayTestCall", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
    }
    ~UiCall() { ::DestroyWindow(m_hWnd); }
    // SendMessage from another thread blocks until the creating thread processes the message,
    // which that thread does even inside a nested modal loop. So fn runs on the UiCall's thread,
    // and its address stays valid throughout.
    void operator()(std::function<void()> fn) const {
        ::SendMessageW(m_hWnd, WM_APP, 0, reinterpret_cast<LPARAM>(&fn));
    }

private:
    // LPARAM carries the address of the caller's std::function, valid because SendMessageW does
    // not return before the call ends.
    static LRESULT CALLBACK WndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == WM_APP) {
            (*reinterpret_cast<std::function<void()>*>(l))();
            return 0;
        }
        return ::DefWindowProcW(h, m, w, l);
    }
    HWND m_hWnd = nullptr;
};

class TrayIconTest : public ::testing::Test {
protected:
    // Controls are registered before the host is created so the layout's tray icon element can be
    // built. The callback window exists once CreateHost returns.
    void SetUp() override {
        RegisterZuvControls(*kit.app());
        host = new TrayHost();
        ASSERT_TRUE(host->CreateHost());
        host->ShowWindow(SW_SHOW);
        icon = host->Icon();
        ASSERT_NE(icon, nullptr);
        callback = icon->GetCallbackHwnd();
        ASSERT_TRUE(::IsWindow(callback));
    }
    void TearDown() override {
        // A test may already have destroyed the window, hence the IsWindow check. Pumping
        // afterwards lets messages posted during destruction run before the fixture's app goes.
        if (host) {
            if (host->IsWindow())
                host->DestroyWindow();
            delete host;
        }
        zuvtest::PumpFor(50);
    }
    // The menu host of the test thread, once it shows (asked from the person's thread).
    HWND WaitForMenu() const {
        // The menu's host window is told apart from the thread's other windows by WS_EX_TOPMOST.
        return ctltest::WaitForHost(uiThread, [](HWND h) {
            return (::GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        });
    }
    // Right-clicks the icon; once the menu shows, inspects it on the test thread and ends it
    // from the person's thread. The menu's window rectangle, empty when none showed.
    RECT RightClickMenu(const std::function<void(SMenuEx&)>& inspect,
                        const std::function<void(HWND, const RECT&)>& end) {
        // Made on the test thread, so calls through it run there, also during the menu's nested
        // loop.
        UiCall onUi;
        RECT menuRect = {};
        // The right-button notification opens the menu on the test thread. The second callable
        // finds the menu, reads its rectangle, inspects it through onUi, then ends it. menuRect
        // stays empty if no menu appears.
        ctltest::WhileRunning(
            [&] { ::SendMessageW(callback, WM_TRAY_NOTIFY, 100, WM_RBUTTONDOWN); },
            [&] {
                HWND menu = WaitForMenu();
                if (!menu)
                    return;
                ::GetWindowRect(menu, &menuRect);
                onUi([&] {
                    // The menu window's first window long holds its CSimpleWnd object.
                    // dynamic_cast yields null for any other kind, and inspect is then skipped.
                    auto* wnd = reinterpret_cast<CSimpleWnd*>(::GetWindowLongPtrW(menu, 0));
                    if (auto* m = dynamic_cast<SMenuEx*>(wnd))
                        inspect(*m);
                });
                end(menu, menuRect);
            });
        return menuRect;
    }

    KitTestApp kit;
    TrayHost* host = nullptr;
    SShellNotifyIcon* icon = nullptr;
    HWND callback = nullptr;
    DWORD uiThread = ::GetCurrentThreadId();
};

TEST_F(TrayIconTest, AddsTheIconThroughAHiddenTopLevelWindow) {
    // These are the data the icon registered: version-3 size, the callback window, id 100,
    // message, icon and tip flags, and an empty tip.
    const NOTIFYICONDATAW& nid = icon->GetNotifyData();
    EXPECT_EQ(nid.cbSize, static_cast<DWORD>(NOTIFYICONDATAW_V3_SIZE));
    EXPECT_EQ(nid.hWnd, callback);
    EXPECT_EQ(nid.uID, 100u);
    EXPECT_EQ(nid.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(nid.uCallbackMessage, 0x857u);
    EXPECT_NE(nid.hIcon, nullptr);
    EXPECT_EQ(nid.szTip[0], L'\0');
    EXPECT_EQ(icon->GetMenuKind(), SShellNotifyIcon::MenuPopup);

    wchar_t title[64] = {};
    ::GetWindowTextW(callback, title, 64);
    EXPECT_STREQ(title, L"shell_nofity_msg_windows");
    // The callback window is top-level, with no parent or owner, and it stays hidden.
    EXPECT_EQ(::GetParent(callback), nullptr);
    EXPECT_EQ(::GetWindow(callback, GW_OWNER), nullptr);
    EXPECT_FALSE(::IsWindowVisible(callback));
    EXPECT_TRUE(IconPresent(callback, 100));
}

TEST_F(TrayIconTest, TaskbarCreatedAddsALostIconAgain) {
    NOTIFYICONDATAW nid = icon->GetNotifyData();
    // The icon is deleted behind the control's back. The registered TaskbarCreated message, which
    // the shell broadcasts after a restart, must make the control add it again.
    ASSERT_TRUE(::Shell_NotifyIconW(NIM_DELETE, &nid));
    ASSERT_FALSE(IconPresent(callback, 100));

    ::SendMessageW(callback, ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(IconPresent(callback, 100));
}

TEST_F(TrayIconTest, ReleasingTheTreeRemovesTheIconAndItsWindow) {
    // Destroying the host releases its tree, which must remove both the shell icon and the
    // callback window. Pumping lets deferred destruction finish.
    host->DestroyWindow();
    zuvtest::PumpFor(50);
    EXPECT_FALSE(::IsWindow(callback));
    EXPECT_FALSE(IconPresent(callback, 100));
}

TEST_F(TrayIconTest, DoubleClickRestoresTheHiddenOrMinimisedWindowToTheFront) {
    // Both hiding and minimising are undone by a double-click: the window ends visible, not
    // iconic, and in the foreground.
    for (int hideHow : {SW_HIDE, SW_MINIMIZE}) {
        host->ShowWindow(hideHow);
        zuvtest::PumpFor(50);
        ::SendMessageW(callback, WM_TRAY_NOTIFY, 100, WM_LBUTTONDBLCLK);
        zuvtest::PumpFor(100);
        EXPECT_TRUE(::IsWindowVisible(host->m_hWnd)) << hideHow;
        EXPECT_FALSE(::IsIconic(host->m_hWnd)) << hideHow;
        EXPECT_EQ(::GetForegroundWindow(), host->m_hWnd) << hideHow;
    }
}

TEST_F(TrayIconTest, OtherMouseMessagesDoNothing) {
    host->ShowWindow(SW_HIDE);
    for (UINT mouse : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_RBUTTONUP}) {
        // The callback window returns 1 for these ignored notifications, yet the host still sees
        // each of the four, counted in notifies.
        EXPECT_EQ(::SendMessageW(callback, WM_TRAY_NOTIFY, 100, mouse), 1) << mouse;
        EXPECT_FALSE(::IsWindowVisible(host->m_hWnd)) << mouse;
    }
    EXPECT_EQ(host->notifies, 4);
}

TEST_F(TrayIconTest, TheMainWindowSeesTheIconsMessagesFirst) {
    host->ShowWindow(SW_HIDE);
    // With the host taking WM_TRAY_NOTIFY, the double-click never reaches the default handling, so
    // the window stays hidden.
    host->takeMessage = WM_TRAY_NOTIFY;
    ::SendMessageW(callback, WM_TRAY_NOTIFY, 100, WM_LBUTTONDBLCLK);
    EXPECT_EQ(host->notifies, 1);
    EXPECT_FALSE(::IsWindowVisible(host->m_hWnd));

    ::SendMessageW(callback, WM_COMMAND, MAKEWPARAM(1234, 0), 0);
    ASSERT_EQ(host->commands.size(), 1u);
    EXPECT_EQ(host->commands[0], MAKEWPARAM(1234, 0));
}

// The right button opens the menu at the cursor; its one item carries the exit text (or
// the menu's own "Exit") and sends 9999 on to the main window.
TEST_F(TrayIconTest, RightClickMenuShowsTheExitTextAndSendsItsCommand) {
    // An empty exit text makes the menu fall back to its own "Exit". The second value shows that a
    // non-ASCII text is passed through as given.
    for (const wchar_t* exitText : {L"", L"退出程序"}) {
        host->commands.clear();
        icon->m_strExitText = exitText;
        // The menu is expected to open with its top-left corner at this cursor position.
        const POINT cursor = {300, 300};
        ::SetCursorPos(cursor.x, cursor.y);
        std::wstring shown;
        const RECT menuRect = RightClickMenu(
            [&](SMenuEx& m) {
                if (SWindow* item = m.GetMenuItem(9999))
                    shown = item->GetWindowText().c_str();
            },
            [](HWND, const RECT& rc) {
                // The point 20 by 13 from the menu's top-left lies inside its one 26-pixel row, so
                // the click chooses the item.
                ctltest::Click({rc.left + 20, rc.top + 13});
            });
        EXPECT_EQ(shown, *exitText ? exitText : L"Exit");
        EXPECT_EQ(menuRect.left, cursor.x);
        EXPECT_EQ(menuRect.top, cursor.y);
        // Exactly one WM_COMMAND must arrive, carrying id 9999 with notification code 0.
        ASSERT_EQ(host->commands.size(), 1u) << "exit text " << *exitText;
        EXPECT_EQ(host->commands[0], MAKEWPARAM(9999, 0));
    }
}

// The main window's tree goes while the menu runs (an exit from a second copy): when the
// menu ends, the icon and its window go too, and nothing runs on what was freed.
TEST_F(TrayIconTest, TreeReleasedWhileTheMenuRuns) {
    // The tree is destroyed on the test thread through this object while the menu's loop is still
    // running.
    UiCall onUi;
    ::SetCursorPos(300, 300);
    bool menuShown = false;
    ctltest::WhileRunning([&] { ::SendMessageW(callback, WM_TRAY_NOTIFY, 100, WM_RBUTTONDOWN); },
                          [&] {
                              HWND menu = WaitForMenu();
                              menuShown = menu != nullptr;
                              // The host goes synchronously, before Escape is posted. The menu
                              // therefore ends with its tree already released.
                              onUi([&] { host->DestroyWindow(); });
                              if (menu)
                                  ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
                          });
    EXPECT_TRUE(menuShown);
    zuvtest::PumpFor(50);
    // Once the menu has ended and messages have been pumped, the callback window and the icon must
    // both be gone.
    EXPECT_FALSE(::IsWindow(callback));
    EXPECT_FALSE(IconPresent(callback, 100));
}

// A skin folder beside the program with a tray menu of its own. One the menu cannot use
// gives way to the embedded menu and the debugger hears why; a usable one is shown.
struct SkinMenuCase {
    // This is also the test name suffix, through PrintTo and the name generator below.
    const char* name;
    std::string menu; // the folder's menuex_tray
    const char* why;  // what the rejection line names; null when the folder's menu is shown
    int width = 120;  // of the folder's menu when shown
};

// gtest prints the parameter by its name instead of its raw bytes.
void PrintTo(const SkinMenuCase& c, std::ostream* os) {
    *os << c.name;
}

class TraySkinMenu : public TrayIconTest, public testing::WithParamInterface<SkinMenuCase> {
protected:
    // The folder is loaded before TrayIconTest::SetUp creates the host, so menuex_tray resolves to
    // the folder's tray.xml. The log capture starts first so the rejection line is caught.
    void SetUp() override {
        m_folder = testfiles::FreshTempFolder(L"zuv_tray_skin");
        const std::string index = "<resource><SMENUEX><file name=\"menuex_tray\" "
                                  "path=\"tray.xml\"/></SMENUEX></resource>";
        testfiles::WriteAll(m_folder + L"\\uires.idx", testfiles::TextBytes(index));
        const std::string& menu = GetParam().menu;
        testfiles::WriteAll(m_folder + L"\\tray.xml", testfiles::TextBytes(menu));
        m_log = std::make_unique<LogCapture>();
        m_loader = std::make_unique<SSkinLoader>(kit.app());
        m_loader->LoadSkin(m_folder.c_str(), L"LoadSkinXml");
        TrayIconTest::SetUp();
    }
    // The base TearDown runs first, so the host and its menu go before the log and loader they
    // used.
    void TearDown() override {
        TrayIconTest::TearDown();
        m_log.reset();
        m_loader.reset();
        testfiles::RemoveTree(m_folder);
    }
    // Only lines naming the SMENUEX:menuex_tray rejection and also containing text count, so an
    // unrelated log line cannot satisfy a case.
    bool Logged(const std::string& text) const {
        for (const std::string& line : LogCapture::Lines())
            if (line.find("[SMENUEX:menuex_tray] is rejected") != std::string::npos &&
                line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    std::wstring m_folder;
    std::unique_ptr<SSkinLoader> m_loader;
    std::unique_ptr<LogCapture> m_log;
};

TEST_P(TraySkinMenu, RightClickOpensAMenuThatCanBeUsed) {
    ::SetCursorPos(300, 300);
    std::vector<std::wstring> items;
    const RECT menuRect = RightClickMenu(
        [&](SMenuEx& m) {
            // A null root leaves items empty, which fails the item comparison below.
            if (!m.GetMenuRoot())
                return;
            for (SWindow* c = m.GetMenuRoot()->GetWindow(GSW_FIRSTCHILD); c;
                 c = c->GetWindow(GSW_NEXTSIBLING))
                items.push_back(c->GetWindowText().c_str());
        },
        [](HWND menu, const RECT&) { ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0); });
    const SkinMenuCase& c = GetParam();
    // A usable menu shows both folder items, its width is fixed by the case, and its height of 60
    // is two rows of itemHeight 30.
    if (!c.why) {
        EXPECT_EQ(items, (std::vector<std::wstring>{L"Skin exit", L"Skin other"}));
        EXPECT_EQ(menuRect.right - menuRect.left, c.width);
        EXPECT_EQ(menuRect.bottom - menuRect.top, 60);
        return;
    }
    // The embedded menu: one item, 80 wide, one 26-pixel row inside a 1-pixel margin.
    EXPECT_EQ(items, std::vector<std::wstring>{L"Exit"});
    EXPECT_EQ(menuRect.right - menuRect.left, 80);
    EXPECT_EQ(menuRect.bottom - menuRect.top, 28);
    // The fallback alone is not enough: the debugger line must also name the reason the case
    // expects.
    EXPECT_TRUE(Logged(c.why)) << "no debugger line names " << c.why;
}

// 100000 identical entries make the item count itself the reason for rejection.
std::string ManyItems(int count) {
    std::string menu = "<menuRoot>";
    for (int i = 0; i < count; ++i)
        menu += "<menuItem id=\"9999\">Skin exit</menuItem>";
    return menu + "</menuRoot>";
}

// Two entries under a root with these attributes.
std::string MenuWith(const std::string& attributes) {
    // itemHeight 30 keeps a usable menu at 60 high, so only the given attributes decide each case.
    return "<menuRoot itemHeight=\"30\" " + attributes +
           "><menuItem id=\"9999\">Skin exit</menuItem><menuItem id=\"7\">Skin other</menuItem>"
           "</menuRoot>";
}

// Each case expects either the folder's menu (why null, with its width) or the embedded one plus a
// rejection naming why. "1024.0" with maxWidth 1024 is accepted at 1024 wide, while 1025 is
// rejected. Exponents, fractions, hex and negative values are rejected by name.
INSTANTIATE_TEST_SUITE_P(
    Tray, TraySkinMenu,
    testing::Values(
        SkinMenuCase{"Usable",
                     "<menuRoot itemHeight=\"30\" minWidth=\"120\" maxWidth=\"120\">"
                     "<menuItem id=\"9999\">Skin exit</menuItem>"
                     "<menuItem id=\"7\">Skin other</menuItem></menuRoot>",
                     nullptr},
        SkinMenuCase{"LowerCaseRoot",
                     "<menuroot itemHeight=\"26\"><menuItem id=\"9999\">Skin exit</menuItem>"
                     "</menuroot>",
                     "root element"},
        SkinMenuCase{"LowerCaseItems",
                     "<menuRoot><menuitem id=\"9999\">Skin exit</menuitem></menuRoot>",
                     "no \"menuItem\""},
        SkinMenuCase{"HundredThousandItems", ManyItems(100000), "elements"},
        SkinMenuCase{"NegativeItemHeight",
                     "<menuRoot itemHeight=\"-100000\"><menuItem id=\"9999\">Skin exit</menuItem>"
                     "</menuRoot>",
                     "itemHeight"},
        SkinMenuCase{"HugeItemHeight",
                     "<menuRoot itemHeight=\"100000\"><menuItem id=\"9999\">Skin exit</menuItem>"
                     "</menuRoot>",
                     "itemHeight"},
        // Every other size of the menu, at its bound and past it in any spelling.
        SkinMenuCase{"MinWidthAtTheBound", MenuWith("minWidth=\"1024.0\" maxWidth=\"1024\""),
                     nullptr, 1024},
        SkinMenuCase{"MinWidthOf1e9", MenuWith("minWidth=\"1e9\""), "minWidth of \"1e9\""},
        SkinMenuCase{"MinWidthOf30000", MenuWith("minWidth=\"30000\""), "minWidth"},
        SkinMenuCase{"MinWidthPastTheBound", MenuWith("minWidth=\"1025\""), "minWidth"},
        SkinMenuCase{"NegativeMinWidth", MenuWith("minWidth=\"-100\""), "minWidth"},
        SkinMenuCase{"MarginsOf100000", MenuWith("margin=\"100000\""), "margin"},
        SkinMenuCase{"NegativeMargin", MenuWith("margin=\"1,1,1,-0x10\""), "margin"},
        SkinMenuCase{"IconBarWidthWithAFraction", MenuWith("iconBarWidth=\"30000.5\""),
                     "iconBarWidth"},
        SkinMenuCase{"TextOffsetPastTheBound", MenuWith("textOffset=\"-1025\""), "textOffset"},
        SkinMenuCase{"AnEntryOf1e9Wide",
                     "<menuRoot><menuItem id=\"9999\" width=\"1e9\">Skin exit</menuItem>"
                     "</menuRoot>",
                     "width of \"1e9\""},
        SkinMenuCase{"AnEntrysMargins",
                     "<menuRoot><menuItem id=\"9999\" margin=\"0,0,0,100000\">Skin exit"
                     "</menuItem></menuRoot>",
                     "margin"}),
    [](const testing::TestParamInfo<SkinMenuCase>& info) { return info.param.name; });

// AllocationsLeftBy counts net allocations: a new left behind counts +1 and its later delete -1.
// leaked is static, so the lambdas need no capture.
TEST(TrayIconAllocations, TheCountSeesADeliberateLeak) {
    static int* leaked = nullptr;
    EXPECT_EQ(1, zuvtest::AllocationsLeftBy([] { leaked = new int(1); }));
    EXPECT_EQ(-1, zuvtest::AllocationsLeftBy([] { delete std::exchange(leaked, nullptr); }));
}

// The system refuses the callback window: no icon and no window, and the attempt leaves
// nothing behind.
TEST(TrayIconAllocations, ARefusedCallbackWindowLeavesNothing) {
    KitTestApp kit;
    auto attempt = [](bool refused) {
        // A refused attempt passes the callback window's title. The other passes an empty name and
        // expects a callback window.
        RefuseWindowCreation refuse(refused ? L"shell_nofity_msg_windows" : L"");
        ASSERT_TRUE(refuse.Installed());
        auto* icon = new SShellNotifyIcon();
        // CreateChildren with an empty node is enough to create the callback window and add the
        // icon.
        const BOOL added = icon->CreateChildren(pugi::xml_node());
        EXPECT_EQ(refused, icon->GetCallbackHwnd() == nullptr);
        if (refused) {
            EXPECT_FALSE(added);
        }
        // Pumping after Release lets deferred destruction run before allocations are counted.
        icon->Release();
        zuvtest::PumpFor(20);
    };
    attempt(false); // what the first icon loads stays cached
    attempt(true);
    // After the warm-up, both a refused and an unrefused attempt must leave zero net allocations.
    EXPECT_EQ(0, zuvtest::AllocationsLeftBy([&] { attempt(true); }));
    EXPECT_EQ(0, zuvtest::AllocationsLeftBy([&] { attempt(false); }));
}

// The attributes as a layout gives them, before the control has a window.
TEST(TrayIconAttributes, IconsTipMenuAndDefaultIndex) {
    KitTestApp kit;
    struct IcoCase {
        const wchar_t* ico;
        const wchar_t* defIdx;
        size_t icons;
        int index;
        HRESULT hr;
    } icoCases[] = {
        {L"ICON_LOGO:16", L"0", 1, 0, S_OK},
        {L"ICON_LOGO:16;missing;ICON_LOGO:32", L"0x1", 2, 1, S_OK},
        {L"missing", L"2", 0, 2, S_FALSE},
        {L"ICON_LOGO", L"-3", 1, 0, S_OK},
        {L"ICON_LOGO", L"abc", 1, 0, S_OK},
    };
    // ICO is a semicolon-separated list: missing names are skipped, so two of three load, and an
    // all-missing list returns S_FALSE. defIcoIdx accepts hex ("0x1" gives 1), gives 0 for "-3"
    // and "abc", and keeps 2 with no icons.
    for (const IcoCase& c : icoCases) {
        auto* icon = new SShellNotifyIcon();
        EXPECT_EQ(icon->SetAttribute(SStringW(L"ICO"), SStringW(c.ico), TRUE), c.hr) << c.ico;
        icon->SetAttribute(SStringW(L"defIcoIdx"), SStringW(c.defIdx), TRUE);
        EXPECT_EQ(icon->GetIconCount(), c.icons) << c.ico;
        EXPECT_EQ(icon->GetDefIconIndex(), c.index) << c.defIdx;
        icon->Release();
    }

    struct MenuCase {
        const wchar_t* menu;
        int kind;
        bool kept;
    } menuCases[] = {
        {L"SMENUEX:menuex_tray", SShellNotifyIcon::MenuPopup, true},
        {L"SMENU:tray_native", SShellNotifyIcon::MenuNative, true},
        {L"SMENUEX:tray_item", SShellNotifyIcon::MenuPopup, true},
        {L"SMENU:tray_other", SShellNotifyIcon::MenuNone, false},
        {L"SMENU:missing", SShellNotifyIcon::MenuNone, false},
    };
    // SMENUEX names give the popup kind and tray_native the native kind. tray_other and missing
    // give MenuNone, and the attribute is then not kept, so GetMenu differs from it.
    for (const MenuCase& c : menuCases) {
        auto* icon = new SShellNotifyIcon();
        icon->SetAttribute(SStringW(L"Menu"), SStringW(c.menu), TRUE);
        EXPECT_EQ(icon->GetMenuKind(), c.kind) << c.menu;
        EXPECT_EQ(icon->GetMenu() == c.menu, c.kept) << c.menu;
        icon->Release();
    }
}

// szTip holds 127 characters: a longer tip is cut there, a character pair is never split,
// and nothing beyond the field is written.
TEST_F(TrayIconTest, ALongTipIsCutToTheField) {
    std::wstring pair = L"\xD83D\xDE00";
    // 126 units plus the two-unit pair make 128. A cut at 127 would leave a lone high surrogate,
    // so only 126 units are kept.
    struct {
        std::wstring tip;
        size_t kept;
    } cases[] = {
        {std::wstring(300, L'x'), 127},
        {std::wstring(127, L'y'), 127},
        {std::wstring(126, L'z') + pair, 126},
        {L"short", 5},
    };
    for (const auto& c : cases) {
        // Setting the tip must leave dwState alone, keep NIF_TIP set, and store the full text in
        // GetTip even when szTip is cut.
        const DWORD stateBefore = icon->GetNotifyData().dwState;
        icon->SetAttribute(SStringW(L"tip"), SStringW(c.tip.c_str()), FALSE);
        const NOTIFYICONDATAW& nid = icon->GetNotifyData();
        EXPECT_EQ(std::wstring(nid.szTip), c.tip.substr(0, c.kept)) << c.tip.size();
        EXPECT_EQ(nid.dwState, stateBefore);
        EXPECT_TRUE(nid.uFlags & NIF_TIP);
        EXPECT_EQ(icon->GetTip(), SStringW(c.tip.c_str()));
    }
    // The icon stays registered with the shell through all the tip updates.
    EXPECT_TRUE(IconPresent(callback, 100));
}

} // namespace
