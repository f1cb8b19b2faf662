// The keyboard and mouse dialogs run modally under Wine and are clicked as a person would.
#include "tests/controls/controlsapp.h"
#include "tests/controls/guidriver.h"

#include "controls/skeyboad.h"
#include "controls/smousedialog.h"
#include "controls/smybutton.h"
#include "tests/support/messagepump.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace ctltest;

namespace {

// The dialogs' client sizes, from their layouts.
const SIZE kKeyboardSize = {776, 344};
const SIZE kMouseSize = {319, 344};

struct Outcome {
    INT_PTR result = -1;
    int value = -1;
};

class DialogsTest : public testing::Test {
protected:
    void SetUp() override {
        App();
        m_owner = &OwnerWindow::Get();
    }

    // Runs a dialog while a person acts on its window.
    template <class Dialog, class Read>
    Outcome Run(Dialog& dlg, SIZE size, const std::function<void(HWND)>& person, Read read) {
        Outcome out;
        const DWORD tid = ::GetCurrentThreadId();
        WhileRunning([&] { out.result = dlg.RunModal(m_owner->hwnd()); },
                     [&] {
                         HWND h = WaitForHostOfSize(tid, size.cx, size.cy);
                         ASSERT_NE(h, nullptr) << "the dialog never showed";
                         EXPECT_FALSE(::IsWindowEnabled(m_owner->hwnd()));
                         person(h);
                     });
        out.value = read(dlg);
        EXPECT_TRUE(::IsWindowEnabled(m_owner->hwnd()));
        return out;
    }

    Outcome RunKeyboard(const std::function<void(HWND)>& person) {
        SKeyboad dlg;
        return Run(dlg, kKeyboardSize, person, [](SKeyboad& d) { return d.m_nKeyUsage; });
    }
    Outcome RunMouse(bool buttonsOnly, const std::function<void(HWND)>& person) {
        SMouseDialog dlg;
        dlg.m_bButtonsOnly = buttonsOnly;
        return Run(dlg, kMouseSize, person, [](SMouseDialog& d) { return d.m_nMouseCode; });
    }

