/*
 * Tests the DirectInput joystick wrapper g_joystick against the simulated joystick world of the
 * DeviceLinkTest fixture. The tests cover which controller Open and OpenFirstOf pick, how
 * SetupDevice configures it, how Poll first acquires and then reads, and how Close and failed
 * opens release what they created. Each test attaches simulated controllers and drives g_joystick
 * through Open, SetupDevice and Poll in that order. It then checks g_joystick's fields alongside
 * the simulator's counts of live devices, DirectInput objects, enumerations and acquisitions. The
 * fixture adds a message-only window to serve as the cooperative window, and a helper that reads
 * back the HID interface path of the open device.
 */
#include "device/directinputjoystick.h"

#include "device/featurecommand.h"
#include "tests/device/devicelinktest.h"

#include <iterator>
#include <utility>
#include <vector>

using zuvtest::SimController;
using zuvtest::SimJoystick;

namespace {

// Builds a controller with the given product number but vendor 0x045E and an interface-0 path, so
// tests can show that matching needs the vendor as well as the product.
SimController OtherMaker(uint16_t pid) {
    SimController c;
    c.vid = 0x045E;
    c.pid = pid;
    c.hidPath = SimJoystick::InterfacePath(c.vid, pid, 0);
    return c;
}

class DirectInputJoystickTest : public DeviceLinkTest {
protected:
    void SetUp() override {
        DeviceLinkTest::SetUp();
        // A message-only window (parent HWND_MESSAGE) is never shown, but it is a real HWND that
        // SetupDevice can take and the simulator can record.
        m_hWnd = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                   nullptr);
        ASSERT_NE(nullptr, m_hWnd);
    }
    void TearDown() override {
        // The base TearDown closes g_joystick before the window goes, so the device set up with
        // this window is released first.
        DeviceLinkTest::TearDown();
        ::DestroyWindow(m_hWnd);
    }

    // Gives an empty string when no HID path can be read, so a comparison with an expected path
    // fails instead of reading an unfilled buffer.
    std::wstring OpenPath() {
        wchar_t path[HID_PATH_CHARS] = {};
        return GetHidDevicePath(path, g_joystick.m_pDevice) ? path : L"";
    }

    HWND m_hWnd = nullptr;
};

} // namespace

// Runs two rounds: nothing attached, then a controller with product 8342 from another vendor. In
// neither round may any of the four products open, leave a device behind or change the identity
// zeroed in SetUp.
TEST_F(DirectInputJoystickTest, NothingOpensWithoutAControllerOfTheWantedIdentity) {
    for (bool otherMakerAttached : {false, true}) {
        if (otherMakerAttached)
            sim.Attach(OtherMaker(8342)); // same product number, other vendor
        for (uint16_t pid : {8368, 8342, 8329, 8317}) {
            EXPECT_FALSE(g_joystick.Open(ZUV_VENDOR_ID, pid));
            EXPECT_EQ(nullptr, g_joystick.m_pDevice.Get());
            EXPECT_EQ(0, g_joystick.m_wVid);
            EXPECT_EQ(0, g_joystick.m_wPid);
        }
        // No device object created during a failed search outlives it.
        EXPECT_EQ(0, sim.LiveDevices());
    }
}

