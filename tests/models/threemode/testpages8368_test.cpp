// Model 8368's joystick-setting page (nine rows, a slider per motor) and function-test page
// (second hat, mode lamps, sixteen lamps, five gauges, a strength per motor).
#include "controls/slampctrl.h"
#include "controls/spovctrlex.h"
#include "kit/widgets/sprogress.h"
#include "kit/widgets/ssliderbar.h"
#include "models/common/motorstrength.h"
#include "models/threemode/joysetting8368.h"
#include "support/screenshot.h"
#include "tests/controls/guidriver.h"
#include "tests/models/common/handlerhosttest.h"
#include "tests/support/messagepump.h"
#include "tests/support/endrumble.h"

using namespace handlertest;
using Host8368Test = HandlerHostTest<On8368>;
using namespace SOUI;
using ZUV8368::CFileJoySetting8368;
using ZUV8368::g_joySetting;

namespace {

// Function-page indices of the joystick-setting page and the function-test page.
const int kSettingPage = 2, kTestPage = 3;
// DirectInput's POV value for a centred hat.
const DWORD kNoDirection = 0xFFFFFFFF;

struct HatProbe : SPovCtrlEx {
    // Naming the protected m_dwPov through the derived struct is allowed, and the member pointer
    // then reads it from any SPovCtrlEx; LampProbe does the same for m_bLit.
    static DWORD Of(SPovCtrlEx* w) { return w->*(&HatProbe::m_dwPov); }
};
struct LampProbe : SLampCtrl {
    static int Lit(SLampCtrl* w) { return w->*(&LampProbe::m_bLit); }
};

struct Row {
    const wchar_t* slider;
    const wchar_t* text;
    int32_t CFileJoySetting8368::*value;
};
// Listed in the page's order, not the file's: RZ comes before RX. Indices 7 and 8 are the two
// motors.
const Row kRows[] = {
    {L"slider_Xaix", L"text_VP_pcent_value_X", &CFileJoySetting8368::m_nVirtualPosX},
    {L"slider_Yaix", L"text_VP_pcent_value_Y", &CFileJoySetting8368::m_nVirtualPosY},
    {L"slider_Zaix", L"text_VP_pcent_value_Z", &CFileJoySetting8368::m_nVirtualPosZ},
    {L"slider_RZaix", L"text_VP_pcent_value_RZ", &CFileJoySetting8368::m_nVirtualPosRZ},
    {L"slider_RXaix", L"text_VP_pcent_value_RX", &CFileJoySetting8368::m_nVirtualPosRX},
    {L"slider_RYaix", L"text_VP_pcent_value_RY", &CFileJoySetting8368::m_nVirtualPosRY},
    {L"slider_slider", L"text_VP_pcent_value_thrrot", &CFileJoySetting8368::m_nVirtualPosSlider},
    {L"slider_md1", L"text_pcent_value_Lmotor", &CFileJoySetting8368::m_nLeftAmplify},
    {L"slider_md2", L"text_pcent_value_Rmotor", &CFileJoySetting8368::m_nRightAmplify},
};

class Pages8368Test : public Host8368Test {
protected:
    void TearDown() override {
        // The joystick is closed and any rumble ended before the base teardown, so no rumble
        // outlives the test.
        g_joystick.Close();
        zuvtest::EndRumble();
        Host8368Test::TearDown();
    }

