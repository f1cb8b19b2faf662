// The function-test page of the single-mode models in its real layout, fed by the simulated
// joystick through real polls: both views, the gate, the rumble values, the gauges and a
// long press of button 1.
#include "tests/models/single/pagestest.h"

#include "controls/saixsctrl.h"
#include "controls/slampctrl.h"
#include "controls/spovctrlex.h"
#include "device/rumble.h"
#include "support/gdideletewatch.h"
#include "kit/core/scoped.h"
#include "kit/widgets/sprogress.h"
#include "support/screenshot.h"
#include "tests/support/messagepump.h"
#include "tests/support/processusage.h"

#include <memory>
#include <thread>
#include <vector>

using namespace SOUI;

namespace {

// Tab index passed to Select and Widget to reach model 8317. The last test also uses tab 0 with
// kTestPage to build a command from a different page.
const int kTab8317 = 2;
const int kTestPage = 2;
// A centred hat reports this in rgdwPOV. Centred puts it in all four POV slots, and the
// not-connected view expects it from the hat widget.
const DWORD kNoDirection = 0xFFFFFFFF;

// What the indicators hold, read through their own classes.
struct StickProbe : SAixsCtrl {
    // Naming m_nX and m_nY through a derived class gives pointers to protected members of
    // SAixsCtrl. Applied with ->*, they read any SAixsCtrl, not just a StickProbe.
    static POINT Of(SAixsCtrl* w) { return {w->*(&StickProbe::m_nX), w->*(&StickProbe::m_nY)}; }
};
struct HatProbe : SPovCtrlEx {
    // Same member-pointer route as StickProbe, reading the hat widget's stored direction.
    static DWORD Of(SPovCtrlEx* w) { return w->*(&HatProbe::m_dwPov); }
};
struct LampProbe : SLampCtrl {
    // The lit flag comes back as an int, so Shown can test it directly.
    static int Lit(SLampCtrl* w) { return w->*(&LampProbe::m_bLit); }
};

// Everything the page shows, in one value to compare.
struct View {
    // Name of the background skin of imgconnectStatus. It stays empty when that widget or its skin
    // is absent.
    std::wstring status;
    POINT stick;
    DWORD hat;
    std::wstring litLamps; // numbers of the lit lamps, "1,5,"
    bool numbered;         // every lamp shows its number
    int twist;
    int throttle;
};

// Fixture on PagesTest. It puts the 8317 setting record to defaults on both sides of each test and
// selects the function-test page before every test body.
class FunctionTestPageTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        // Reset before Select, so the page is selected with default settings rather than whatever
        // an earlier test stored. TearDown resets again after the base has torn down.
        ZUV8317::g_joySetting.ResetDefaults();
        m_host->Select(kTab8317, kTestPage);
    }
    void TearDown() override {
        PagesTest::TearDown();
        ZUV8317::g_joySetting.ResetDefaults();
    }

    // Looks a widget up by name on the 8317 function-test page and casts it to T with sobj_cast.
    template <class T> T* Find(const wchar_t* name) {
        return sobj_cast<T>(Widget(kTab8317, kTestPage, name));
    }
    // Only the status widget is checked for presence. The stick, hat, twelve lamps and both gauges
    // are dereferenced directly, so the layout must hold them all. numbered starts true and
    // survives only if every lamp shows its own number.
    View Shown() {
        View v = {};
        if (SWindow* status = Find<SWindow>(L"imgconnectStatus"))
            v.status = status->GetBkgndSkin() ? status->GetBkgndSkin()->GetName() : L"";
        v.stick = StickProbe::Of(Find<SAixsCtrl>(L"AixctrXY"));
        v.hat = HatProbe::Of(Find<SPovCtrlEx>(L"PovEx1"));
        v.numbered = true;
        for (int n = 1; n <= 12; ++n) {
            wchar_t name[16];
            // A buffer of 16 wide characters holds every name up to "lamp12".
            swprintf(name, 16, L"lamp%d", n);
            SLampCtrl* lamp = Find<SLampCtrl>(name);
            if (LampProbe::Lit(lamp))
                v.litLamps += std::to_wstring(n) + L",";
            v.numbered = v.numbered && lamp->m_strText == std::to_wstring(n).c_str();
        }
        v.twist = Find<SProgress>(L"Twist")->GetValue();
        v.throttle = Find<SProgress>(L"SliderThrottle")->GetValue();
        return v;
    }
    // Puts the state on the fixture's simulated joystick. The tests follow it with Tick so a poll
    // carries it to the page.
    void SetState(const DIJOYSTATE2& state) { sim.SetState(m_joystick, state); }
    // Zeroed state with both stick axes at 32767 and all four hats at kNoDirection. Buttons are
    // released, and Z and RZ are 0.
    static DIJOYSTATE2 Centred() {
        DIJOYSTATE2 s = {};
        s.lX = s.lY = 32767;
        s.rgdwPOV[0] = s.rgdwPOV[1] = s.rgdwPOV[2] = s.rgdwPOV[3] = kNoDirection;
        return s;
    }
};