TEST_F(DirectInputJoystickTest, FirstMatchInEnumerationOrderStaysAndTheRestAreReleased) {
    // Candidates in enumeration order: the other vendor's 8342 is skipped, the next 8342 fails to
    // be created, and the 8317 is the wrong product. That makes the 8342 with instance 3 the one
    // kept, and the later instance 4 must be released.
    sim.Attach(OtherMaker(8342));
    SimController broken = SimJoystick::Model(8342, 1, 1);
    broken.failCreate = true;
    sim.Attach(broken);
    sim.Attach(SimJoystick::Model(8317, 2, 2));
    sim.Attach(SimJoystick::Model(8342, 3, 3));
    sim.Attach(SimJoystick::Model(8342, 4, 4));

    ASSERT_TRUE(g_joystick.Open(ZUV_VENDOR_ID, 8342));
    EXPECT_EQ(ZUV_VENDOR_ID, g_joystick.m_wVid);
    EXPECT_EQ(8342, g_joystick.m_wPid);
    // The last argument of InterfacePath is the instance, so this shows the instance-3 controller
    // is the one open.
    EXPECT_EQ(SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8342, 0, 3), OpenPath());
    // The skipped, failed and later candidates hold nothing: one device and one DirectInput object
    // remain.
    EXPECT_EQ(1, sim.LiveDevices());
    EXPECT_EQ(1, sim.LiveDirectInputs());
}

// One enumeration chooses what opening each wanted product in turn would: the earliest
// product attached, and of it the first controller in enumeration order.
TEST_F(DirectInputJoystickTest, OpenFirstOfChoosesInOneEnumerationWhatOpeningEachInTurnWould) {
    // The order of this array is the preference order, whatever order the controllers were
    // attached in.
    const uint16_t known[] = {8368, 8342, 8329, 8317};
    struct Row {
        std::vector<std::pair<uint16_t, int>> attached; // product and instance, in order
        uint16_t pid;                                   // 0: none opens
        int instance;
    } rows[] = {
        {{}, 0, 0},
        {{{1234, 0}}, 0, 0},
        {{{8317, 1}, {8329, 2}, {8342, 3}}, 8342, 3},
        {{{8317, 1}, {8342, 2}, {8342, 3}, {8368, 4}, {8368, 5}}, 8368, 4},
        {{{8329, 1}, {8317, 2}, {8329, 3}}, 8329, 1},
    };
    for (const Row& row : rows) {
        // A world of its own for each row, so Enumerations and LiveDevices count only this row's
        // call.
        zuvtest::SimJoystick world;
        for (const auto& [pid, instance] : row.attached)
            world.Attach(SimJoystick::Model(pid, 0, instance));
        // In the fourth row, 8317, 8342, 8342, 8368 and 8368 are attached. 8368 comes first in
        // known, and of the two 8368s the one with instance 4 enumerates first, so that one opens.
        // In the last row, 8329 wins and instance 1 beats instance 3.
        EXPECT_EQ(row.pid != 0, g_joystick.OpenFirstOf(ZUV_VENDOR_ID, known, std::size(known)));
        EXPECT_EQ(row.pid, g_joystick.m_wPid);
        EXPECT_EQ(row.pid ? ZUV_VENDOR_ID : 0, g_joystick.m_wVid);
        if (row.pid) {
            EXPECT_EQ(SimJoystick::InterfacePath(ZUV_VENDOR_ID, row.pid, 0, row.instance),
                      OpenPath());
        }
        // All four products are matched in one enumeration, not one per product tried.
        EXPECT_EQ(1, world.Enumerations());
        EXPECT_EQ(row.pid ? 1 : 0, world.LiveDevices());
        // Closed so the next row does not start with a device from this row's world.
        g_joystick.Close();
    }
}

TEST_F(DirectInputJoystickTest, SetupAsksForTheExtendedStateExclusiveAccessAndDeadZones) {
    int id = sim.Attach(SimJoystick::Model(8329));
    ASSERT_TRUE(g_joystick.Open(ZUV_VENDOR_ID, 8329));
    ASSERT_TRUE(g_joystick.SetupDevice(g_joystick.m_pDevice, m_hWnd));

    zuvtest::SimDeviceSetup setup = sim.Setup(id);
    EXPECT_EQ(sizeof(DIJOYSTATE2), setup.dataFormatSize);
    EXPECT_EQ(m_hWnd, setup.coopWindow);
    EXPECT_EQ(static_cast<DWORD>(DISCL_EXCLUSIVE | DISCL_BACKGROUND), setup.coopFlags);
    // Keys are field offsets in DIJOYSTATE2: 0, 4, 8 and 20 are lX, lY, lZ and lRz, and each gets
    // a dead zone of 500.
    std::map<DWORD, DWORD> deadZones = {{0, 500}, {4, 500}, {8, 500}, {20, 500}};
    EXPECT_EQ(deadZones, setup.deadZones);
    EXPECT_EQ(0, sim.Acquires(id)); // the first poll acquires
}

