// What every model's device handler does alike, on the device page of model 8342 and of model
// 8368: the apply and restore operations with their boxes, files and registry values, the
// refresh after a load, the apply buttons, and which commands the handler takes.
#include "device/mainlang.h"
#include "device/mappingvalue.h"
#include "tests/models/common/handlerhosttest.h"
#include "tests/support/datafilefaults.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/testfiles.h"

#include <memory>
#include <string>
#include <vector>

using namespace handlertest;
using uploadtest::RemoveZuvRegistryValues;
using uploadtest::SaveError;
using uploadtest::ZuvRegistryValue;

namespace {

// A keyboard mapping made with the same helper as the restore default checked below (joystick
// type, index 1), so it always differs from that default and from what a reset page shows.
int32_t KeyboardA() {
    return static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_KEY, MAPPING_TYPE_KEYBOARD, 0x04));
}

template <class Model> class DeviceHandlerTest : public HandlerHostTest<Model> {
protected:
    // Button btn_Keymap_N shows the profile's keyMap[N-1]. Comparing its caption before and after
    // an operation shows whether the page was redrawn from the profile.
    std::wstring KeyText(int key) {
        return this->WidgetText(Model::kKeymapPage,
                                (L"btn_Keymap_" + std::to_wstring(key)).c_str());
    }
};

using Models = testing::Types<On8342, On8368>;
// Every test runs once per model; the model struct supplies page indices, report counts, file
// sizes, refusals and handlers.
TYPED_TEST_SUITE(DeviceHandlerTest, Models);

} // namespace