// A window of another thread brought to the foreground, as another program's would be.
class ForeignWindowInFront {
public:
    // The thread starts in the member initialiser. The constructor then blocks until Run signals
    // m_ready, or for 5 seconds at most.
    ForeignWindowInFront() : m_thread([this] { Run(); }) {
        ::WaitForSingleObject(m_ready.Get(), 5000);
    }
    // WM_QUIT ends Run's GetMessageW loop, and then the thread is joined.
    ~ForeignWindowInFront() {
        ::PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }

private:
    // The window is created before the thread id is stored and the event is set, so the thread has
    // a message queue when the destructor posts to it. The loop keeps the window alive until
    // WM_QUIT, and then the window is destroyed on the thread that owns it.
    void Run() {
        HWND front = ::CreateWindowExW(0, L"STATIC", L"front", WS_POPUP | WS_VISIBLE, 10, 10, 50,
                                       50, nullptr, nullptr, nullptr, nullptr);
        ::SetForegroundWindow(front);
        zuvtest::PumpUntil([&] { return ::GetForegroundWindow() == front; }, 2000);
        m_threadId = ::GetCurrentThreadId();
        ::SetEvent(m_ready.Get());
        MSG msg;
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
            ::DispatchMessageW(&msg);
        ::DestroyWindow(front);
    }

    // Manual-reset event, created unsignalled. It is declared before m_thread, so it exists by the
    // time Run sets it.
    SOUI::ScopedEvent m_ready{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    DWORD m_threadId = 0;
    // Declared last, so the thread starts only after m_ready and m_threadId are initialised.
    std::thread m_thread;
};

// The fields are compared one by one, so a failure names the field that differs.
void ExpectView(const View& expected, const View& shown) {
    EXPECT_EQ(expected.status, shown.status);
    EXPECT_EQ(expected.stick.x, shown.stick.x);
    EXPECT_EQ(expected.stick.y, shown.stick.y);
    EXPECT_EQ(expected.hat, shown.hat);
    EXPECT_EQ(expected.litLamps, shown.litLamps);
    EXPECT_EQ(expected.numbered, shown.numbered);
    EXPECT_EQ(expected.twist, shown.twist);
    EXPECT_EQ(expected.throttle, shown.throttle);
}

} // namespace

TEST_F(FunctionTestPageTest, ConnectedViewFollowsTheJoystickAndTheOtherViewsKeepTheGauges) {
    DIJOYSTATE2 s = Centred();
    s.lX = 1000;
    s.lY = 60000;
    // Throttle shows the high byte of lZ, so 0x4321 gives 0x43. Twist shows the high byte of lRz,
    // so 65535 gives 255.
    s.lZ = 0x4321;
    s.lRz = 65535;
    s.rgdwPOV[0] = 9000;
    // Button indices count from 0 and lamps from 1: rgbButtons[4] and rgbButtons[11] light lamps 5
    // and 12.
    s.rgbButtons[4] = 0x80;
    s.rgbButtons[11] = 0x01; // any non-zero value is pressed
    SetState(s);
    Tick();
    m_host->UpdateWindow();
    SaveScreenshot(m_host->GetRenderTarget(), "functiontest8317_connected");
    ExpectView(
        {L"skin_connectStatus_connected_png", {1000, 60000}, 9000, L"5,12,", true, 255, 0x43},
        Shown());

    // The joystick stops counting as connected: the picture, a centred stick, no direction
    // and dark lamps that keep their numbers; the gauges keep their last values.
    g_joystick.m_bConnected = false;
    // Called directly, with no poll, so the not-connected view comes from the flag alone.
    m_host->p8317.test.UpdateTestView();
    const View notConnected = {
        L"skin_connectStatus_Noconnected_png", {32767, 32767}, kNoDirection, L"", true, 255, 0x43};
    ExpectView(notConnected, Shown());
    m_host->UpdateWindow();
    SaveScreenshot(m_host->GetRenderTarget(), "functiontest8317_notconnected");

    // A connected joystick of another model shows the same on this page.
    g_joystick.Close();
    // A second simulated joystick, of model 8329, is attached and opened through g_joystick. It is
    // given the same state s, so any change on the page could only come from the model.
    int other = sim.Attach(zuvtest::SimJoystick::Model(8329));
    ASSERT_TRUE(g_joystick.Open(ZUV_VENDOR_ID, 8329));
    ASSERT_TRUE(g_joystick.SetupDevice(g_joystick.m_pDevice, hwnd()));
    sim.SetState(other, s);
    Tick();
    ASSERT_TRUE(g_joystick.m_bConnected);
    // Connected, but of model 8329: the 8317 page keeps the not-connected view, gauges included.
    ExpectView(notConnected, Shown());
}

