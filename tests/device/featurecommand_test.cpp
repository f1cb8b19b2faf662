/*
 * Tests the feature-report senders and the HID helpers on the 8342 that the fixture opens through
 * g_joystick. GetHidDevicePath reads the interface path of a DirectInput device, and OpenHidDevice
 * opens a handle on that interface. Each Set...Feature sender then writes one 64-byte report
 * through the handle. The simulator records every report with the path it reached, so tests
 * compare exact bytes and target, and check that handles are closed again.
 */
#include "device/featurecommand.h"

#include "tests/device/devicelinktest.h"

#include <vector>

using zuvtest::SimJoystick;

namespace {

// Pads the given leading bytes with zeros up to 64, the report size. For example, Report({0x00,
// 0xF1}) is 0x00, 0xF1 and 62 zeros.
std::vector<uint8_t> Report(std::initializer_list<uint8_t> head) {
    std::vector<uint8_t> bytes(head);
    bytes.resize(64, 0);
    return bytes;
}

FeatureCommand Command(uint8_t mode, uint8_t index, uint8_t param, uint8_t code) {
    // Zero-initialised, so every byte not set here goes out as zero.
    FeatureCommand cmd = {};
    cmd.mode = mode;
    cmd.index = index;
    cmd.param = param;
    cmd.code = code;
    return cmd;
}

class FeatureCommandTest : public DeviceLinkTest {
protected:
    void SetUp() override {
        DeviceLinkTest::SetUp();
        sim.Attach(SimJoystick::Model(8342));
        ASSERT_TRUE(g_joystick.Open(ZUV_VENDOR_ID, 8342));
    }
};

} // namespace

TEST_F(FeatureCommandTest, EachSenderWritesItsCommandAndTheJoystickReceivesTheExactBytes) {
    // Each expected report has byte 0 as zero, byte 1 as the sender's command, then mode, index,
    // param and code. For example, Command(2, 42, 0, 40) gives 0x02, 0x2A, 0x00, 0x28 after 0xF3.
    struct Row {
        bool (*send)(HANDLE, FeatureCommand&);
        FeatureCommand cmd;
        std::vector<uint8_t> expected;
    } rows[] = {
        // Key 5 of mode 0 to the keyboard key with usage 0x04.
        {&SetKeymapFeature, Command(0, 5, 1, 0x04), Report({0x00, 0xF1, 0x00, 0x05, 0x01, 0x04})},
        // Fire speed 20 on key 3.
        {&SetFireFeature, Command(0, 3, 20, 0), Report({0x00, 0xF2, 0x00, 0x03, 0x14, 0x00})},
        {&SetAxisMapFeature, Command(2, 42, 0, 40), Report({0x00, 0xF3, 0x02, 0x2A, 0x00, 0x28})},
        {&SetVirtualPosFeature, Command(1, 33, 100, 0),
         Report({0x00, 0xF4, 0x01, 0x21, 0x64, 0x00})},
    };
    HANDLE hHid = OpenHidDevice(g_joystick.m_pDevice);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHid);
    // OpenHidDevice fails in two ways, null for no device and INVALID_HANDLE_VALUE for an
    // interface that cannot be opened, so both are ruled out.
    ASSERT_NE(nullptr, hHid);
    for (Row& row : rows)
        EXPECT_TRUE(row.send(hHid, row.cmd));
    DevicePlatform().CloseHandle(hHid);

    std::vector<zuvtest::SimFeatureReport> got = sim.FeatureReports();
    ASSERT_EQ(4u, got.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(rows[i].expected, got[i].bytes) << "report " << i;
        EXPECT_EQ(SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8342, 0), got[i].path);
    }
    // Closing through DevicePlatform leaves no simulated handle open.
    EXPECT_EQ(0, sim.OpenHandles());
}