// Every upload covers all modes, whichever the pages show; a failure shows the device warning
// after the builder's own text and saves nothing.
TYPED_TEST(DeviceHandlerTest, EachApplyWarnsOnFailureAndSavesAndConfirmsOnlyAfterACompleteUpload) {
    using M = TypeParam;
    enum Apply { KEYMAP, SETTING };
    // One apply per row: refuse is the index of the feature report the simulator refuses, or -1
    // for none. Boxes lists the expected boxes in order, reports is the count the simulator
    // records, and saved says whether the file ends up full size.
    struct Row {
        const char* name;
        Apply apply;
        bool connected;
        int refuse;
        bool failSave;
        std::vector<Box> boxes;
        size_t reports;
        bool saved;
    };
    // A refused report is itself recorded, so reports is the refusal index plus one: on 8342 a key
    // map refused at report 2 records 3 of the 57 reports.
    const Row rows[] = {
        {"key map, not connected", KEYMAP, false, -1, false, {Warning()}, 0, false},
        {"key map, refused report",
         KEYMAP,
         true,
         M::kRefusedKey.report,
         false,
         {PlainError(M::kRefusedKey.text), Warning()},
         static_cast<size_t>(M::kRefusedKey.report) + 1,
         false},
        {"key map, sent", KEYMAP, true, -1, false, {ApplyOk()}, M::kKeymapReports, true},
        // The joystick took it all, so the confirmation stands; the failed save is told.
        {"key map, sent but not saved",
         KEYMAP,
         true,
         -1,
         true,
         {ApplyOk(),
          SaveError(L"Save Profile error", this->DataFile(L"Profile.vyj"), ERROR_ACCESS_DENIED)},
         M::kKeymapReports,
         false},
        {"setting, not connected", SETTING, false, -1, false, {Warning()}, 0, false},
        {"setting, refused report",
         SETTING,
         true,
         M::kRefusedZone.report,
         false,
         {PlainError(M::kRefusedZone.text), Warning()},
         static_cast<size_t>(M::kRefusedZone.report) + 1,
         false},
        {"setting, sent", SETTING, true, -1, false, {ApplyOk()}, M::kSettingReports, true},
        {"setting, sent but not saved",
         SETTING,
         true,
         -1,
         true,
         {ApplyOk(), SaveError(L"Save JoySetting error", this->DataFile(L"JoySetting.vyj"),
                               ERROR_ACCESS_DENIED)},
         M::kSettingReports,
         false},
    };
    // Gives the registry checks known bytes: an amplify of 100 is written as the little-endian
    // bytes 0x64,0,0,0.
    M::SetStrengths();
    // On 8368 the shown mode is 1, not 0, so the last check proves that uploading all three modes
    // puts the current mode back.
    M::Profile().SelectMode(M::kShownMode);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from no reports, no registry values and no data file, so nothing carries
        // over from the previous row.
        this->sim.ClearReports();
        RemoveZuvRegistryValues();
        const std::wstring file =
            this->DataFile(row.apply == KEYMAP ? L"Profile.vyj" : L"JoySetting.vyj");
        testfiles::Remove(file);
        g_joystick.m_bConnected = row.connected;
        if (row.refuse >= 0)
            this->sim.RefuseFeatureReport(static_cast<size_t>(row.refuse));
        // The fault object makes file creation fail only while it lives; it is released right
        // after the apply so the checks below read the disk normally.
        std::unique_ptr<CDataFileFaults> faults;
        if (row.failSave) {
            faults = std::make_unique<CDataFileFaults>();
            faults->m_bFailCreate = true;
        }

        // WithBoxes runs the apply and answers exactly as many boxes as the row expects, each with
        // IDOK, returning what they showed.
        const std::vector<Box> boxes = this->WithBoxes(
            [&] {
                if (row.apply == KEYMAP)
                    this->Handler().ApplyKeymap();
                else
                    this->Handler().ApplyJoySetting();
            },
            std::vector<int>(row.boxes.size(), IDOK));
        faults.reset();

        EXPECT_EQ(row.boxes, boxes);
        EXPECT_EQ(row.reports, this->sim.FeatureReports().size());
        // No device handle may stay open, whether the apply failed or succeeded.
        EXPECT_EQ(0, this->sim.OpenHandles());
        // A row that saves nothing expects an empty read of the removed file.
        EXPECT_EQ(row.saved ? (row.apply == KEYMAP ? M::kProfileBytes : M::kSettingBytes) : 0u,
                  testfiles::ReadAll(file).size());
        // The registry follows every complete dead-zone upload, saved or not.
        const bool sent = row.apply == SETTING && row.reports == M::kSettingReports;
        EXPECT_EQ(sent ? M::kLeftAmplify : Bytes(), ZuvRegistryValue(L"LeftAmplify"));
        EXPECT_EQ(sent ? M::kRightAmplify : Bytes(), ZuvRegistryValue(L"RightAmplify"));
    }
    EXPECT_EQ(M::kShownMode, M::Profile().m_nCurMode);
}

TYPED_TEST(DeviceHandlerTest, RestoreAsksAndResetsEveryModeAndRefreshesOnlyOnYes) {
    using M = TypeParam;
    // Every mode gets the keyboard mapping, so the restore must reset each one and not just the
    // current mode.
    for (auto& record : M::Profile().m_modes)
        record.keyMap[0] = KeyboardA();
    M::Profile().SelectMode(M::kShownMode);
    // The page is redrawn first, so keyboardText is the caption of the keyboard mapping.
    this->Handler().RefreshPages();
    const std::wstring keyboardText = this->KeyText(1);

    const Box question = {g_strRestoreAsk.c_str(), g_strTitle.c_str(), false};
    // Answering No must leave every mode and the page caption as they were.
    EXPECT_EQ(std::vector<Box>{question},
              this->WithBoxes([&] { this->Handler().RestoreKeymapDefaults(); }, {IDNO}));
    for (const auto& record : M::Profile().m_modes)
        EXPECT_EQ(KeyboardA(), record.keyMap[0]);
    EXPECT_EQ(keyboardText, this->KeyText(1));

    // Answering Yes puts key 1 of every mode back to joystick button 1 and redraws the page,
    // without moving the current mode.
    EXPECT_EQ(std::vector<Box>{question},
              this->WithBoxes([&] { this->Handler().RestoreKeymapDefaults(); }, {IDYES}));
    for (const auto& record : M::Profile().m_modes)
        EXPECT_EQ(
            static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_KEY, MAPPING_TYPE_JOYSTICK, 1)),
            record.keyMap[0]);
    EXPECT_EQ(M::kShownMode, M::Profile().m_nCurMode);
    EXPECT_NE(keyboardText, this->KeyText(1));
    // Neither saved nor sent.
    EXPECT_FALSE(testfiles::Exists(this->DataFile(L"Profile.vyj")));
    EXPECT_TRUE(this->sim.FeatureReports().empty());
}