TEST_F(FunctionTestPageTest, ThePageDrawsOnlyWhileActiveOnAVisibleForegroundHost) {
    DIJOYSTATE2 s = Centred();
    SetState(s);
    Tick();
    const View before = Shown();
    ASSERT_EQ(L"skin_connectStatus_connected_png", before.status);

    // Each case breaks one condition; the stick moves and button 1 is held meanwhile.
    HWND front = nullptr;
    // Held in a unique_ptr so that the mend step of the last case can end the foreign thread with
    // reset.
    std::unique_ptr<ForeignWindowInFront> foreign;
    const struct {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
    } cases[] = {
        {"inactive", [&] { m_host->p8317.test.m_bActive = false; },
         [&] { m_host->p8317.test.m_bActive = true; }},
        {"minimised", [&] { ::ShowWindow(hwnd(), SW_MINIMIZE); },
         [&] { ::ShowWindow(hwnd(), SW_RESTORE); }},
        {"hidden", [&] { ::ShowWindow(hwnd(), SW_HIDE); }, [&] { ::ShowWindow(hwnd(), SW_SHOW); }},
        {"in front but without WS_VISIBLE",
         [&] {
             ::SetWindowLongW(hwnd(), GWL_STYLE, ::GetWindowLongW(hwnd(), GWL_STYLE) & ~WS_VISIBLE);
         },
         [&] {
             ::SetWindowLongW(hwnd(), GWL_STYLE, ::GetWindowLongW(hwnd(), GWL_STYLE) | WS_VISIBLE);
         }},
        {"another window in front",
         [&] {
             // This front window belongs to the host's own thread. The last case uses a window of
             // another thread instead.
             front = ::CreateWindowExW(0, L"STATIC", L"front", WS_POPUP | WS_VISIBLE, 10, 10, 50,
                                       50, nullptr, nullptr, nullptr, nullptr);
             ::SetForegroundWindow(front);
             zuvtest::PumpUntil([&] { return ::GetForegroundWindow() == front; }, 2000);
         },
         [&] { ::DestroyWindow(front); }},
        {"active in its own thread while another thread's window is in front",
         [&] {
             // Construction returns once the other thread's window holds the foreground.
             foreign = std::make_unique<ForeignWindowInFront>();
             // The host's thread learns it lost the foreground, then activates the host.
             zuvtest::PumpUntil([] { return ::GetActiveWindow() == nullptr; }, 2000);
             ::SetActiveWindow(hwnd());
             // The host is active in its own thread yet is not the foreground window, which is the
             // condition under test.
             zuvtest::PumpFor(50);
             EXPECT_EQ(hwnd(), ::GetActiveWindow());
             EXPECT_NE(hwnd(), ::GetForegroundWindow());
         },
         [&] { foreign.reset(); }},
    };
    // Each case breaks one condition and then moves the stick, presses button 1 and turns the hat
    // over three ticks. The view must still equal before, no output report may go out, and the
    // rumble thread handle must be unchanged. Mending restores the foreground, which is asserted
    // within 3 seconds, and the centred state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.breakIt();
        zuvtest::PumpFor(20);
        sim.ClearReports();
        // Handle of the current rumble thread. The same handle after the ticks shows no rumble was
        // started.
        const HANDLE last = g_joystick.RumbleThread();
        DIJOYSTATE2 moved = s;
        moved.lX = 0;
        moved.rgbButtons[0] = 0x80;
        moved.rgdwPOV[0] = 0;
        SetState(moved);
        for (int i = 0; i < 3; ++i)
            Tick();
        ExpectView(before, Shown());
        EXPECT_TRUE(sim.OutputReports().empty()) << "no rumble";
        EXPECT_EQ(last, g_joystick.RumbleThread());
        c.mendIt();
        ::SetForegroundWindow(hwnd());
        ASSERT_TRUE(zuvtest::PumpUntil([&] { return ::GetForegroundWindow() == hwnd(); }, 3000));
        // Back to the centred state, so the next case starts from the view held in before.
        SetState(s);
        Tick();
    }
    // Back on screen, it draws again.
    DIJOYSTATE2 moved = s;
    // With every condition mended, a single tick carries the stick move to the display.
    moved.lX = 0;
    SetState(moved);
    Tick();
    EXPECT_EQ(0, Shown().stick.x);
}

