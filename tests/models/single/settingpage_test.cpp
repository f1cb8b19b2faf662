// The joystick-setting page of the single-mode models in its real layout: sliders and texts
// follow the record, the motor slider tries the rumble with the motor byte, default and apply.
#include "tests/models/single/pagestest.h"

#include "device/rumble.h"
#include "models/common/motorstrength.h"
#include "support/screenshot.h"
#include "tests/controls/guidriver.h"
#include "tests/support/messagepump.h"

#include "kit/widgets/ssliderbar.h"

#include <iterator>
#include <vector>

using namespace SOUI;

namespace {

// Tab indices as the host's Select and Widget take them; these tests only use the tabs of 8342 and
// 8317.
const int kTab8342 = 0, kTab8317 = 2;
// Index of the setting page among each tab's function pages.
const int kSettingPage = 1;

// Ties one slider to its percent text and to the record field it writes. The pointer to member
// lets one loop read or write any field through g_joySetting.*row.value.
struct Row {
    const wchar_t* slider;
    const wchar_t* text;
    int32_t ZUV8317::JoySettingRecord::*value;
};
// ExpectShows and the loops depend on this order: the four axis rows come first, at indices 0 to
// 3, and the motor row (amplify) is index 4.
const Row kRows[] = {
    {L"slider_Xaix", L"text_VP_pcent_value_X", &ZUV8317::JoySettingRecord::virtualPosX},
    {L"slider_Yaix", L"text_VP_pcent_value_Y", &ZUV8317::JoySettingRecord::virtualPosY},
    {L"slider_Zaix", L"text_VP_pcent_value_Z", &ZUV8317::JoySettingRecord::virtualPosZ},
    {L"slider_RZaix", L"text_VP_pcent_value_RZ", &ZUV8317::JoySettingRecord::virtualPosRZ},
    {L"slider_md1", L"text_pcent_value_Lmotor", &ZUV8317::JoySettingRecord::amplify},
};

class SettingPageTest : public PagesTest {
protected:
    // The record is reset before Select, so the page opens showing the defaults. Reports are
    // cleared after Select, so each test sees only the reports its own steps cause.
    void SetUp() override {
        PagesTest::SetUp();
        ZUV8317::g_joySetting.ResetDefaults();
        m_host->Select(kTab8317, kSettingPage);
        sim.ClearReports();
    }
    // Resets the global record again, so a later test never inherits values this one wrote.
    void TearDown() override {
        PagesTest::TearDown();
        ZUV8317::g_joySetting.ResetDefaults();
    }

    SSliderBar* Slider(const wchar_t* name) {
        return sobj_cast<SSliderBar>(Widget(kTab8317, kSettingPage, name));
    }
    // Returns "<missing>" rather than an empty string, so a missing widget fails every text
    // comparison, even one that expects an empty text.
    std::wstring Text(const wchar_t* name) {
        SWindow* w = Widget(kTab8317, kSettingPage, name);
        return w ? std::wstring(w->GetWindowText().c_str()) : L"<missing>";
    }
    // The user moved a slider to value.
    void MoveSlider(const wchar_t* name, int value) {
        // Callers get an assertion failure and an early return when the widget is absent or is not
        // a slider bar.
        SSliderBar* slider = Slider(name);
        ASSERT_NE(nullptr, slider) << "no slider";
        // The value is set before the event fires. The first test shows that an event stores what
        // every slider shows, not just nPos.
        slider->SetValue(value);
        EventSliderPos evt(slider);
        evt.nPos = value;
        slider->FireEvent(evt);
    }
    // Texts are formatted as "%d%%", so 10 becomes "10%". Texts and slider positions are checked
    // separately because a slider holds its range while the text shows the stored value, for
    // example 150 shown against 100.
    void ExpectShows(const int32_t (&values)[5], const int (&sliders)[5]) {
        for (size_t i = 0; i < 5; ++i) {
            wchar_t text[16];
            swprintf(text, 16, L"%d%%", values[i]);
            EXPECT_EQ(text, Text(kRows[i].text)) << "row " << i;
            ASSERT_NE(nullptr, Slider(kRows[i].slider));
            EXPECT_EQ(sliders[i], Slider(kRows[i].slider)->GetValue()) << "row " << i;
        }
    }
};

} // namespace

