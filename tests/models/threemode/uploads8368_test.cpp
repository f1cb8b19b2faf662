#include "device/mappingvalue.h"
#include "models/threemode/devicehandler8368.h"
#include "models/threemode/joysetting8368.h"
#include "models/threemode/profile8368.h"
#include "tests/models/single/uploadtest.h"
#include "tests/support/dialogdriver.h"

#include <cstring>
#include <functional>

using namespace uploadtest;
using ZUV8368::g_joySetting;
using ZUV8368::g_profile;
using zuvtest::SimJoystick;

namespace {

int32_t Key(uint8_t type, uint8_t code) {
    return static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_KEY, type, code));
}
int32_t Axis(uint8_t type, uint8_t code) {
    return static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_AXIS, type, code));
}

const int kSentKeys[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                         13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 26};

// Every key, fire speed and axis slot of every mode holds a value of its own, so a swapped
// loop, mode or element shows in the bytes.
uint8_t KeyCode(int mode, int k) {
    return static_cast<uint8_t>(4 + k + 30 * mode);
}
uint8_t FireSpeed(int mode, int k) {
    return static_cast<uint8_t>((k + 7 * mode) % 21);
}
uint8_t AxisCode(int mode, int slot) {
    return static_cast<uint8_t>(1 + slot + 10 * mode);
}

void FillDistinct() {
    for (int mode = 0; mode < 3; ++mode) {
        ModeKeymapRecord& r = g_profile.m_modes[mode];
        for (int k = 1; k <= 26; ++k) {
            r.keyMap[k - 1] = Key(1, KeyCode(mode, k));
            r.fireSpeed[k - 1] = FireSpeed(mode, k);
        }
        for (int slot = 0; slot < 10; ++slot)
            r.axisMap[slot] = Axis(2, AxisCode(mode, slot));
    }
}

// The 174 reports of FillDistinct's profile, written down from the wire format.
std::vector<Bytes> DistinctKeymapBatch() {
    // Axis codes 33 to 42 and the slot each carries: Z (slot 8) goes fifth.
    const int slotOfCode[10] = {0, 1, 2, 3, 8, 4, 5, 6, 7, 9};
    std::vector<Bytes> batch;
    for (int mode = 0; mode < 3; ++mode)
        for (int k : kSentKeys)
            batch.push_back(Report(0xF1, static_cast<uint8_t>(mode), static_cast<uint8_t>(k), 1,
                                   KeyCode(mode, k)));
    for (int mode = 0; mode < 3; ++mode)
        for (int i = 0; i < 10; ++i)
            batch.push_back(Report(0xF3, static_cast<uint8_t>(mode), static_cast<uint8_t>(33 + i),
                                   2, AxisCode(mode, slotOfCode[i])));
    for (int mode = 0; mode < 3; ++mode)
        for (int k : kSentKeys)
            batch.push_back(Report(0xF2, static_cast<uint8_t>(mode), static_cast<uint8_t>(k),
                                   FireSpeed(mode, k), 0));
    return batch;
}

