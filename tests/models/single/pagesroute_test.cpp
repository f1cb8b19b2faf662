// The setting and test pages on the program's own road: the shared host with the real device
// handlers and the real device link (device check, poll ticks every 33 ms), worked by clicks.
#include "buildsettings.h"
#include "controls/saixsctrl.h"
#include "controls/slampctrl.h"
#include "device/directinputjoystick.h"
#include "kit/widgets/ssliderbar.h"
#include "models/common/motorstrength.h"
#include "tests/controls/guidriver.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/messagepump.h"
#include "tests/support/pagehost.h"
#include "tests/support/simjoystick.h"
#include "tests/support/testfiles.h"
#include "tests/support/endrumble.h"

#include <gtest/gtest.h>

#include <vector>

using namespace SOUI;
using zuvtest::PageHost;

namespace {

// SetUp asserts that the device check lands on the 8317 tab. In that tab's function pages, index 1
// is the setting page and index 2 the test page.
const int kTab = PageHost::TAB_8317;
const int kSettingPage = 1, kTestPage = 2;

// SetUp deletes this file, so the size and byte checks read only what this test's own Apply wrote.
std::wstring JoySettingFile() {
    return testfiles::ZuvDataFolder() + L"\\8317\\JoySetting.vyj";
}

// Reads a binary value under HKCU\SOFTWARE\ZUV into a 16-byte buffer, then trims it to the size
// reported. A missing value, a value of another type or one over 16 bytes gives an empty vector.
std::vector<uint8_t> RegistryValue(const wchar_t* name) {
    std::vector<uint8_t> data(16);
    DWORD size = static_cast<DWORD>(data.size());
    if (RegGetValueW(HKEY_CURRENT_USER, L"SOFTWARE\\ZUV", name, RRF_RT_REG_BINARY, nullptr,
                     data.data(), &size) != ERROR_SUCCESS)
        return {};
    data.resize(size);
    return data;
}

// Member pointers formed through a derived class read the position the control holds, so SAixsCtrl
// needs no accessor for the test.
struct StickProbe : SAixsCtrl {
    static POINT Of(SAixsCtrl* w) { return {w->*(&StickProbe::m_nX), w->*(&StickProbe::m_nY)}; }
};
struct LampProbe : SLampCtrl {
    static int Lit(SLampCtrl* w) { return w->*(&LampProbe::m_bLit); }
};

class PagesRouteTest : public ::testing::Test {
protected:
    // Clears the global joystick and 8317 setting, the settings file and both strength values, so
    // the checks after Apply see only this test's writes. The simulated 8317 is attached before
    // the host opens its device link.
    void SetUp() override {
        g_joystick.m_bConnected = false;
        g_joystick.m_joyState = {};
        ZUV8317::g_joySetting.ResetDefaults();
        testfiles::Remove(JoySettingFile());
        RegDeleteKeyValueW(HKEY_CURRENT_USER, L"SOFTWARE\\ZUV", L"LeftAmplify");
        RegDeleteKeyValueW(HKEY_CURRENT_USER, L"SOFTWARE\\ZUV", L"RightAmplify");
        m_id = sim.Attach(zuvtest::SimJoystick::Model(8317));
        ASSERT_TRUE(host.Open());
        ASSERT_TRUE(host.StartDeviceLink());
        ASSERT_EQ(kTab, host.CurrentDeviceTab());
        // Connected once a poll has read the joystick.
        ASSERT_TRUE(zuvtest::PumpUntil([] { return g_joystick.m_bConnected; }, 3000));
        // Reports sent while connecting are dropped, so OutputReports and FeatureReports hold only
        // what the test's clicks cause.
        sim.ClearReports();
    }
    // Dialogs are cancelled first so that no modal loop outlives the test. The device link is
    // stopped before the joystick is closed.
    void TearDown() override {
        dialogdriver::CancelAllDialogs();
        host.StopDeviceLink();
        g_joystick.Close();
        zuvtest::EndRumble();
        g_joystick.m_bConnected = false;
        ZUV8317::g_joySetting.ResetDefaults();
    }

    SWindow* Widget(int page, const wchar_t* name) { return host.Widget(kTab, page, name); }
    // A click on a slider's rail at a fraction of its width; the value it took.
    int ClickSlider(const wchar_t* name, double fraction) {
        // A missing widget, or one that is not a slider, gives -1, which the callers' ASSERT_GT(…,
        // 0) rejects.
        SSliderBar* slider = sobj_cast<SSliderBar>(Widget(kSettingPage, name));
        if (!slider)
            return -1;
        const CRect rc = slider->GetWindowRect();
        // Example: a rail from x 40 to 240 with fraction 0.25 is clicked at x 90, halfway down.
        // The point is then converted to screen coordinates for the real click.
        POINT pt = {rc.left + static_cast<int>(rc.Width() * fraction), rc.CenterPoint().y};
        ::ClientToScreen(host.m_hWnd, &pt);
        ctltest::Click(pt);
        zuvtest::PumpFor(50);
        return slider->GetValue();
    }
    // Waits for poll ticks to carry the simulator's state onto the page.
    void Ticks(int n) {
        // Counts from the current tick so that n new ticks pass. After 3 s it returns anyway and
        // leaves the expectations that follow to fail.
        const int until = host.pollTicks + n;
        zuvtest::PumpUntil([&] { return host.pollTicks >= until; }, 3000);
    }