TEST_F(FeatureCommandTest, OneBufferSentTwiceChangesOnlyTheCommandByte) {
    HANDLE hHid = OpenHidDevice(g_joystick.m_pDevice);
    FeatureCommand cmd = Command(0, 7, 55, 0);
    cmd.reserved[57] = 0x5A; // the sender leaves everything but byte 1 as the caller left it
    ASSERT_TRUE(SetFireFeature(hHid, cmd));
    ASSERT_TRUE(SetVirtualPosFeature(hHid, cmd));
    DevicePlatform().CloseHandle(hHid);

    std::vector<zuvtest::SimFeatureReport> got = sim.FeatureReports();
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(0xF2, got[0].bytes[1]);
    EXPECT_EQ(0xF4, got[1].bytes[1]);
    // With byte 1 made equal, the two reports must be identical, so the second sender changed
    // nothing but the command byte.
    got[0].bytes[1] = got[1].bytes[1];
    EXPECT_EQ(got[0].bytes, got[1].bytes);
    // reserved[57] arrives as report byte 63, so reserved starts at byte 6, right after code.
    EXPECT_EQ(0x5A, got[1].bytes[63]);
}

TEST_F(FeatureCommandTest, NullHandleSendsNothingAndLeavesTheReport) {
    FeatureCommand cmd = Command(0, 1, 1, 4);
    cmd.command = 0xAB;
    EXPECT_FALSE(SetKeymapFeature(nullptr, cmd));
    EXPECT_FALSE(SetFireFeature(nullptr, cmd));
    EXPECT_FALSE(SetAxisMapFeature(nullptr, cmd));
    EXPECT_FALSE(SetVirtualPosFeature(nullptr, cmd));
    // command still holds 0xAB, so a null handle fails before the sender writes its command byte.
    EXPECT_EQ(0xAB, cmd.command);
    EXPECT_TRUE(sim.FeatureReports().empty());
}

TEST_F(FeatureCommandTest, RefusedReportIsAFailure) {
    HANDLE hHid = OpenHidDevice(g_joystick.m_pDevice);
    // Of the three sends, only the middle one meets the refusal, and only that call returns false.
    sim.RefuseFeatureReport(1);
    FeatureCommand cmd = Command(0, 1, 0, 1);
    EXPECT_TRUE(SetKeymapFeature(hHid, cmd));
    EXPECT_FALSE(SetKeymapFeature(hHid, cmd));
    EXPECT_TRUE(SetKeymapFeature(hHid, cmd));
    DevicePlatform().CloseHandle(hHid);
}

TEST_F(FeatureCommandTest, OpenHidDeviceTellsNoDeviceFromAnInterfaceThatCannotBeOpened) {
    // Having no device gives null, which sets it apart from the INVALID_HANDLE_VALUE of an
    // interface that cannot be opened.
    EXPECT_EQ(nullptr, OpenHidDevice(nullptr));

    // The interface is gone (pulled out a moment before): the failed open comes back as is,
    // and a sender fails on it without anything reaching a device.
    sim.RemoveHidInterface(SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8342, 0));
    HANDLE hHid = OpenHidDevice(g_joystick.m_pDevice);
    EXPECT_EQ(INVALID_HANDLE_VALUE, hHid);
    FeatureCommand cmd = Command(0, 1, 0, 1);
    EXPECT_FALSE(SetKeymapFeature(hHid, cmd));
    EXPECT_TRUE(sim.FeatureReports().empty());
}

TEST_F(FeatureCommandTest, DeviceWithoutHidPathGivesNoPathAndNoHandle) {
    // OpenPathless closes g_joystick and opens an 8317 whose HID path is empty.
    ASSERT_TRUE(OpenPathless(8317));

    wchar_t path[HID_PATH_CHARS] = L"untouched";
    EXPECT_FALSE(GetHidDevicePath(path, g_joystick.m_pDevice));
    // A failed lookup leaves the caller's buffer as it was.
    EXPECT_STREQ(L"untouched", path);
    EXPECT_EQ(nullptr, OpenHidDevice(g_joystick.m_pDevice));
}

TEST_F(FeatureCommandTest, GetHidDevicePathGivesTheInterfaceOfTheOpenDevice) {
    wchar_t path[HID_PATH_CHARS] = {};
    ASSERT_TRUE(GetHidDevicePath(path, g_joystick.m_pDevice));
    EXPECT_EQ(SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8342, 0), path);
    // A null device gives false.
    EXPECT_FALSE(GetHidDevicePath(path, nullptr));
}