// amplify 150 survives Refresh in both the record and the text, but its slider stops at 100. After
// the next slider event, amplify becomes 100.
TEST_F(SettingPageTest, RefreshShowsTheRecordTextsAsStoredAndSlidersWithinTheirRange) {
    ZUV8317::JoySettingRecord& rec = ZUV8317::g_joySetting;
    rec.virtualPosX = 10;
    rec.virtualPosY = 20;
    rec.virtualPosZ = 30;
    rec.virtualPosRZ = 40;
    rec.amplify = 150; // a valid file is not range-checked
    // Refresh copies the record into the texts and the sliders without writing the record back.
    m_host->p8317.setting.Refresh();
    ExpectShows({10, 20, 30, 40, 150}, {10, 20, 30, 40, 100});
    EXPECT_EQ(150, rec.amplify);
    // The window is drawn before the render target is saved.
    m_host->UpdateWindow();
    SaveScreenshot(m_host->GetRenderTarget(), "setting8317");

    // The next slider event on the page stores what the sliders show.
    MoveSlider(L"slider_Yaix", 25);
    // Moving only the Y slider also stores the motor slider's clamped 100, so the motor text drops
    // to 100% as well.
    ExpectShows({10, 25, 30, 40, 100}, {10, 25, 30, 40, 100});
    EXPECT_EQ(100, rec.amplify);
}

TEST_F(SettingPageTest, ADeadZoneSliderChangesOnlyTheRecordAndTexts) {
    // The rumble thread handle is taken before the moves. If it is unchanged afterward, no motor
    // test started.
    const HANDLE lastRumble = g_joystick.RumbleThread();
    for (size_t i = 0; i < 4; ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        MoveSlider(row.slider, 63);
        EXPECT_EQ(63, ZUV8317::g_joySetting.*row.value);
        EXPECT_EQ(L"63%", Text(row.text));
        // The field is zeroed after its check, before the next row moves.
        ZUV8317::g_joySetting.*row.value = 0;
    }
    // Events from the axis sliders store the motor slider's shown value, which is its default of
    // 95, so amplify is unchanged.
    EXPECT_EQ(95, ZUV8317::g_joySetting.amplify);
    EXPECT_EQ(lastRumble, g_joystick.RumbleThread()) << "no rumble from a dead zone";
    EXPECT_TRUE(sim.FeatureReports().empty());
    EXPECT_TRUE(sim.OutputReports().empty());
    EXPECT_EQ(0, m_host->p8317.owner.applyJoySetting);
}

// Each strength maps to byte = strength * 255 / 100, except 100, which gives 254. For example, 95
// * 255 / 100 = 242 and 1 * 255 / 100 = 2.
TEST_F(SettingPageTest, TheMotorSliderRumblesBothMotorsWithTheMotorByte) {
    const struct {
        int strength;
        int byte;
    } cases[] = {{100, 254}, {95, 242}, {50, 127}, {1, 2}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "strength " << c.strength);
        // Clearing per case keeps one case's reports out of the next case.
        sim.ClearReports();
        MoveSlider(L"slider_md1", c.strength);
        ASSERT_TRUE(g_joystick.m_pRumble);
        // Every motor test from the slider lasts 500 ms.
        EXPECT_EQ(500, g_joystick.m_pRumble->durationMs);
        EXPECT_EQ(c.strength, ZUV8317::g_joySetting.amplify);
        wchar_t text[16];
        swprintf(text, 16, L"%d%%", c.strength);
        EXPECT_EQ(text, Text(L"text_pcent_value_Lmotor"));
        EXPECT_EQ(std::make_pair(c.byte, c.byte), FirstRumble());
        // ASSERT stops the loop when a rumble never ends; otherwise the next case would start
        // while this one still runs.
        ASSERT_TRUE(WaitRumbleEnd());
    }
    EXPECT_TRUE(sim.FeatureReports().empty());
}

