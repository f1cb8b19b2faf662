// What every model's uploads do alike, against the simulated joystick, for model 8342 and
// model 8368: the key-map and dead-zone batches byte for byte on one handle of their own, the
// first failure ending a batch with its text, and nothing sent without a usable handle.
#include "device/mappingvalue.h"
#include "models/single/devicehandler.h"
#include "models/threemode/devicehandler8368.h"
#include "tests/models/single/uploadtest.h"
#include "tests/support/dialogdriver.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace uploadtest;
using zuvtest::SimJoystick;

namespace {

// Wraps MakeMappingValue with the key marker and casts the result to the int32_t that the profile
// slots hold. Key(3, 1) builds a key type that the key-map upload rejects.
int32_t Key(uint8_t type, uint8_t code) {
    return static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_KEY, type, code));
}
// Does the same with the axis marker. A value built here in a key slot stops the key-map batch,
// and so does a Key value in an axis slot.
int32_t Axis(uint8_t type, uint8_t code) {
    return static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_AXIS, type, code));
}

// Chooses which upload a StopRow runs: WriteKeymapToDevice for KEYMAP, WriteJoySettingToDevice for
// JOYSETTING.
enum Batch { KEYMAP, JOYSETTING };

// A batch that one value or one refused report ends early, or that goes out whole.
struct StopRow {
    const char* name;
    Batch batch;
    // Runs after the models are reset and before the upload, to plant the one value the row is
    // about. Rows about a refused report leave it empty.
    std::function<void()> setup;
    int refuse; // index of the refused report, -1 none
    // The value the upload must return. It is false for every row that has a text.
    bool ok;
    // For a rejected value this is that value's index, because the builder stops before sending
    // it. For a refused report it is refuse + 1.
    size_t sent; // reports that reached the joystick, a refused one included
    // Must be below sent, because the count is asserted before this report is read. It points at
    // the last report sent for a rejected value, and at the report itself for a refused one.
    size_t checkIndex;
    Bytes check; // the report at checkIndex
    // The only box text expected in the loud pass, or nullptr when no box may show.
    const wchar_t* text;
};

// The 8342 profile's single mode record, which its uploads read and the rows write into.
KeymapRecord& Record8342() {
    return ZUV8342::g_profile.m_modes[0];
}

// Model 8342: one mode, sent as mode 0; its profile keeps the defaults unless a row says.
struct Single8342 {
    using Handler = ZUV8342::CDeviceHandler8342;
    // The product id used to open the simulated joystick and to build its interface path.
    static constexpr uint16_t kModel = 8342;
    // Does nothing. The stop test restores the 8342 defaults through ResetModels just before
    // calling this.
    static void Reset() {}
    static int32_t ShownMode() { return ZUV8342::g_profile.m_nCurMode; }
    static void FillKeymap() {}
    static std::vector<Bytes> KeymapBatch() { return DefaultKeymapBatch(); }

    // Each dead zone gets a different value, so that a swapped code shows in the bytes. 356 checks
    // that only the low byte is sent. Amplify 40 is checked in the registry, not in the reports.
    static void FillDeadZones() {
        ZUV8342::g_joySetting.virtualPosX = 10;
        ZUV8342::g_joySetting.virtualPosY = 356; // its low byte, 100
        ZUV8342::g_joySetting.virtualPosZ = 0;
        ZUV8342::g_joySetting.virtualPosRZ = 100;
        ZUV8342::g_joySetting.amplify = 40;
    }
    // Codes 33, 35, 37 and 38 carry X, Y, Z and RZ, in that order, which gives 10, 100 (from 356),
    // 0 and 100.
    static std::vector<Bytes> DeadZoneBatch() {
        return {Report(0xF4, 0, 33, 10, 0), Report(0xF4, 0, 35, 100, 0), Report(0xF4, 0, 37, 0, 0),
                Report(0xF4, 0, 38, 100, 0)};
    }
    // Both registry values hold amplify 40, which is 0x28, as four bytes with the low byte first.
    static inline const Bytes kLeftAmplify = {0x28, 0, 0, 0};
    static inline const Bytes kRightAmplify = {0x28, 0, 0, 0};

