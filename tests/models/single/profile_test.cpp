#include "models/single/profile.h"

#include "buildsettings.h"
#include "device/mappingvalue.h"
#include "tests/support/datafilefaults.h"
#include "tests/models/single/transfertest.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using testfiles::Bytes;

namespace {

template <class Model> CSingleModeProfile<Model>& GlobalProfile();
template <> CSingleModeProfile<SingleModel8317>& GlobalProfile<SingleModel8317>() {
    return ZUV8317::g_profile;
}
template <> CSingleModeProfile<SingleModel8329>& GlobalProfile<SingleModel8329>() {
    return ZUV8329::g_profile;
}
template <> CSingleModeProfile<SingleModel8342>& GlobalProfile<SingleModel8342>() {
    return ZUV8342::g_profile;
}

template <class Model> std::wstring ProfilePath() {
    return testfiles::ZuvDataFolder() + L"\\" + Model::kDataSubfolder + L"\\Profile.vyj";
}

void Put16(Bytes& b, size_t at, unsigned v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint8_t Sum(const Bytes& b, size_t from, size_t to) {
    unsigned sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += b[i];
    return static_cast<uint8_t>(sum);
}

void FixCheckByte(Bytes& b) {
    b[4] = Sum(b, 8, 380);
}

// The image of a new profile, written down from the file format itself.
Bytes NewProfileImage(uint16_t model, const std::wstring& name) {
    Bytes b(388, 0);
    for (size_t i = 0; i < name.size(); ++i)
        Put16(b, 8 + 2 * i, name[i]);
    Put16(b, 108, ZUV_VENDOR_ID);
    Put16(b, 110, model);
    for (int k = 1; k <= 26; ++k) {
        b[112 + 4 * (k - 1)] = static_cast<uint8_t>(k);
        b[112 + 4 * (k - 1) + 2] = 0xF1;
    }
    const uint8_t axisCodes[7] = {33, 33, 35, 35, 38, 38, 37};
    for (int slot = 0; slot < 7; ++slot) {
        b[352 + 4 * slot] = axisCodes[slot];
        b[352 + 4 * slot + 2] = 0xF3;
    }
    FixCheckByte(b);
    return b;
}

// Everything a reader may change, and whether the current record is record 0.
template <class Profile> Bytes Snapshot(const Profile& p) {
    Bytes s;
    auto push = [&s](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            s.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    push(p.m_byChecksum, 1);
    for (wchar_t c : p.m_szProfileName)
        push(c, 2);
    push(p.m_wVendorId, 2);
    push(p.m_wProductId, 2);
    const KeymapRecord& r = p.m_modes[0];
    for (int i = 0; i < KeymapRecord::KEY_COUNT; ++i) {
        push(r.keyMap[i], 4);
        push(r.fireSpeed[i], 4);
    }
    for (int32_t v : r.reserved)
        push(v, 4);
    for (int32_t v : r.axisMap)
        push(v, 4);
    push(p.m_nCurMode, 4);
    push(p.m_pCurMode == &p.m_modes[0], 1);
    return s;
}

// An edited profile: another name, a keyboard key, turbo, a reserved word and an axis.
template <class Profile> void Edit(Profile& p) {
    wcscpy(p.m_szProfileName, L"Other");
    p.m_pCurMode->keyMap[0] = static_cast<int32_t>(MakeMappingValue(0xF1, 1, 0x04));
    p.m_pCurMode->fireSpeed[4] = 20;
    p.m_pCurMode->reserved[3] = 7;
    p.m_pCurMode->axisMap[KeymapRecord::Z] = static_cast<int32_t>(MakeMappingValue(0xF3, 2, 1));
}

// The bad files every reader refuses, built from a valid image of the model.
struct BadFile {
    const char* name;
    Bytes bytes; // the file; a missing file when name is "missing"
};

std::vector<BadFile> BadFiles(const Bytes& valid, uint16_t otherModel) {
    std::vector<BadFile> rows;
    rows.push_back({"short", Bytes(valid.begin(), valid.end() - 1)});
    Bytes wrongModel = valid;
    Put16(wrongModel, 110, otherModel);
    FixCheckByte(wrongModel);
    rows.push_back({"wrong model", wrongModel});
    Bytes wrongVendor = valid;
    Put16(wrongVendor, 108, static_cast<uint16_t>(ZUV_VENDOR_ID + 1));
    FixCheckByte(wrongVendor);
    rows.push_back({"wrong vendor", wrongVendor});
    Bytes flipped = valid;
    flipped[200] ^= 0x01;
    rows.push_back({"flipped byte in the checked range", flipped});
    Bytes wrongCheck = valid;
    wrongCheck[4] ^= 0x80;
    rows.push_back({"wrong check byte", wrongCheck});
    // A model-8368 profile: 864 bytes, its own check byte over 8..855, 8368 at offset 110.
    Bytes threeMode(864, 0);
    Put16(threeMode, 108, ZUV_VENDOR_ID);
    Put16(threeMode, 110, 8368);
    for (int mode = 0; mode < 3; ++mode)
        for (int k = 1; k <= 26; ++k)
            Put32(threeMode, 112 + 248 * mode + 4 * (k - 1), MakeMappingValue(0xF1, 0, k));
    threeMode[4] = Sum(threeMode, 8, 856);
    rows.push_back({"864-byte file of model 8368", threeMode});
    rows.push_back({"missing", Bytes()});
    return rows;
}

void PutFile(const std::wstring& path, const BadFile& row) {
    testfiles::Remove(path);
    if (std::string(row.name) != "missing")
        testfiles::WriteAll(path, row.bytes);
}

// Every test starts from the defaults with an empty data folder.
template <class Model> class ProfileTest : public testing::Test {
protected:
    void SetUp() override {
        testfiles::RemoveTree(testfiles::ZuvDataFolder());
        testfiles::MakeFolder(testfiles::ZuvDataFolder() + L"\\" + Model::kDataSubfolder);
        Reset(GlobalProfile<Model>());
    }

    static void Reset(CSingleModeProfile<Model>& p) {
        CSingleModeProfile<Model> fresh;
        wcscpy(p.m_szProfileName, fresh.m_szProfileName);
        p.m_wVendorId = fresh.m_wVendorId;
        p.m_wProductId = fresh.m_wProductId;
        p.m_modes[0] = fresh.m_modes[0];
        p.m_byChecksum = 0;
        p.SelectMode(0);
    }

    // A valid image of the edited profile, as the program saves it.
    static Bytes EditedImage() {
        CSingleModeProfile<Model> source;
        Edit(source);
        source.SaveToAppPath();
        Bytes image = testfiles::ReadAll(ProfilePath<Model>());
        testfiles::Remove(ProfilePath<Model>());
        return image;
    }
};

using SingleModels = testing::Types<SingleModel8317, SingleModel8329, SingleModel8342>;
TYPED_TEST_SUITE(ProfileTest, SingleModels);

} // namespace

TYPED_TEST(ProfileTest, ConstructsTheModelsDefaults) {
    CSingleModeProfile<TypeParam> p;

    EXPECT_STREQ(TypeParam::kProfileName, p.m_szProfileName);
    EXPECT_EQ(ZUV_VENDOR_ID, p.m_wVendorId);
    EXPECT_EQ(TypeParam::kModelNumber, p.m_wProductId);
    EXPECT_EQ(0, p.m_nCurMode);
    EXPECT_EQ(&p.m_modes[0], p.m_pCurMode);
    EXPECT_EQ(0x00F10001, p.m_modes[0].keyMap[0]);
    EXPECT_EQ(0x00F1001A, p.m_modes[0].keyMap[25]);
    EXPECT_EQ(0x00F30025, p.m_modes[0].axisMap[KeymapRecord::Z]);
    EXPECT_EQ(0x00F30026, p.m_modes[0].axisMap[KeymapRecord::RZ_Right]);
}

TYPED_TEST(ProfileTest, NewProfileIsSavedByteForByte) {
    CSingleModeProfile<TypeParam> p;

    p.SaveToAppPath();

    Bytes expected = NewProfileImage(TypeParam::kModelNumber, TypeParam::kProfileName);
    EXPECT_EQ(expected, testfiles::ReadAll(ProfilePath<TypeParam>()));
    EXPECT_EQ(0, p.m_byChecksum); // the live object keeps its own check byte
}

TYPED_TEST(ProfileTest, LoadTakesAValidFileAndRefusesEveryBadOneSilently) {
    auto& profile = GlobalProfile<TypeParam>();
    const Bytes valid = this->EditedImage();
    const uint16_t otherModel = TypeParam::kModelNumber == 8317 ? 8329 : 8317;

    // Accepted: the file as saved, a longer one, and one whose unchecked bytes differ.
    Bytes longer = valid;
    longer.resize(400, 0xAB);
    Bytes unchecked = valid;
    for (size_t i : {0, 1, 2, 3, 5, 6, 7, 384, 385, 386, 387})
        unchecked[i] = 0x5A;
    Put32(unchecked, 380, 5); // a mode index that does not exist
    for (const Bytes& file : {valid, longer, unchecked}) {
        this->Reset(profile);
        testfiles::WriteAll(ProfilePath<TypeParam>(), file);

        profile.LoadFromAppPath();

        CSingleModeProfile<TypeParam> expected;
        Edit(expected);
        expected.UpdateChecksum();
        EXPECT_EQ(Snapshot(expected), Snapshot(profile)) << "size " << file.size();
        EXPECT_STREQ(L"Other", profile.m_szProfileName);
    }

    for (const BadFile& row : BadFiles(valid, otherModel)) {
        this->Reset(profile);
        profile.m_pCurMode->fireSpeed[0] = 20; // not the defaults
        const Bytes before = Snapshot(profile);
        PutFile(ProfilePath<TypeParam>(), row);

        profile.LoadFromAppPath();

        EXPECT_EQ(before, Snapshot(profile)) << row.name;
    }
}

TYPED_TEST(ProfileTest, SaveInterruptedBeforeTheReplaceKeepsTheOldFile) {
    auto& profile = GlobalProfile<TypeParam>();
    const Bytes old = this->EditedImage();
    testfiles::WriteAll(ProfilePath<TypeParam>(), old);
    {
        CDataFileFaults faults;
        faults.m_bFailReplace = true;
        profile.SaveToAppPath();
    }
    EXPECT_EQ(old, testfiles::ReadAll(ProfilePath<TypeParam>()));
    EXPECT_EQ(std::vector<std::wstring>{L"Profile.vyj"},
              testfiles::FilesIn(testfiles::ZuvDataFolder() + L"\\" + TypeParam::kDataSubfolder));
}

TYPED_TEST(ProfileTest, WithoutACommonDataFolderNothingIsReadOrWritten) {
    auto& profile = GlobalProfile<TypeParam>();
    const Bytes valid = this->EditedImage();
    testfiles::WriteAll(ProfilePath<TypeParam>(), valid);
    const Bytes before = Snapshot(profile);
    {
        CDataFileFaults faults;
        faults.m_bFailFolderLookup = true;
        profile.LoadFromAppPath();
        profile.SaveToAppPath();
    }
    EXPECT_EQ(before, Snapshot(profile));
    EXPECT_EQ(valid, testfiles::ReadAll(ProfilePath<TypeParam>()));
    EXPECT_FALSE(testfiles::Exists(L"\\Profile.vyj"));
}

TYPED_TEST(ProfileTest, OnlyModeZeroCanBeSelected) {
    auto& profile = GlobalProfile<TypeParam>();
    for (int mode : {1, -1, 2}) {
        profile.SelectMode(mode);
        EXPECT_EQ(0, profile.m_nCurMode);
        EXPECT_EQ(&profile.m_modes[0], profile.m_pCurMode);
    }
}

// Export and import through the real dialogs, on model 8317, with a person at the screen.
namespace {

using dialogdriver::AnswerMessageBox;
using dialogdriver::ChooseFile;
using dialogdriver::MessageBoxInfo;
using dialogdriver::WhileModal;

class ProfileTransferTest : public ProfileTest<SingleModel8317> {
protected:
    void SetUp() override {
        ProfileTest<SingleModel8317>::SetUp();
        m_folder = testfiles::FreshTempFolder(L"transfer");
        // The program's window, active as when the user clicks its buttons.
        m_hMain = CreateWindowExW(0, L"Static", L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  300, 200, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(m_hMain);
        SetActiveWindow(m_hMain);
    }
    void TearDown() override {
        DestroyWindow(m_hMain);
        testfiles::RemoveTree(m_folder);
    }

    // Runs the import with the file at path chosen; the message box it showed, if any.
    MessageBoxInfo ImportAnswering(const std::wstring& path) {
        return transfertest::ImportAnswering([] { ZUV8317::g_profile.ImportFromFile(); }, path);
    }

    // Runs the export with path chosen and the overwrite question, if one comes, answered yes.
    MessageBoxInfo ExportAnswering(const std::wstring& path, bool bExists = false) {
        MessageBoxInfo box;
        EXPECT_TRUE(WhileModal([] { ZUV8317::g_profile.ExportToFile(); },
                               [&] {
                                   EXPECT_TRUE(ChooseFile(path).found);
                                   if (bExists) {
                                       EXPECT_TRUE(AnswerMessageBox(IDYES).found);
                                   }
                                   box = AnswerMessageBox();
                               }));
        return box;
    }

    void ExpectErrorBox(const MessageBoxInfo& box, const wchar_t* pszText) {
        ASSERT_TRUE(box.found) << "expected: " << testing::PrintToString(std::wstring(pszText));
        EXPECT_EQ(pszText, box.text);
        EXPECT_EQ(L"Error", box.caption); // the system's default title
        EXPECT_EQ(m_hMain, box.owner);
        EXPECT_TRUE(box.errorIcon);
    }

    std::wstring m_folder;
    HWND m_hMain = nullptr;
};

} // namespace

TEST_F(ProfileTransferTest, ExportWritesTheImageWhereThePersonChose) {
    dialogdriver::FileDialogInfo dialog;
    EXPECT_TRUE(WhileModal([] { ZUV8317::g_profile.ExportToFile(); },
                           [&] { dialog = ChooseFile(m_folder + L"\\mine"); }));

    EXPECT_EQ(m_hMain, dialog.owner);
    EXPECT_EQ(NewProfileImage(8317, L"ZUV8317Profile"),
              testfiles::ReadAll(m_folder + L"\\mine.vyf"));
    EXPECT_EQ(std::vector<std::wstring>{L"mine.vyf"}, testfiles::FilesIn(m_folder));
}

TEST_F(ProfileTransferTest, ExportOverAnExistingFileReplacesItWhenConfirmed) {
    const std::wstring path = m_folder + L"\\old.vyf";
    testfiles::WriteAll(path, Bytes(1000, 0xEE));

    MessageBoxInfo box = ExportAnswering(path, true);

    EXPECT_FALSE(box.found);
    EXPECT_EQ(NewProfileImage(8317, L"ZUV8317Profile"), testfiles::ReadAll(path));
}

TEST_F(ProfileTransferTest, FailedExportShowsItsMessageAndLeavesNoFile) {
    struct Row {
        bool CDataFileFaults::*pFail;
        const wchar_t* pszText;
    } rows[] = {
        {&CDataFileFaults::m_bFailCreate, L"Create Profile error"},
        {&CDataFileFaults::m_bFailWrite, L"WriteProfile error"},
        {&CDataFileFaults::m_bFailReplace, L"WriteProfile error"},
    };
    for (const Row& r : rows) {
        CDataFileFaults faults;
        faults.*r.pFail = true;

        ExpectErrorBox(ExportAnswering(m_folder + L"\\new.vyf"), r.pszText);

        EXPECT_TRUE(testfiles::FilesIn(m_folder).empty());
    }
}

TEST_F(ProfileTransferTest, ImportTakesAValidFileFromAnotherName) {
    const Bytes valid = EditedImage();
    testfiles::WriteAll(m_folder + L"\\other.vyf", valid);

    EXPECT_FALSE(ImportAnswering(m_folder + L"\\other.vyf").found);

    CSingleModeProfile<SingleModel8317> expected;
    Edit(expected);
    expected.UpdateChecksum();
    EXPECT_EQ(Snapshot(expected), Snapshot(ZUV8317::g_profile));
}

TEST_F(ProfileTransferTest, ImportRefusesBadFilesWithTheirMessage) {
    const Bytes valid = EditedImage();
    const std::wstring path = m_folder + L"\\bad.vyf";
    for (const BadFile& row : BadFiles(valid, 8329)) {
        std::string name = row.name;
        const wchar_t* pszText = name == "missing" ? L"CreateFile error"
                                 : name == "short" ? L"File invalid"
                                                   : L"Profile does not match current device";
        ZUV8317::g_profile.m_pCurMode->fireSpeed[0] = 20;
        const Bytes before = Snapshot(ZUV8317::g_profile);
        PutFile(path, row);

        MessageBoxInfo box = ImportAnswering(path);

        SCOPED_TRACE(row.name);
        ExpectErrorBox(box, pszText);
        EXPECT_EQ(before, Snapshot(ZUV8317::g_profile));
    }
}

TEST_F(ProfileTransferTest, ImportWhoseReadFailsSaysSo) {
    testfiles::WriteAll(m_folder + L"\\good.vyf", EditedImage());
    const Bytes before = Snapshot(ZUV8317::g_profile);
    CDataFileFaults faults;
    faults.m_bFailRead = true;

    ExpectErrorBox(ImportAnswering(m_folder + L"\\good.vyf"), L"Readproile error");

    EXPECT_EQ(before, Snapshot(ZUV8317::g_profile));
}

TEST_F(ProfileTransferTest, CancelledDialogsChangeAndShowNothing) {
    ZUV8317::g_profile.m_pCurMode->fireSpeed[0] = 20;
    const Bytes before = Snapshot(ZUV8317::g_profile);
    for (bool bImport : {true, false}) {
        dialogdriver::FileDialogInfo dialog;
        // A message box after the cancel would stay open and make WhileModal fail.
        EXPECT_TRUE(WhileModal(
            [bImport] {
                if (bImport)
                    ZUV8317::g_profile.ImportFromFile();
                else
                    ZUV8317::g_profile.ExportToFile();
            },
            [&] { dialog = dialogdriver::CancelFileDialog(); }));
        EXPECT_TRUE(dialog.found);
    }
    EXPECT_EQ(before, Snapshot(ZUV8317::g_profile));
    EXPECT_TRUE(testfiles::FilesIn(m_folder).empty());
}
