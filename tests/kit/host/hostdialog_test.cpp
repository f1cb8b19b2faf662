/*
 * Tests the modal dialog host SHostDialog: its nested message loop, the ids and keys that end a
 * run, commands passed to the event sink, a failed create and resource leaks over many runs. Each
 * test drives the dialog from outside its loop with a timer on an owner window, because RunModal
 * blocks until the run ends. The owner's timer callback takes an action, such as a click, a posted
 * message or EndModal, and the test then checks the value RunModal returned. The leak test counts
 * system objects before and after a thousand runs, then leaks windows on purpose to show that the
 * count catches them.
 */
#include "kit/host/shostdialog.h"
#include "support/kittestapp.h"
#include "support/recordinghost.h"
#include "support/resourcecounts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace SOUI;

namespace {

// A plain window of the test that counts the messages reaching it.
class Counter : public CSimpleWnd {
public:
    // Answers a posted message, a sent one and timer 7; anything else is left to default
    // processing.
    BOOL HandleNativeMessage(HWND, UINT uMsg, WPARAM wParam, LPARAM, LRESULT& lResult) override {
        if (uMsg == WM_USER + 21) {
            ++posted;
            return TRUE;
        }
        if (uMsg == WM_USER + 20) {
            ++sent;
            // A fixed result lets the sending thread see that its message was delivered and
            // answered.
            lResult = 0x1234;
            return TRUE;
        }
        if (uMsg == WM_TIMER && wParam == 7) {
            ++ticks;
            // The test's action runs from inside the dialog's loop, since that loop also
            // dispatches this timer.
            if (onTick)
                onTick();
            return TRUE;
        }
        return FALSE;
    }
    int posted = 0, sent = 0, ticks = 0;
    std::function<void()> onTick;
};

class Dialog : public RecordingDialog {
public:
    using RecordingDialog::RecordingDialog;
    BOOL ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                            LRESULT& lResult) override {
        if (uMsg == WM_INITDIALOG) {
            // Recorded before the dialog is shown, so the run shows it only after WM_INITDIALOG.
            visibleAtInit = IsWindowVisible();
            ++inits;
            lResult = 0;
            return TRUE;
        }
        return RecordingDialog::ProcessHostMessage(hWnd, uMsg, wParam, lParam, lResult);
    }
    BOOL visibleAtInit = TRUE;
    int inits = 0;
};

} // namespace

TEST(HostDialogTest, NestedLoopKeepsOtherWindowsMessagesFlowing) {
    KitTestApp kit;
    Counter owner;
    ASSERT_NE(nullptr, owner.Create(L"owner", WS_POPUP, 0, 0, 0, 50, 50, nullptr, nullptr));
    Dialog dlg(L"LAYOUT:dlg_test");
    int postedAtEnd = -1, sentResult = 0;
    bool ownerEnabledInside = true;
    std::thread sender;
    owner.onTick = [&] {
        if (owner.ticks == 1) {
            // Read during the run: the modal run disables its owner until it ends.
            ownerEnabledInside = IsWindowEnabled(owner.m_hWnd) != FALSE;
            PostMessageW(owner.m_hWnd, WM_USER + 21, 0, 0);
            // A message sent from another thread is delivered inside the nested loop too.
            sender = std::thread([&] {
                sentResult = static_cast<int>(SendMessageW(owner.m_hWnd, WM_USER + 20, 0, 0));
            });
        } else if (owner.sent == 1 && owner.posted == 1) {
            postedAtEnd = owner.posted;
            owner.KillTimer(7);
            dlg.EndModal(5);
        }
    };
    owner.SetTimer(7, 20);
    EXPECT_EQ(5, dlg.RunModal(owner.m_hWnd));
    // Joined after RunModal because the thread's send returns only once the loop has served it.
    sender.join();
    EXPECT_EQ(1, postedAtEnd);
    EXPECT_EQ(0x1234, sentResult);
    EXPECT_FALSE(ownerEnabledInside);
    // The owner is enabled again once the run ends.
    EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
    EXPECT_EQ(1, dlg.inits);
    EXPECT_FALSE(dlg.visibleAtInit); // WM_INITDIALOG comes before the dialog shows
    EXPECT_EQ(nullptr, dlg.m_hWnd);  // the window is gone after the run
    owner.DestroyWindow();
}

