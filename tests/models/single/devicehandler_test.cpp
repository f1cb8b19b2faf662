/*
 * Tests the 8342 handler on its model page in three areas. The first is how caption page numbers
 * pick the shown function page and set the test pages' active flag, including out-of-range
 * captions. The second is how a handler without Init, or given a page without function pages,
 * copes. The third is a device check that arrives while a key-map apply's failure box is open.
 * That test runs the apply inside dialogdriver::WhileModal, while the helper waits for the box
 * with WaitOnHelper, posts the check, counts reports and then answers both boxes.
 */
#include "device/hiddirectinputwnd.h"
#include "device/mainlang.h"
#include "device/mappingvalue.h"
#include "kit/widgets/stabctrl.h"
#include "models/single/devicehandler.h"
#include "tests/controls/guidriver.h"
#include "tests/models/common/handlerhosttest.h"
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

using namespace handlertest;
using namespace uploadtest;
using zuvtest::PageHost;

namespace {

const int kTab = PageHost::TAB_8342;

// The first visible window of this process with dialog class "#32770" is written through lParam,
// and returning FALSE ends the walk.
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

// Polls done every 20 ms and returns false once GetTickCount64 passes the deadline, 20 s by
// default.
template <class Pred> bool WaitOnHelper(Pred done, DWORD timeoutMs = 20000) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() > end)
            return false;
        Sleep(20);
    }
    return true;
}

class DeviceHandlerTest : public HandlerHostTest<On8342> {
protected:
    SOUI::SStringW KeyText(int key) const {
        SOUI::SWindow* pKey =
            m_host->Widget(kTab, 0, (L"btn_Keymap_" + std::to_wstring(key)).c_str());
        // "<missing>" makes an absent button compare unequal instead of being dereferenced.
        return pKey ? pKey->GetWindowText() : SOUI::SStringW(L"<missing>");
    }
};

} // namespace

TEST_F(DeviceHandlerTest, CaptionPagesSelectTheFunctionPageAndActivateOnlyTheTestPage) {
    EXPECT_EQ(0, ShownFunctionPage());
    EXPECT_FALSE(Handler().m_testPage.m_bActive);
    struct Step {
        int caption;
        int shown;
        bool active;
    };
    // Captions 4 and -1 leave page 2 shown and active, while 3, 1 and 0 deactivate it. The 8317
    // handler's flag follows the same steps.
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
    // An event that arrives before Init is not handled.
    EXPECT_FALSE(fresh.HandleEvent(&cmd));

    // A device page without the function pages (a skin folder may replace a layout) is
    // skipped, not dereferenced.
    fresh.Init(m_host->FunctionPage(kTab, 3));
    fresh.OnCaptionPage(2);
    EXPECT_TRUE(fresh.m_testPage.m_bActive);
}

// A device check may run inside a builder's failure box: it uploads on a handle of its own
// while the interrupted batch still holds its handle, and the batch then stops and closes.
TEST_F(DeviceHandlerTest, DeviceCheckDuringAFailureBoxUploadsOnItsOwnHandle) {
    g_joystick.m_bConnected = true;
    // Index 5 is key 6's report, so the apply stops there with its box.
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
            // Waits for the check's 57 key-map and 4 dead-zone reports after the apply's 6.
            checkDone = WaitOnHelper([&] { return sim.FeatureReports().size() >= 6 + 61; });
            Sleep(200); // nothing more may come
            // Read while the box still shows, when only the apply's handle should be open.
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
    // The check's last dead-zone report, code 38, carries 0.
    EXPECT_EQ(Report(0xF4, 0, 38, 0, 0), reports.back().bytes);
    // The check's complete dead-zone batch writes the registry, but no Profile.vyj is written.
    EXPECT_FALSE(ZuvRegistryValue(L"LeftAmplify").empty());
    EXPECT_FALSE(testfiles::Exists(DataFile(L"Profile.vyj")));
}
