/*
 * Tests CHidDirectInputWnd, the hidden window that keeps g_joystick open and polled. On creation
 * it opens the preferred attached known model and sets it up with itself as the cooperative
 * window. On each timer tick it polls and tells its notify window with WM_POLL_TICK, and on a
 * device-interface arrival or removal it reopens and sends WM_DEVICE_CHECK. ReceiverWindow plays
 * the notify window and records g_joystick's state at each message, while the simulator plugs in,
 * pulls out and broadcasts interfaces. The tests check the preference order, which broadcasts
 * count, that ticks pause during a check's nested loop, and that hot plugs leave one device at
 * most.
 */
#include "device/hiddirectinputwnd.h"

#include "device/featurecommand.h"
#include "tests/device/devicelinktest.h"
#include "tests/support/messagepump.h"

#include <cwctype>
#include <functional>
#include <string>
#include <vector>

using zuvtest::PumpFor;
using zuvtest::PumpUntil;
using zuvtest::SimController;
using zuvtest::SimJoystick;

namespace {

// Stands in for the main window: counts the device link's messages and notes what
// g_joystick held when each arrived.
class ReceiverWindow {
public:
    // What g_joystick held when a WM_DEVICE_CHECK arrived: product, whether a device was open, and
    // the connection flag.
    struct DeviceCheck {
        uint16_t pid;
        bool deviceOpen;
        bool connected;
    };

    ReceiverWindow() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &ReceiverWindow::WndProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZuvTestReceiver";
        ::RegisterClassW(&wc);
        // A message-only window, as it only has to receive the device link's messages.
        m_hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   wc.hInstance, this);
    }
    ~ReceiverWindow() { ::DestroyWindow(m_hWnd); }

    HWND m_hWnd = nullptr;
    int m_ticks = 0;
    std::vector<bool> m_connectedAtTick;
    std::vector<DeviceCheck> m_checks;
    std::function<void()> m_onDeviceCheck;

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
        // The this pointer given to CreateWindowExW is stored at WM_NCCREATE, so later messages
        // can find the object.
        if (uMsg == WM_NCCREATE)
            ::SetWindowLongPtrW(hWnd, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(
                                    reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        // Messages that come before WM_NCCREATE find no object and go straight to DefWindowProcW.
        auto* self = reinterpret_cast<ReceiverWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (self && uMsg == WM_POLL_TICK) {
            ++self->m_ticks;
            // The flag at each tick shows when the first poll's acquisition has turned into reads.
            self->m_connectedAtTick.push_back(g_joystick.m_bConnected);
            return 0;
        }
        if (self && uMsg == WM_DEVICE_CHECK) {
            self->m_checks.push_back(
                {g_joystick.m_wPid, g_joystick.m_pDevice != nullptr, g_joystick.m_bConnected});
            // Lets a test run code inside the check, such as a nested message loop.
            if (self->m_onDeviceCheck)
                self->m_onDeviceCheck();
            return 0;
        }
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
};

class HidDirectInputWndTest : public DeviceLinkTest {
protected:
    void TearDown() override {
        if (m_pWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd); // the object deletes itself
        DeviceLinkTest::TearDown();
    }

    void CreateWnd() {
        m_pWnd = new CHidDirectInputWnd;
        // The receiver is set before Create, since creation already opens the joystick and the
        // timer's messages go to it.
        m_pWnd->m_hNotifyWnd = m_receiver.m_hWnd;
        m_hWnd = m_pWnd->Create();
        ASSERT_NE(nullptr, m_hWnd);
    }

    // Ticks keep coming; wait for a few of them.
    void WaitTicks(int count) {
        // Counted from the ticks seen so far. The 5000 bound makes a stopped timer fail the test
        // instead of hanging it.
        const int target = m_receiver.m_ticks + count;
        ASSERT_TRUE(PumpUntil([&] { return m_receiver.m_ticks >= target; }, 5000));
    }

    ReceiverWindow m_receiver;
    CHidDirectInputWnd* m_pWnd = nullptr;
    HWND m_hWnd = nullptr;
};

uint16_t OpenPid() {
    // Gives 0 when nothing is open, since Close keeps m_wPid.
    return g_joystick.m_pDevice ? g_joystick.m_wPid : 0;
}

} // namespace