    SSliderBar* Slider(const wchar_t* name) {
        return sobj_cast<SSliderBar>(Widget(kSettingPage, name));
    }
    void MoveSlider(const wchar_t* name, int value) {
        SSliderBar* slider = Slider(name);
        ASSERT_NE(nullptr, slider);
        // The value is set and the slider's position event fired by hand, so the page's handler
        // runs as after a drag without using the mouse.
        slider->SetValue(value);
        EventSliderPos evt(slider);
        evt.nPos = value;
        slider->FireEvent(evt);
    }
    // The motors of the first report of the rumble started last; (-1, -1) when none came.
    std::pair<int, int> FirstRumble(DWORD timeoutMs = 3000) {
        const ULONGLONG end = ::GetTickCount64() + timeoutMs;
        for (;;) {
            // Checks the simulator's reports every 2 ms until the timeout. It returns bytes 3 and
            // 4 of the first report that shares the open value of the latest report.
            const std::vector<zuvtest::SimOutputReport> reports = sim.OutputReports();
            if (!reports.empty()) {
                const int last = reports.back().open;
                for (const zuvtest::SimOutputReport& r : reports)
                    if (r.open == last)
                        return {r.bytes[3], r.bytes[4]};
            }
            if (::GetTickCount64() > end)
                return {-1, -1};
            ::Sleep(2);
        }
    }
    void WaitRumbleEnd() {
        // Waits up to 3 s for the rumble thread, if there is one.
        if (g_joystick.RumbleThread())
            ::WaitForSingleObject(g_joystick.RumbleThread(), 3000);
    }

    template <class T> T* Find(const wchar_t* name) {
        return sobj_cast<T>(Widget(kTestPage, name));
    }
    // Polls the joystick holding state and draws the test page.
    void ShowState(const DIJOYSTATE2& state) {
        sim.SetState(m_joystickId, state);
        Poll();
        // Sets the simulated state, polls it as the poll tick would, then redraws the test page.
        Handler().m_testPage.UpdateTestView();
    }
    static DIJOYSTATE2 Centred() {
        DIJOYSTATE2 s = {};
        // X and Y at 32767, the middle of 0..65535, and every hat centred.
        s.lX = s.lY = 32767;
        for (DWORD& pov : s.rgdwPOV)
            pov = kNoDirection;
        return s;
    }
    // Lit lamp numbers, each followed by a comma, e.g. "16,".
    std::wstring LitLamps() {
        std::wstring lit;
        for (int n = 1; n <= 16; ++n)
            if (LampProbe::Lit(Find<SLampCtrl>((L"lamp" + std::to_wstring(n)).c_str())))
                lit += std::to_wstring(n) + L",";
        return lit;
    }
    std::wstring LitModes() {
        std::wstring lit;
        for (int n = 1; n <= 3; ++n)
            if (LampProbe::Lit(Find<SLampCtrl>((L"mode" + std::to_wstring(n)).c_str())))
                lit += std::to_wstring(n) + L",";
        return lit;
    }
    std::vector<int> Gauges() {
        std::vector<int> values;
        // Gauge order: RZ, Z, RX, RY, Slider.
        for (const wchar_t* name :
             {L"SliderRZ", L"SliderZ", L"SliderRx", L"SliderRy", L"SliderSlider"})
            values.push_back(Find<SProgress>(name)->GetValue());
        return values;
    }
};

} // namespace

TEST_F(Pages8368Test, EachSliderChangesItsOwnValueAndOnlyMotorSlidersRumble) {
    // Caption page 1 shows function page 2, the setting page.
    m_host->OnCaptionPage(1);
    ASSERT_EQ(kSettingPage, ShownFunctionPage());
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.slider)));
        g_joySetting.ResetDefaults();
        Handler().m_settingPage.Refresh();
        sim.ClearReports();

        MoveSlider(row.slider, 37);

        for (const Row& other : kRows) {
            // The moved row holds 37, the two motors keep their default 95 and every other axis
            // stays 0.
            const int expected = &other == &row ? 37
                                 : other.value == kRows[7].value || other.value == kRows[8].value
                                     ? 95
                                     : 0;
            EXPECT_EQ(expected, g_joySetting.*other.value);
            EXPECT_EQ(std::to_wstring(expected) + L"%", WidgetText(kSettingPage, other.text));
        }
        const bool motor = row.value == kRows[7].value || row.value == kRows[8].value;
        // A motor slider runs both motors at their strengths, 37 % and 95 %.
        const std::pair<int, int> none(-1, -1),
            rumble(row.value == kRows[7].value ? 94 : 242, row.value == kRows[8].value ? 94 : 242);
        // A non-motor slider waits only 300 ms, since no rumble is expected.
        EXPECT_EQ(motor ? rumble : none, FirstRumble(motor ? 3000 : 300));
        WaitRumbleEnd();
    }
    // No slider sends a feature report.
    EXPECT_TRUE(sim.FeatureReports().empty());
}

