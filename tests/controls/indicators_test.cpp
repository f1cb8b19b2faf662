// The indicators of the function-test pages draw what they show: each is fed a few values
// and its host's surface is read back at telling pixels.
#include "tests/controls/controlsapp.h"

#include "buildsettings.h"
#include "controls/saixsctrl.h"
#include "controls/slampctrl.h"
#include "controls/slink2.h"
#include "controls/spovctrlex2.h"
#include "controls/sprogressexv.h"
#include "kit/host/shostwnd.h"
#include "tests/kit/support/recordinghost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

using namespace SOUI;

namespace {

// A colour as three 0 to 255 channels, compared exactly; operator<< lets gtest print it in failure
// messages.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// The colours the indicators are expected to draw; every check compares a read pixel to one of
// these exactly.
const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};
const Rgb kDarkGrey{161, 157, 157};
const Rgb kLightGrey{241, 239, 226};
const Rgb kGaugeBack{221, 223, 224};
const Rgb kGaugeFill{75, 212, 212};
const Rgb kPovLit{31, 176, 181};
const Rgb kRed{255, 0, 0};
const Rgb kGdiGrey{128, 128, 128};
// Where no control paints, the host's own background shows; tests compare against it to find
// undrawn pixels.
const Rgb kHostBack{0x30, 0x30, 0x30};

using RedrawLogHost = TRedrawLog<SHostWnd>;

// Each test loads the ctl_indicators layout into a new host that logs its redraws, finds controls
// by name and reads pixels back from the host's render target.
class IndicatorsTest : public testing::Test {
protected:
    void SetUp() override {
        ctltest::App();
        // A new host per test, so values set by one test never show in another.
        m_host = std::make_unique<RedrawLogHost>(L"LAYOUT:ctl_indicators");
        ASSERT_NE(m_host->CreateHost(), nullptr);
        ASSERT_NE(m_host->GetRoot(), nullptr);
    }
    void TearDown() override {
        // A SetUp that failed can leave no window behind, hence the check.
        if (m_host && m_host->IsWindow())
            m_host->DestroyWindow();
    }

    // A missing control fails the test but still returns null, so callers need their own ASSERT_NE
    // before use.
    template <class T> T* Find(const wchar_t* name) {
        T* w = m_host->GetRoot()->FindChildByName2<T>(name);
        EXPECT_NE(w, nullptr) << "no " << T::GetClassName() << " named in the layout";
        return w;
    }

    // Invalid areas are painted first so the read shows the latest values; the pixel is ARGB, e.g.
    // 0xFF102030 gives r=16, g=32, b=48.
    Rgb Pixel(int x, int y) {
        m_host->UpdateWindow();
        DWORD px = m_host->GetRenderTarget()->GetPixel(x, y);
        // Every indicator paints opaque pixels, so premultiplied equals plain.
        EXPECT_EQ(px >> 24, 0xFFu) << "at " << x << "," << y;
        return {static_cast<int>((px >> 16) & 0xFF), static_cast<int>((px >> 8) & 0xFF),
                static_cast<int>(px & 0xFF)};
    }

    std::unique_ptr<RedrawLogHost> m_host;
};