// The byte rule of both page kinds, which every model's pages compute with: the setting pages
// at full deflection, the test pages from the stick. Every strength at full deflection follows
// the integer rule but 100 (254, not 255); a valid file may hold strengths beyond 0..100.
TEST(MotorByteTest, ScalesTheStrengthAfterClampingIt) {
    struct Case {
        int strength;
        LONG x; // the stick: 0 is a full throw
        int byte;
    };
    std::vector<Case> cases;
    // Integer rule for 0 to 99 at full throw, for example 40 * 255 / 100 = 102.
    for (int strength = 0; strength < 100; ++strength)
        cases.push_back({strength, 0, strength * 255 / 100});
    // Strengths 101 and 150 give 100's 254, and -5 gives 0. A stick at 32768 gives 0, while both 0
    // and 65535 give the full-throw byte. At 95, x 40960 gives 60 and x 40959 gives 0.
    const Case more[] = {
        {100, 0, 254},   {95, 0, 242},      {95, 65535, 242}, {95, 40960, 60}, {95, 40959, 0},
        {50, 0, 127},    {1, 0, 2},         {101, 0, 254},    {150, 0, 254},   {-5, 0, 0},
        {100, 32768, 0}, {100, 65535, 254}, {40, 0, 102},     {20, 0, 51},     {80, 0, 204},
    };
    cases.insert(cases.end(), std::begin(more), std::end(more));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "strength " << c.strength << " at x " << c.x);
        EXPECT_EQ(c.byte, MotorByte(c.strength, StickDeflection(c.x))) << "test pages";
        // Only full-throw cases are also checked against kFullDeflection, the value the setting
        // pages use.
        if (c.x == 0) {
            EXPECT_EQ(c.byte, MotorByte(c.strength, kFullDeflection)) << "setting pages";
        }
    }
}

TEST_F(SettingPageTest, DefaultRestoresTheRecordAndSendsNothing) {
    // The non-default state is made through the sliders, the record and Refresh. Reports are then
    // cleared, so only the click's reports are counted.
    MoveSlider(L"slider_Xaix", 40);
    MoveSlider(L"slider_RZaix", 70);
    ZUV8317::g_joySetting.amplify = 30;
    m_host->p8317.setting.Refresh();
    sim.ClearReports();

    ctltest::Click(ctltest::ClientToScreenPoint(hwnd(), 576 + 47, 417 + 17));
    // Pumping for 50 ms lets the click's command reach the page before the checks.
    zuvtest::PumpFor(50);
    // The defaults put every axis at 0 and the motor at 95.
    ExpectShows({0, 0, 0, 0, 95}, {0, 0, 0, 0, 95});
    EXPECT_TRUE(sim.FeatureReports().empty());
    EXPECT_TRUE(sim.OutputReports().empty());
    EXPECT_EQ(0, m_host->p8317.owner.applyJoySetting);
}

TEST_F(SettingPageTest, ApplyGoesToTheOwnersJoystickSettingOnly) {
    ctltest::Click(ctltest::ClientToScreenPoint(hwnd(), 685 + 57, 405 + 22));
    zuvtest::PumpFor(50);
    // A single apply reaches 8317's owner as a joystick-setting apply. The key map, the owner's
    // other actions and the other models' owners get nothing.
    EXPECT_EQ(1, m_host->p8317.owner.applyJoySetting);
    EXPECT_EQ(0, m_host->p8317.owner.applyKeymap);
    EXPECT_EQ(0, m_host->p8317.owner.others);
    EXPECT_EQ(0, m_host->p8342.owner.applyJoySetting + m_host->p8329.owner.applyJoySetting);
}