TEST_F(Pages8368Test, EitherMotorSliderRunsBothMotorsEachAtItsOwnStrength) {
    m_host->OnCaptionPage(1);
    const struct {
        const wchar_t* moved;
        int left, right; // strengths after the move
        std::pair<int, int> bytes;
    } cases[] = {
        {L"slider_md2", 0, 100, {0, 254}},
        {L"slider_md1", 50, 100, {127, 254}},
        {L"slider_md2", 50, 0, {127, 0}},
    };
    // Setting left to 0 first means the cases start from left 0, right 95.
    MoveSlider(L"slider_md1", 0);
    WaitRumbleEnd();
    for (const auto& c : cases) {
        sim.ClearReports();
        // The moved slider takes its own strength from the case.
        MoveSlider(c.moved, c.moved == std::wstring(L"slider_md1") ? c.left : c.right);
        EXPECT_EQ(c.left, g_joySetting.m_nLeftAmplify);
        EXPECT_EQ(c.right, g_joySetting.m_nRightAmplify);
        EXPECT_EQ(c.bytes, FirstRumble());
        WaitRumbleEnd();
    }

    // A real drag on the right motor's rail stores what the slider shows.
    sim.ClearReports();
    SSliderBar* right = Slider(L"slider_md2");
    ASSERT_NE(nullptr, right);
    const CRect rc = right->GetWindowRect();
    ASSERT_GT(rc.Height(), 0);
    // A real click at three quarters of the right rail's width; the stored value is then compared
    // with what the slider shows.
    ctltest::Click(ctltest::ClientToScreenPoint(m_host->m_hWnd, rc.left + rc.Width() * 3 / 4,
                                                rc.CenterPoint().y));
    zuvtest::PumpFor(100);
    const int value = right->GetValue();
    EXPECT_GT(value, 0);
    EXPECT_EQ(value, g_joySetting.m_nRightAmplify);
    // Left is still 50 from the last case, so it sends 127.
    EXPECT_EQ(std::make_pair(127, static_cast<int>(MotorByte(value, kFullDeflection))),
              FirstRumble());
    m_host->UpdateWindow();
    SaveScreenshot(m_host->GetRenderTarget(), "setting8368");
}

TEST_F(Pages8368Test, SecondHatFollowsButtonsSeventeenToTwenty) {
    m_host->OnCaptionPage(2);
    ASSERT_TRUE(Handler().m_testPage.m_bActive);
    const struct {
        std::vector<int> buttons;
        DWORD pov;
    } cases[] = {
        {{20}, 0},
        {{20, 18}, 4500},
        {{18}, 9000},
        {{18, 19}, 13500},
        {{19}, 18000},
        {{19, 17}, 22500},
        {{17}, 27000},
        {{17, 20}, 31500},
        {{}, kNoDirection},
        {{17, 18}, kNoDirection},
        {{19, 20}, kNoDirection},
        {{17, 19, 20}, kNoDirection},
        {{17, 18, 19, 20}, kNoDirection},
    };
    for (const auto& c : cases) {
        DIJOYSTATE2 s = Centred();
        for (int button : c.buttons)
            s.rgbButtons[button - 1] = 0x80;
        ShowState(s);
        EXPECT_EQ(c.pov, HatProbe::Of(Find<SPovCtrlEx>(L"PovEx2")))
            << testing::PrintToString(c.buttons);
    }
}