// The stick box at (10,10), 109 by 109, and at (10,180), 72 by 72.
TEST_F(IndicatorsTest, StickCrossHairFollowsThePositionAndStaysInsideTheBox) {
    SAixsCtrl* axis = Find<SAixsCtrl>(L"axis");
    ASSERT_NE(axis, nullptr);

    // Before the first value the cross stands at the clamped top-left corner.
    EXPECT_EQ(Pixel(10 + 3, 10 + 3), kBlack);
    // The arm reaches 7 pixels right of the clamped centre at offset 3, to 10 but not 11.
    EXPECT_EQ(Pixel(10 + 10, 10 + 3), kBlack);
    EXPECT_EQ(Pixel(10 + 11, 10 + 3), kWhite);

    // The middle value puts the centre at offset 54 of the 109-pixel box, with arms 7 pixels each
    // way.
    axis->SetValue(32767, 32767);
    for (int d = -7; d <= 7; ++d) {
        EXPECT_EQ(Pixel(10 + 54 + d, 10 + 54), kBlack) << d;
        EXPECT_EQ(Pixel(10 + 54, 10 + 54 + d), kBlack) << d;
    }
    // One pixel past each arm is white, and the old corner cross has been cleared.
    EXPECT_EQ(Pixel(10 + 46, 10 + 54), kWhite);
    EXPECT_EQ(Pixel(10 + 62, 10 + 54), kWhite);
    EXPECT_EQ(Pixel(10 + 3, 10 + 3), kWhite);

    // The sunken frame: dark top and left, white outer right and bottom, light inner bottom.
    EXPECT_EQ(Pixel(10, 10 + 60), kDarkGrey);
    EXPECT_EQ(Pixel(10 + 60, 10), kDarkGrey);
    EXPECT_EQ(Pixel(10 + 1, 10 + 60), kDarkGrey);
    EXPECT_EQ(Pixel(10 + 108, 10 + 60), kWhite);
    EXPECT_EQ(Pixel(10 + 60, 10 + 108), kWhite);
    EXPECT_EQ(Pixel(10 + 60, 10 + 107), kLightGrey);

    // At full scale the arms end at offset 104 in both directions, and (105,105) itself stays
    // white.
    axis->SetValue(65535, 65535);
    EXPECT_EQ(Pixel(10 + 98, 10 + 105), kBlack);
    EXPECT_EQ(Pixel(10 + 104, 10 + 105), kBlack);
    EXPECT_EQ(Pixel(10 + 105, 10 + 98), kBlack);
    EXPECT_EQ(Pixel(10 + 105, 10 + 104), kBlack);
    EXPECT_EQ(Pixel(10 + 97, 10 + 105), kWhite);
    EXPECT_EQ(Pixel(10 + 105, 10 + 105), kWhite);

    SAixsCtrl* small = Find<SAixsCtrl>(L"axis72");
    ASSERT_NE(small, nullptr);
    // The 72-pixel box puts its middle at 35, with the same 7-pixel arms.
    small->SetValue(32767, 32767);
    EXPECT_EQ(Pixel(10 + 35 - 7, 180 + 35), kBlack);
    EXPECT_EQ(Pixel(10 + 35, 180 + 35 + 7), kBlack);
    EXPECT_EQ(Pixel(10 + 35 + 8, 180 + 35), kWhite);
}

TEST_F(IndicatorsTest, LampShowsItsLitOrDarkFrameAndItsNumber) {
    SLampCtrl* lamp = Find<SLampCtrl>(L"lamp1");
    ASSERT_NE(lamp, nullptr);
    // A point of the disc beside the number, and whether any light-grey text shows.
    auto disc = [&] { return Pixel(130 + 4, 10 + 12); };
    auto textShows = [&] {
        for (int y = 10 + 5; y < 10 + 20; ++y) {
            for (int x = 130 + 8; x < 130 + 17; ++x) {
                Rgb c = Pixel(x, y);
                // Text counts as shown when all three channels of any pixel exceed 200.
                if (c.r > 200 && c.g > 200 && c.b > 200)
                    return true;
            }
        }
        return false;
    };

    lamp->SetState(1);
    // Lit means clearly green: green exceeds red by more than 60.
    EXPECT_GT(disc().g - disc().r, 60) << disc();
    EXPECT_FALSE(textShows());

    // The number only shows once a text has been set.
    lamp->m_strText = L"7";
    lamp->SetState(2); // any non-zero value lights it
    EXPECT_GT(disc().g - disc().r, 60) << disc();
    EXPECT_TRUE(textShows());

    lamp->SetState(0);
    // Dark means a grey disc, green and red within 20 of each other, while the number still shows.
    EXPECT_LT(std::abs(disc().g - disc().r), 20) << disc();
    EXPECT_TRUE(textShows());

    SLampCtrl* mode = Find<SLampCtrl>(L"mode1");
    ASSERT_NE(mode, nullptr);
    // The mode lamp uses the gauge colours: the fill colour when lit, the background colour when
    // dark.
    mode->SetState(1);
    EXPECT_EQ(Pixel(130 + 36, 50 + 7), kGaugeFill);
    mode->SetState(0);
    EXPECT_EQ(Pixel(130 + 36, 50 + 7), kGaugeBack);
}

