#include "kit/widgets/sbutton.h"
#include "kit/widgets/ssliderbar.h"
#include "kit/widgets/stabctrl.h"
#include "support/kittestapp.h"
#include "support/recordinghost.h"

#include <gtest/gtest.h>

using namespace SOUI;

namespace {

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, host.CreateHost());
        host.UpdateWindow();
        root = host.GetRoot();
    }
    KitTestApp kit;
    RecordingHost host{L"LAYOUT:input_test"};
    SWindow* root = nullptr;
};

} // namespace

TEST_F(WidgetTest, TabSelectionShowsOnePageAndIgnoresTheShownOrMissingOnes) {
    STabCtrl* tabs = root->FindChildByName2<STabCtrl>(L"tabs");
    ASSERT_NE(nullptr, tabs);
    EXPECT_EQ(2, tabs->GetPageCount());
    EXPECT_EQ(0, tabs->GetCurSel());
    SWindow* first = tabs->GetPage(0);
    SWindow* second = tabs->GetPage(1);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_FALSE(second->IsVisible());
    EXPECT_EQ(CRect(0, 0, 300, 200), first->GetWindowRect()); // no tab strip
    EXPECT_EQ(nullptr, tabs->GetPage(2));
    EXPECT_EQ(nullptr, tabs->GetPage(-1));

    EXPECT_TRUE(tabs->SelectPage(1));
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());
    EXPECT_TRUE(root->FindChildByName(L"on_second")->IsVisible(TRUE));
    EXPECT_FALSE(root->FindChildByName(L"on_first")->IsVisible(TRUE));
    EXPECT_FALSE(tabs->SelectPage(1));
    EXPECT_FALSE(tabs->SelectPage(2));
    EXPECT_FALSE(tabs->SelectPage(-1));
    EXPECT_EQ(1, tabs->GetCurSel());
}

TEST_F(WidgetTest, ImageButtonDrawsItsCheckedStateThroughTheStateMap) {
    SImageButton* sw = root->FindChildByName2<SImageButton>(L"btn_switch");
    ASSERT_NE(nullptr, sw);
    EXPECT_EQ(CRect(100, 10, 110, 20), sw->GetWindowRect()); // size from the skin's frame
    IRenderTarget* rt = host.GetRenderTarget();
    host.UpdateWindow();
    EXPECT_EQ(0xFF00FF00u, rt->GetPixel(105, 15)); // frame 0
    SendMouse(host.m_hWnd, WM_MOUSEMOVE, 105, 15);
    host.UpdateWindow();
    EXPECT_EQ(0xFF00FF00u, rt->GetPixel(105, 15)); // hover maps to frame 0
    sw->SetChecked(TRUE);
    host.UpdateWindow();
    EXPECT_EQ(0xFFFFFF00u, rt->GetPixel(105, 15)); // checked maps to frame 1
    EXPECT_TRUE(sw->IsChecked());
}

TEST_F(WidgetTest, ButtonSkinFollowsHoverAndPress) {
    IRenderTarget* rt = host.GetRenderTarget();
    EXPECT_EQ(0xFF0000FFu, rt->GetPixel(15, 65)); // btn_over, normal: blue
    SendMouse(host.m_hWnd, WM_MOUSEMOVE, 15, 65);
    host.UpdateWindow();
    EXPECT_EQ(0xFF00FF00u, rt->GetPixel(15, 65)); // hover: green
    SendMouse(host.m_hWnd, WM_LBUTTONDOWN, 15, 65, MK_LBUTTON);
    host.UpdateWindow();
    EXPECT_EQ(0xFFFF0000u, rt->GetPixel(15, 65)); // pressed: red
    SendMouse(host.m_hWnd, WM_LBUTTONUP, 15, 65);
    SendMouse(host.m_hWnd, WM_MOUSEMOVE, 250, 180);
    host.UpdateWindow();
    EXPECT_EQ(0xFF0000FFu, rt->GetPixel(15, 65));
}

