#include "device/mappingvalue.h"
#include "models/single/devicehandler.h"
#include "tests/models/single/uploadtest.h"
#include "tests/support/dialogdriver.h"

#include <cstring>
#include <functional>

using namespace uploadtest;
using zuvtest::SimJoystick;

namespace {

MappingValue Key(uint8_t type, uint8_t code) {
    return MakeMappingValue(MAPPING_MARKER_KEY, type, code);
}
MappingValue Axis(uint8_t type, uint8_t code) {
    return MakeMappingValue(MAPPING_MARKER_AXIS, type, code);
}

KeymapRecord& Record8342() {
    return ZUV8342::g_profile.m_modes[0];
}

class UploadsTest : public UploadTest {
protected:
    ZUV8342::CDeviceHandler8342 handler;
};

TEST_F(UploadsTest, DefaultKeyMapGoesOutByteExactInOrderOnOneHandleClosedAfterwards) {
    // As at start-up: a joystick open but not yet polled gets the key map, and nothing else.
    EXPECT_TRUE(handler.WriteKeymapToDevice());
    EXPECT_FALSE(handler.WriteJoySettingToDevice());

    std::vector<zuvtest::SimFeatureReport> reports = sim.FeatureReports();
    EXPECT_EQ(DefaultKeymapBatch(), BytesOf(reports));
    ASSERT_FALSE(reports.empty());
    for (const auto& report : reports) {
        EXPECT_TRUE(report.accepted);
        EXPECT_EQ(SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8342, 0), report.path);
        EXPECT_EQ(reports.front().open, report.open) << "one handle for the batch";
    }
    EXPECT_EQ(0, sim.OpenHandles());
    EXPECT_TRUE(ZuvRegistryValue(L"LeftAmplify").empty());
    EXPECT_TRUE(ZuvRegistryValue(L"RightAmplify").empty());
}

TEST_F(UploadsTest, ConnectedJoystickGetsFourDeadZonesAndThenTheRegistryValues) {
    g_joystick.m_bConnected = true;
    ZUV8342::g_joySetting.virtualPosX = 10;
    ZUV8342::g_joySetting.virtualPosY = 356; // its low byte, 100
    ZUV8342::g_joySetting.virtualPosZ = 0;
    ZUV8342::g_joySetting.virtualPosRZ = 100;
    ZUV8342::g_joySetting.amplify = 40;

    EXPECT_TRUE(handler.WriteJoySettingToDevice());

    std::vector<Bytes> expected = {Report(0xF4, 0, 33, 10, 0), Report(0xF4, 0, 35, 100, 0),
                                   Report(0xF4, 0, 37, 0, 0), Report(0xF4, 0, 38, 100, 0)};
    EXPECT_EQ(expected, BytesOf(sim.FeatureReports()));
    EXPECT_EQ(0, sim.OpenHandles());
    EXPECT_EQ(Bytes({0x28, 0, 0, 0}), ZuvRegistryValue(L"LeftAmplify"));
    EXPECT_EQ(Bytes({0x28, 0, 0, 0}), ZuvRegistryValue(L"RightAmplify"));
    EXPECT_EQ(356, ZUV8342::g_joySetting.virtualPosY);
}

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

