// Model 8368's uploads leave keys 21 and 22 out of every mode.
#include "device/mappingvalue.h"
#include "models/threemode/devicehandler8368.h"
#include "models/threemode/joysetting8368.h"
#include "models/threemode/profile8368.h"
#include "tests/models/single/uploadtest.h"

using namespace uploadtest;
using ZUV8368::g_joySetting;
using ZUV8368::g_profile;

namespace {

// Packs the axis marker, type and code into one mapping value and casts it to the signed form the
// profile's key map holds.
int32_t Axis(uint8_t type, uint8_t code) {
    return static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_AXIS, type, code));
}

class Uploads8368Test : public UploadTest {
protected:
    // Resets the shared profile and joystick setting before opening the model, so values left by
    // an earlier test never reach this test's upload.
    void SetUp() override {
        UploadTest::SetUp();
        ResetModel();
        OpenModel(8368);
    }
    void TearDown() override {
        // Resets again after the base teardown so that later tests in the process also start from
        // the defaults.
        UploadTest::TearDown();
        ResetModel();
    }
    static void ResetModel() {
        g_profile.ResetDefaults();
        g_profile.SelectMode(0);
        g_joySetting.ResetDefaults();
    }

    ZUV8368::CDeviceHandler8368 handler;
};

} // namespace

TEST_F(Uploads8368Test, KeysTwentyOneAndTwentyTwoGetNothingInAnyMode) {
    // Values the builders would refuse: were either key sent, the batch would fail.
    g_quiet = true;
    // Indexes 20 and 21 are keys 21 and 22; every mode record gets the same refused values.
    for (ModeKeymapRecord& r : g_profile.m_modes) {
        r.keyMap[20] = r.keyMap[21] = Axis(0, 33);
        r.fireSpeed[20] = r.fireSpeed[21] = 99;
    }

    EXPECT_TRUE(handler.WriteKeymapToDevice());
    // Any report sent for keys 21 or 22 would change this count; 174 is the same count the upload
    // benchmark reports for one key-map batch.
    EXPECT_EQ(174u, sim.FeatureReports().size());
}
