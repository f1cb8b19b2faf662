// The popup menu as the key-map pages build it, run under Wine with real clicks and keys.
#include "tests/controls/controlsapp.h"
#include "tests/controls/guidriver.h"

#include "controls/smenuex2.h"
#include "tests/support/messagepump.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ctltest;

namespace {

// Ids given to the entries in SetUp, which the tests compare with TrackPopupMenu's result:
// kJoystick is the popup entry that holds the sub-menu, and kButton1 and kButton2 are the
// sub-menu's entries.
const int kKeyboard = 100, kJoystick = 200, kButton1 = 201, kButton2 = 202, kDefault = 300;
// Where the menu opens, and its entries from the template: a 1-pixel border, items 26
// pixels high, the separator 1 pixel high, 101 pixels wide.
const POINT kOrigin = {200, 150};
const int kWidth = 101;
// 1 top border + 26 keyboard entry + 1 separator + 26 joystick entry + 26 default entry + 1 bottom
// border = 81. WaitForHostOfSize uses this exact size to recognise the top menu's window.
const int kHeight = 1 + 26 + 1 + 26 + 26 + 1;
// Client y of each entry's middle, indexed by position: 14 for the keyboard entry, 27 for the
// separator's single row, 41 for the joystick entry (1+27+13) and 67 for the default entry
// (1+53+13).
const int kEntryCentre[] = {1 + 13, 1 + 26, 1 + 27 + 13, 1 + 53 + 13}; // by position

// Takes the horizontal middle (50) of the menu and the given client y, converted to the screen
// coordinates that Click and MoveMouse expect.
POINT MenuPoint(HWND menu, int y) {
    return ClientToScreenPoint(menu, kWidth / 2, y);
}

class MenuTest : public testing::Test {
protected:
    void SetUp() override {
        App();
        m_owner = &OwnerWindow::Get();
        // The template has to load before any InsertMenu. Position 0xFFFFFFFF lies past the end,
        // so each entry is appended, which gives the order keyboard, separator, joystick, default.
        ASSERT_TRUE(m_menu.LoadMenu(L"smenuex:menuex_Fun"));
        ASSERT_TRUE(m_menu.InsertMenu(0xFFFFFFFF, MF_BYPOSITION, kKeyboard, L"键盘"));
        ASSERT_TRUE(m_menu.InsertMenu(0xFFFFFFFF, MF_BYPOSITION | MF_SEPARATOR, 0, L""));
        ASSERT_TRUE(m_menu.InsertMenu(0xFFFFFFFF, MF_BYPOSITION | MF_POPUP, kJoystick, L"摇杆"));
        ASSERT_TRUE(m_menu.InsertMenu(0xFFFFFFFF, MF_BYPOSITION, kDefault, L"默认"));
        // The MF_POPUP entry's sub-menu is reached through that entry's id. It needs its own
        // template load before entries can be inserted into it.
        SMenuEx2* sub = m_menu.GetSubMenu(kJoystick);
        ASSERT_NE(sub, nullptr);
        ASSERT_TRUE(sub->LoadMenu(L"smenuex:menuex_Fun"));
        ASSERT_TRUE(sub->InsertMenu(0xFFFFFFFF, MF_BYPOSITION, kButton1, L"按键 1"));
        ASSERT_TRUE(sub->InsertMenu(0xFFFFFFFF, MF_BYPOSITION, kButton2, L"按键 2"));
    }

    // Runs the menu while person acts; returns TrackPopupMenu's result.
    int Run(const std::function<void(HWND menu)>& person) {
        // -2 stays in place if TrackPopupMenu never returns. It differs from 0 (dismissed) and -1
        // (no menu).
        int result = -2;
        // tid is taken on the thread that calls TrackPopupMenu. The second action can then look
        // for the menu's window on that thread.
        const DWORD tid = ::GetCurrentThreadId();
        WhileRunning(
            [&] {
                result = m_menu.TrackPopupMenu(TPM_RETURNCMD, kOrigin.x, kOrigin.y, m_owner->hwnd(),
                                               100);
            },
            [&] {
                // The exact size tells the top menu apart from the sub-menu's window, which is
                // shorter.
                HWND menu = WaitForHostOfSize(tid, kWidth, kHeight);
                EXPECT_NE(menu, nullptr) << "the menu never showed";
                // If no menu appeared, person is not run, and the failed EXPECT above reports it.
                if (menu)
                    person(menu);
            });
        return result;
    }