TEST_F(IndicatorsTest, LampRefusesAnEmptyTextColour) {
    SLampCtrl* lamp = Find<SLampCtrl>(L"lamp1");
    ASSERT_NE(lamp, nullptr);
    // An empty colour is refused with E_FAIL; the same attribute named in capitals with a real
    // colour gives S_FALSE.
    EXPECT_EQ(lamp->SetAttribute(L"colorText", L""), E_FAIL);
    EXPECT_EQ(lamp->SetAttribute(L"COLORTEXT", L"#ff0000"), S_FALSE);
}

// Hat display (220,10), 94 by 94: where the marker of each direction lies.
TEST_F(IndicatorsTest, HatDisplayLightsTheMarkerOfTheDirection) {
    SPovCtrlEx2* pov = Find<SPovCtrlEx2>(L"PovEx1");
    ASSERT_NE(pov, nullptr);
    struct Place {
        int x, y;
    };
    // The nine marker offsets inside the display: eight directions clockwise from up, then the
    // middle for no direction.
    const Place places[9] = {{47, 18}, {67, 26}, {76, 47}, {67, 67}, {47, 76},
                             {26, 67}, {18, 47}, {26, 26}, {47, 47}};
    auto lit = [&](int frame) {
        Rgb c = Pixel(220 + places[frame].x, 10 + places[frame].y);
        return c == kPovLit;
    };

    EXPECT_TRUE(lit(0)); // a new display points up
    const struct {
        DWORD pov;
        int frame;
    } cases[] = {{0, 0},     {4500, 1},  {4550, 1},  {9000, 2}, {13500, 3}, {18000, 4},
                 {22500, 5}, {27000, 6}, {31500, 7}, {1000, 8}, {36000, 8}, {0xFFFFFFFF, 8}};
    // Each multiple of 4500 picks its frame and 4550 still picks frame 1, while 1000, 36000 and
    // 0xFFFFFFFF fall to the middle.
    for (const auto& c : cases) {
        pov->SetPov(c.pov);
        // Exactly one marker is lit for each value.
        for (int frame = 0; frame < 9; ++frame)
            EXPECT_EQ(lit(frame), frame == c.frame) << "pov " << c.pov << " place " << frame;
    }
    // The tolerance ends between 99 and 100 above a multiple: 4599 is still frame 1, and 4600
    // falls to the middle.
    EXPECT_EQ(SPovCtrlEx2::FrameOf(4599), 1);
    EXPECT_EQ(SPovCtrlEx2::FrameOf(4600), 8);
}

TEST_F(IndicatorsTest, HatDisplayWithoutSkinDrawsNothing) {
    SPovCtrlEx2* pov = Find<SPovCtrlEx2>(L"PovNoSkin");
    ASSERT_NE(pov, nullptr);
    pov->SetPov(9000);
    // Without a skin the host background shows both in the middle and at the right marker.
    EXPECT_EQ(Pixel(320 + 47, 10 + 47), kHostBack);
    EXPECT_EQ(Pixel(320 + 76, 10 + 47), kHostBack);
}

// The GDI-drawn display (220,110), 94 by 94: centre (266,156), arms 46 long.
TEST_F(IndicatorsTest, ArrowHatDisplayDrawsTheDirectionInRed) {
    SPovCtrlEx* pov = Find<SPovCtrlEx>(L"PovArrows");
    ASSERT_NE(pov, nullptr);
    pov->SetPov(9000);
    // 27 pixels along the right arm, well inside its 46-pixel length: red for 9000, while the up
    // arm stays grey.
    EXPECT_EQ(Pixel(266 + 27, 156), kRed);
    EXPECT_EQ(Pixel(266, 156 - 27), kGdiGrey);
    EXPECT_EQ(Pixel(266, 156), kRed); // the centre dot
    pov->SetPov(0xFFFFFFFF);
    // With no direction the right arm is grey again.
    EXPECT_EQ(Pixel(266 + 27, 156), kGdiGrey);
}