    zuvtest::SimJoystick sim;
    PageHost host;
    int m_id = 0;
};

} // namespace

TEST_F(PagesRouteTest, SlidersSetByMouseAreWhatApplySendsAndStores) {
    host.OnCaptionPage(kSettingPage);
    host.UpdateWindow();
    const int x = ClickSlider(L"slider_Xaix", 0.5);
    const int rz = ClickSlider(L"slider_RZaix", 0.25);
    ASSERT_GT(x, 0);
    ASSERT_GT(rz, 0);
    EXPECT_TRUE(sim.OutputReports().empty()) << "a dead zone does not rumble";
    const int motor = ClickSlider(L"slider_md1", 0.75);
    ASSERT_GT(motor, 0);
    ASSERT_TRUE(zuvtest::PumpUntil([&] { return !sim.OutputReports().empty(); }, 3000));
    // Both motors, bytes 3 and 4 of the first output report, carry the clicked strength at full
    // deflection.
    const int byte = MotorByte(motor, kFullDeflection);
    EXPECT_EQ(byte, sim.OutputReports().front().bytes[3]);
    EXPECT_EQ(byte, sim.OutputReports().front().bytes[4]);

    // Apply shows a message box. WhileModal clicks Apply and, while that box's modal loop runs,
    // answers it with OK; the box must be there and carry no error icon.
    dialogdriver::MessageBoxInfo box;
    EXPECT_TRUE(dialogdriver::WhileModal(
        [&] {
            ctltest::Click(host.ScreenCentre(Widget(kSettingPage, L"btn_Applay")));
            zuvtest::PumpFor(300);
        },
        [&] { box = dialogdriver::AnswerMessageBox(IDOK); }));
    EXPECT_TRUE(box.found);
    EXPECT_FALSE(box.errorIcon);

    // Each feature report is kept as bytes 1, 3 and 4: the F4 marker, the axis code and the dead
    // zone. There are four reports, for X, Y, throttle and twist, and the two untouched axes stay
    // at 0.
    std::vector<std::vector<uint8_t>> deadZones;
    for (const zuvtest::SimFeatureReport& r : sim.FeatureReports())
        deadZones.push_back({r.bytes[1], r.bytes[3], r.bytes[4]});
    const std::vector<std::vector<uint8_t>> expected = {{0xF4, 33, static_cast<uint8_t>(x)},
                                                        {0xF4, 35, 0},
                                                        {0xF4, 37, 0},
                                                        {0xF4, 38, static_cast<uint8_t>(rz)}};
    EXPECT_EQ(expected, deadZones);
    const std::vector<uint8_t> strength = {static_cast<uint8_t>(motor), 0, 0, 0};
    EXPECT_EQ(strength, RegistryValue(L"LeftAmplify"));
    EXPECT_EQ(strength, RegistryValue(L"RightAmplify"));
    const testfiles::Bytes file = testfiles::ReadAll(JoySettingFile());
    // The 24-byte file holds the X dead zone at byte 4, the twist dead zone at byte 16 and the
    // motor strength at byte 20.
    ASSERT_EQ(24u, file.size());
    EXPECT_EQ(x, file[4]);
    EXPECT_EQ(rz, file[16]);
    EXPECT_EQ(motor, file[20]);
}

TEST_F(PagesRouteTest, TheTestPageFollowsTheStickOnPollTicksAndButtonOneRumbles) {
    host.OnCaptionPage(kTestPage);
    sim.MoveStick(m_id, 0, 65535);
    sim.PressButton(m_id, 1, true);
    sim.PressButton(m_id, 7, true);
    Ticks(3);
    auto* stick = sobj_cast<SAixsCtrl>(Widget(kTestPage, L"AixctrXY"));
    ASSERT_NE(nullptr, stick);
    // The raw simulator values, 0 and 65535, reach the stick control unscaled.
    EXPECT_EQ(0, StickProbe::Of(stick).x);
    EXPECT_EQ(65535, StickProbe::Of(stick).y);
    EXPECT_TRUE(LampProbe::Lit(sobj_cast<SLampCtrl>(Widget(kTestPage, L"lamp1"))));
    EXPECT_TRUE(LampProbe::Lit(sobj_cast<SLampCtrl>(Widget(kTestPage, L"lamp7"))));
    // Strength 95 at full deflection on both axes.
    ASSERT_TRUE(zuvtest::PumpUntil([&] { return !sim.OutputReports().empty(); }, 3000));
    EXPECT_EQ(242, sim.OutputReports().front().bytes[3]);
    EXPECT_EQ(242, sim.OutputReports().front().bytes[4]);

    // Pulled out: the device check shows the page that asks for a joystick, and the test
    // page, still active, shows the not-connected view on the next ticks.
    sim.PressButton(m_id, 1, false);
    // After three ticks the device tab has switched, X reads 32767, and lamp 7, which was still
    // pressed when the joystick was pulled out, is dark.
    sim.PullOut(m_id);
    Ticks(3);
    EXPECT_EQ(PageHost::TAB_NO_JOYSTICK, host.CurrentDeviceTab());
    EXPECT_EQ(32767, StickProbe::Of(stick).x);
    EXPECT_FALSE(LampProbe::Lit(sobj_cast<SLampCtrl>(Widget(kTestPage, L"lamp7"))));
}
