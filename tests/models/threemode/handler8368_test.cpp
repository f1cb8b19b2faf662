// Model 8368's device handler on its device page: the five function pages behind the four
// caption buttons, the two key-map pages and their shared mode, and restoring from page B.
#include "device/mainlang.h"
#include "device/mappingvalue.h"
#include "models/threemode/joysetting8368.h"
#include "models/threemode/profile8368.h"
#include "models/threemode/textmodule8368.h"
#include "tests/models/common/handlerhosttest.h"

using namespace handlertest;
using namespace uploadtest;
using ZUV8368::g_profile;

namespace {

// Function page indices. The steps below also show the test page at 3 and the about page at 4.
const int kPageA = 0, kPageB = 1, kSettingPage = 2;

int32_t Key(uint8_t type, uint8_t code) {
    return static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_KEY, type, code));
}

std::wstring KeyText(int32_t value) {
    // Text of a mapping as the key-map buttons show it, used to compare against the widget texts.
    return ZUV8368::g_mappingNames.GetMappingText(static_cast<MappingValue>(value), true).c_str();
}

using Handler8368Test = HandlerHostTest<On8368>;

} // namespace

TEST_F(Handler8368Test, KeyMapCaptionReturnsToTheKeyMapPageShownLast) {
    ZUV8368::CDeviceHandler8368 fresh;
    // A fresh handler starts at -1 because it has shown no key-map page. The host's handler is
    // already at 0 because page A is shown at start.
    EXPECT_EQ(-1, fresh.m_nLastKeymapPage);
    EXPECT_EQ(0, ShownFunctionPage());
    EXPECT_EQ(0, Handler().m_nLastKeymapPage);

    struct Step {
        const char* what;
        std::function<void()> act;
        int shown;
        int last;
        bool testActive;
    };
    // Key-map caption 0 returns to the key-map page shown last. Captions 4 and -1 leave page 4
    // shown. m_bActive is true only while the test page is shown.
    const Step steps[] = {
        {"goto B", [this] { Click(kPageA, L"btn_keymapAgotoB"); }, 1, 1, false},
        {"setting caption", [this] { m_host->OnCaptionPage(1); }, 2, 1, false},
        {"key-map caption", [this] { m_host->OnCaptionPage(0); }, 1, 1, false},
        {"test caption", [this] { m_host->OnCaptionPage(2); }, 3, 1, true},
        {"about caption", [this] { m_host->OnCaptionPage(3); }, 4, 1, false},
        {"caption 4", [this] { m_host->OnCaptionPage(4); }, 4, 1, false},
        {"caption -1", [this] { m_host->OnCaptionPage(-1); }, 4, 1, false},
        {"key-map caption again", [this] { m_host->OnCaptionPage(0); }, 1, 1, false},
        {"goto A", [this] { Click(kPageB, L"btn_keymapBgotoA"); }, 0, 0, false},
        {"test caption from A", [this] { m_host->OnCaptionPage(2); }, 3, 0, true},
        {"key-map caption to A", [this] { m_host->OnCaptionPage(0); }, 0, 0, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(step.shown, ShownFunctionPage());
        EXPECT_EQ(step.last, Handler().m_nLastKeymapPage);
        EXPECT_EQ(step.testActive, Handler().m_testPage.m_bActive);
    }
}

TEST_F(Handler8368Test, ModeChosenOnOnePageShowsOnTheOtherWhenItIsNextShown) {
    for (int mode = 0; mode < 3; ++mode) {
        // Each mode gets distinct keys at key 1 (index 0, on page A) and key 13 (index 12, on page
        // B), so the shown text reveals which mode a page shows.
        g_profile.m_modes[mode].keyMap[0] = Key(1, static_cast<uint8_t>(0x04 + mode));
        g_profile.m_modes[mode].keyMap[12] = Key(1, static_cast<uint8_t>(0x1E + mode));
    }
    Handler().RefreshPages();
    auto expectMode = [this](int page, int mode) {
        const int key = page == kPageA ? 1 : 13;
        EXPECT_EQ(KeyText(g_profile.m_modes[mode].keyMap[key - 1]),
                  WidgetText(page, (L"btn_Keymap_" + std::to_wstring(key)).c_str()))
            << "page " << page;
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(m == mode, IsChecked(page, (L"btn_mode" + std::to_wstring(m)).c_str()))
                << "page " << page << " button " << m;
    };
    expectMode(kPageA, 0);
    expectMode(kPageB, 0);

    Click(kPageA, L"btn_mode1");
    EXPECT_EQ(1, g_profile.m_nCurMode);
    expectMode(kPageA, 1);
    // Choosing mode 1 on A leaves B showing mode 0 until B is shown again.
    expectMode(kPageB, 0);

    Click(kPageA, L"btn_keymapAgotoB");
    expectMode(kPageB, 1);

    Click(kPageB, L"btn_mode2");
    EXPECT_EQ(&g_profile.m_modes[2], g_profile.m_pCurMode);
    expectMode(kPageB, 2);
    expectMode(kPageA, 1);

    // An edit goes to the current mode only.
    Click(kPageB, L"btn_fireKey_13");
    // The fire-key click sets speed 20 in the current mode, mode 2, only.
    EXPECT_EQ(20, g_profile.m_modes[2].fireSpeed[12]);
    EXPECT_EQ(0, g_profile.m_modes[0].fireSpeed[12] + g_profile.m_modes[1].fireSpeed[12]);
    EXPECT_TRUE(IsChecked(kPageB, L"btn_fireKey_13"));

    Click(kPageB, L"btn_keymapBgotoA");
    expectMode(kPageA, 2);
    // Mode 0 chosen on A is carried to B when B is next shown, and mode 0 has no fire key on key
    // 13.
    Click(kPageA, L"btn_mode0");
    m_host->OnCaptionPage(0);
    Click(kPageA, L"btn_keymapAgotoB");
    expectMode(kPageB, 0);
    EXPECT_FALSE(IsChecked(kPageB, L"btn_fireKey_13"));
}

TEST_F(Handler8368Test, RestoreOnPageBResetsAllModesAndRefreshesPageA) {
    for (ModeKeymapRecord& r : g_profile.m_modes) {
        r.keyMap[0] = Key(1, 0x04);
        r.fireSpeed[25] = 20;
    }
    g_profile.SelectMode(1);
    m_host->OnCaptionPage(0);
    Click(kPageA, L"btn_keymapAgotoB");
    const std::wstring edited = WidgetText(kPageA, L"btn_Keymap_1");

    // The restore question has no error icon. Answering IDYES lets the restore run.
    const Box question = {g_strRestoreAsk.c_str(), g_strTitle.c_str(), false};
    EXPECT_EQ(std::vector<Box>{question},
              WithBoxes([&] { Widget(kPageB, L"btn_default")->FireCommand(); }, {IDYES}));

    ZUV8368::CProfile8368 fresh;
    for (int mode = 0; mode < 3; ++mode) {
        // Every mode goes back to the fresh profile's values, not only the current one. The
        // current mode stays 1.
        EXPECT_EQ(fresh.m_modes[mode].keyMap[0], g_profile.m_modes[mode].keyMap[0]);
        EXPECT_EQ(0, g_profile.m_modes[mode].fireSpeed[25]);
    }
    EXPECT_EQ(1, g_profile.m_nCurMode);
    EXPECT_NE(edited, WidgetText(kPageA, L"btn_Keymap_1"));
    // Page A, not only page B, is refreshed and shows the default mapping text.
    EXPECT_EQ(KeyText(Key(0, 1)), WidgetText(kPageA, L"btn_Keymap_1"));
    EXPECT_TRUE(sim.FeatureReports().empty());
}

TEST_F(Handler8368Test, EachPageTakesOnlyItsOwnEvents) {
    g_joystick.m_bConnected = true;
    // Page B's apply passes page A (outside it) and reaches the key-map apply.
    SOUI::SWindow* applyB = Widget(kPageB, L"btn_Applay");
    ASSERT_NE(nullptr, applyB);
    SOUI::EventCmd fromB(applyB);
    fromB.nameFrom = L"btn_Applay";
    // Page A refuses B's apply because the source lies outside it, so the command reaches the
    // key-map apply, which sends its batch.
    EXPECT_FALSE(Handler().m_keymapPage.HandleEvent(&fromB));
    EXPECT_EQ(std::vector<Box>{ApplyOk()}, WithBoxes([&] { applyB->FireCommand(); }, {IDOK}));
    EXPECT_EQ(174u, sim.FeatureReports().size());

    sim.ClearReports();
    EXPECT_EQ(std::vector<Box>{ApplyOk()},
              WithBoxes([&] { Widget(kSettingPage, L"btn_Applay")->FireCommand(); }, {IDOK}));
    // The setting page's apply sends its own, smaller batch.
    EXPECT_EQ(21u, sim.FeatureReports().size());

    // The about page's link is taken by the device handler; another model's command is not.
    SOUI::EventCmd inside(Widget(4, L"mylink"));
    // The about page's link, page 4, is taken by the handler. A command from 8342's about page is
    // refused.
    EXPECT_TRUE(Handler().HandleEvent(&inside));
    SOUI::EventCmd outside(m_host->FunctionPage(zuvtest::PageHost::TAB_8342, 3));
    EXPECT_FALSE(Handler().HandleEvent(&outside));
}
