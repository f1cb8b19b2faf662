/*
 * Tests FindHidDevicePath and g_auxHidDevice.FindAuxDevice against simulated HID interfaces. An
 * interface matches only if its vendor, product, usage page, usage, three report lengths and link
 * collection count all equal the ones asked for, and it can also be opened and queried. The path
 * buffer is written only on a match. TearDown checks that every handle, preparsed data and
 * device-info set the search took has been released, and clears the global path, so tests do not
 * affect each other.
 */
#include "device/auxhiddevice.h"

#include "tests/device/devicelinktest.h"

#include <string>
#include <vector>

using zuvtest::SimHidInterface;
using zuvtest::SimJoystick;

namespace {

// Builds an interface that matches the description searched for below: usage page 0xFFC0, usage 1,
// input 33, output 65, feature 0 and one link collection node. Each instance number gives a
// distinct path.
SimHidInterface Aux(int instance) {
    SimHidInterface i;
    i.path = SimJoystick::InterfacePath(ZUV_AUX_VENDOR_ID, ZUV_AUX_PRODUCT_ID, 1, instance);
    i.vid = ZUV_AUX_VENDOR_ID;
    i.pid = ZUV_AUX_PRODUCT_ID;
    i.usagePage = 0xFFC0;
    i.usage = 1;
    i.inputLength = 33;
    i.outputLength = 65;
    i.featureLength = 0;
    i.linkCollectionNodes = 1;
    return i;
}

class AuxHidDeviceTest : public DeviceLinkTest {
protected:
    void TearDown() override {
        // Nothing the search took is left behind, whatever it found.
        EXPECT_EQ(0, sim.OpenHandles());
        EXPECT_EQ(0, sim.LivePreparsedData());
        EXPECT_EQ(0, sim.LiveDeviceInfoSets());
        // The global path is cleared, so the next test starts with it empty.
        g_auxHidDevice.m_strPath.Empty();
        DeviceLinkTest::TearDown();
    }
};

} // namespace

TEST_F(AuxHidDeviceTest, OnlyAnInterfaceMatchingTheWholeDescriptionIsFound) {
    struct Row {
        const char* what;
        void (*spoil)(SimHidInterface&);
    } rows[] = {
        {"vendor", [](SimHidInterface& i) { i.vid ^= 1; }},
        {"product", [](SimHidInterface& i) { i.pid ^= 1; }},
        {"usage page", [](SimHidInterface& i) { i.usagePage = 0xFF00; }},
        {"usage", [](SimHidInterface& i) { i.usage = 2; }},
        {"input length", [](SimHidInterface& i) { i.inputLength = 65; }},
        {"output length", [](SimHidInterface& i) { i.outputLength = 33; }},
        {"feature length", [](SimHidInterface& i) { i.featureLength = 65; }},
        {"link collections", [](SimHidInterface& i) { i.linkCollectionNodes = 2; }},
        {"refuses to open", [](SimHidInterface& i) { i.refuseOpen = true; }},
        {"no attributes", [](SimHidInterface& i) { i.failAttributes = true; }},
        {"no capabilities", [](SimHidInterface& i) { i.failCaps = true; }},
    };
    // Each row changes one property of an otherwise matching interface. The search must then
    // reject it.
    for (const Row& row : rows) {
        SimJoystick world;
        // A joystick interface is listed first, so the search has to pass over a non-matching
        // interface.
        world.Attach(SimJoystick::Model(8342)); // a joystick interface before it
        SimHidInterface spoiled = Aux(0);
        row.spoil(spoiled);
        world.AddHidInterface(spoiled);
        // The text stays "untouched" only if a failed search writes nothing into the buffer.
        wchar_t path[MAX_PATH] = L"untouched";
        EXPECT_FALSE(FindHidDevicePath(ZUV_AUX_VENDOR_ID, ZUV_AUX_PRODUCT_ID, 0xFFC0, 1, 33, 65, 0,
                                       1, path, MAX_PATH))
            << row.what;
        EXPECT_STREQ(L"untouched", path) << row.what;

        // The same interface unspoiled behind it is found.
        world.AddHidInterface(Aux(1));
        ASSERT_TRUE(FindHidDevicePath(ZUV_AUX_VENDOR_ID, ZUV_AUX_PRODUCT_ID, 0xFFC0, 1, 33, 65, 0,
                                      1, path, MAX_PATH))
            << row.what;
        EXPECT_EQ(Aux(1).path, path) << row.what;
        // Every rejected and accepted interface must also have been released.
        EXPECT_EQ(0, world.OpenHandles()) << row.what;
        EXPECT_EQ(0, world.LivePreparsedData()) << row.what;
        EXPECT_EQ(0, world.LiveDeviceInfoSets()) << row.what;
    }
}

TEST_F(AuxHidDeviceTest, FirstOfTwoMatchesIsTakenAndKept) {
    sim.AddHidInterface(Aux(7));
    sim.AddHidInterface(Aux(8));
    // Both interfaces match. The one added first, Aux(7), is the one stored.
    g_auxHidDevice.FindAuxDevice();
    EXPECT_EQ(Aux(7).path, g_auxHidDevice.m_strPath.str());
}

TEST_F(AuxHidDeviceTest, NothingPresentLeavesThePathEmpty) {
    g_auxHidDevice.FindAuxDevice();
    EXPECT_TRUE(g_auxHidDevice.m_strPath.IsEmpty());
    // A joystick alone does not match the aux description, so the path stays empty.
    sim.Attach(SimJoystick::Model(8317));
    g_auxHidDevice.FindAuxDevice();
    EXPECT_TRUE(g_auxHidDevice.m_strPath.IsEmpty());
}

TEST_F(AuxHidDeviceTest, APathThatDoesNotFitTheBufferIsNoMatch) {
    sim.AddHidInterface(Aux(0));
    const size_t length = Aux(0).path.size();
    // The buffer holds length + 1 characters, all set to 'x'. A limit of length leaves no room for
    // the terminating null, so this is no match and nothing is written. A limit of length + 1
    // fits.
    std::vector<wchar_t> path(length + 1, L'x');
    EXPECT_FALSE(FindHidDevicePath(ZUV_AUX_VENDOR_ID, ZUV_AUX_PRODUCT_ID, 0xFFC0, 1, 33, 65, 0, 1,
                                   path.data(), static_cast<int>(length)));
    EXPECT_EQ(L'x', path[0]);
    EXPECT_TRUE(FindHidDevicePath(ZUV_AUX_VENDOR_ID, ZUV_AUX_PRODUCT_ID, 0xFFC0, 1, 33, 65, 0, 1,
                                  path.data(), static_cast<int>(length + 1)));
    EXPECT_EQ(Aux(0).path, path.data());
}
