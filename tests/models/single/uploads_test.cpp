// Each single-mode model sends its own profile, on its own joystick.
#include "device/mappingvalue.h"
#include "models/single/devicehandler.h"
#include "tests/models/single/uploadtest.h"

using namespace uploadtest;
using zuvtest::SimJoystick;

namespace {

// Builds a key mapping from type and code, in the int form that keyMap stores after the cast.
MappingValue Key(uint8_t type, uint8_t code) {
    return MakeMappingValue(MAPPING_MARKER_KEY, type, code);
}

class UploadsTest : public UploadTest {
protected:
    // The handler of model 8342, the model the fixture opens in SetUp.
    ZUV8342::CDeviceHandler8342 handler;
};

// Each handler writes while a joystick is open. Every batch is 57 reports, so the batches start at
// indices 0, 57 and 114. The last batch starts with 8342's default key 1, and only the first
// report's path is checked.
TEST_F(UploadsTest, EachModelSendsItsOwnProfile) {
    ZUV8317::g_profile.m_modes[0].keyMap[0] = static_cast<int32_t>(Key(1, 0x04));
    ZUV8329::g_profile.m_modes[0].keyMap[0] = static_cast<int32_t>(Key(2, 3));
    ZUV8317::CDeviceHandler8317 handler8317;
    ZUV8329::CDeviceHandler8329 handler8329;

    OpenModel(8317);
    ASSERT_TRUE(handler8317.WriteKeymapToDevice());
    OpenModel(8329);
    ASSERT_TRUE(handler8329.WriteKeymapToDevice());
    ASSERT_TRUE(handler.WriteKeymapToDevice());

    std::vector<zuvtest::SimFeatureReport> reports = sim.FeatureReports();
    ASSERT_EQ(3u * 57, reports.size());
    EXPECT_EQ(Report(0xF1, 0, 1, 1, 0x04), reports[0].bytes);
    EXPECT_EQ(SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8317, 0), reports[0].path);
    EXPECT_EQ(Report(0xF1, 0, 1, 2, 3), reports[57].bytes);
    EXPECT_EQ(Report(0xF1, 0, 1, 0, 1), reports[114].bytes);
}

} // namespace
