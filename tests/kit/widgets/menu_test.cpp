/*
 * Tests the layered SMenuEx, loaded from this executable's resources, and the native SMenu built
 * from XML. TrackMenu runs its own message loop, so each test arms timer 5 on an Owner window and
 * posts its input from the first tick. Owner records every WM_COMMAND the menu sends it. It also
 * counts a private message, which shows that ordinary messages are still dispatched during the
 * run.
 */
#include "kit/widgets/smenu.h"
#include "kit/widgets/smenuex.h"
#include "support/kittestapp.h"
#include "support/recordinghost.h"

#include <gtest/gtest.h>

#include <functional>

using namespace SOUI;

namespace {

// The menu's owner: records WM_COMMAND and runs a step at its first timer tick.
class Owner : public CSimpleWnd {
public:
    // Returning TRUE marks the message handled; FALSE leaves it to the window's default handling.
    BOOL HandleNativeMessage(HWND, UINT uMsg, WPARAM wParam, LPARAM, LRESULT&) override {
        if (uMsg == WM_COMMAND) {
            commands.push_back(static_cast<int>(wParam));
            return TRUE;
        }
        if (uMsg == WM_USER + 21) {
            ++ticks;
            return TRUE;
        }
        if (uMsg == WM_TIMER && wParam == 5) {
            // The timer is killed before step runs, so the step happens once even if it pumps
            // messages itself.
            KillTimer(5);
            if (step)
                step();
            return TRUE;
        }
        return FALSE;
    }
    std::vector<int> commands;
    int ticks = 0;
    std::function<void()> step;
};

} // namespace

TEST(MenuExTest, LoadsTheVocabularyAndSizesItself) {
    KitTestApp kit;
    SMenuEx menu;
    EXPECT_FALSE(menu.LoadMenuRes(L"SMENUEX:no_such"));
    ASSERT_TRUE(menu.LoadMenuRes(L"smenuex:menu_test"));
    EXPECT_FALSE(menu.LoadMenuRes(L"smenuex:menu_test")); // built once
    SWindow* exit = menu.GetMenuItem(9999);
    ASSERT_NE(nullptr, exit);
    EXPECT_EQ(SStringW(L"Exit"), exit->GetWindowText());
    exit->SetWindowText(L"Quit");
    EXPECT_EQ(SStringW(L"Quit"), exit->GetWindowText());
    EXPECT_EQ(nullptr, menu.GetMenuItem(1234));
    SIZE sz = menu.GetMenuRoot()->GetDesiredSize(10000, 10000);
    EXPECT_EQ(80, sz.cx); // minWidth
    EXPECT_EQ(40, sz.cy); // two items of 20
    // The menu window must carry WS_EX_LAYERED.
    EXPECT_TRUE(menu.GetExStyle() & WS_EX_LAYERED);
}

TEST(MenuExTest, ChoosingAnItemSendsItsCommandToTheOwner) {
    KitTestApp kit;
    Owner owner;
    owner.Create(L"owner", WS_POPUP, 0, 0, 0, 10, 10, nullptr, nullptr);
    SMenuEx menu;
    ASSERT_TRUE(menu.LoadMenuRes(L"SMENUEX:menu_test"));
    owner.step = [&] {
        // Posted before the clicks, so ticks == 1 proves the menu's loop dispatched the owner's
        // message too.
        PostMessageW(owner.m_hWnd, WM_USER + 21, 0, 0); // keeps flowing during the run
        // (30, 30) is in the menu's client coordinates; with items 20 high, y 30 lies on the
        // second item, whose id is 12.
        for (UINT msg : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) // the second item
            PostMessageW(menu.m_hWnd, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                         MAKELPARAM(30, 30));
    };
    owner.SetTimer(5, 10);
    // Without TPM_RETURNCMD the chosen item goes to the owner as WM_COMMAND 12, and TrackMenu
    // itself returns 1.
    EXPECT_EQ(1u, menu.TrackMenu(0, 100, 100, owner.m_hWnd, 100));
    ASSERT_EQ(1u, owner.commands.size());
    EXPECT_EQ(12, owner.commands[0]);
    EXPECT_EQ(1, owner.ticks);
    // The menu window is hidden again once the run ends.
    EXPECT_FALSE(menu.IsWindowVisible());
    owner.DestroyWindow();
}