TYPED_TEST(DeviceHandlerTest, LoadingAProfileRefreshesThePagesEvenWhenNothingWasTaken) {
    // Only the profile changes and the page is not refreshed, so the caption still shows the old
    // mapping.
    TypeParam::Profile().m_pCurMode->keyMap[0] = KeyboardA();
    const std::wstring before = this->KeyText(1);
    // The file dialog is cancelled, so nothing is loaded; the caption changing afterwards shows
    // the pages are refreshed anyway.
    EXPECT_TRUE(dialogdriver::WhileModal([&] { this->Handler().LoadProfileFromFile(); },
                                         [] { dialogdriver::CancelFileDialog(); }));
    EXPECT_NE(before, this->KeyText(1));
}

TYPED_TEST(DeviceHandlerTest, EachApplyButtonReachesItsOwnApply) {
    using M = TypeParam;
    g_joystick.m_bConnected = true;
    // Both pages have a button named btn_Applay; which file appears and how many reports are sent
    // tells which apply each one reached.
    this->m_host->OnCaptionPage(1);
    EXPECT_EQ(std::vector<Box>{ApplyOk()}, this->ClickWithBoxes(M::kSettingPage, L"btn_Applay", 1));
    EXPECT_EQ(M::kSettingReports, this->sim.FeatureReports().size());
    EXPECT_TRUE(testfiles::Exists(this->DataFile(L"JoySetting.vyj")));
    EXPECT_FALSE(testfiles::Exists(this->DataFile(L"Profile.vyj")));

    // Reports are cleared so the count below covers the key-map apply alone.
    this->sim.ClearReports();
    this->m_host->OnCaptionPage(0);
    EXPECT_EQ(std::vector<Box>{ApplyOk()}, this->ClickWithBoxes(M::kKeymapPage, L"btn_Applay", 1));
    EXPECT_EQ(M::kKeymapReports, this->sim.FeatureReports().size());
    EXPECT_TRUE(testfiles::Exists(this->DataFile(L"Profile.vyj")));
}

TYPED_TEST(DeviceHandlerTest, CommandsFromInsideThePageAreTakenAndOthersPassOn) {
    using M = TypeParam;
    // The about page has no handler: the device handler takes its command itself.
    SOUI::SWindow* pLink = this->Widget(M::kAboutPage, L"mylink");
    ASSERT_NE(nullptr, pLink);
    SOUI::EventCmd inside(pLink);
    // Taking the command also stops it bubbling up to the parent.
    EXPECT_TRUE(this->Handler().HandleEvent(&inside));
    EXPECT_FALSE(inside.bubbleUp);

    // Another model's command is left to that model's handler.
    SOUI::SWindow* pOtherPage = this->m_host->FunctionPage(M::kOtherTab, 3);
    ASSERT_NE(nullptr, pOtherPage);
    SOUI::EventCmd outside(pOtherPage);
    EXPECT_FALSE(this->Handler().HandleEvent(&outside));
    EXPECT_TRUE(M::OtherHandler(*this->m_host).HandleEvent(&outside));

    // Events that are not commands are never taken by the closing rule.
    SOUI::EventSwndMouseHover hover(pLink);
    // A hover from inside the page is still refused, because only command events are taken.
    EXPECT_FALSE(this->Handler().HandleEvent(&hover));
}
