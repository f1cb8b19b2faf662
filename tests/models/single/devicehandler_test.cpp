#include "device/hiddirectinputwnd.h"
#include "device/mainlang.h"
#include "device/mappingvalue.h"
#include "kit/widgets/stabctrl.h"
#include "models/single/devicehandler.h"
#include "tests/controls/guidriver.h"
#include "tests/models/single/uploadtest.h"
#include "tests/support/datafilefaults.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/messagepump.h"
#include "tests/support/pagehost.h"
#include "tests/support/testfiles.h"

#include <atomic>
#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace uploadtest;
using zuvtest::PageHost;

namespace {

const int kTab = PageHost::TAB_8342;

std::wstring DataFile(const wchar_t* name) {
    return testfiles::ZuvDataFolder() + L"\\8342\\" + name;
}

BOOL CALLBACK TakeVisibleMessageBox(HWND hWnd, LPARAM lParam) {
    wchar_t szClass[16] = {};
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    GetClassNameW(hWnd, szClass, 16);
    if (pid == GetCurrentProcessId() && IsWindowVisible(hWnd) && wcscmp(szClass, L"#32770") == 0) {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

// A visible message box of this process, or null.
HWND FindMessageBox() {
    HWND found = nullptr;
    EnumWindows(TakeVisibleMessageBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

template <class Pred> bool WaitOnHelper(Pred done, DWORD timeoutMs = 20000) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() > end)
            return false;
        Sleep(20);
    }
    return true;
}

class DeviceHandlerTest : public UploadTest {
protected:
    void SetUp() override {
        UploadTest::SetUp();
        testfiles::Remove(DataFile(L"Profile.vyj"));
        testfiles::Remove(DataFile(L"JoySetting.vyj"));
        ZUV8342::g_mappingNames.FillJoyNames();
        m_host = std::make_unique<PageHost>();
        ASSERT_TRUE(m_host->Open());
        m_host->SelectDeviceTab(kTab);
    }
    void TearDown() override {
        dialogdriver::CancelAllDialogs();
        m_host.reset();
        testfiles::Remove(DataFile(L"Profile.vyj"));
        testfiles::Remove(DataFile(L"JoySetting.vyj"));
        UploadTest::TearDown();
    }

    ZUV8342::CDeviceHandler8342& Handler() { return m_host->m_handler8342; }

    // Clicks a widget of model 8342's pages and lets the host dispatch until the person has
    // answered the boxes.
    std::vector<Box> ClickWithBoxes(int page, const wchar_t* name, size_t boxCount) {
        SOUI::SWindow* pWidget = m_host->Widget(kTab, page, name);
        EXPECT_NE(nullptr, pWidget) << testing::PrintToString(std::wstring(name));
        if (!pWidget)
            return {};
        const POINT pt = m_host->ScreenCentre(pWidget);
        std::atomic<bool> answered{false};
        std::vector<Box> boxes;
        EXPECT_TRUE(dialogdriver::WhileModal(
            [&] {
                ctltest::Click(pt);
                zuvtest::PumpUntil([&] { return answered.load(); }, 20000);
                zuvtest::PumpPending();
            },
            [&] {
                for (size_t i = 0; i < boxCount; ++i) {
                    dialogdriver::MessageBoxInfo info = dialogdriver::AnswerMessageBox(IDOK);
                    if (info.found)
                        boxes.push_back({info.text, info.caption, info.errorIcon});
                }
                answered = true;
            }));
        return boxes;
    }

    SOUI::SStringW KeyText(int key) const {
        SOUI::SWindow* pKey =
            m_host->Widget(kTab, 0, (L"btn_Keymap_" + std::to_wstring(key)).c_str());
        return pKey ? pKey->GetWindowText() : SOUI::SStringW(L"<missing>");
    }
    int ShownFunctionPage() const {
        auto* pPages =
            m_host->DevicePage(kTab)->FindChildByName2<SOUI::STabCtrl>(L"tabctrl_funPages");
        return pPages ? pPages->GetCurSel() : -1;
    }

    std::unique_ptr<PageHost> m_host;
};

Box Warning() {
    return {g_strDeviceWarning.c_str(), g_strTitle.c_str(), true};
}
Box ApplyOk() {
    return {g_strApplyOk.c_str(), g_strTitle.c_str(), false};
}
// The builders' and the profile's style: the system's default title and the error icon.
Box PlainError(const wchar_t* text) {
    return {text, L"Error", true};
}

TEST_F(DeviceHandlerTest, EachApplyWarnsOnFailureAndSavesAndConfirmsOnlyAfterACompleteUpload) {
    enum Apply { KEYMAP, SETTING };
    struct Row {
        const char* name;
        Apply apply;
        bool connected;
        int refuse;
        bool failSave;
        std::vector<Box> boxes;
        size_t reports;
        bool saved;
    };
    const wchar_t* kRefusedKey = L"下发按键3映射指令失败,请检查设备连接是否正常!";
    const wchar_t* kRefusedZone = L"下发虚位35指令失败,请检查设备连接是否正常!";
    const Row rows[] = {
        {"key map, not connected", KEYMAP, false, -1, false, {Warning()}, 0, false},
        {"key map, refused report",
         KEYMAP,
         true,
         2,
         false,
         {PlainError(kRefusedKey), Warning()},
         3,
         false},
        {"key map, sent", KEYMAP, true, -1, false, {ApplyOk()}, 57, true},
        {"key map, sent but not saved",
         KEYMAP,
         true,
         -1,
         true,
         {ApplyOk(),
          SaveError(L"Save Profile error", DataFile(L"Profile.vyj"), ERROR_ACCESS_DENIED)},
         57,
         false},
        {"setting, not connected", SETTING, false, -1, false, {Warning()}, 0, false},
        {"setting, refused report",
         SETTING,
         true,
         1,
         false,
         {PlainError(kRefusedZone), Warning()},
         2,
         false},
        {"setting, sent", SETTING, true, -1, false, {ApplyOk()}, 4, true},
        {"setting, sent but not saved",
         SETTING,
         true,
         -1,
         true,
         {ApplyOk(),
          SaveError(L"Save JoySetting error", DataFile(L"JoySetting.vyj"), ERROR_ACCESS_DENIED)},
         4,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sim.ClearReports();
        RemoveZuvRegistryValues();
        const std::wstring file =
            DataFile(row.apply == KEYMAP ? L"Profile.vyj" : L"JoySetting.vyj");
        testfiles::Remove(file);
        g_joystick.m_bConnected = row.connected;
        if (row.refuse >= 0)
            sim.RefuseFeatureReport(static_cast<size_t>(row.refuse));
        std::unique_ptr<CDataFileFaults> faults;
        if (row.failSave) {
            faults = std::make_unique<CDataFileFaults>();
            faults->m_bFailCreate = true;
        }

        std::vector<Box> boxes = WithBoxes(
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
        EXPECT_EQ(0, sim.OpenHandles());
        EXPECT_EQ(row.saved, testfiles::Exists(file));
        if (row.saved) {
            EXPECT_EQ(row.apply == KEYMAP ? 388u : 24u, testfiles::ReadAll(file).size());
        }
        // The registry follows every complete dead-zone upload, saved or not.
        EXPECT_EQ(row.apply == SETTING && row.reports == 4,
                  !ZuvRegistryValue(L"LeftAmplify").empty());
    }
}

TEST_F(DeviceHandlerTest, RestoreAsksAndResetsAndRefreshesOnlyOnYes) {
    const int32_t keyboardA =
        static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_KEY, MAPPING_TYPE_KEYBOARD, 0x04));
    ZUV8342::g_profile.m_modes[0].keyMap[0] = keyboardA;
    Handler().RefreshPages();
    const SOUI::SStringW keyboardText = KeyText(1);

    const Box question = {g_strRestoreAsk.c_str(), g_strTitle.c_str(), false};
    EXPECT_EQ(std::vector<Box>{question},
              WithBoxes([&] { Handler().RestoreKeymapDefaults(); }, {IDNO}));
    EXPECT_EQ(keyboardA, ZUV8342::g_profile.m_modes[0].keyMap[0]);
    EXPECT_EQ(keyboardText, KeyText(1));

    EXPECT_EQ(std::vector<Box>{question},
              WithBoxes([&] { Handler().RestoreKeymapDefaults(); }, {IDYES}));
    EXPECT_EQ(static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_KEY, MAPPING_TYPE_JOYSTICK, 1)),
              ZUV8342::g_profile.m_modes[0].keyMap[0]);
    EXPECT_NE(keyboardText, KeyText(1));
    // Neither saved nor sent.
    EXPECT_FALSE(testfiles::Exists(DataFile(L"Profile.vyj")));
    EXPECT_TRUE(sim.FeatureReports().empty());
}