// What went out before the first failure, and which text showed; every row runs loud and
// then with g_quiet set, which must change nothing but the boxes.
TEST_F(UploadsTest, BatchStopsAtTheFirstRejectedValueOrRefusedReportWithItsText) {
    enum Batch { KEYMAP, JOYSETTING };
    struct Row {
        const char* name;
        Batch batch;
        std::function<void()> setup;
        int refuse; // index of the refused report, -1 none
        bool ok;
        size_t sent; // reports that reached the joystick, a refused one included
        size_t checkIndex;
        Bytes check; // the report at checkIndex
        const wchar_t* text;
    };
    const Row rows[] = {
        {"unset key goes out as keyboard with no key", KEYMAP, [] { Record8342().keyMap[4] = 0; },
         -1, true, 57, 4, Report(0xF1, 0, 5, 1, 0), nullptr},
        {"unset axis goes out as joystick axis 0", KEYMAP,
         [] { Record8342().axisMap[KeymapRecord::Y_Down] = 0; }, -1, true, 57, 27,
         Report(0xF3, 0, 36, 0, 0), nullptr},
        {"mouse movement on an axis is accepted", KEYMAP,
         [] { Record8342().axisMap[KeymapRecord::RZ_Left] = static_cast<int32_t>(Axis(3, 35)); },
         -1, true, 57, 29, Report(0xF3, 0, 38, 3, 35), nullptr},
        {"Z is sent fifth with code 37", KEYMAP,
         [] { Record8342().axisMap[KeymapRecord::Z] = static_cast<int32_t>(Axis(2, 1)); }, -1, true,
         57, 28, Report(0xF3, 0, 37, 2, 1), nullptr},
        {"fire speed 20 is sent", KEYMAP, [] { Record8342().fireSpeed[20] = 20; }, -1, true, 57, 51,
         Report(0xF2, 0, 21, 20, 0), nullptr},
        {"fire speed 276 is sent as its low byte", KEYMAP, [] { Record8342().fireSpeed[21] = 276; },
         -1, true, 57, 52, Report(0xF2, 0, 22, 20, 0), nullptr},
        {"axis value in a key slot", KEYMAP,
         [] { Record8342().keyMap[2] = static_cast<int32_t>(Axis(0, 33)); }, -1, false, 2, 1,
         Report(0xF1, 0, 2, 0, 2), L"解析按键3映射指令失败,指令 15925281"},
        {"key type 3", KEYMAP, [] { Record8342().keyMap[3] = static_cast<int32_t>(Key(3, 1)); }, -1,
         false, 3, 2, Report(0xF1, 0, 3, 0, 3), L"解析按键4映射指令失败,指令值 15794945"},
        {"key value in an axis slot", KEYMAP,
         [] { Record8342().axisMap[KeymapRecord::X_Right] = static_cast<int32_t>(Key(0, 1)); }, -1,
         false, 25, 24, Report(0xF3, 0, 33, 0, 33), L"解析轴34映射指令失败,指令 15794177"},
        {"axis type 4", KEYMAP,
         [] { Record8342().axisMap[KeymapRecord::Z] = static_cast<int32_t>(Axis(4, 1)); }, -1,
         false, 28, 27, Report(0xF3, 0, 36, 0, 35), L"解析轴37映射指令失败,指令值 15926273"},
        {"fire speed 21", KEYMAP, [] { Record8342().fireSpeed[6] = 21; }, -1, false, 37, 36,
         Report(0xF2, 0, 6, 0, 0), L"解析连发速度7指令失败,速度值 21"},
        {"refused first key map", KEYMAP, [] {}, 0, false, 1, 0, Report(0xF1, 0, 1, 0, 1),
         L"下发按键1映射指令失败,请检查设备连接是否正常!"},
        {"refused last axis map", KEYMAP, [] {}, 30, false, 31, 30, Report(0xF3, 0, 39, 0, 38),
         L"下发轴39映射指令失败,请检查设备连接是否正常!"},
        {"refused last fire speed", KEYMAP, [] {}, 56, false, 57, 56, Report(0xF2, 0, 26, 0, 0),
         L"下发连发速度26指令失败,请检查设备连接是否正常!"},
        {"dead zone 100 is sent", JOYSETTING, [] { ZUV8342::g_joySetting.virtualPosRZ = 100; }, -1,
         true, 4, 3, Report(0xF4, 0, 38, 100, 0), nullptr},
        {"dead zone 101", JOYSETTING, [] { ZUV8342::g_joySetting.virtualPosZ = 101; }, -1, false, 2,
         1, Report(0xF4, 0, 35, 0, 0), L"解析虚位37指令失败虚位值 101"},
        {"refused third dead zone", JOYSETTING, [] {}, 2, false, 3, 2, Report(0xF4, 0, 37, 0, 0),
         L"下发虚位37指令失败,请检查设备连接是否正常!"},
    };
    g_joystick.m_bConnected = true;
    for (bool quiet : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (quiet ? " (quiet)" : ""));
            ResetModels();
            RemoveZuvRegistryValues();
            sim.ClearReports();
            row.setup();
            if (row.refuse >= 0)
                sim.RefuseFeatureReport(static_cast<size_t>(row.refuse));
            const KeymapRecord before = Record8342();

            g_quiet = quiet;
            bool ok = !row.ok;
            std::vector<std::wstring> texts = AnswerBoxes(
                [&] {
                    ok = row.batch == KEYMAP ? handler.WriteKeymapToDevice()
                                             : handler.WriteJoySettingToDevice();
                },
                row.text && !quiet ? 1 : 0);
            g_quiet = false;

            EXPECT_EQ(row.ok, ok);
            std::vector<zuvtest::SimFeatureReport> reports = sim.FeatureReports();
            ASSERT_EQ(row.sent, reports.size());
            EXPECT_EQ(row.check, reports[row.checkIndex].bytes);
            for (size_t i = 0; i < reports.size(); ++i)
                EXPECT_EQ(static_cast<int>(i) != row.refuse, reports[i].accepted) << i;
            if (row.text && !quiet)
                EXPECT_EQ(std::vector<std::wstring>{row.text}, texts);
            else
                EXPECT_TRUE(texts.empty());
            EXPECT_EQ(0, sim.OpenHandles());
            // The builders change only their own copies.
            EXPECT_EQ(0, memcmp(&before, &Record8342(), sizeof(before)));
            // The registry follows only a complete dead-zone batch.
            EXPECT_EQ(row.batch == JOYSETTING && row.ok, !ZuvRegistryValue(L"LeftAmplify").empty());
        }
    }
}

TEST_F(UploadsTest, NoUsableHandleSendsNothingAndShowsNothing) {
    struct Row {
        const char* name;
        std::function<void()> setup;
    };
    const Row rows[] = {
        {"no joystick open", [] { g_joystick.Close(); }},
        {"device without a HID path",
         [this] {
             zuvtest::SimController pathless = SimJoystick::Model(8342);
             pathless.hidPath.clear();
             OpenOnly(pathless);
         }},
        {"interface refuses to open",
         [this] {
             zuvtest::SimHidInterface refusing;
             refusing.path = SimJoystick::InterfacePath(ZUV_VENDOR_ID, 8342, 0);
             refusing.vid = ZUV_VENDOR_ID;
             refusing.pid = 8342;
             refusing.refuseOpen = true;
             sim.RemoveHidInterface(refusing.path);
             sim.AddHidInterface(refusing);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpenModel(8342);
        g_joystick.m_bConnected = true;
        row.setup();
        bool keymapOk = true;
        bool settingOk = true;
        EXPECT_TRUE(dialogdriver::WhileModal(
            [&] {
                keymapOk = handler.WriteKeymapToDevice();
                settingOk = handler.WriteJoySettingToDevice();
            },
            [] {}))
            << "no box may show";
        EXPECT_FALSE(keymapOk);
        EXPECT_FALSE(settingOk);
        EXPECT_TRUE(sim.FeatureReports().empty());
        EXPECT_EQ(0, sim.OpenHandles());
        EXPECT_TRUE(ZuvRegistryValue(L"LeftAmplify").empty());
    }
}

} // namespace