    // The default key-map batch is 57 reports: 24 key reports (0xF1) at indices 0 to 23, axes 33
    // to 39 (0xF3) at 24 to 30, and fire speeds 1 to 26 (0xF2) at 31 to 56. So fireSpeed[20] is
    // index 51, and 276 goes out as 20, its low byte. Z at 101 stops before code 37, after 2 dead
    // zones were sent.
    static std::vector<StopRow> StopRows() {
        return {
            {"unset key goes out as keyboard with no key", KEYMAP,
             [] { Record8342().keyMap[4] = 0; }, -1, true, 57, 4, Report(0xF1, 0, 5, 1, 0),
             nullptr},
            {"unset axis goes out as joystick axis 0", KEYMAP,
             [] { Record8342().axisMap[KeymapRecord::Y_Down] = 0; }, -1, true, 57, 27,
             Report(0xF3, 0, 36, 0, 0), nullptr},
            {"mouse movement on an axis is accepted", KEYMAP,
             [] { Record8342().axisMap[KeymapRecord::RZ_Left] = Axis(3, 35); }, -1, true, 57, 29,
             Report(0xF3, 0, 38, 3, 35), nullptr},
            {"Z is sent fifth with code 37", KEYMAP,
             [] { Record8342().axisMap[KeymapRecord::Z] = Axis(2, 1); }, -1, true, 57, 28,
             Report(0xF3, 0, 37, 2, 1), nullptr},
            {"fire speed 20 is sent", KEYMAP, [] { Record8342().fireSpeed[20] = 20; }, -1, true, 57,
             51, Report(0xF2, 0, 21, 20, 0), nullptr},
            {"fire speed 276 is sent as its low byte", KEYMAP,
             [] { Record8342().fireSpeed[21] = 276; }, -1, true, 57, 52, Report(0xF2, 0, 22, 20, 0),
             nullptr},
            {"axis value in a key slot", KEYMAP, [] { Record8342().keyMap[2] = Axis(0, 33); }, -1,
             false, 2, 1, Report(0xF1, 0, 2, 0, 2), L"解析按键3映射指令失败,指令 15925281"},
            {"key type 3", KEYMAP, [] { Record8342().keyMap[3] = Key(3, 1); }, -1, false, 3, 2,
             Report(0xF1, 0, 3, 0, 3), L"解析按键4映射指令失败,指令值 15794945"},
            {"key value in an axis slot", KEYMAP,
             [] { Record8342().axisMap[KeymapRecord::X_Right] = Key(0, 1); }, -1, false, 25, 24,
             Report(0xF3, 0, 33, 0, 33), L"解析轴34映射指令失败,指令 15794177"},
            {"axis type 4", KEYMAP, [] { Record8342().axisMap[KeymapRecord::Z] = Axis(4, 1); }, -1,
             false, 28, 27, Report(0xF3, 0, 36, 0, 35), L"解析轴37映射指令失败,指令值 15926273"},
            {"fire speed 21", KEYMAP, [] { Record8342().fireSpeed[6] = 21; }, -1, false, 37, 36,
             Report(0xF2, 0, 6, 0, 0), L"解析连发速度7指令失败,速度值 21"},
            {"refused first key map", KEYMAP, [] {}, 0, false, 1, 0, Report(0xF1, 0, 1, 0, 1),
             L"下发按键1映射指令失败,请检查设备连接是否正常!"},
            {"refused last axis map", KEYMAP, [] {}, 30, false, 31, 30, Report(0xF3, 0, 39, 0, 38),
             L"下发轴39映射指令失败,请检查设备连接是否正常!"},
            {"refused last fire speed", KEYMAP, [] {}, 56, false, 57, 56, Report(0xF2, 0, 26, 0, 0),
             L"下发连发速度26指令失败,请检查设备连接是否正常!"},
            {"dead zone 100 is sent", JOYSETTING, [] { ZUV8342::g_joySetting.virtualPosRZ = 100; },
             -1, true, 4, 3, Report(0xF4, 0, 38, 100, 0), nullptr},
            {"dead zone 101", JOYSETTING, [] { ZUV8342::g_joySetting.virtualPosZ = 101; }, -1,
             false, 2, 1, Report(0xF4, 0, 35, 0, 0), L"解析虚位37指令失败虚位值 101"},
            {"refused third dead zone", JOYSETTING, [] {}, 2, false, 3, 2,
             Report(0xF4, 0, 37, 0, 0), L"下发虚位37指令失败,请检查设备连接是否正常!"},
        };
    }
    // The raw bytes of the single mode record, taken before and after an upload to show that the
    // upload left the profile unchanged.
    static Bytes ProfileBytes() {
        return Bytes(reinterpret_cast<const uint8_t*>(ZUV8342::g_profile.m_modes),
                     reinterpret_cast<const uint8_t*>(ZUV8342::g_profile.m_modes + 1));
    }
};