TEST_F(DirectInputJoystickTest, FirstPollAcquiresAndTheNextReadsTheState) {
    // With no device, Poll returns 1, the same value as a poll that read nothing.
    EXPECT_EQ(1, g_joystick.Poll(nullptr));

    int id = sim.Attach(SimJoystick::Model(8368));
    ASSERT_TRUE(g_joystick.Open(ZUV_VENDOR_ID, 8368));
    ASSERT_TRUE(g_joystick.SetupDevice(g_joystick.m_pDevice, m_hWnd));
    sim.MoveStick(id, 100, 65000);
    sim.PressButton(id, 1, true);

    // The first poll acquires and returns 1 without reading, so m_joyState keeps SetUp's zeros.
    // The second poll returns 0 and fills it.
    EXPECT_EQ(1, g_joystick.Poll(g_joystick.m_pDevice));
    EXPECT_EQ(0, g_joystick.m_joyState.lX); // not read yet
    EXPECT_EQ(0, g_joystick.Poll(g_joystick.m_pDevice));
    EXPECT_EQ(100, g_joystick.m_joyState.lX);
    EXPECT_EQ(65000, g_joystick.m_joyState.lY);
    // Simulator button 1 lands in rgbButtons[0] and reads 0x80 when pressed. A POV hat at rest
    // reads 0xFFFFFFFF.
    EXPECT_EQ(0x80, g_joystick.m_joyState.rgbButtons[0]);
    EXPECT_EQ(0xFFFFFFFFu, g_joystick.m_joyState.rgdwPOV[0]);
}

TEST_F(DirectInputJoystickTest, LostInputIsReacquiredWithinABoundAndTheOldStateKept) {
    int id = sim.Attach(SimJoystick::Model(8342));
    ASSERT_TRUE(g_joystick.Open(ZUV_VENDOR_ID, 8342));
    ASSERT_TRUE(g_joystick.SetupDevice(g_joystick.m_pDevice, m_hWnd));
    sim.MoveStick(id, 1234, 4321);
    ASSERT_EQ(1, g_joystick.Poll(g_joystick.m_pDevice));
    ASSERT_EQ(0, g_joystick.Poll(g_joystick.m_pDevice));

    // A few lost acquisitions are retried within the same poll.
    sim.LoseInput(id, 2);
    sim.MoveStick(id, 1, 1);
    // The poll retries through the lost acquisitions and returns 1 with the earlier state, so lX
    // is still 1234. The new position shows only on the poll after.
    EXPECT_EQ(1, g_joystick.Poll(g_joystick.m_pDevice));
    EXPECT_EQ(1234, g_joystick.m_joyState.lX);
    EXPECT_EQ(0, g_joystick.Poll(g_joystick.m_pDevice));
    EXPECT_EQ(1, g_joystick.m_joyState.lX);

    // Input that stays lost never holds a poll for long.
    sim.LoseInput(id, 1000000);
    int before = sim.Acquires(id);
    EXPECT_EQ(1, g_joystick.Poll(g_joystick.m_pDevice));
    // Acquisitions made by this one poll. It must retry at least twice and give up by ten instead
    // of waiting for input to come back.
    int tries = sim.Acquires(id) - before;
    EXPECT_GE(tries, 2);
    EXPECT_LE(tries, 10);
    EXPECT_EQ(1, g_joystick.m_joyState.lX);
}

