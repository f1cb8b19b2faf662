// The main window's layout as the kit builds it from the program's resources: its host,
// device tabs, caption widgets and tray icon.
#include "app/namedids.h"
#include "app/registercontrols.h"
#include "app/trayicon/sshellnotifyicon.h"
#include "kit/host/shostwnd.h"
#include "kit/widgets/stabctrl.h"
#include "tests/kit/support/kittestapp.h"
#include "tests/kit/support/screenshot.h"
#include "tests/support/messagepump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace SOUI;

namespace {

// Each test builds the main window afresh from the XML_MAINWND layout and looks its widgets up
// from the root.
class MainLayoutTest : public ::testing::Test {
protected:
    // The own classes and the named-ID table must be in place before CreateHost, because the
    // layout names those classes and the ID tests read IDs from the table.
    void SetUp() override {
        RegisterZuvControls(*kit.app());
        kit.app()->InitNamedIDs(g_namedIds, g_namedIdCount, TRUE);
        // On failure the test stops here and root stays null.
        ASSERT_TRUE(host.CreateHost());
        root = host.GetRoot();
    }
    // The host is destroyed while the kit still exists, and pumping for 50 ms lets the window's
    // pending messages run before the fixture goes away.
    void TearDown() override {
        if (host.IsWindow())
            host.DestroyWindow();
        zuvtest::PumpFor(50);
    }
    SWindow* Named(const wchar_t* name) const { return root->FindChildByName(name); }