    // Returns the first visible host window on this thread that is not the top menu's own window,
    // or nullptr if there is none.
    HWND SubMenuWindow() const {
        for (HWND h : VisibleHosts(::GetCurrentThreadId())) {
            if (h != m_menu.m_hWnd)
                return h;
        }
        return nullptr;
    }

    OwnerWindow* m_owner = nullptr;
    SMenuEx2 m_menu;
};

TEST_F(MenuTest, TemplateGivesAFixedWidthAndItsItemHeights) {
    SMenuEx2Root* root = m_menu.GetMenuRoot();
    ASSERT_NE(root, nullptr);
    SIZE sz = root->CalcMenuSize();
    EXPECT_EQ(sz.cx, kWidth);
    EXPECT_EQ(sz.cy, kHeight);
    // A second build of the same menu is refused; unknown ids have no sub-menu.
    EXPECT_FALSE(m_menu.LoadMenu(L"smenuex:menuex_Fun"));
    EXPECT_EQ(m_menu.GetSubMenu(kDefault), nullptr);
    EXPECT_EQ(m_menu.GetSubMenu(12345), nullptr);
    // Flag 0 means MF_BYCOMMAND, so 12345 is read as an entry id. No entry has that id, so the
    // insert fails.
    EXPECT_FALSE(m_menu.InsertMenu(12345, 0, 1, L"nowhere"));
}

TEST_F(MenuTest, ClickOnAnEntryReturnsItsId) {
    int result = Run([&](HWND menu) {
        RECT rc;
        ::GetWindowRect(menu, &rc);
        EXPECT_EQ(rc.left, kOrigin.x);
        EXPECT_EQ(rc.top, kOrigin.y);
        // y 67 is the default entry, which is the fourth by position.
        Click(MenuPoint(menu, kEntryCentre[3]));
    });
    EXPECT_EQ(result, kDefault);
    // Once TrackPopupMenu has returned, the static run data is cleared.
    EXPECT_EQ(SMenuEx2::s_MenuData, nullptr);
}

TEST_F(MenuTest, KeyboardChoosesAndSkipsTheSeparator) {
    // Each case runs a fresh menu, presses the keys in order and expects the id that Return picks.
    // Escape gives 0.
    const struct {
        std::vector<WORD> keys;
        int expected;
    } cases[] = {
        {{VK_DOWN, VK_RETURN}, kKeyboard},
        {{VK_UP, VK_RETURN}, kDefault}, // from nothing, Up wraps to the last
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, kKeyboard}, // wraps at the end
        {{VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, kButton1},          // Right opens, first lit
        {{VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, kButton2},
        {{VK_ESCAPE}, 0},
    };
    for (const auto& c : cases) {
        int result = Run([&](HWND) {
            for (WORD vk : c.keys)
                PressKey(vk);
        });
        EXPECT_EQ(result, c.expected) << "case ending in " << c.expected;
    }
    // The sub-menu told the owner once, with its parent's position (the separator counts).
    EXPECT_EQ(m_owner->initMenuPopups, 1);
    // Index 2 is the joystick entry's position.
    EXPECT_EQ(m_owner->lastPopupIndex, 2);
}

TEST_F(MenuTest, EscOnASubMenuClosesOnlyIt) {
    int result = Run([&](HWND menu) {
        PressKey(VK_DOWN);
        PressKey(VK_DOWN);
        PressKey(VK_RIGHT);
        // Any host window on the menu's thread other than the top menu must be the sub-menu opened
        // by Right.
        HWND sub = WaitForHost(::GetWindowThreadProcessId(menu, nullptr),
                               [menu](HWND h) { return h != menu; });
        ASSERT_NE(sub, nullptr);
        PressKey(VK_ESCAPE);
        EXPECT_TRUE(WaitForHidden(sub));
        EXPECT_TRUE(::IsWindowVisible(menu));
        PressKey(VK_RETURN); // the parent entry kept its highlight: it opens again
        EXPECT_NE(WaitForHost(::GetWindowThreadProcessId(menu, nullptr),
                              [menu](HWND h) { return h != menu; }),
                  nullptr);
        // Down then Return gives kButton1. So the sub-menu reopened by Return has no entry lit,
        // unlike the one opened by Right.
        PressKey(VK_DOWN);
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, kButton1);
}

TEST_F(MenuTest, SubMenuOpensAfterTheHoverDelay) {
    ULONGLONG opened = 0;
    int result = Run([&](HWND menu) {
        const DWORD tid = ::GetWindowThreadProcessId(menu, nullptr);
        const ULONGLONG start = ::GetTickCount64();
        // Hovering at y 41 rests on the joystick entry without clicking.
        MoveMouse(MenuPoint(menu, kEntryCentre[2]));
        ::Sleep(150);
        // After 150 ms only the top menu may be visible.
        EXPECT_EQ(VisibleHosts(tid).size(), 1u) << "opened before the delay";
        // Polls for up to 3 s until a second host window shows. opened then holds the time it
        // took.
        while (VisibleHosts(tid).size() < 2 && ::GetTickCount64() - start < 3000)
            ::Sleep(10);
        opened = ::GetTickCount64() - start;
        HWND sub = WaitForHost(
            tid, [menu](HWND h) { return h != menu; }, 3000);
        ASSERT_NE(sub, nullptr);
        RECT rcMenu, rcSub;
        ::GetWindowRect(menu, &rcMenu);
        ::GetWindowRect(sub, &rcSub);
        EXPECT_EQ(rcSub.left, rcMenu.right);   // at the parent's right edge,
        // 28 is the top border (1) plus the keyboard entry (26) plus the separator (1), which is
        // where the joystick entry starts.
        EXPECT_EQ(rcSub.top, rcMenu.top + 28); // level with its item
        // In the sub-menu, y 40 is 1 + 26 + 13, the middle of the second entry, so the click picks
        // kButton2.
        Click(ClientToScreenPoint(sub, kWidth / 2, kEntryCentre[1] + 13));
    });
    EXPECT_EQ(result, kButton2);
    // The sub-menu must not open sooner than 450 ms after the hover began.
    EXPECT_GE(opened, 450u);
}

TEST_F(MenuTest, PressOutsideDismissesAndReachesTheWindowBelow) {
    int presses = -1;
    int result = Run([&](HWND menu) {
        // The separator and the popup entry are no choices: the menu stays.
        Click(MenuPoint(menu, kEntryCentre[1]));
        Click(MenuPoint(menu, kEntryCentre[2]));
        EXPECT_TRUE(::IsWindowVisible(menu));
        presses = m_owner->buttonPresses;
        // The point (20, 400) in the owner's client area lies outside the menu. This click ends
        // the run with 0.
        Click(ClientToScreenPoint(m_owner->hwnd(), 20, 400));
    });
    EXPECT_EQ(result, 0);
    // The owner's queue is pumped, so the click that went past the menu can be dispatched to the
    // owner.
    zuvtest::PumpFor(200);
    EXPECT_EQ(m_owner->buttonPresses, presses + 1);
}

TEST_F(MenuTest, OtherWindowsKeepGettingTheirMessagesDuringARun) {
    int result = Run([&](HWND menu) {
        for (int i = 0; i < 3; ++i)
            ::PostMessageW(m_owner->hwnd(), WM_APP, 0, 0);
        const ULONGLONG end = ::GetTickCount64() + 3000;
        while (m_owner->appMessages < 3 && ::GetTickCount64() < end)
            ::Sleep(20);
        EXPECT_EQ(m_owner->appMessages, 3);
        EXPECT_TRUE(::IsWindowVisible(menu));
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(result, 0);
}

TEST_F(MenuTest, WithoutReturnCmdTheResultGoesToTheOwner) {
    int result = -2;
    WhileRunning(
        [&] { result = m_menu.TrackPopupMenu(0, kOrigin.x, kOrigin.y, m_owner->hwnd(), 100); },
        [&] {
            HWND menu = WaitForHostOfSize(::GetWindowThreadProcessId(m_owner->hwnd(), nullptr),
                                          kWidth, kHeight);
            ASSERT_NE(menu, nullptr);
            // y 14 is the keyboard entry.
            Click(MenuPoint(menu, kEntryCentre[0]));
        });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_owner->lastCommand, static_cast<WPARAM>(kKeyboard));
}

TEST_F(MenuTest, MenuWithoutWindowReturnsAtOnce) {
    SMenuEx2 unloaded;
    // A menu that never loaded has no window, so it returns -1 without running.
    EXPECT_EQ(unloaded.TrackPopupMenu(TPM_RETURNCMD, 0, 0, m_owner->hwnd(), 100), -1);
    EXPECT_FALSE(unloaded.LoadMenu(L"smenuex:no_such_menu"));
}

} // namespace