TEST_F(DirectInputJoystickTest, CloseReleasesEverythingAndKeepsTheIdentity) {
    sim.Attach(SimJoystick::Model(8317));
    ASSERT_TRUE(g_joystick.Open(ZUV_VENDOR_ID, 8317));
    // m_bConnected is set by hand to show Close leaves it alone. Close runs twice to show a second
    // call on a closed joystick does nothing more.
    g_joystick.m_bConnected = true;
    g_joystick.Close();
    g_joystick.Close();
    EXPECT_EQ(nullptr, g_joystick.m_pDevice.Get());
    EXPECT_EQ(nullptr, g_joystick.m_pDirectInput.Get());
    EXPECT_EQ(8317, g_joystick.m_wPid);
    EXPECT_EQ(ZUV_VENDOR_ID, g_joystick.m_wVid);
    EXPECT_TRUE(g_joystick.m_bConnected);
    // Close drops only the DirectInput objects; the identity and the connection flag stay.
    EXPECT_EQ(0, sim.LiveDevices());
    EXPECT_EQ(0, sim.LiveDirectInputs());
}

TEST_F(DirectInputJoystickTest, OpenAgainWithoutCloseLeavesNoDeviceBehind) {
    int id = sim.Attach(SimJoystick::Model(8342));
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(g_joystick.Open(ZUV_VENDOR_ID, 8342));
        ASSERT_TRUE(g_joystick.SetupDevice(g_joystick.m_pDevice, m_hWnd));
        EXPECT_EQ(1, g_joystick.Poll(g_joystick.m_pDevice));
        // A device left acquired exclusively would keep the new one from acquiring.
        EXPECT_EQ(0, g_joystick.Poll(g_joystick.m_pDevice)) << "round " << round;
        EXPECT_EQ(1, sim.LiveDevices());
        EXPECT_EQ(1, sim.LiveDirectInputs());
    }
    // One state read per round means each round's new device was acquired despite the earlier Open
    // without Close.
    EXPECT_EQ(3, sim.StateReads(id));
}

TEST_F(DirectInputJoystickTest, FailuresOfDirectInputMakeOpenFail) {
    sim.Attach(SimJoystick::Model(8342));
    sim.Attach(SimJoystick::Model(8317));
    ASSERT_TRUE(g_joystick.Open(ZUV_VENDOR_ID, 8342));

    // No DirectInput object: nothing changes, the open device stays.
    sim.FailDirectInputCreate(true);
    EXPECT_FALSE(g_joystick.Open(ZUV_VENDOR_ID, 8317));
    EXPECT_NE(nullptr, g_joystick.m_pDevice.Get());
    EXPECT_EQ(8342, g_joystick.m_wPid);
    sim.FailDirectInputCreate(false);

    // A failed enumeration comes after the old device is dropped. Nothing is open afterwards, the
    // identity is zeroed, and the DirectInput object made for the attempt is still held.
    sim.FailEnumeration(true);
    EXPECT_FALSE(g_joystick.Open(ZUV_VENDOR_ID, 8317));
    EXPECT_EQ(nullptr, g_joystick.m_pDevice.Get());
    EXPECT_EQ(0, g_joystick.m_wPid);
    EXPECT_EQ(0, sim.LiveDevices());
    EXPECT_EQ(1, sim.LiveDirectInputs());
}

// The local world ends while g_joystick still holds its device. After that, Poll on it returns 1
// and Close still clears it.
TEST_F(DirectInputJoystickTest, ASimulatorGoneFirstLeavesTheHeldDeviceHarmless) {
    {
        SimJoystick world;
        world.Attach(SimJoystick::Model(8342));
        ASSERT_TRUE(g_joystick.Open(ZUV_VENDOR_ID, 8342));
    }
    EXPECT_EQ(1, g_joystick.Poll(g_joystick.m_pDevice));
    g_joystick.Close();
    EXPECT_EQ(nullptr, g_joystick.m_pDevice.Get());
}