TEST_F(Pages8368Test, ModeLampsAndGaugesFollowTheJoystickAndKeepTheirStateWhenItGoes) {
    m_host->OnCaptionPage(2);
    DIJOYSTATE2 s = Centred();
    s.rgdwPOV[0] = 27000;
    s.rgbButtons[15] = 0x80; // button 16, the last numbered lamp
    s.rgbButtons[21] = 0x80; // button 22: mode lamp 2
    // Held only with 0x01, yet the test expects mode lamp 3 to light.
    s.rgbButtons[22] = 0x01; // button 23: mode lamp 3
    s.lRz = 0x1234;
    s.lZ = 0x5678;
    s.lRx = 0x9ABC;
    s.lRy = 0xDEF0;
    s.rglSlider[0] = 65535;
    ShowState(s);
    m_host->UpdateWindow();
    SaveScreenshot(m_host->GetRenderTarget(), "functiontest8368");
    EXPECT_EQ(L"16,", LitLamps());
    EXPECT_EQ(L"2,3,", LitModes());
    // Each gauge shows the high byte of its 16-bit axis: 0x1234 shows 0x12, and 65535 shows 255.
    EXPECT_EQ((std::vector<int>{0x12, 0x56, 0x9A, 0xDE, 255}), Gauges());
    EXPECT_EQ(27000u, HatProbe::Of(Find<SPovCtrlEx>(L"PovEx1")));
    EXPECT_EQ(L"16", std::wstring(Find<SLampCtrl>(L"lamp16")->m_strText.c_str()));

    s.rgbButtons[21] = 0;
    // Lamp 1 replaces lamp 2, and button 21 lights no numbered lamp, so only 16 stays lit.
    s.rgbButtons[20] = 0x80; // button 21: mode lamp 1; no numbered lamp
    ShowState(s);
    EXPECT_EQ(L"16,", LitLamps());
    EXPECT_EQ(L"1,3,", LitModes());

    // A single-mode joystick: the not-connected view; mode lamps and gauges keep their state.
    s.rgbButtons[16] = s.rgbButtons[19] = 0x80; // a direction on the second hat
    // The hat direction is shown once while model 8368 is still open.
    ShowState(s);
    // After switching to single-mode model 8342, the numbered lamps and both hats clear.
    OpenModel(8342);
    ShowState(s);
    EXPECT_EQ(L"", LitLamps());
    EXPECT_EQ(kNoDirection, HatProbe::Of(Find<SPovCtrlEx>(L"PovEx1")));
    EXPECT_EQ(kNoDirection, HatProbe::Of(Find<SPovCtrlEx>(L"PovEx2")));
    EXPECT_EQ(L"1,3,", LitModes());
    EXPECT_EQ((std::vector<int>{0x12, 0x56, 0x9A, 0xDE, 255}), Gauges());
}

TEST_F(Pages8368Test, ButtonOneRunsEachMotorFromItsAxisAndClampedStrength) {
    m_host->OnCaptionPage(2);
    const struct {
        const char* what;
        int left, right;
        std::pair<int, int> bytes;
    } cases[] = {
        {"left from X, right from Y", 100, 0, {254, 0}},
        {"right only", 0, 100, {0, 254}},
        // A valid file may hold any strength; the motors never get more than full.
        {"strengths beyond the range", 101, -5, {254, 0}},
        {"negative left, too strong right", -1, 150, {0, 254}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_joySetting.m_nLeftAmplify = c.left;
        g_joySetting.m_nRightAmplify = c.right;
        sim.ClearReports();
        DIJOYSTATE2 s = Centred();
        s.lX = 0;     // full deflection left
        // Both axes at full deflection, and button 1 held, which starts the rumble.
        s.lY = 65535; // full deflection down
        s.rgbButtons[0] = 0x80;
        ShowState(s);
        // Strengths outside 0..100 are expected to be clamped: 101 and 150 give 254, and -5 and -1
        // give 0.
        EXPECT_EQ(c.bytes, FirstRumble());
        WaitRumbleEnd();
        // The clamping applies only to the motors; the stored strength stays as set.
        EXPECT_EQ(c.left, g_joySetting.m_nLeftAmplify);
    }
}