// Model 8368: every sequence sends mode 0, then 1, then 2, whatever mode the pages show.
struct ThreeMode8368 {
    using Handler = ZUV8368::CDeviceHandler8368;
    static constexpr uint16_t kModel = 8368;
    // Restores the profile and dead-zone defaults and shows mode 0, so each test and each stop row
    // starts from the same three modes.
    static void Reset() {
        ZUV8368::g_profile.ResetDefaults();
        ZUV8368::g_profile.SelectMode(0);
        ZUV8368::g_joySetting.ResetDefaults();
    }
    static int32_t ShownMode() { return ZUV8368::g_profile.m_nCurMode; }

    // The 24 keys each mode sends. Keys 21 and 22 are filled but never sent.
    static constexpr int kSentKeys[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                        13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 26};
    // Every key, fire speed and axis slot of every mode holds a value of its own, so a swapped
    // loop, mode or element shows in the bytes.
    static uint8_t KeyCode(int mode, int k) { return static_cast<uint8_t>(4 + k + 30 * mode); }
    // The % 21 keeps every speed between 0 and 20, because 21 is the value the upload rejects. For
    // example, mode 2 key 26 gives (26 + 14) % 21 = 19.
    static uint8_t FireSpeed(int mode, int k) { return static_cast<uint8_t>((k + 7 * mode) % 21); }
    // For example, mode 2 slot 9 gives 1 + 9 + 20 = 30, and mode 1 key 3 gets KeyCode 4 + 3 + 30 =
    // 37.
    static uint8_t AxisCode(int mode, int slot) {
        return static_cast<uint8_t>(1 + slot + 10 * mode);
    }
    // Fills keys 1 to 26 and all ten axis slots of every mode, then shows mode 2. The key-map test
    // can then check that the upload still starts at mode 0 and leaves mode 2 shown.
    static void FillKeymap() {
        for (int mode = 0; mode < 3; ++mode) {
            ModeKeymapRecord& r = ZUV8368::g_profile.m_modes[mode];
            for (int k = 1; k <= 26; ++k) {
                r.keyMap[k - 1] = Key(1, KeyCode(mode, k));
                r.fireSpeed[k - 1] = FireSpeed(mode, k);
            }
            for (int slot = 0; slot < 10; ++slot)
                r.axisMap[slot] = Axis(2, AxisCode(mode, slot));
        }
        ZUV8368::g_profile.SelectMode(2);
    }
    // The 174 reports of FillKeymap's profile, written down from the wire format.
    static std::vector<Bytes> KeymapBatch() {
        // Axis codes 33 to 42 and the slot each carries: Z (slot 8) goes fifth.
        const int slotOfCode[10] = {0, 1, 2, 3, 8, 4, 5, 6, 7, 9};
        std::vector<Bytes> batch;
        // First come 3 × 24 = 72 key reports, one mode after another, with type 1 and the mode's
        // key code.
        for (int mode = 0; mode < 3; ++mode)
            for (int k : kSentKeys)
                batch.push_back(Report(0xF1, static_cast<uint8_t>(mode), static_cast<uint8_t>(k), 1,
                                       KeyCode(mode, k)));
        // Next come 30 axis reports at indices 72 to 101. Code 33 + i carries slot slotOfCode[i],
        // so code 37 carries slot 8.
        for (int mode = 0; mode < 3; ++mode)
            for (int i = 0; i < 10; ++i)
                batch.push_back(Report(0xF3, static_cast<uint8_t>(mode),
                                       static_cast<uint8_t>(33 + i), 2,
                                       AxisCode(mode, slotOfCode[i])));
        // Last come the 72 fire-speed reports at indices 102 to 173, with the speed in the fourth
        // byte.
        for (int mode = 0; mode < 3; ++mode)
            for (int k : kSentKeys)
                batch.push_back(Report(0xF2, static_cast<uint8_t>(mode), static_cast<uint8_t>(k),
                                       FireSpeed(mode, k), 0));
        return batch;
    }