// The expected model is the first in the order 8368, 8342, 8329, 8317 that is attached, whatever
// its enumeration order; 1234 is not a known model. For example, {8342, 8368, 8329} opens 8368.
TEST_F(HidDirectInputWndTest, CreationOpensTheFirstKnownModelInTheFixedOrder) {
    struct Row {
        std::vector<uint16_t> attached; // in enumeration order
        uint16_t expected;
    } rows[] = {
        {{}, 0},
        {{8317}, 8317},
        {{8317, 8342}, 8342},
        {{8317, 8329}, 8329},
        {{8342, 8368, 8329}, 8368},
        {{1234, 8317}, 8317},
    };
    for (const Row& row : rows) {
        SimJoystick world;
        for (uint16_t pid : row.attached)
            world.Attach(SimJoystick::Model(pid));
        CreateWnd();
        EXPECT_EQ(row.expected, OpenPid()) << "attached " << row.attached.size();
        EXPECT_EQ(1, world.Enumerations()); // the whole order in one
        EXPECT_EQ(1, world.Registrations());
        EXPECT_TRUE(m_receiver.m_checks.empty()); // the creator runs the first check itself
        ::DestroyWindow(m_hWnd);
        EXPECT_EQ(0, world.Registrations());
        g_joystick.Close();
    }
    // The last window is already destroyed, so TearDown must not destroy it again.
    m_pWnd = nullptr;
}

TEST_F(HidDirectInputWndTest, TicksPollTheSetUpJoystickAndPostToTheReceiver) {
    int id = sim.Attach(SimJoystick::Model(8342));
    CreateWnd();
    // The window itself is the cooperative window the joystick was set up with.
    EXPECT_EQ(m_hWnd, sim.Setup(id).coopWindow);
    // The window is found by its title among message-only windows.
    EXPECT_EQ(::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, L"VY_HidDirectInput_msg_windows"),
              m_hWnd);
    sim.MoveStick(id, 777, 888);

    WaitTicks(3);
    // The first tick acquires; from the next one on the state is read.
    ASSERT_GE(m_receiver.m_connectedAtTick.size(), 3u);
    EXPECT_FALSE(m_receiver.m_connectedAtTick[0]);
    EXPECT_TRUE(m_receiver.m_connectedAtTick[1]);
    EXPECT_TRUE(m_receiver.m_connectedAtTick[2]);
    EXPECT_EQ(777, g_joystick.m_joyState.lX);
    EXPECT_EQ(888, g_joystick.m_joyState.lY);
}

TEST_F(HidDirectInputWndTest, TicksWithoutADevicePostAndKeepTheLastConnection) {
    g_joystick.m_bConnected = true;
    CreateWnd();
    WaitTicks(3);
    EXPECT_TRUE(g_joystick.m_bConnected);
    EXPECT_EQ(nullptr, g_joystick.m_pDevice.Get());
}

TEST_F(HidDirectInputWndTest, ArrivalAndRemovalReopenInTheFixedOrderAndCheckTheDevice) {
    int id8317 = sim.Attach(SimJoystick::Model(8317));
    CreateWnd();
    ASSERT_EQ(8317, OpenPid());
    WaitTicks(2);
    ASSERT_TRUE(g_joystick.m_bConnected);

    // An arriving 8342 is preferred; at the check it is open but not yet polled, so the
    // connection is still the one of the joystick before.
    int id8342 = sim.PlugIn(SimJoystick::Model(8342, 0, 1));
    ASSERT_EQ(1u, m_receiver.m_checks.size());
    EXPECT_EQ(8342, m_receiver.m_checks[0].pid);
    EXPECT_TRUE(m_receiver.m_checks[0].deviceOpen);
    EXPECT_TRUE(m_receiver.m_checks[0].connected);

    // Removing the open one falls back to the other attached joystick.
    sim.PullOut(id8342);
    ASSERT_EQ(2u, m_receiver.m_checks.size());
    EXPECT_EQ(8317, m_receiver.m_checks[1].pid);

    // The 8368 is preferred over the 8317 still attached and becomes the open one.
    int id8368 = sim.PlugIn(SimJoystick::Model(8368, 0, 2));
    ASSERT_EQ(3u, m_receiver.m_checks.size());
    EXPECT_EQ(8368, OpenPid());

    // The last one gone: still checked, nothing open, ticks go on.
    sim.PullOut(id8317);
    sim.PullOut(id8368);
    // Each pull-out gives one check, making five in all, and the last finds nothing open.
    EXPECT_EQ(5u, m_receiver.m_checks.size());
    EXPECT_FALSE(m_receiver.m_checks.back().deviceOpen);
    EXPECT_EQ(nullptr, g_joystick.m_pDevice.Get());
    WaitTicks(2);
    EXPECT_EQ(0, sim.LiveDevices());
}