TEST_F(FunctionTestPageTest, ButtonOneRumblesFromTheStickDeflection) {
    struct Case {
        int amplify;
        LONG x, y;
        int left, right;
        BYTE button1 = 0x80; // any value but 0 holds it
    };
    // With amplify 95, full deflection on one axis gives 242 on the left and 0 on the right. At
    // 40960,24576 both sides get 60, and one step nearer the centre both get 0. Amplify 100 and
    // above gives 254 at full deflection, 0 and below gives nothing, and a button value of 0x01
    // counts as held.
    const Case cases[] = {
        {95, 0, 32768, 242, 0},    {95, 65535, 32768, 242, 0}, {95, 40960, 24576, 60, 60},
        {95, 40959, 24577, 0, 0},  {100, 0, 65535, 254, 254},  {0, 0, 65535, 0, 0},
        {150, 0, 65535, 254, 254}, {-5, 0, 65535, 0, 0},       {100, 0, 32768, 254, 0, 0x01},
        {101, 65535, 0, 254, 254},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "amplify " << c.amplify << " at " << c.x << "," << c.y
                                        << ", button 1 " << int(c.button1));
        ZUV8317::g_joySetting.amplify = c.amplify;
        DIJOYSTATE2 s = Centred();
        s.lX = c.x;
        s.lY = c.y;
        s.rgbButtons[0] = c.button1;
        SetState(s);
        sim.ClearReports();
        Tick();
        // The first output report after the tick is compared as a (left, right) pair.
        EXPECT_EQ(std::make_pair(c.left, c.right), FirstRumble());
        ASSERT_TRUE(g_joystick.m_pRumble);
        EXPECT_EQ(500, g_joystick.m_pRumble->durationMs);
        // Each case waits out the 500 ms rumble, so the next case's first report comes from its
        // own tick.
        ASSERT_TRUE(WaitRumbleEnd());
    }
    // Amplify 101 from the last case is still in the record: nothing in the rumble path clamps the
    // stored setting.
    EXPECT_EQ(101, ZUV8317::g_joySetting.amplify) << "the record keeps what it holds";

    // Released: no new rumble.
    DIJOYSTATE2 s = Centred();
    // The stick is deflected but button 1 is released, so a rumble here could only come from the
    // deflection.
    s.lX = 0;
    SetState(s);
    sim.ClearReports();
    const HANDLE last = g_joystick.RumbleThread();
    Tick();
    zuvtest::PumpFor(50);
    EXPECT_EQ(last, g_joystick.RumbleThread());
    EXPECT_TRUE(sim.OutputReports().empty());
}

TEST_F(FunctionTestPageTest, GaugesTakeTheHighByteOfThrottleAndTwist) {
    const struct {
        LONG z, rz;
        int throttle, twist;
    } cases[] = {
        {0, 65535, 0, 255}, {255, 0, 0, 0}, {256, 32768, 1, 128}, {65535, 0x7FFF, 255, 127}};
    for (const auto& c : cases) {
        DIJOYSTATE2 s = Centred();
        s.lZ = c.z;
        s.lRz = c.rz;
        SetState(s);
        Tick();
        EXPECT_EQ(c.throttle, Find<SProgress>(L"SliderThrottle")->GetValue()) << c.z;
        EXPECT_EQ(c.twist, Find<SProgress>(L"Twist")->GetValue()) << c.rz;
    }
}