    // Each of the seven dead zones gets its own value, so the order in DeadZoneBatch can tell them
    // apart. Left amplify 100 becomes 0x64 in the registry.
    static void FillDeadZones() {
        ZUV8368::g_joySetting.m_nVirtualPosX = 1;
        ZUV8368::g_joySetting.m_nVirtualPosY = 2;
        ZUV8368::g_joySetting.m_nVirtualPosZ = 3;
        ZUV8368::g_joySetting.m_nVirtualPosRX = 4;
        ZUV8368::g_joySetting.m_nVirtualPosRY = 5;
        ZUV8368::g_joySetting.m_nVirtualPosRZ = 6;
        ZUV8368::g_joySetting.m_nVirtualPosSlider = 356; // its low byte, 100
        ZUV8368::g_joySetting.m_nLeftAmplify = 100;
        ZUV8368::g_joySetting.m_nRightAmplify = 0;
    }
    // The same seven per mode; the wire sends RZ before RX and RY.
    static std::vector<Bytes> DeadZoneBatch() {
        std::vector<Bytes> batch;
        // The batch has seven reports per mode, 21 in all, so mode 2's slider code 42 is index 14
        // + 6 = 20.
        for (uint8_t mode = 0; mode < 3; ++mode) {
            const uint8_t zones[][2] = {{33, 1}, {35, 2}, {37, 3},  {38, 6},
                                        {40, 4}, {41, 5}, {42, 100}};
            for (const auto& zone : zones)
                batch.push_back(Report(0xF4, mode, zone[0], zone[1], 0));
        }
        return batch;
    }
    static inline const Bytes kLeftAmplify = {0x64, 0, 0, 0};
    static inline const Bytes kRightAmplify = {0, 0, 0, 0};

    // Failures in a later mode; the text never names the mode.
    static std::vector<StopRow> StopRows() {
        return {
            {"axis value at key 3 of mode 1", KEYMAP,
             [] { ZUV8368::g_profile.m_modes[1].keyMap[2] = Axis(0, 33); }, -1, false, 26, 25,
             Report(0xF1, 1, 2, 0, 2), L"解析按键3映射指令失败,指令 15925281"},
            {"refused Y_Down map of mode 1", KEYMAP, [] {}, 72 + 10 + 3, false, 86, 85,
             Report(0xF3, 1, 36, 0, 35), L"下发轴36映射指令失败,请检查设备连接是否正常!"},
            {"fire speed 21 at key 26 of mode 2", KEYMAP,
             [] { ZUV8368::g_profile.m_modes[2].fireSpeed[25] = 21; }, -1, false, 72 + 30 + 48 + 23,
             72 + 30 + 48 + 22, Report(0xF2, 2, 25, 0, 0), L"解析连发速度26指令失败,速度值 21"},
            {"RX dead zone 101", JOYSETTING, [] { ZUV8368::g_joySetting.m_nVirtualPosRX = 101; },
             -1, false, 4, 3, Report(0xF4, 0, 38, 0, 0), L"解析虚位40指令失败虚位值 101"},
            {"refused slider dead zone of mode 2", JOYSETTING, [] {}, 20, false, 21, 20,
             Report(0xF4, 2, 42, 0, 0), L"下发虚位42指令失败,请检查设备连接是否正常!"},
        };
    }
    // Takes all three mode records, so a change in any mode shows.
    static Bytes ProfileBytes() {
        return Bytes(reinterpret_cast<const uint8_t*>(ZUV8368::g_profile.m_modes),
                     reinterpret_cast<const uint8_t*>(ZUV8368::g_profile.m_modes + 3));
    }
};