    // Declared before host, so the kit is built first and destroyed last, outliving the window
    // built over it.
    KitTestApp kit;
    SHostWnd host{L"LAYOUT:XML_MAINWND"};
    SWindow* root = nullptr;
};

// The client area is 800 by 450, and both the big and small icons are set on the window.
TEST_F(MainLayoutTest, HostIsTheTranslucentMainWindowOfTheSize) {
    RECT rc = {};
    host.GetClientRect(&rc);
    EXPECT_EQ(rc.right - rc.left, 800);
    EXPECT_EQ(rc.bottom - rc.top, 450);
    // Translucent by its layout; its picture is opaque, so the kit shows an ordinary window.
    EXPECT_TRUE(host.IsTranslucent());
    // WS_EX_LAYERED is checked only after a paint, when the kit has decided how to show the
    // translucent window.
    host.UpdateWindow();
    EXPECT_FALSE(host.GetExStyle() & WS_EX_LAYERED);
    wchar_t title[32] = {};
    ::GetWindowTextW(host.m_hWnd, title, 32);
    EXPECT_STREQ(title, L"软件");
    EXPECT_NE(::SendMessageW(host.m_hWnd, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(::SendMessageW(host.m_hWnd, WM_GETICON, ICON_SMALL, 0), 0);
}

// Pages 0 to 3 are the four models and page 4 holds the picture asking for a joystick; the first
// page is selected at start.
TEST_F(MainLayoutTest, DeviceTabsHoldTheFourModelsAndTheNoJoystickPicture) {
    auto* tabs = root->FindChildByName2<STabCtrl>(L"tabctrl_devices");
    ASSERT_NE(tabs, nullptr);
    const wchar_t* const titles[] = {L"device8368", L"device8342", L"device8329", L"device8317",
                                     L"NotInsertedDialog"};
    ASSERT_EQ(tabs->GetPageCount(), 5);
    for (int i = 0; i < 5; ++i) {
        auto* page = static_cast<STabPage*>(tabs->GetPage(i));
        ASSERT_NE(page, nullptr) << i;
        EXPECT_EQ(page->GetTitle(), SStringW(titles[i])) << i;
        // Each model page brings its own function tabs.
        if (i < 4) {
            EXPECT_NE(page->FindChildByName(L"tabctrl_funPages"), nullptr) << i;
        }
    }
    // The picture is the no-joystick page's first child and fills the whole 800 by 450 client
    // area.
    SWindow* picture = tabs->GetPage(4)->GetWindow(GSW_FIRSTCHILD);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetBkgndSkin(), GETSKIN(L"skin_Noinserted_png", 100));
    EXPECT_EQ(picture->GetWindowRect(), CRect(0, 0, 800, 450));
    EXPECT_EQ(tabs->GetCurSel(), 0);
}

// The caption spans the top 44 pixels; its seven widgets are checked for class, place, skin and
// ID.
TEST_F(MainLayoutTest, CaptionWidgetsSitWhereTheyShould) {
    SWindow* caption = Named(L"caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->IsClass(L"caption"));
    EXPECT_EQ(caption->GetWindowRect(), CRect(0, 0, 800, 44));
    struct {
        const wchar_t* name;
        const wchar_t* cls;
        CRect rect;
        const wchar_t* skin;
    } widgets[] = {
        {L"img_logo", L"img", CRect(0, 0, 244, 57), L"skin_logo_png"},
        {L"btn_keymapPage", L"imgbtn", CRect(246, 0, 338, 40), L"skin_homepageBtn_png"},
        {L"btn_joystickSetting", L"imgbtn", CRect(350, 0, 442, 40), L"skin_joysetpageBtn_png"},
        {L"btn_functionTest", L"imgbtn", CRect(454, 0, 546, 40),
         L"skin_functionaltestingPageBtn_png"},
        {L"btn_about", L"imgbtn", CRect(558, 0, 650, 40), L"skin_aboutpageBtn_png"},
        {L"btn_min", L"imgbtn", CRect(712, 4, 744, 36), L"skin_mini_png"},
        {L"btn_close", L"imgbtn", CRect(752, 4, 784, 36), L"skin_x_png"},
    };
    // IDs follow the widgets' order: img_logo gets 65538, btn_keymapPage 65539, and so on up to
    // btn_close at 65544, after tabctrl_devices at 65536 and caption at 65537.
    int expectedId = 65538;
    for (const auto& w : widgets) {
        // Depth 1: only the caption's direct children are searched.
        SWindow* wnd = caption->FindChildByName(w.name, 1);
        ASSERT_NE(wnd, nullptr) << std::wstring(w.name).size();
        EXPECT_TRUE(wnd->IsClass(w.cls));
        EXPECT_EQ(wnd->GetWindowRect(), w.rect) << std::wstring(w.name).size();
        // Skins are fetched at scale 100, the scale at which the layout uses them.
        ISkinObj* skin = GETSKIN(w.skin, 100);
        EXPECT_NE(skin, nullptr);
        EXPECT_EQ(wnd->GetBkgndSkin(), skin);
        EXPECT_EQ(wnd->GetID(), expectedId++);
    }
    EXPECT_EQ(Named(L"tabctrl_devices")->GetID(), 65536);
    EXPECT_EQ(caption->GetID(), 65537);
}

// The tray icon is found by its numeric ID 110; it has one icon, no tip, a popup menu and a live
// callback window, and takes no space in the layout.
TEST_F(MainLayoutTest, TrayIconIsFoundByItsId) {
    auto* icon = root->FindChildByID2<SShellNotifyIcon>(110);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetMenuKind(), SShellNotifyIcon::MenuPopup);
    EXPECT_EQ(icon->GetMenu(), SStringW(L"SMENUEX:menuex_tray"));
    EXPECT_EQ(icon->GetIconCount(), 1u);
    EXPECT_TRUE(icon->GetTip().IsEmpty());
    EXPECT_TRUE(::IsWindow(icon->GetCallbackHwnd()));
    EXPECT_TRUE(icon->GetWindowRect().IsRectEmpty());
}

// The picture that asks for a joystick, with the caption over it, and the first model's key
// map under the caption with its logo: what shows is what their skins draw.
TEST_F(MainLayoutTest, NoJoystickPageScreenshot) {
    // The page buttons and the logo are hidden, since the logo reaches down to y 57, past the
    // caption's 44, into the band that is checked.
    auto* tabs = root->FindChildByName2<STabCtrl>(L"tabctrl_devices");
    tabs->SelectPage(4);
    for (const wchar_t* name :
         {L"btn_keymapPage", L"btn_joystickSetting", L"btn_functionTest", L"btn_about"})
        Named(name)->SetVisible(FALSE, TRUE);
    Named(L"img_logo")->SetVisible(FALSE, TRUE);
    host.ShowWindow(SW_SHOW);
    host.UpdateWindow();
    SaveScreenshot(host.GetRenderTarget(), "main_nojoystick");
    // The no-joystick picture is laid over the whole window, so only the band below the caption is
    // compared with it, where more than 99 percent must match.
    const CRect below(0, 44, 800, 450), whole(0, 0, 800, 450);
    EXPECT_GT(
        ShareDrawnAs(host.GetRenderTarget(), below, GETSKIN(L"skin_Noinserted_png", 100), whole),
        0.99);

    // Back on the first model's page with its widgets shown again, the key-map page's skin must
    // match over half of the area below y 60, and the logo over 90 percent of its own rect.
    tabs->SelectPage(0);
    for (const wchar_t* name :
         {L"btn_keymapPage", L"btn_joystickSetting", L"btn_functionTest", L"btn_about"})
        Named(name)->SetVisible(TRUE, TRUE);
    Named(L"img_logo")->SetVisible(TRUE, TRUE);
    Named(L"btn_keymapPage")->SetCheck(TRUE);
    host.UpdateWindow();
    SaveScreenshot(host.GetRenderTarget(), "main_page0");
    auto* funPages = tabs->GetPage(0)->FindChildByName2<STabCtrl>(L"tabctrl_funPages");
    ASSERT_NE(funPages, nullptr);
    SWindow* keymap = BackgroundOf(funPages->GetPage(0));
    ASSERT_NE(keymap, nullptr);
    const double pageShare = ShareDrawnAs(host.GetRenderTarget(), CRect(0, 60, 800, 450),
                                          keymap->GetBkgndSkin(), keymap->GetWindowRect());
    const double logoShare = ShareDrawnAs(host.GetRenderTarget(), CRect(0, 0, 244, 57),
                                          GETSKIN(L"skin_logo_png", 100), CRect(0, 0, 244, 57));
    // The printed shares show how close each run comes to its threshold.
    std::printf("key map page %.3f, logo %.3f\n", pageShare, logoShare);
    EXPECT_GT(pageShare, 0.5);
    EXPECT_GT(logoShare, 0.9);
    // The no-joystick picture now matching under half of the band shows that the tab switch took
    // effect.
    EXPECT_LT(
        ShareDrawnAs(host.GetRenderTarget(), below, GETSKIN(L"skin_Noinserted_png", 100), whole),
        0.5);
}

} // namespace