TEST_F(DeviceHandlerTest, LoadingAProfileRefreshesThePagesEvenWhenNothingWasTaken) {
    ZUV8342::g_profile.m_modes[0].keyMap[0] =
        static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_KEY, MAPPING_TYPE_KEYBOARD, 0x04));
    const SOUI::SStringW before = KeyText(1);
    EXPECT_TRUE(dialogdriver::WhileModal([&] { Handler().LoadProfileFromFile(); },
                                         [] { dialogdriver::CancelFileDialog(); }));
    EXPECT_NE(before, KeyText(1));
}

TEST_F(DeviceHandlerTest, CaptionPagesSelectTheFunctionPageAndActivateOnlyTheTestPage) {
    EXPECT_EQ(0, ShownFunctionPage());
    EXPECT_FALSE(Handler().m_testPage.m_bActive);
    struct Step {
        int caption;
        int shown;
        bool active;
    };
    const Step steps[] = {{2, 2, true},  {3, 3, false}, {2, 2, true}, {4, 2, true},
                          {-1, 2, true}, {1, 1, false}, {0, 0, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption);
        m_host->OnCaptionPage(step.caption);
        EXPECT_EQ(step.shown, ShownFunctionPage());
        EXPECT_EQ(step.active, Handler().m_testPage.m_bActive);
        EXPECT_EQ(step.active, m_host->m_handler8317.m_testPage.m_bActive);
    }

    // The page already shown still refreshes.
    ZUV8342::g_profile.m_modes[0].keyMap[0] =
        static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_KEY, MAPPING_TYPE_KEYBOARD, 0x04));
    const SOUI::SStringW before = KeyText(1);
    m_host->OnCaptionPage(0);
    EXPECT_NE(before, KeyText(1));

    // Before Init a handler has no page to select.
    ZUV8342::CDeviceHandler8342 fresh;
    fresh.OnCaptionPage(2);
    EXPECT_FALSE(fresh.m_testPage.m_bActive);
    SOUI::EventCmd cmd(m_host->Widget(kTab, 3, L"mylink"));
    EXPECT_FALSE(fresh.HandleEvent(&cmd));

    // A device page without the function pages (a skin folder may replace a layout) is
    // skipped, not dereferenced.
    fresh.Init(m_host->FunctionPage(kTab, 3));
    fresh.OnCaptionPage(2);
    EXPECT_TRUE(fresh.m_testPage.m_bActive);
}