TEST_F(HidDirectInputWndTest, OnlyInterfaceZeroOfAKnownModelCounts) {
    sim.Attach(SimJoystick::Model(8329));
    CreateWnd();
    std::wstring known = SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8329, 0);

    struct Row {
        WPARAM event;
        std::wstring name;
        bool counts;
    } rows[] = {
        {DBT_DEVICEARRIVAL, SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8329, 1), false},
        {DBT_DEVICEARRIVAL, SimJoystick::InterfacePath(0x045E, 8329, 0), false},
        {DBT_DEVICEARRIVAL, SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8330, 0), false},
        {DBT_DEVICEQUERYREMOVE, known, false},
        {DBT_DEVICEREMOVEPENDING, known, false},
        {DBT_DEVICEARRIVAL, known, true},
        {DBT_DEVICEREMOVECOMPLETE, known, true},
    };
    // A broadcast counts only for arrival or remove-complete of interface 0 of a known model from
    // the expected vendor. Interface 1, another vendor, the unknown 8330, query-remove and
    // remove-pending must neither check nor enumerate again.
    size_t checks = 0;
    for (const Row& row : rows) {
        const int enumerations = sim.Enumerations();
        sim.BroadcastInterface(row.event, row.name);
        if (row.counts)
            ++checks;
        else
            EXPECT_EQ(enumerations, sim.Enumerations()); // nothing was re-opened
        EXPECT_EQ(checks, m_receiver.m_checks.size())
            << "event " << row.event << " " << std::string(row.name.begin(), row.name.end());
    }

    // Names in upper case match too.
    std::wstring upper = known;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(c));
    sim.BroadcastInterface(DBT_DEVICEARRIVAL, upper);
    EXPECT_EQ(checks + 1, m_receiver.m_checks.size());
    // The upper-case name led to a reopen of the same 8329.
    EXPECT_EQ(8329, OpenPid());
}

TEST_F(HidDirectInputWndTest, NoTickWhileADeviceCheckRunsANestedLoop) {
    int id = sim.Attach(SimJoystick::Model(8342));
    CreateWnd();
    WaitTicks(2);
    int ticksInside = -1;
    int readsInside = -1;
    m_receiver.m_onDeviceCheck = [&] {
        // Like a message box shown from the check: the loop goes on, the timer fires.
        zuvtest::PumpPending();
        const int ticks = m_receiver.m_ticks;
        const int reads = sim.StateReads(id);
        // For 300 ms of nested pumping, neither a tick nor a state read may happen.
        PumpFor(300);
        ticksInside = m_receiver.m_ticks - ticks;
        readsInside = sim.StateReads(id) - reads;
    };
    sim.BroadcastInterface(DBT_DEVICEARRIVAL, SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8342, 0));
    EXPECT_EQ(0, ticksInside);
    EXPECT_EQ(0, readsInside);
    m_receiver.m_onDeviceCheck = nullptr;
    WaitTicks(2); // and they resume after it
}

TEST_F(HidDirectInputWndTest, PollingRunsWithoutNotifications) {
    sim.RefuseRegistration(true);
    sim.Attach(SimJoystick::Model(8317));
    CreateWnd();
    // With registration refused, m_hDevNotify stays null, yet the window still opens and polls the
    // joystick.
    EXPECT_EQ(nullptr, m_pWnd->m_hDevNotify);
    EXPECT_EQ(8317, OpenPid());
    WaitTicks(3);
    EXPECT_TRUE(g_joystick.m_bConnected);
}

TEST_F(HidDirectInputWndTest, RepeatedHotPlugsHoldOneDeviceAtMost) {
    sim.Attach(SimJoystick::Model(8317));
    CreateWnd();
    for (int i = 0; i < 20; ++i) {
        // Each plugged 8342 gets a new instance, and plugging in and pulling out each give a
        // check: 20 × 2 = 40.
        int id = sim.PlugIn(SimJoystick::Model(8342, 0, i + 1));
        PumpFor(5);
        sim.PullOut(id);
    }
    EXPECT_EQ(40u, m_receiver.m_checks.size());
    // After each pull-out the 8317 is opened again.
    EXPECT_EQ(8317, OpenPid());
    // One device and one DirectInput object are live, so none of the 40 reopens left one behind.
    EXPECT_EQ(1, sim.LiveDevices());
    EXPECT_EQ(1, sim.LiveDirectInputs());
}