// Upright gauge (130,80), 25 by 109, and lying gauge (100,210), 71 by 17; range 0 to 255.
TEST_F(IndicatorsTest, GaugesFillFromTheBottomOrMarkTheValue) {
    SProgressExV* throttle = Find<SProgressExV>(L"SliderThrottle");
    SProgressExV* twist = Find<SProgressExV>(L"SliderRZ");
    ASSERT_TRUE(throttle && twist);

    throttle->SetValue(128); // the fill starts 54 pixels above the bottom edge
    // Row 189 is the bottom edge (80 + 109); at 128 the fill reaches row 189 − 54 but not 189 −
    // 55.
    EXPECT_EQ(Pixel(142, 189 - 54), kGaugeFill);
    EXPECT_EQ(Pixel(142, 189 - 55), kGaugeBack);
    throttle->SetValue(0);
    // At 0 not even the row just above the edge is filled.
    EXPECT_EQ(Pixel(142, 188), kGaugeBack);
    throttle->SetValue(255);
    // At 255 the fill reaches the top row, 80.
    EXPECT_EQ(Pixel(142, 80), kGaugeFill);

    // The lying gauge marks the value with one black column across its 71-pixel width: 127 gives
    // column 35, 255 gives 70, and 300 is held at 70.
    const struct { int value, column; } cases[] = {{127, 35}, {0, 0}, {255, 70}, {300, 70}};
    for (const auto& c : cases) {
        twist->SetValue(c.value);
        EXPECT_EQ(Pixel(100 + c.column, 218), kBlack) << c.value;
        // The neighbour checks are skipped where the column lies on the gauge's edge.
        if (c.column > 0) {
            EXPECT_EQ(Pixel(100 + c.column - 1, 218), kGaugeBack) << c.value;
        }
        if (c.column < 70) {
            EXPECT_EQ(Pixel(100 + c.column + 1, 218), kGaugeBack) << c.value;
        }
    }
}

TEST_F(IndicatorsTest, LinkWithoutTextShowsTheVendorAddress) {
    SLink2* link = Find<SLink2>(L"mylink");
    ASSERT_NE(link, nullptr);
    // With no text in the layout, both the target and the shown text fall back to the build's
    // vendor address.
    EXPECT_STREQ(link->GetHref().c_str(), ZUV_VENDOR_URL);
    EXPECT_STREQ(link->GetWindowText().c_str(), ZUV_VENDOR_URL);
    bool drawn = false;
    // Any pixel along the row other than the background counts as drawn text.
    for (int x = 100; x < 100 + 163 && !drawn; ++x)
        drawn = !(Pixel(x, 260 + 12) == kHostBack);
    EXPECT_TRUE(drawn);
}

TEST_F(IndicatorsTest, LinkKeepsItsOwnTextAndIsHotOnlyWhereItWasDrawn) {
    SLink2* link = Find<SLink2>(L"textlink");
    ASSERT_NE(link, nullptr);
    // Text and href given in the layout are kept as they are.
    EXPECT_STREQ(link->GetWindowText().c_str(), L"关于");
    EXPECT_STREQ(link->GetHref().c_str(), L"http://example.invalid/");
    const CPoint inside(270 + 10, 260 + 12), outside(270 + 10, 260 + 40);
    // Painted first, since the hot area comes from where the text was drawn.
    m_host->UpdateWindow();
    // A point inside the drawn text sets the cursor; a point below it does not.
    EXPECT_TRUE(link->OnSetCursor(inside));
    EXPECT_FALSE(link->OnSetCursor(outside));
}

