// A cursor from the resources is loaded once and kept: the host sets a window's cursor on
// every mouse move, and a fresh cursor each time would never be destroyed.
#include "support/kittestapp.h"
#include "support/recordinghost.h"

#include <gtest/gtest.h>

using namespace SOUI;

TEST(CursorCacheTest, AResourceCursorIsLoadedOnceWhateverTheCaseOfItsName) {
    KitTestApp kit;
    HCURSOR first = kit.app()->LoadCursor(L"cur_test");
    ASSERT_NE(nullptr, first);
    EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), first);
    EXPECT_EQ(first, kit.app()->LoadCursor(L"cur_test"));
    EXPECT_EQ(first, kit.app()->LoadCursor(L"CUR_TEST"));
    EXPECT_EQ(nullptr, kit.app()->LoadCursor(L"no_such_cursor"));
}

TEST(CursorCacheTest, HoveringAWindowWithAResourceCursorKeepsOneCursor) {
    KitTestApp kit;
    RecordingHost host(L"LAYOUT:cursor_test");
    ASSERT_NE(nullptr, host.CreateHost(nullptr, 50, 50));
    host.ShowWindow(SW_SHOWNOACTIVATE);
    host.UpdateWindow();
    SetCursorPos(50 + 20, 50 + 20); // over "pointer", cursor "cur_test"
    HCURSOR shown = nullptr;
    for (int i = 0; i < 50; ++i) {
        SendMessageW(host.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(host.m_hWnd),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        if (i == 0)
            shown = GetCursor();
        ASSERT_EQ(shown, GetCursor()) << "move " << i;
    }
    EXPECT_EQ(kit.app()->LoadCursor(L"cur_test"), shown);
    host.DestroyWindow();
}