TEST(MenuExTest, DismissingSendsCommandZero) {
    KitTestApp kit;
    struct Case {
        const char* what;
        std::function<void(HWND menu, HWND owner)> act;
        bool quits;
    } cases[] = {
        {"escape", [](HWND m, HWND) { PostMessageW(m, WM_KEYDOWN, VK_ESCAPE, 0); }, false},
        {"press outside", [](HWND, HWND o) { PostMessageW(o, WM_LBUTTONDOWN, 0, 0); }, false},
        {"middle press outside", [](HWND, HWND o) { PostMessageW(o, WM_MBUTTONDOWN, 0, 0); },
         false},
        // WM_QUIT stays queued for the outer loop.
        {"quit", [](HWND, HWND) { PostQuitMessage(3); }, true},
    };
    for (const Case& c : cases) {
        Owner owner;
        owner.Create(L"owner", WS_POPUP, 0, 0, 0, 10, 10, nullptr, nullptr);
        SMenuEx menu;
        ASSERT_TRUE(menu.LoadMenuRes(L"SMENUEX:menu_test"));
        owner.step = [&] { c.act(menu.m_hWnd, owner.m_hWnd); };
        owner.SetTimer(5, 10);
        // Only the command matters here: each way of dismissing must send WM_COMMAND 0.
        menu.TrackMenu(0, 50, 50, owner.m_hWnd, 100);
        ASSERT_EQ(1u, owner.commands.size()) << c.what;
        EXPECT_EQ(0, owner.commands[0]) << c.what;
        MSG quit;
        // Only the quit case should leave WM_QUIT queued. Removing it here keeps it from ending
        // the next case's run.
        EXPECT_EQ(c.quits, PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE)
            << c.what;
        owner.DestroyWindow();
    }
}

TEST(MenuExTest, KeyboardChoosesWithReturnCmd) {
    KitTestApp kit;
    Owner owner;
    owner.Create(L"owner", WS_POPUP, 0, 0, 0, 10, 10, nullptr, nullptr);
    SMenuEx menu;
    ASSERT_TRUE(menu.LoadMenuRes(L"SMENUEX:menu_test"));
    owner.step = [&] {
        // Keys go to whatever has the focus; the run hands them to the menu.
        PostMessageW(owner.m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(owner.m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(owner.m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
    };
    owner.SetTimer(5, 10);
    // With TPM_RETURNCMD, two Down presses land on the second item and Return hands back its id,
    // 12, with no WM_COMMAND sent.
    EXPECT_EQ(12u, menu.TrackMenu(TPM_RETURNCMD, 50, 50, owner.m_hWnd, 100));
    EXPECT_TRUE(owner.commands.empty());
    owner.DestroyWindow();
}

TEST(NativeMenuTest, BuildsFromAMenuElement) {
    pugi::xml_document doc;
    // The separator counts as an item, so there are three; the item holding children becomes a
    // submenu at index 2.
    doc.load_string(
        "<menu><item id=\"5\">Five</item><sep/><item text=\"Sub\"><item id=\"6\">Six</item>"
        "</item></menu>");
    SMenu menu;
    ASSERT_TRUE(menu.LoadMenu(doc.document_element()));
    EXPECT_EQ(3, GetMenuItemCount(menu.GetHMenu()));
    EXPECT_EQ(5u, GetMenuItemID(menu.GetHMenu(), 0));
    EXPECT_NE(nullptr, GetSubMenu(menu.GetHMenu(), 2));
    pugi::xml_document other;
    other.load_string("<menuRoot/>");
    SMenu refused;
    // A root element not named menu is refused.
    EXPECT_FALSE(refused.LoadMenu(other.document_element()));
}