TEST_F(FunctionTestPageTest, HoldingButtonOneForManyTicksLeaksNothing) {
    GdiDeleteWatch watch;
    ASSERT_TRUE(watch.Installed());
    // Watches the render target's DC, so any pen or font deleted while selected into it is
    // counted.
    watch.WatchDC(m_host->GetRenderTarget()->GetSurfaceDC());
    DIJOYSTATE2 s = Centred();
    s.rgbButtons[0] = 0x80;
    SetState(s);
    Tick();
    m_host->UpdateWindow();
    // Counted before and after with the last rumble ended but held (its thread and its events):
    // a rumble restarted every tick holds one of each at a time.
    ASSERT_TRUE(WaitRumbleEnd());
    // Up to two extra handles pass. A handle left behind on each of 50 ticks goes far beyond that.
    auto leaked = [](DWORD before, DWORD after) { return after > before + 2; };
    const DWORD handlesBefore = zuvtest::OpenHandles();

    std::vector<HANDLE> leaks; // an event each tick, for the check to catch
    const auto ticks = [&](int count, bool leak) {
        for (int tick = 0; tick < count; ++tick) {
            // The multipliers spread the axis values over the whole 0..65535 range from tick to
            // tick.
            s.lX = (tick * 997) % 65536;
            s.lY = (tick * 577) % 65536;
            s.lZ = (tick * 331) % 65536;
            s.lRz = (tick * 211) % 65536;
            // Cycles the hat through 0, 4500, ... 36000.
            s.rgdwPOV[0] = (tick % 9) * 4500;
            // Toggles one of buttons 2 to 12 each tick. Index 0 is never touched, so button 1
            // stays held throughout.
            s.rgbButtons[1 + tick % 11] ^= 0x80;
            SetState(s);
            Tick();
            m_host->UpdateWindow();
            if (leak)
                leaks.push_back(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
        }
    };
    ticks(300, false);
    ASSERT_TRUE(WaitRumbleEnd());
    // The simulated device must have no handles left open by the page.
    EXPECT_EQ(0, sim.OpenHandles());
    const DWORD handlesAfter = zuvtest::OpenHandles();
    EXPECT_FALSE(leaked(handlesBefore, handlesAfter)) << handlesBefore << " -> " << handlesAfter;
    // The stick display draws with pens of its own: none may be deleted while selected.
    EXPECT_GT(watch.PensAndFontsDeleted(), 300);
    EXPECT_EQ(0, watch.DeletedWhileSelected());

    // The same check catches a handle left behind per tick.
    ticks(50, true);
    ASSERT_TRUE(WaitRumbleEnd());
    EXPECT_TRUE(leaked(handlesAfter, zuvtest::OpenHandles()));
    for (HANDLE h : leaks)
        ::CloseHandle(h);
}

TEST_F(FunctionTestPageTest, APageWithoutRootOrWidgetsIsLeftAlone) {
    // A handler that was never given a page, so it has no root and no widgets.
    ZUV8317::CFuctionTestHandler8317 fresh;
    fresh.m_bActive = true;
    fresh.UpdateTestView(); // before Init: nothing, no crash
    EventCmd cmd(Widget(kTab8317, kTestPage, L"AixctrXY"));
    // A command from the real test page's stick widget is not taken by a handler with no page.
    EXPECT_FALSE(fresh.HandleEvent(&cmd));

    // A page whose layout lacks every widget (the about page stands in for one).
    fresh.Init(m_host->FunctionPages(kTab8317)->GetPage(3));
    m_host->Select(kTab8317, 3);
    fresh.m_bActive = true;
    DIJOYSTATE2 s = Centred();
    s.rgbButtons[0] = 0x80;
    SetState(s);
    Poll();
    fresh.UpdateTestView();
    g_joystick.m_bConnected = false;
    fresh.UpdateTestView();

    // The test page takes commands from inside itself, with no effect.
    m_host->Select(kTab8317, kTestPage);
    EventCmd inside(Widget(kTab8317, kTestPage, L"AixctrXY"));
    // A command from a widget inside the page is taken and has no effect.
    EXPECT_TRUE(m_host->p8317.test.HandleEvent(&inside));
    EventSliderPos notACommand(Widget(kTab8317, kTestPage, L"AixctrXY"));
    // Only commands are taken: a slider event from the same widget is refused.
    EXPECT_FALSE(m_host->p8317.test.HandleEvent(&notACommand));
    EventCmd outside(Widget(0, kTestPage, L"AixctrXY"));
    // The same page index under tab 0 is a different page, so the command is refused.
    EXPECT_FALSE(m_host->p8317.test.HandleEvent(&outside));
}