TEST_F(DeviceHandlerTest, EachApplyButtonReachesItsOwnApply) {
    g_joystick.m_bConnected = true;
    m_host->OnCaptionPage(1);
    EXPECT_EQ(std::vector<Box>{ApplyOk()}, ClickWithBoxes(1, L"btn_Applay", 1));
    EXPECT_EQ(4u, sim.FeatureReports().size());
    EXPECT_TRUE(testfiles::Exists(DataFile(L"JoySetting.vyj")));
    EXPECT_FALSE(testfiles::Exists(DataFile(L"Profile.vyj")));

    sim.ClearReports();
    m_host->OnCaptionPage(0);
    EXPECT_EQ(std::vector<Box>{ApplyOk()}, ClickWithBoxes(0, L"btn_Applay", 1));
    EXPECT_EQ(57u, sim.FeatureReports().size());
    EXPECT_TRUE(testfiles::Exists(DataFile(L"Profile.vyj")));
}

TEST_F(DeviceHandlerTest, CommandsFromInsideThePageAreTakenAndOthersPassOn) {
    // The about page has no handler: the device handler takes its command itself.
    SOUI::SWindow* pLink = m_host->Widget(kTab, 3, L"mylink");
    ASSERT_NE(nullptr, pLink);
    SOUI::EventCmd inside(pLink);
    EXPECT_TRUE(Handler().HandleEvent(&inside));
    EXPECT_FALSE(inside.bubbleUp);

    // Another model's command is left to that model's handler.
    SOUI::SWindow* pOtherPage = m_host->FunctionPage(PageHost::TAB_8329, 3);
    ASSERT_NE(nullptr, pOtherPage);
    SOUI::EventCmd outside(pOtherPage);
    EXPECT_FALSE(Handler().HandleEvent(&outside));
    EXPECT_TRUE(m_host->m_handler8329.HandleEvent(&outside));

    // Events that are not commands are never taken by the closing rule.
    SOUI::EventSwndMouseHover hover(pLink);
    EXPECT_FALSE(Handler().HandleEvent(&hover));
}