TEST_F(WidgetTest, SliderFiresOnlyWhenTheUserMovesIt) {
    SSliderBar* slider = root->FindChildByName2<SSliderBar>(L"slider");
    ASSERT_NE(nullptr, slider);
    EXPECT_TRUE(slider->IsClass(L"progress"));
    EXPECT_TRUE(slider->SetValue(40));
    EXPECT_FALSE(slider->SetValue(40));
    EXPECT_TRUE(slider->SetValue(1000));
    EXPECT_EQ(100, slider->GetValue()); // kept inside the range
    EXPECT_EQ(0, host.Count(EVT_SLIDER_POS));
    slider->SetValue(0);

    // Rail from x 10 to 120 with the thumb's centre running all of it.
    CRect rc = slider->GetWindowRect();
    int y = rc.CenterPoint().y;
    Click(host.m_hWnd, 10 + 55, y);
    EXPECT_EQ(50, slider->GetValue());
    ASSERT_EQ(1, host.Count(EVT_SLIDER_POS, L"slider"));
    EXPECT_EQ(0, host.Count(EVT_CMD, L"slider"));

    CRect thumb = slider->GetThumbRect();
    SendMouse(host.m_hWnd, WM_LBUTTONDOWN, thumb.CenterPoint().x, y, MK_LBUTTON);
    SendMouse(host.m_hWnd, WM_MOUSEMOVE, 10 + 88, y, MK_LBUTTON);
    SendMouse(host.m_hWnd, WM_MOUSEMOVE, 500, y, MK_LBUTTON); // dragged past the end
    SendMouse(host.m_hWnd, WM_LBUTTONUP, 500, y);
    EXPECT_EQ(100, slider->GetValue());
    EXPECT_EQ(3, host.Count(EVT_SLIDER_POS, L"slider"));
}

// The thumb's centre runs evenly from half a thumb inside one end to half a thumb inside the
// other, so the thumb shows whole at 0 and at 100, and a click on its centre gives its value
// back, to a pixel.
TEST_F(WidgetTest, SliderThumbShowsWholeAtBothEndsAndMovesEvenlyBetween) {
    SSliderBar* slider = root->FindChildByName2<SSliderBar>(L"slider");
    ASSERT_NE(nullptr, slider);
    const CRect rc = slider->GetWindowRect(); // x 10 to 120, a 20-pixel thumb
    ASSERT_EQ(CRect(10, 120, 120, 140), rc);
    const struct {
        int value;
        int centre;
    } rows[] = {{0, 20}, {25, 42}, {50, 65}, {75, 87}, {99, 109}, {100, 110}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        slider->SetValue(row.value);
        const CRect thumb = slider->GetThumbRect();
        EXPECT_EQ(CRect(row.centre - 10, 120, row.centre + 10, 140), thumb);
        EXPECT_EQ(rc, rc | thumb) << "the thumb lies inside the slider";
        // Ninety pixels for a hundred values: a click on the centre is a value off at most.
        EXPECT_NEAR(row.value, slider->ValueFromPoint(thumb.CenterPoint()), 1);
    }
}

// A widget hidden with its page lets go of the mouse: back on its page it shows neither its
// hover nor its pressed look, and a release there is no click.
TEST_F(WidgetTest, WidgetHiddenWithItsPageLosesItsHoverAndPressedLook) {
    STabCtrl* tabs = root->FindChildByName2<STabCtrl>(L"tabs");
    SWindow* button = root->FindChildByName(L"btn_on_first");
    ASSERT_NE(nullptr, tabs);
    ASSERT_NE(nullptr, button);
    IRenderTarget* rt = host.GetRenderTarget();
    const struct {
        const char* name;
        bool press;
        DWORD look; // while the mouse is on it
    } rows[] = {{"hovered", false, 0xFF00FF00u}, {"pressed", true, 0xFFFF0000u}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SendMouse(host.m_hWnd, WM_MOUSEMOVE, 260, 160);
        if (row.press)
            SendMouse(host.m_hWnd, WM_LBUTTONDOWN, 260, 160, MK_LBUTTON);
        host.UpdateWindow();
        EXPECT_EQ(row.look, rt->GetPixel(260, 160));

        tabs->SelectPage(1);
        tabs->SelectPage(0);
        host.UpdateWindow();
        EXPECT_EQ(0u, button->GetState() & (WndState_Hover | WndState_PushDown));
        EXPECT_EQ(0xFF0000FFu, rt->GetPixel(260, 160)) << "the normal look";
        EXPECT_EQ(nullptr, ::GetCapture());

        SendMouse(host.m_hWnd, WM_LBUTTONUP, 260, 160);
        EXPECT_EQ(0, host.Count(EVT_CMD, L"btn_on_first"));
        SendMouse(host.m_hWnd, WM_MOUSEMOVE, 250, 180);
    }
}
