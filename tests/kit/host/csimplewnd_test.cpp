/*
 * Tests the native window wrapper CSimpleWnd by driving real windows through the system message
 * loop. RecordingWnd logs each message it receives, answers the few a test needs, and can delete
 * itself once the wrapper calls ReleaseThunk after the window's last message. The tests cover
 * creation and timers, closing, a window destroyed from inside its own handler, refused creation
 * in both forms, and centring. PumpFor runs the loop for a given time, since timers and posted
 * messages arrive only through dispatch.
 */
#include "kit/host/csimplewnd.h"
#include "support/refusecreation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class RecordingWnd : public SOUI::CSimpleWnd {
public:
    explicit RecordingWnd(bool* released = nullptr) : m_released(released) {}

    BOOL HandleNativeMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                             LRESULT& lResult) override {
        // The flag is put back after MessageMap, so this dispatch leaves the caller's value
        // unchanged.
        BOOL saved = m_bMsgHandled;
        BOOL handled = MessageMap(hWnd, uMsg, wParam, lParam, lResult);
        m_bMsgHandled = saved;
        return handled;
    }
    // The wrapper's own release comes first; deleting itself is the last step, since nothing of
    // the object may be used after it.
    void ReleaseThunk() override {
        CSimpleWnd::ReleaseThunk();
        if (m_released)
            *m_released = true;
        if (m_selfOwned)
            delete this;
    }

    std::vector<UINT> seen;
    int timerTicks = 0;
    bool m_selfOwned = false;
    bool destroyInsideHandler = false;
    bool refuseCreate = false;

private:
    BOOL MessageMap(HWND, UINT uMsg, WPARAM, LPARAM, LRESULT& lResult) {
        seen.push_back(uMsg);
        if (uMsg == WM_CREATE) {
            // Returning -1 from WM_CREATE makes the system refuse the window, so Create returns
            // null.
            lResult = refuseCreate ? -1 : 0;
            return TRUE;
        }
        if (uMsg == WM_TIMER) {
            ++timerTicks;
            return TRUE;
        }
        if (uMsg == WM_USER + 1) {
            if (destroyInsideHandler)
                DestroyWindow();
            // The object must still be alive here, after its window went away.
            lResult = m_hWnd == nullptr ? 7 : 3;
            return TRUE;
        }
        return FALSE;
    }
    bool* m_released;
};

// The unsigned difference stays right when the tick count wraps; the short sleep keeps the loop
// from spinning the CPU.
void PumpFor(DWORD ms) {
    DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < ms) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    }
}

} // namespace

TEST(CSimpleWndTest, MessageOnlyWindowGetsCreateAndTimer) {
    RecordingWnd wnd;
    // HWND_MESSAGE as parent makes a message-only window, never shown.
    HWND hWnd = wnd.Create(L"test_msg_window", 0, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
    ASSERT_NE(nullptr, hWnd);
    EXPECT_EQ(hWnd, wnd.m_hWnd);

    EXPECT_NE(wnd.seen.end(), std::find(wnd.seen.begin(), wnd.seen.end(), UINT(WM_CREATE)));
    // A 10 ms timer over a 200 ms pump leaves room for timer coarseness and still asks for at
    // least two ticks.
    wnd.SetTimer(0, 10);
    PumpFor(200);
    EXPECT_GE(wnd.timerTicks, 2);
    wchar_t cls[64] = {};
    GetClassNameW(hWnd, cls, 64);
    EXPECT_STREQ(L"SOUIHOST", cls);
    // DestroyWindow also clears m_hWnd, so the wrapper never keeps a handle that is gone.
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_FALSE(IsWindow(hWnd));
}

// With WM_CLOSE left unhandled, default processing destroys the window, and the self-owned object
// deletes itself after the last message.
TEST(CSimpleWndTest, UnhandledCloseDestroysAndReleasesAfterTheLastMessage) {
    bool released = false;
    auto* wnd = new RecordingWnd(&released);
    wnd->m_selfOwned = true;
    HWND hWnd = wnd->Create(L"closing", WS_POPUP, 0, 0, 0, 10, 10, nullptr, nullptr);
    ASSERT_NE(nullptr, hWnd);
    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    PumpFor(50);
    EXPECT_TRUE(released);
    EXPECT_FALSE(IsWindow(hWnd));
}

// The release waits until the handler that destroyed the window has returned, which is why that
// handler can still read m_hWnd.
TEST(CSimpleWndTest, DestroyInsideOwnHandlerDefersTheRelease) {
    bool released = false;
    auto* wnd = new RecordingWnd(&released);
    wnd->m_selfOwned = true;
    wnd->destroyInsideHandler = true;
    HWND hWnd = wnd->Create(L"self_destroying", WS_POPUP, 0, 0, 0, 10, 10, nullptr, nullptr);
    ASSERT_NE(nullptr, hWnd);
    EXPECT_EQ(7, SendMessageW(hWnd, WM_USER + 1, 0, 0));
    EXPECT_TRUE(released);
    EXPECT_FALSE(IsWindow(hWnd));
}

// Refused inside WM_CREATE, or before the first message: no window, and the object, even one
// that deletes itself after its last message, is still the creator's.
TEST(CSimpleWndTest, FailedCreateReturnsNullAndLeavesTheObjectToItsCreator) {
    // For the in-create case the handler itself refuses; for the other case the refusal comes
    // before any message, so seen holds no WM_CREATE.
    for (bool inCreate : {true, false}) {
        SCOPED_TRACE(inCreate ? "refused in WM_CREATE" : "refused before the first message");
        RefuseWindowCreation refuse(inCreate ? L"" : L"refused");
        ASSERT_TRUE(refuse.Installed());
        bool released = false;
        auto* wnd = new RecordingWnd(&released);
        wnd->m_selfOwned = true;
        wnd->refuseCreate = inCreate;
        EXPECT_EQ(nullptr, wnd->Create(L"refused", WS_POPUP, 0, 0, 0, 10, 10, nullptr, nullptr));
        EXPECT_EQ(nullptr, wnd->m_hWnd);
        // ReleaseThunk never runs on a failed create, so the object is deleted here by the test.
        EXPECT_FALSE(released);
        EXPECT_EQ(inCreate, std::count(wnd->seen.begin(), wnd->seen.end(), UINT(WM_CREATE)) == 1);
        delete wnd;
    }
}

// Checks that centring uses the monitor's work area, not the full screen.
TEST(CSimpleWndTest, CenterWindowUsesTheWorkArea) {
    RecordingWnd wnd;
    ASSERT_NE(nullptr, wnd.Create(L"centred", WS_POPUP, 0, 0, 0, 200, 100, nullptr, nullptr));
    wnd.CenterWindow(wnd.m_hWnd);
    RECT rc;
    wnd.GetWindowRect(&rc);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    GetMonitorInfoW(MonitorFromWindow(wnd.m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
    // Halving each rectangle's width with integers can lose a pixel, so a tolerance of 1 is
    // allowed.
    EXPECT_NEAR((mi.rcWork.left + mi.rcWork.right) / 2, (rc.left + rc.right) / 2, 1);
    EXPECT_NEAR((mi.rcWork.top + mi.rcWork.bottom) / 2, (rc.top + rc.bottom) / 2, 1);
    wnd.DestroyWindow();
}