// Runs each test once per model. The handler is never given pages, and its uploads are called on
// it directly.
template <class Model> class UploadsTest : public UploadTest {
protected:
    void SetUp() override {
        UploadTest::SetUp();
        // Called between the base set-up and opening the model's simulated joystick; every test
        // expects that joystick to be open.
        Model::Reset();
        OpenModel(Model::kModel);
    }
    void TearDown() override {
        UploadTest::TearDown();
        // Called after the base tear-down as well, so a test's profile and dead-zone changes do
        // not reach the next test.
        Model::Reset();
    }

    typename Model::Handler handler;
};

using Models = testing::Types<Single8342, ThreeMode8368>;
TYPED_TEST_SUITE(UploadsTest, Models);

} // namespace

// As at start-up: a joystick open but not yet polled gets the key map.
TYPED_TEST(UploadsTest, KeyMapGoesOutByteExactInOrderOnOneHandleClosedAfterwards) {
    // For 8368 this fills every mode and shows mode 2; for 8342 it keeps the defaults.
    TypeParam::FillKeymap();
    const int32_t shownMode = TypeParam::ShownMode();

    EXPECT_TRUE(this->handler.WriteKeymapToDevice());

    const std::vector<zuvtest::SimFeatureReport> reports = this->sim.FeatureReports();
    EXPECT_EQ(TypeParam::KeymapBatch(), BytesOf(reports));
    // Keeps the per-report loop below from passing when no report was sent.
    ASSERT_FALSE(reports.empty());
    for (const auto& report : reports) {
        EXPECT_TRUE(report.accepted);
        EXPECT_EQ(SimJoystick::InterfacePath(ZUV_VENDOR_ID, TypeParam::kModel, 0), report.path);
        // Every report must share the first report's open handle, which shows the whole batch used
        // a single open.
        EXPECT_EQ(reports.front().open, report.open) << "one handle for the batch";
    }
    EXPECT_EQ(0, this->sim.OpenHandles());
    // The key-map upload must write neither amplify value.
    EXPECT_TRUE(ZuvRegistryValue(L"LeftAmplify").empty());
    EXPECT_TRUE(ZuvRegistryValue(L"RightAmplify").empty());
    EXPECT_EQ(shownMode, TypeParam::ShownMode());
}

// An open joystick is enough, whatever the connected flag holds: a device check runs before
// the new joystick's first poll (none yet at start-up; after a replug, the failed polls of the
// joystick that left).
TYPED_TEST(UploadsTest, OpenJoystickGetsItsDeadZonesAndThenTheRegistryValues) {
    TypeParam::FillDeadZones();
    // Both values of the flag must give the same batch and the same registry values.
    for (bool connected : {false, true}) {
        SCOPED_TRACE(connected ? "last poll succeeded" : "not polled, or last poll failed");
        // Cleared on each pass, so the second pass checks only its own reports and registry
        // writes.
        this->sim.ClearReports();
        RemoveZuvRegistryValues();
        g_joystick.m_bConnected = connected;

        EXPECT_TRUE(this->handler.WriteJoySettingToDevice());

        EXPECT_EQ(TypeParam::DeadZoneBatch(), BytesOf(this->sim.FeatureReports()));
        EXPECT_EQ(0, this->sim.OpenHandles());
        EXPECT_EQ(TypeParam::kLeftAmplify, ZuvRegistryValue(L"LeftAmplify"));
        EXPECT_EQ(TypeParam::kRightAmplify, ZuvRegistryValue(L"RightAmplify"));
    }
}

