/*
 * Typed tests over the three single-mode models check a profile's constructed defaults, its mode
 * selection and how saving and loading behave when a file step fails. A fixture on model 8317
 * drives export and import through the real file dialogs and message boxes. Each test starts with
 * the data folder emptied, the model's subfolder made and the model's global profile reset to its
 * defaults. Failures are provoked by setting a flag on a CDataFileFaults held in a scope around
 * the call. Results are judged by profile snapshots, file bytes and the folder's listing.
 */
#include "models/single/profile.h"

#include "buildsettings.h"
#include "device/mappingvalue.h"
#include "tests/models/common/profiletest.h"
#include "tests/models/single/transfertest.h"
#include "tests/support/datafilefaults.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace profiletest;

namespace {

// Maps a model type to its global profile. The primary template has no body, so using it with any
// other model fails to link.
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
    // Gives the data folder, then kDataSubfolder, then Profile.vyj; SaveToAppPath writes this file
    // and LoadFromAppPath reads it.
    return testfiles::ZuvDataFolder() + L"\\" + Model::kDataSubfolder + L"\\Profile.vyj";
}

// An edited profile: another name, a keyboard key, turbo, a reserved word and an axis.
template <class Profile> void Edit(Profile& p) {
    // One field of each kind is changed, so a round trip through a file shows whether each of them
    // came through.
    wcscpy(p.m_szProfileName, L"Other");
    p.m_pCurMode->keyMap[0] = static_cast<int32_t>(MakeMappingValue(0xF1, 1, 0x04));
    p.m_pCurMode->fireSpeed[4] = 20;
    p.m_pCurMode->reserved[3] = 7;
    p.m_pCurMode->axisMap[KeymapRecord::Z] = static_cast<int32_t>(MakeMappingValue(0xF3, 2, 1));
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
        // Copies the freshly built defaults into the global profile field by field, for mode 0
        // only. It then zeroes the checksum and reselects mode 0, so m_pCurMode points at
        // m_modes[0] again.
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
        // Saves from a separate profile so the global one stays at its defaults. It then reads the
        // bytes back and deletes the file, so the folder is empty again.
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

TYPED_TEST(ProfileTest, SaveInterruptedBeforeTheReplaceKeepsTheOldFile) {
    auto& profile = GlobalProfile<TypeParam>();
    // The old file holds the edited image, so it differs from what the reset global profile would
    // write.
    const Bytes old = this->EditedImage();
    testfiles::WriteAll(ProfilePath<TypeParam>(), old);
    {
        CDataFileFaults faults;
        faults.m_bFailReplace = true;
        profile.SaveToAppPath();
    }
    EXPECT_EQ(old, testfiles::ReadAll(ProfilePath<TypeParam>()));
    // Only Profile.vyj remains, so a failed replace leaves no other file in the subfolder.
    EXPECT_EQ(std::vector<std::wstring>{L"Profile.vyj"},
              testfiles::FilesIn(testfiles::ZuvDataFolder() + L"\\" + TypeParam::kDataSubfolder));
}

TYPED_TEST(ProfileTest, WithoutACommonDataFolderNothingIsReadOrWritten) {
    auto& profile = GlobalProfile<TypeParam>();
    const Bytes valid = this->EditedImage();
    testfiles::WriteAll(ProfilePath<TypeParam>(), valid);
    // With the folder lookup failing, load leaves the profile as it was and save leaves the valid
    // file untouched. No file appears at \Profile.vyj either.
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
    // Out-of-range modes, positive or negative, all leave mode 0 selected.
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
        // Each transfer test gets a fresh temporary folder and an active main window, which must
        // own every dialog and message box.
        m_folder = testfiles::FreshTempFolder(L"transfer");
        m_hMain = transfertest::OpenActiveMainWindow();
    }
    void TearDown() override {
        DestroyWindow(m_hMain);
        testfiles::RemoveTree(m_folder);
    }

    // Runs the import with the file at path chosen; the message box it showed, if any.
    MessageBoxInfo ImportAnswering(const std::wstring& path) {
        // The returned box has found set to false when the import showed no box.
        return transfertest::ImportAnswering([] { ZUV8317::g_profile.ImportFromFile(); }, path);
    }

    // Runs the export with path chosen and the overwrite question, if one comes, answered yes.
    MessageBoxInfo ExportAnswering(const std::wstring& path, bool bExists = false) {
        // Answers in the order the export asks: first the file name, then the overwrite question
        // when bExists is set, then any last box. That last box's found is false when none came.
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
        // A missing box fails the check at once and prints the text that was expected.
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
    // The default extension is added, so choosing mine writes mine.vyf. It holds the default 8317
    // image because the global profile was reset.
    EXPECT_TRUE(WhileModal([] { ZUV8317::g_profile.ExportToFile(); },
                           [&] { dialog = ChooseFile(m_folder + L"\\mine"); }));

    EXPECT_EQ(m_hMain, dialog.owner);
    EXPECT_EQ(NewSingleProfileImage(8317, L"ZUV8317Profile"),
              testfiles::ReadAll(m_folder + L"\\mine.vyf"));
    EXPECT_EQ(std::vector<std::wstring>{L"mine.vyf"}, testfiles::FilesIn(m_folder));
}

TEST_F(ProfileTransferTest, ExportOverAnExistingFileReplacesItWhenConfirmed) {
    const std::wstring path = m_folder + L"\\old.vyf";
    testfiles::WriteAll(path, Bytes(1000, 0xEE));

    MessageBoxInfo box = ExportAnswering(path, true);

    // After the overwrite is confirmed no further box appears, and the 1000-byte file is wholly
    // replaced by the default image.
    EXPECT_FALSE(box.found);
    EXPECT_EQ(NewSingleProfileImage(8317, L"ZUV8317Profile"), testfiles::ReadAll(path));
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
    // Each row gets a fresh fault object. A failed create, write or replace each shows its text,
    // and a failed replace shares the write's text. Every row must leave the folder empty.
    for (const Row& r : rows) {
        CDataFileFaults faults;
        faults.*r.pFail = true;

        ExpectErrorBox(ExportAnswering(m_folder + L"\\new.vyf"), r.pszText);

        EXPECT_TRUE(testfiles::FilesIn(m_folder).empty());
    }
}

TEST_F(ProfileTransferTest, ImportTakesAValidFileFromAnotherName) {
    // The file comes from an edited profile saved under another name. The import takes it, and the
    // global profile then equals the edited one with its checksum brought up to date.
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
    for (const BadFile& row : BadFiles(valid, 8329, kSingleCheckedByte, kThreeModeFile)) {
        std::string name = row.name;
        // The message follows the row's name: missing gives CreateFile error, short gives File
        // invalid, and every other bad file gives the mismatch text.
        const wchar_t* pszText = name == "missing" ? L"CreateFile error"
                                 : name == "short" ? L"File invalid"
                                                   : L"Profile does not match current device";
        // This is set before each row so the profile differs from the defaults. A failed import
        // that changed anything would then show in the snapshot.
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
    // The read fault holds for the rest of the test, and the profile must stay as it was.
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
        // Each cancelled dialog must have been found. Neither run may change the profile or leave
        // a file in the folder.
        EXPECT_TRUE(dialog.found);
    }
    EXPECT_EQ(before, Snapshot(ZUV8317::g_profile));
    EXPECT_TRUE(testfiles::FilesIn(m_folder).empty());
}