TEST_F(SettingPageTest, APageTakesOnlyEventsFromInsideItself) {
    // 8342's apply is offered to 8342 first: taken there and nowhere else.
    SWindow* apply8342 = Widget(kTab8342, kSettingPage, L"btn_Applay");
    ASSERT_NE(nullptr, apply8342);
    // FireCommand offers the event to 8342's page first; that page takes it, so 8317's owner never
    // sees it.
    apply8342->FireCommand();
    EXPECT_EQ(1, m_host->p8342.owner.applyJoySetting);
    EXPECT_EQ(0, m_host->p8317.owner.applyJoySetting);

    // Straight to 8317's page, a command from 8342's page is not taken.
    EventCmd outside(apply8342);
    outside.nameFrom = L"btn_Applay";
    // HandleEvent returns false for a command whose source lies outside this page, even though its
    // name matches this page's apply button.
    EXPECT_FALSE(m_host->p8317.setting.HandleEvent(&outside));
    EXPECT_EQ(0, m_host->p8317.owner.applyJoySetting);

    // Before Init nothing is taken.
    SingleSettingPageHandler<SingleModel8317> fresh;
    RecordingOwner owner;
    fresh.m_pOwner = &owner;
    EventCmd inside(Widget(kTab8317, kSettingPage, L"btn_Applay"));
    inside.nameFrom = L"btn_Applay";
    EXPECT_FALSE(fresh.HandleEvent(&inside));
    EXPECT_EQ(0, owner.applyJoySetting);
}

TEST_F(SettingPageTest, DraggingTheMotorSliderByMouseStoresWhatTheSliderShows) {
    SSliderBar* slider = Slider(L"slider_md1");
    ASSERT_NE(nullptr, slider);
    CRect rc = slider->GetWindowRect();
    // A zero height means the slider was not laid out, so a click could not land on it.
    ASSERT_GT(rc.Height(), 0) << "the slider has no height: its skins are missing";
    ctltest::Click(
        ctltest::ClientToScreenPoint(hwnd(), rc.left + rc.Width() / 4, rc.CenterPoint().y));
    zuvtest::PumpFor(50);
    const int value = slider->GetValue();
    EXPECT_NE(95, value);
    EXPECT_EQ(value, ZUV8317::g_joySetting.amplify);
    const int byte = MotorByte(value, kFullDeflection);
    EXPECT_EQ(std::make_pair(byte, byte), FirstRumble());
}

TEST_F(SettingPageTest, APageWithoutItsWidgetsKeepsTheRecord) {
    // A skin folder may replace a layout: the about page stands in for one without widgets.
    SingleSettingPageHandler<SingleModel8317> bare;
    RecordingOwner owner;
    bare.m_pOwner = &owner;
    // Page 3 of the tab has none of the setting widgets.
    SWindow* about = m_host->FunctionPages(kTab8317)->GetPage(3);
    bare.Init(about);
    ZUV8317::g_joySetting.virtualPosX = 33;
    bare.Refresh();
    EventSliderPos moved(about);
    // The event is taken, but with no slider present the record keeps 33.
    EXPECT_TRUE(bare.HandleEvent(&moved));
    EXPECT_EQ(33, ZUV8317::g_joySetting.virtualPosX) << "no slider, no new value";
    // The motor test runs before OnDefault, so it uses the 95 from SetUp and gives byte 95 * 255 /
    // 100 = 242 on both motors.
    bare.OnMotorSliderPos();
    bare.OnDefault();
    EXPECT_EQ(0, ZUV8317::g_joySetting.virtualPosX);
    EXPECT_EQ(95, ZUV8317::g_joySetting.amplify);
    EXPECT_EQ(std::make_pair(242, 242), FirstRumble()) << "the motor test runs from the record";
}