// What went out before the first failure, and which text showed; every row runs loud and
// then with g_quiet set, which must change nothing but the boxes.
TYPED_TEST(UploadsTest, BatchStopsAtTheFirstRejectedValueOrRefusedReportWithItsText) {
    // Every row assumes a connected joystick.
    g_joystick.m_bConnected = true;
    for (bool quiet : {false, true}) {
        for (const StopRow& row : TypeParam::StopRows()) {
            SCOPED_TRACE(std::string(row.name) + (quiet ? " (quiet)" : ""));
            // ResetModels and then Reset restore the defaults, so one row's setup never carries
            // into the next row.
            this->ResetModels();
            TypeParam::Reset();
            RemoveZuvRegistryValues();
            this->sim.ClearReports();
            row.setup();
            if (row.refuse >= 0)
                this->sim.RefuseFeatureReport(static_cast<size_t>(row.refuse));
            // Snapshot of the profile, compared after the upload.
            const Bytes before = TypeParam::ProfileBytes();

            g_quiet = quiet;
            // Starts as the opposite of the expected result, so an upload that never assigns ok
            // fails the check.
            bool ok = !row.ok;
            // The last argument is the number of boxes to answer: one when the row has a text and
            // the pass is loud, otherwise none.
            const std::vector<std::wstring> texts = this->AnswerBoxes(
                [&] {
                    ok = row.batch == KEYMAP ? this->handler.WriteKeymapToDevice()
                                             : this->handler.WriteJoySettingToDevice();
                },
                row.text && !quiet ? 1 : 0);
            // Cleared straight away, so that later rows and tests do not run quiet.
            g_quiet = false;

            EXPECT_EQ(row.ok, ok);
            const std::vector<zuvtest::SimFeatureReport> reports = this->sim.FeatureReports();
            // An ASSERT, so reports[row.checkIndex] is never read past the end.
            ASSERT_EQ(row.sent, reports.size());
            EXPECT_EQ(row.check, reports[row.checkIndex].bytes);
            for (size_t i = 0; i < reports.size(); ++i)
                EXPECT_EQ(static_cast<int>(i) != row.refuse, reports[i].accepted) << i;
            if (row.text && !quiet)
                EXPECT_EQ(std::vector<std::wstring>{row.text}, texts);
            else
                EXPECT_TRUE(texts.empty());
            EXPECT_EQ(0, this->sim.OpenHandles());
            // The builders change only their own copies.
            EXPECT_EQ(before, TypeParam::ProfileBytes());
            // The registry follows only a complete dead-zone batch.
            EXPECT_EQ(row.batch == JOYSETTING && row.ok, !ZuvRegistryValue(L"LeftAmplify").empty());
        }
    }
}

TYPED_TEST(UploadsTest, NoUsableHandleSendsNothingAndShowsNothing) {
    const uint16_t model = TypeParam::kModel;
    struct Row {
        const char* name;
        std::function<void()> setup;
    };
    // Each row leaves the handler without a usable handle in its own way.
    const Row rows[] = {
        {"no joystick open", [] { g_joystick.Close(); }},
        {"device without a HID path",
         [this, model] {
             // A copy of the model's controller with hidPath cleared, opened through OpenOnly.
             zuvtest::SimController pathless = SimJoystick::Model(model);
             pathless.hidPath.clear();
             this->OpenOnly(pathless);
         }},
        {"interface refuses to open",
         [this, model] {
             // Builds an interface with the model's path, vendor id and product id that refuses to
             // open. The existing entry is removed first so this one takes its path.
             zuvtest::SimHidInterface refusing;
             refusing.path = SimJoystick::InterfacePath(ZUV_VENDOR_ID, model, 0);
             refusing.vid = ZUV_VENDOR_ID;
             refusing.pid = model;
             refusing.refuseOpen = true;
             this->sim.RemoveHidInterface(refusing.path);
             this->sim.AddHidInterface(refusing);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts with the model's joystick open and marked connected, so only the row's
        // setup can stop the uploads.
        this->OpenModel(model);
        g_joystick.m_bConnected = true;
        row.setup();
        bool keymapOk = true;
        bool settingOk = true;
        // Runs both uploads. Both must fail without a report, an open handle or a registry value.
        EXPECT_TRUE(dialogdriver::WhileModal(
            [&] {
                keymapOk = this->handler.WriteKeymapToDevice();
                settingOk = this->handler.WriteJoySettingToDevice();
            },
            [] {}))
            << "no box may show";
        EXPECT_FALSE(keymapOk);
        EXPECT_FALSE(settingOk);
        EXPECT_TRUE(this->sim.FeatureReports().empty());
        EXPECT_EQ(0, this->sim.OpenHandles());
        EXPECT_TRUE(ZuvRegistryValue(L"LeftAmplify").empty());
    }
}
