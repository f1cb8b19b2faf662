// Model 8368's device handler on its device page: the five function pages behind the four
// caption buttons, the two key-map pages and their shared mode, and the apply and restore
// operations over all three modes.
#include "device/mainlang.h"
#include "device/mappingvalue.h"
#include "models/threemode/joysetting8368.h"
#include "models/threemode/profile8368.h"
#include "models/threemode/textmodule8368.h"
#include "tests/models/threemode/host8368test.h"
#include "tests/support/datafilefaults.h"
#include "tests/support/testfiles.h"

#include <memory>

using namespace host8368;
using namespace uploadtest;
using ZUV8368::g_profile;

namespace {

const int kPageA = 0, kPageB = 1, kSettingPage = 2;

int32_t Key(uint8_t type, uint8_t code) {
    return static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_KEY, type, code));
}

std::wstring KeyText(int32_t value) {
    return ZUV8368::g_mappingNames.GetMappingText(static_cast<MappingValue>(value), true).c_str();
}

using Handler8368Test = Host8368Test;

} // namespace

TEST_F(Handler8368Test, KeyMapCaptionReturnsToTheKeyMapPageShownLast) {
    ZUV8368::CDeviceHandler8368 fresh;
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
    expectMode(kPageB, 0);

    Click(kPageA, L"btn_keymapAgotoB");
    expectMode(kPageB, 1);

    Click(kPageB, L"btn_mode2");
    EXPECT_EQ(&g_profile.m_modes[2], g_profile.m_pCurMode);
    expectMode(kPageB, 2);
    expectMode(kPageA, 1);

    // An edit goes to the current mode only.
    Click(kPageB, L"btn_fireKey_13");
    EXPECT_EQ(20, g_profile.m_modes[2].fireSpeed[12]);
    EXPECT_EQ(0, g_profile.m_modes[0].fireSpeed[12] + g_profile.m_modes[1].fireSpeed[12]);
    EXPECT_TRUE(IsChecked(kPageB, L"btn_fireKey_13"));

    Click(kPageB, L"btn_keymapBgotoA");
    expectMode(kPageA, 2);
    Click(kPageA, L"btn_mode0");
    m_host->OnCaptionPage(0);
    Click(kPageA, L"btn_keymapAgotoB");
    expectMode(kPageB, 0);
    EXPECT_FALSE(IsChecked(kPageB, L"btn_fireKey_13"));
}

TEST_F(Handler8368Test, ApplySavesOnlyAfterAllThreeModesWentOut) {
    enum Apply { KEYMAP, SETTING };
    struct Row {
        const char* name;
        Apply apply;
        int refuse;
        std::vector<Box> boxes;
        size_t reports;
        bool saved;
        bool failSave = false;
    };
    const Row rows[] = {
        {"key map refused in mode 2",
         KEYMAP,
         2 * 24 + 3,
         {PlainError(L"下发按键4映射指令失败,请检查设备连接是否正常!"), Warning()},
         2 * 24 + 4,
         false},
        {"key map sent", KEYMAP, -1, {ApplyOk()}, 174, true},
        {"dead zone refused in mode 2",
         SETTING,
         2 * 7 + 2,
         {PlainError(L"下发虚位37指令失败,请检查设备连接是否正常!"), Warning()},
         2 * 7 + 3,
         false},
        {"dead zones sent", SETTING, -1, {ApplyOk()}, 21, true},
        // The joystick took it all, so the confirmation stands; the failed save is told.
        {"key map sent, not saved",
         KEYMAP,
         -1,
         {ApplyOk(),
          SaveError(L"Save Profile error", DataFile(L"Profile.vyj"), ERROR_ACCESS_DENIED)},
         174,
         false,
         true},
        {"dead zones sent, not saved",
         SETTING,
         -1,
         {ApplyOk(),
          SaveError(L"Save JoySetting error", DataFile(L"JoySetting.vyj"), ERROR_ACCESS_DENIED)},
         21,
         false,
         true},
    };
    g_joystick.m_bConnected = true;
    ZUV8368::g_joySetting.m_nLeftAmplify = 100;
    ZUV8368::g_joySetting.m_nRightAmplify = 0;
    g_profile.SelectMode(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sim.ClearReports();
        RemoveZuvRegistryValues();
        const std::wstring file =
            DataFile(row.apply == KEYMAP ? L"Profile.vyj" : L"JoySetting.vyj");
        testfiles::Remove(file);
        if (row.refuse >= 0)
            sim.RefuseFeatureReport(static_cast<size_t>(row.refuse));
        std::unique_ptr<CDataFileFaults> faults;
        if (row.failSave) {
            faults = std::make_unique<CDataFileFaults>();
            faults->m_bFailCreate = true;
        }

        const std::vector<Box> boxes = WithBoxes(
            [&] {
                if (row.apply == KEYMAP)
                    Handler().ApplyKeymap();
                else
                    Handler().ApplyJoySetting();
            },
            std::vector<int>(row.boxes.size(), IDOK));
        faults.reset();

        EXPECT_EQ(row.boxes, boxes);
        EXPECT_EQ(row.reports, sim.FeatureReports().size());
        EXPECT_EQ(row.saved ? (row.apply == KEYMAP ? 864u : 44u) : 0u,
                  testfiles::ReadAll(file).size());
        if (row.apply == SETTING) {
            // The registry follows every complete upload, saved or not.
            const bool sent = row.reports == 21;
            EXPECT_EQ(sent ? Bytes({0x64, 0, 0, 0}) : Bytes(), ZuvRegistryValue(L"LeftAmplify"));
            EXPECT_EQ(sent ? Bytes({0, 0, 0, 0}) : Bytes(), ZuvRegistryValue(L"RightAmplify"));
        }
    }
    EXPECT_EQ(1, g_profile.m_nCurMode);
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

    const Box question = {g_strRestoreAsk.c_str(), g_strTitle.c_str(), false};
    EXPECT_EQ(std::vector<Box>{question},
              WithBoxes([&] { Widget(kPageB, L"btn_default")->FireCommand(); }, {IDYES}));

    ZUV8368::CProfile8368 fresh;
    for (int mode = 0; mode < 3; ++mode) {
        EXPECT_EQ(fresh.m_modes[mode].keyMap[0], g_profile.m_modes[mode].keyMap[0]);
        EXPECT_EQ(0, g_profile.m_modes[mode].fireSpeed[25]);
    }
    EXPECT_EQ(1, g_profile.m_nCurMode);
    EXPECT_NE(edited, WidgetText(kPageA, L"btn_Keymap_1"));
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
    EXPECT_FALSE(Handler().m_keymapPage.HandleEvent(&fromB));
    EXPECT_EQ(std::vector<Box>{ApplyOk()}, WithBoxes([&] { applyB->FireCommand(); }, {IDOK}));
    EXPECT_EQ(174u, sim.FeatureReports().size());

    sim.ClearReports();
    EXPECT_EQ(std::vector<Box>{ApplyOk()},
              WithBoxes([&] { Widget(kSettingPage, L"btn_Applay")->FireCommand(); }, {IDOK}));
    EXPECT_EQ(21u, sim.FeatureReports().size());

    // The about page's link is taken by the device handler; another model's command is not.
    SOUI::EventCmd inside(Widget(4, L"mylink"));
    EXPECT_TRUE(Handler().HandleEvent(&inside));
    SOUI::EventCmd outside(m_host->FunctionPage(zuvtest::PageHost::TAB_8342, 3));
    EXPECT_FALSE(Handler().HandleEvent(&outside));
}