TEST(LinkTest, NothingIsHotBeforeTheFirstPaint) {
    ctltest::App();
    // A link that was never laid out or painted: no point is hot, not even at the origin.
    SLink2* link = new SLink2();
    link->SetAttribute(L"href", L"vendor_url");
    link->SetAttribute(L"cursor", L"hand");
    EXPECT_FALSE(link->OnSetCursor(CPoint(0, 0)));
    EXPECT_FALSE(link->OnSetCursor(CPoint(5, 5)));
    // Released rather than deleted, as the kit's windows are reference counted.
    link->Release();
}

} // namespace

// A poll tick hands every indicator its value again: only a change of what it shows draws.
TEST_F(IndicatorsTest, AnIndicatorRedrawsOnlyWhenWhatItShowsChanges) {
    SAixsCtrl* axis = Find<SAixsCtrl>(L"axis");
    SLampCtrl* lamp = Find<SLampCtrl>(L"lamp1");
    SPovCtrlEx2* pov = Find<SPovCtrlEx2>(L"PovEx1");
    SPovCtrlEx* arrows = Find<SPovCtrlEx>(L"PovArrows");
    SProgressExV* gauge = Find<SProgressExV>(L"SliderThrottle");
    ASSERT_TRUE(axis && lamp && pov && arrows && gauge);
    // A known starting state, painted once, so later redraws are only those the steps cause.
    axis->SetValue(32767, 32767);
    lamp->m_strText = L"1";
    lamp->SetState(0);
    pov->SetPov(0xFFFFFFFF);
    arrows->SetPov(0xFFFFFFFF);
    m_host->UpdateWindow();

    // Each step names the control whose rectangle its setter's redraw requests must, or must not,
    // touch.
    const struct {
        const char* what;
        SWindow* widget;
        std::function<void()> set;
        bool draws;
    } steps[] = {
        {"stick, same value", axis, [&] { axis->SetValue(32767, 32767); }, false},
        {"stick, moved less than a pixel", axis, [&] { axis->SetValue(32900, 32767); }, false},
        {"stick, moved a pixel", axis, [&] { axis->SetValue(33400, 32767); }, true},
        {"stick, Y moved", axis, [&] { axis->SetValue(33400, 0); }, true},
        {"lamp, same state and text", lamp, [&] { lamp->SetState(0); }, false},
        {"lamp, lit", lamp, [&] { lamp->SetState(1); }, true},
        {"lamp, lit by another value", lamp, [&] { lamp->SetState(0x80); }, false},
        {"lamp, new text", lamp,
         [&] {
             // A new text with an unchanged lit state still draws.
             lamp->m_strText = L"2";
             lamp->SetState(0x80);
         },
         true},
        {"lamp, dark", lamp, [&] { lamp->SetState(0); }, true},
        {"hat, same direction", pov, [&] { pov->SetPov(0xFFFFFFFF); }, false},
        {"hat, a direction", pov, [&] { pov->SetPov(9000); }, true},
        {"hat, the same direction again", pov, [&] { pov->SetPov(9000); }, false},
        {"arrow hat, a direction", arrows, [&] { arrows->SetPov(18000); }, true},
        {"arrow hat, the same direction", arrows, [&] { arrows->SetPov(18000); }, false},
        {"gauge, same value", gauge, [&] { gauge->SetValue(20); }, false},
        {"gauge, a value", gauge, [&] { gauge->SetValue(200); }, true},
        {"skin, the same", lamp, [&] { lamp->SetAttribute(L"skin", L"skin_lamp_png", FALSE); },
         false},
        {"skin, another", lamp, [&] { lamp->SetAttribute(L"skin", L"joymodebkgnd", FALSE); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared before each step, so only that step's redraw requests are checked.
        m_host->redrawn.clear();
        step.set();
        bool drawn = false;
        for (const CRect& rc : m_host->redrawn)
            drawn = drawn || !(rc & step.widget->GetWindowRect()).IsRectEmpty();
        EXPECT_EQ(step.draws, drawn);
        // The step's drawing is flushed before the next step changes anything.
        m_host->UpdateWindow();
    }
}