class Uploads8368Test : public UploadTest {
protected:
    void SetUp() override {
        UploadTest::SetUp();
        ResetModel();
        OpenModel(8368);
    }
    void TearDown() override {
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

TEST_F(Uploads8368Test, KeyMapBatchSendsAllThreeModesModeByModeWhateverModeIsShown) {
    FillDistinct();
    g_profile.SelectMode(2);

    // Open but not yet polled, as at start-up: the key map goes, the dead zones do not.
    EXPECT_TRUE(handler.WriteKeymapToDevice());
    EXPECT_FALSE(handler.WriteJoySettingToDevice());

    const std::vector<zuvtest::SimFeatureReport> reports = sim.FeatureReports();
    EXPECT_EQ(DistinctKeymapBatch(), BytesOf(reports));
    for (const auto& report : reports)
        EXPECT_EQ(SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8368, 0), report.path);
    EXPECT_EQ(0, sim.OpenHandles());
    EXPECT_EQ(2, g_profile.m_nCurMode);
}

TEST_F(Uploads8368Test, ConnectedJoystickGetsTheSameSevenDeadZonesPerModeThenBothStrengths) {
    g_joystick.m_bConnected = true;
    g_joySetting.m_nVirtualPosX = 1;
    g_joySetting.m_nVirtualPosY = 2;
    g_joySetting.m_nVirtualPosZ = 3;
    g_joySetting.m_nVirtualPosRX = 4;
    g_joySetting.m_nVirtualPosRY = 5;
    g_joySetting.m_nVirtualPosRZ = 6;
    g_joySetting.m_nVirtualPosSlider = 356; // its low byte, 100
    g_joySetting.m_nLeftAmplify = 100;
    g_joySetting.m_nRightAmplify = 0;

    EXPECT_TRUE(handler.WriteJoySettingToDevice());

    std::vector<Bytes> expected;
    for (uint8_t mode = 0; mode < 3; ++mode) {
        const uint8_t zones[][2] = {{33, 1}, {35, 2}, {37, 3},  {38, 6},
                                    {40, 4}, {41, 5}, {42, 100}};
        for (const auto& zone : zones)
            expected.push_back(Report(0xF4, mode, zone[0], zone[1], 0));
    }
    EXPECT_EQ(expected, BytesOf(sim.FeatureReports()));
    EXPECT_EQ(0, sim.OpenHandles());
    EXPECT_EQ(Bytes({0x64, 0, 0, 0}), ZuvRegistryValue(L"LeftAmplify"));
    EXPECT_EQ(Bytes({0, 0, 0, 0}), ZuvRegistryValue(L"RightAmplify"));
}

// A failure in a later mode: what went out first, the text (which never names the mode), and
// no registry write; quiet runs must differ only in the boxes.
TEST_F(Uploads8368Test, FirstFailureInALaterModeEndsTheBatchWithTheKeyOrAxisText) {
    enum Batch { KEYMAP, JOYSETTING };
    struct Row {
        const char* name;
        Batch batch;
        std::function<void()> setup;
        int refuse;  // index of the refused report, -1 none
        size_t sent; // reports that reached the joystick, a refused one included
        Bytes last;  // the last of them
        const wchar_t* text;
    };
    const Row rows[] = {
        {"axis value at key 3 of mode 1", KEYMAP,
         [] { g_profile.m_modes[1].keyMap[2] = Axis(0, 33); }, -1, 26, Report(0xF1, 1, 2, 0, 2),
         L"解析按键3映射指令失败,指令 15925281"},
        {"refused Y_Down map of mode 1", KEYMAP, [] {}, 72 + 10 + 3, 86, Report(0xF3, 1, 36, 0, 35),
         L"下发轴36映射指令失败,请检查设备连接是否正常!"},
        {"fire speed 21 at key 26 of mode 2", KEYMAP,
         [] { g_profile.m_modes[2].fireSpeed[25] = 21; }, -1, 72 + 30 + 48 + 23,
         Report(0xF2, 2, 25, 0, 0), L"解析连发速度26指令失败,速度值 21"},
        {"RX dead zone 101", JOYSETTING, [] { g_joySetting.m_nVirtualPosRX = 101; }, -1, 4,
         Report(0xF4, 0, 38, 0, 0), L"解析虚位40指令失败虚位值 101"},
        {"refused slider dead zone of mode 2", JOYSETTING, [] {}, 20, 21, Report(0xF4, 2, 42, 0, 0),
         L"下发虚位42指令失败,请检查设备连接是否正常!"},
    };
    g_joystick.m_bConnected = true;
    for (bool quiet : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (quiet ? " (quiet)" : ""));
            ResetModel();
            RemoveZuvRegistryValues();
            sim.ClearReports();
            row.setup();
            if (row.refuse >= 0)
                sim.RefuseFeatureReport(static_cast<size_t>(row.refuse));

            g_quiet = quiet;
            bool ok = true;
            const std::vector<std::wstring> texts = AnswerBoxes(
                [&] {
                    ok = row.batch == KEYMAP ? handler.WriteKeymapToDevice()
                                             : handler.WriteJoySettingToDevice();
                },
                quiet ? 0 : 1);
            g_quiet = false;

            EXPECT_FALSE(ok);
            const std::vector<zuvtest::SimFeatureReport> reports = sim.FeatureReports();
            ASSERT_EQ(row.sent, reports.size());
            EXPECT_EQ(row.last, reports.back().bytes);
            if (quiet)
                EXPECT_TRUE(texts.empty());
            else
                EXPECT_EQ(std::vector<std::wstring>{row.text}, texts);
            EXPECT_EQ(0, sim.OpenHandles());
            EXPECT_TRUE(ZuvRegistryValue(L"LeftAmplify").empty());
        }
    }
}

TEST_F(Uploads8368Test, KeysTwentyOneAndTwentyTwoGetNothingInAnyMode) {
    // Values the builders would refuse: were either key sent, the batch would fail.
    g_quiet = true;
    for (ModeKeymapRecord& r : g_profile.m_modes) {
        r.keyMap[20] = r.keyMap[21] = Axis(0, 33);
        r.fireSpeed[20] = r.fireSpeed[21] = 99;
    }

    EXPECT_TRUE(handler.WriteKeymapToDevice());
    EXPECT_EQ(174u, sim.FeatureReports().size());
}