    OwnerWindow* m_owner = nullptr;
};

// A person clicking points of the dialog (its client coordinates).
std::function<void(HWND)> Clicks(std::vector<POINT> points) {
    return [points](HWND h) {
        for (POINT pt : points)
            Click(ClientToScreenPoint(h, pt.x, pt.y));
    };
}

// A key at layout position (x, y), clicked in its middle.
POINT Key(int x, int y) {
    return {x + 16, y + 16};
}

TEST_F(DialogsTest, KeyboardReturnsTheUsageOfTheClickedKey) {
    const struct {
        const char* key;
        POINT at;
        int usage;
    } cases[] = {
        {"kbhuanhao (id 1, not OK)", Key(23, 100), 0x35},
        {"kb1 (id 2, not Cancel)", Key(57, 100), 0x1E},
        {"kbMultiply: keypad /", Key(658, 100), 0x54},
        {"kbby: keypad *", Key(692, 100), 0x55},
        {"kb_xiaodian: keypad .", Key(692, 251), 0x63},
        {"kbRightXiegan: backslash", Key(460, 137), 0x31},
        {"Spc", {174 + 58, 251 + 16}, 0x2C},
    };
    for (const auto& c : cases) {
        Outcome out = RunKeyboard(Clicks({c.at}));
        EXPECT_EQ(out.result, 1) << c.key;
        EXPECT_EQ(out.value, c.usage) << c.key;
    }
}

TEST_F(DialogsTest, KeyboardClosedWithoutAKeyReturnsNothing) {
    Outcome out = RunKeyboard(Clicks({{722 + 14, 16 + 14}}));
    EXPECT_EQ(out.result, 2);
    EXPECT_EQ(out.value, 0);
}

// A mouse button at layout position (x, y), clicked in its middle.
POINT Button(int x, int y) {
    return {x + 29, y + 29};
}

TEST_F(DialogsTest, MouseDialogReturnsTheActionCodes) {
    const struct {
        const char* button;
        POINT at;
        int code;
    } cases[] = {
        {"msdlg_leftkey (id 1, not OK)", Button(71, 81), 1},
        {"msdlg_rightkey (id 2, not Cancel)", Button(191, 81), 2},
        {"msdlg_wheeldown", Button(161, 143), 38},
        {"msdlg_y_up, over the caption strip", Button(131, 19), 35},
        {"msdlg_x_left", Button(41, 143), 33},
    };
    for (const auto& c : cases) {
        Outcome out = RunMouse(false, Clicks({c.at}));
        EXPECT_EQ(out.result, 1) << c.button;
        EXPECT_EQ(out.value, c.code) << c.button;
    }
}

TEST_F(DialogsTest, MouseDialogOffersOnlyTheButtonsWhenAsked) {
    // The direction buttons are hidden: clicks on them reach nothing, then the middle key.
    Outcome out = RunMouse(
        true, Clicks({Button(131, 19), Button(161, 143), Button(221, 143), Button(131, 81)}));
    EXPECT_EQ(out.result, 1);
    EXPECT_EQ(out.value, 3);
}

TEST_F(DialogsTest, MouseDialogClosedWithoutAChoiceReturnsNothing) {
    Outcome out = RunMouse(false, Clicks({{267 + 14, 16 + 14}}));
    EXPECT_EQ(out.result, 2);
    EXPECT_EQ(out.value, 0);
}

// Esc and Enter are not the keys with ids 2 and 1: Esc closes without a choice, Enter with
// nothing focused does nothing.
TEST_F(DialogsTest, EscClosesWithoutAChoiceAndEnterAloneChoosesNothing) {
    auto enterThenEsc = [](HWND h) {
        PressKey(VK_RETURN);
        EXPECT_TRUE(::IsWindowVisible(h));
        PressKey(VK_ESCAPE);
    };
    Outcome keyboard = RunKeyboard(enterThenEsc);
    EXPECT_EQ(keyboard.result, 2);
    EXPECT_EQ(keyboard.value, 0);
    Outcome mouse = RunMouse(false, enterThenEsc);
    EXPECT_EQ(mouse.result, 2);
    EXPECT_EQ(mouse.value, 0);
}

// The two-skin button: its first picture idle, its second under the mouse, its first again
// when disabled. Read from the dialog's surface at a point of the key cap.
TEST_F(DialogsTest, KeyShowsItsSecondPictureUnderTheMouse) {
    SKeyboad dlg;
    ASSERT_NE(dlg.CreateHost(m_owner->hwnd()), nullptr);
    dlg.ShowWindow(SW_SHOWNORMAL);
    SmyButton* key = dlg.GetRoot()->FindChildByName2<SmyButton>(L"kbQ");
    ASSERT_NE(key, nullptr);
    const SOUI::CRect rc = key->GetWindowRect();
    auto capGreen = [&] {
        zuvtest::PumpFor(100);
        dlg.UpdateWindow();
        DWORD px = dlg.GetRenderTarget()->GetPixel(rc.left + 5, rc.top + 20);
        return static_cast<int>((px >> 8) & 0xFF) - static_cast<int>((px >> 16) & 0xFF);
    };
    const int idle = capGreen();
    MoveMouse(ClientToScreenPoint(dlg.m_hWnd, rc.left + 5, rc.top + 20));
    const int hot = capGreen();
    key->EnableWindow(FALSE, TRUE);
    const int disabled = capGreen();
    MoveMouse(ClientToScreenPoint(dlg.m_hWnd, 5, 300));
    EXPECT_LT(idle, 30);     // the dark cap
    EXPECT_GT(hot, 30);      // the teal cap
    EXPECT_LT(disabled, 30); // the first picture, even under the mouse
    dlg.DestroyWindow();
}

} // namespace