// Each case starts a fresh dialog and owner, so one run's state cannot carry into the next.
TEST(HostDialogTest, IdsOneAndTwoEndTheRunAndCloseCancels) {
    KitTestApp kit;
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        INT_PTR result;
    } cases[] = {
        {"click on id 1", [](HWND h) { Click(h, 20, 20); }, IDOK},
        {"click on id 2", [](HWND h) { Click(h, 70, 20); }, IDCANCEL},
        {"WM_CLOSE", [](HWND h) { PostMessageW(h, WM_CLOSE, 0, 0); }, IDCANCEL},
        {"Escape", [](HWND h) { PostMessageW(h, WM_KEYDOWN, VK_ESCAPE, 0); }, IDCANCEL},
        {"Enter", [](HWND h) { PostMessageW(h, WM_KEYDOWN, VK_RETURN, 0); }, IDOK},
    };
    for (const Case& c : cases) {
        Dialog dlg(L"LAYOUT:dlg_test");
        Counter owner;
        owner.Create(L"owner", WS_POPUP, 0, 0, 0, 10, 10, nullptr, nullptr);
        owner.onTick = [&] {
            // Killed first, so the action happens once even if the loop dispatches more ticks.
            owner.KillTimer(7);
            c.act(dlg.m_hWnd);
        };
        owner.SetTimer(7, 10);
        EXPECT_EQ(c.result, dlg.RunModal(owner.m_hWnd)) << c.what;
        owner.DestroyWindow();
    }
}

TEST(HostDialogTest, OtherCommandsGoToTheSinkAndAFailedCreateGivesZero) {
    KitTestApp kit;
    Dialog dlg(L"LAYOUT:dlg_test");
    Counter owner;
    owner.Create(L"owner", WS_POPUP, 0, 0, 0, 10, 10, nullptr, nullptr);
    owner.onTick = [&] {
        owner.KillTimer(7);
        // A command from an id other than 1 or 2 does not end the run; it reaches the sink, and
        // EndModal sets the result.
        Click(dlg.m_hWnd, 20, 50); // id 7
        dlg.EndModal(9);
    };
    owner.SetTimer(7, 10);
    EXPECT_EQ(9, dlg.RunModal(owner.m_hWnd));
    EXPECT_EQ(1, dlg.Count(EVT_CMD, L"btn_seven"));
    owner.DestroyWindow();

    class Refusing : public SHostDialog {
    public:
        using SHostDialog::SHostDialog;
        BOOL ProcessHostMessage(HWND h, UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
            if (m == WM_CREATE) {
                r = -1;
                return TRUE;
            }
            return SHostDialog::ProcessHostMessage(h, m, w, l, r);
        }
    } refusing(L"LAYOUT:dlg_test");
    // Refusing WM_CREATE means no window and no loop, so RunModal returns 0.
    EXPECT_EQ(0, refusing.RunModal(nullptr));
}

TEST(HostDialogTest, ThousandDialogsLeaveNoGdiOrUserObjects) {
    KitTestApp kit;
    // A window made at every dialog run and never destroyed: the leak the check must catch.
    static bool leakWindows = false;
    static std::vector<HWND> leaked;
    auto run = [] {
        struct Ender {
            // A plain function pointer is needed for a system timer callback, so it cannot capture
            // state either.
            static void CALLBACK Proc(HWND hWnd, UINT, UINT_PTR id, DWORD) {
                KillTimer(hWnd, id);
                // WM_CLOSE ends the run as a cancel, so each run ends by itself.
                PostMessageW(hWnd, WM_CLOSE, 0, 0);
            }
        };
        // The dialog closes itself at its first timer tick.
        class Self : public SHostDialog {
        public:
            using SHostDialog::SHostDialog;
            BOOL ProcessHostMessage(HWND h, UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
                if (m == WM_INITDIALOG) {
                    ::SetTimer(h, 3, 1, &Ender::Proc);
                    if (leakWindows)
                        leaked.push_back(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1,
                                                           nullptr, nullptr, nullptr, nullptr));
                }
                return SHostDialog::ProcessHostMessage(h, m, w, l, r);
            }
        } self(L"LAYOUT:dlg_test");
        self.RunModal(nullptr);
    };
    // Warm-up runs fill the caches before counting, so the growth they cause is not taken for a
    // leak.
    for (int i = 0; i < 10; ++i)
        run();
    ResourceCounts before = ResourceCounts::Take();
    for (int i = 0; i < 1000; ++i)
        run();
    // Leaks returns an empty string when no count grew.
    EXPECT_EQ("", Leaks(before, ResourceCounts::Take()));

    leakWindows = true;
    before = ResourceCounts::Take();
    // Twenty deliberate leaks, one window a run, must show up as thread windows and USER objects.
    for (int i = 0; i < 20; ++i)
        run();
    const std::string leaks = Leaks(before, ResourceCounts::Take());
    EXPECT_EQ(20u, leaked.size());
    EXPECT_NE(std::string::npos, leaks.find("thread windows")) << leaks;
    EXPECT_NE(std::string::npos, leaks.find("USER objects")) << leaks;
    // The leaked windows are destroyed so later tests start clean.
    for (HWND h : leaked)
        ::DestroyWindow(h);
}