// A device check may run inside a builder's failure box: it uploads on a handle of its own
// while the interrupted batch still holds its handle, and the batch then stops and closes.
TEST_F(DeviceHandlerTest, DeviceCheckDuringAFailureBoxUploadsOnItsOwnHandle) {
    g_joystick.m_bConnected = true;
    sim.RefuseFeatureReport(5);
    const HWND hHost = m_host->m_hWnd;
    int openDuringBox = -1;
    bool checkDone = false;
    std::vector<Box> boxes;
    EXPECT_TRUE(dialogdriver::WhileModal(
        [&] { Handler().ApplyKeymap(); },
        [&] {
            if (!WaitOnHelper([] { return FindMessageBox(); }))
                return;
            PostMessageW(hHost, WM_DEVICE_CHECK, 0, 0);
            checkDone = WaitOnHelper([&] { return sim.FeatureReports().size() >= 6 + 61; });
            Sleep(200); // nothing more may come
            openDuringBox = sim.OpenHandles();
            for (int i = 0; i < 2; ++i) {
                auto info = dialogdriver::AnswerMessageBox(IDOK);
                if (info.found)
                    boxes.push_back({info.text, info.caption, info.errorIcon});
            }
        }));
    ASSERT_TRUE(checkDone);
    EXPECT_EQ(1, openDuringBox) << "only the interrupted batch's handle is open";
    EXPECT_EQ(0, sim.OpenHandles());
    EXPECT_FALSE(g_quiet);
    const std::vector<Box> expectedBoxes = {
        PlainError(L"下发按键6映射指令失败,请检查设备连接是否正常!"), Warning()};
    EXPECT_EQ(expectedBoxes, boxes);

    // Five went out, the sixth was refused, then the check's whole batch, and nothing after.
    std::vector<zuvtest::SimFeatureReport> reports = sim.FeatureReports();
    ASSERT_EQ(6u + 57 + 4, reports.size());
    std::vector<Bytes> keymap = DefaultKeymapBatch();
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(keymap[i], reports[i].bytes);
        EXPECT_EQ(i != 5, reports[i].accepted);
    }
    for (size_t i = 0; i < 57; ++i) {
        EXPECT_EQ(keymap[i], reports[6 + i].bytes) << i;
        EXPECT_TRUE(reports[6 + i].accepted);
    }
    EXPECT_EQ(Report(0xF4, 0, 38, 0, 0), reports.back().bytes);
    EXPECT_FALSE(ZuvRegistryValue(L"LeftAmplify").empty());
    EXPECT_FALSE(testfiles::Exists(DataFile(L"Profile.vyj")));
}

} // namespace
