/*
 * Checks the three-mode profile CProfile8368: where each mode's slots land in the saved file,
 * which mode indices SelectMode accepts, and what ResetDefaults restores and keeps. Import is
 * tested through the real file dialog. SetUp empties the data folder and copies a fresh object's
 * name, ids and three modes into the global, then selects mode 0. The import tests add a temporary
 * folder and an active main window. ImportAnswering runs ImportFromFile, answers the dialog with a
 * path and reports any message box that followed.
 */
#include "models/threemode/profile8368.h"

#include "buildsettings.h"
#include "device/mappingvalue.h"
#include "tests/models/common/profiletest.h"
#include "tests/models/single/transfertest.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace profiletest;
using ZUV8368::CProfile8368;
using ZUV8368::g_profile;

namespace {

std::wstring FolderPath() {
    return testfiles::ZuvDataFolder() + L"\\8368";
}
std::wstring ProfilePath() {
    return FolderPath() + L"\\Profile.vyj";
}

class Profile8368Test : public testing::Test {
protected:
    void SetUp() override {
        testfiles::RemoveTree(testfiles::ZuvDataFolder());
        testfiles::MakeFolder(FolderPath());
        CProfile8368 fresh;
        wcscpy(g_profile.m_szProfileName, fresh.m_szProfileName);
        g_profile.m_wVendorId = fresh.m_wVendorId;
        g_profile.m_wProductId = fresh.m_wProductId;
        for (int mode = 0; mode < 3; ++mode)
            g_profile.m_modes[mode] = fresh.m_modes[mode];
        // A zero check byte, and mode 0 selected, for every test.
        g_profile.m_byChecksum = 0;
        g_profile.SelectMode(0);
    }

    // A valid image with distinct data, saved in the given mode.
    static Bytes DistinctImage(int mode) {
        CProfile8368 source;
        FillDistinct(source);
        source.SelectMode(mode);
        source.SaveToAppPath();
        Bytes image = testfiles::ReadAll(ProfilePath());
        testfiles::Remove(ProfilePath());
        return image;
    }
};

} // namespace

TEST_F(Profile8368Test, EveryModeAndSlotLandsAtItsOffset) {
    CProfile8368 p;
    // Each value goes into a different mode and slot, so a wrong offset or mode base would show.
    p.m_modes[1].axisMap[ModeKeymapRecord::Slider] = 0x00F30201;
    p.m_modes[2].axisMap[ModeKeymapRecord::RX] = 0x00F30302;
    p.m_modes[2].fireSpeed[25] = 20;
    p.m_modes[0].keyMap[20] = 0x00F10104;
    p.SelectMode(2);

    p.SaveToAppPath();

    Bytes expected = NewThreeModeProfileImage();
    // Mode records start at 112, 360 and 608, which is 248 bytes apart. Slider is at 244 within a
    // record and RX at 232.
    Put32(expected, 360 + 244, 0x00F30201);
    Put32(expected, 608 + 232, 0x00F30302);
    // fireSpeed starts at 104 within a record, 4 bytes per entry, so index 25 is at 100. keyMap
    // starts at 0, so index 20 is at 80.
    Put32(expected, 608 + 104 + 100, 20);
    Put32(expected, 112 + 80, 0x00F10104);
    Put32(expected, 856, 2); // the mode index, which no reader takes
    // The check byte is recomputed after the edits above.
    FixCheckByte(expected);
    EXPECT_EQ(expected, testfiles::ReadAll(ProfilePath()));
}

TEST_F(Profile8368Test, SelectModeTakesOnlyTheThreeModes) {
    // 2, 1, 0 so each call changes the mode.
    for (int mode : {2, 1, 0}) {
        g_profile.SelectMode(mode);
        EXPECT_EQ(mode, g_profile.m_nCurMode);
        EXPECT_EQ(&g_profile.m_modes[mode], g_profile.m_pCurMode);
    }
    g_profile.SelectMode(1);
    // 3 and -1 are ignored, and mode 1 stays selected with its pointer.
    for (int mode : {3, -1}) {
        g_profile.SelectMode(mode);
        EXPECT_EQ(1, g_profile.m_nCurMode);
        EXPECT_EQ(&g_profile.m_modes[1], g_profile.m_pCurMode);
    }
}

TEST_F(Profile8368Test, ResetDefaultsRestoresAllThreeModesAndKeepsTheCurrentOne) {
    FillDistinct(g_profile);
    // Mode 2 is selected before the reset to show that ResetDefaults keeps it.
    g_profile.SelectMode(2);

    g_profile.ResetDefaults();

    CProfile8368 fresh;
    for (int mode = 0; mode < 3; ++mode) {
        // Each mode record is compared as raw bytes.
        EXPECT_EQ(Bytes(reinterpret_cast<const uint8_t*>(&fresh.m_modes[mode]),
                        reinterpret_cast<const uint8_t*>(&fresh.m_modes[mode] + 1)),
                  Bytes(reinterpret_cast<const uint8_t*>(&g_profile.m_modes[mode]),
                        reinterpret_cast<const uint8_t*>(&g_profile.m_modes[mode] + 1)))
            << "mode " << mode;
    }
    EXPECT_EQ(2, g_profile.m_nCurMode);
    EXPECT_STREQ(L"Mine", g_profile.m_szProfileName);
}

// Import through the real dialog, with a person at the screen.
namespace {

class Profile8368ImportTest : public Profile8368Test {
protected:
    void SetUp() override {
        Profile8368Test::SetUp();
        m_folder = testfiles::FreshTempFolder(L"transfer8368");
        m_hMain = transfertest::OpenActiveMainWindow();
    }
    void TearDown() override {
        DestroyWindow(m_hMain);
        testfiles::RemoveTree(m_folder);
    }

    dialogdriver::MessageBoxInfo ImportAnswering(const std::wstring& path) {
        return transfertest::ImportAnswering([] { g_profile.ImportFromFile(); }, path);
    }

    std::wstring m_folder;
    HWND m_hMain = nullptr;
};

} // namespace

TEST_F(Profile8368ImportTest, ExportedInModeTwoImportedInModeOneKeepsModeOne) {
    FillDistinct(g_profile);
    g_profile.SelectMode(2);
    const std::wstring path = m_folder + L"\\three.vyf";
    // Exported through the real save dialog, choosing path.
    EXPECT_TRUE(dialogdriver::WhileModal([] { g_profile.ExportToFile(); },
                                         [&] { dialogdriver::ChooseFile(path); }));
    const Bytes exported = testfiles::ReadAll(path);
    ASSERT_EQ(864u, exported.size());
    // The export is 864 bytes and holds the mode index 2 at byte 856.
    EXPECT_EQ(2u, exported[856]);
    // Rerunning SetUp restores a fresh global before the import.
    Profile8368Test::SetUp();
    g_profile.SelectMode(1);

    // A valid file must raise no message box.
    EXPECT_FALSE(ImportAnswering(path).found);

    CProfile8368 expected;
    FillDistinct(expected);
    expected.UpdateChecksum();
    expected.SelectMode(1);
    // The data comes from the file, but the mode stays 1, not the exported 2.
    EXPECT_EQ(Snapshot(expected), Snapshot(g_profile));
}

TEST_F(Profile8368ImportTest, RefusesASingleModeFileAndAnotherModelsFile) {
    // A valid 388-byte profile of model 8342.
    Bytes single(388, 0);
    // Vendor id at 108 and product id at 110. The check byte at 4 is the low byte of the sum of
    // bytes 8..379.
    Put16(single, 108, ZUV_VENDOR_ID);
    Put16(single, 110, 8342);
    unsigned sum = 0;
    for (size_t i = 8; i < 380; ++i)
        sum += single[i];
    single[4] = static_cast<uint8_t>(sum);
    Bytes otherModel = DistinctImage(0);
    // Only the product id differs from a valid 8368 image; the check byte is made to match again.
    Put16(otherModel, 110, 8342);
    FixCheckByte(otherModel);
    struct Row {
        const char* name;
        Bytes bytes;
        const wchar_t* pszText;
    } rows[] = {
        {"single-mode file", single, L"File invalid"},
        {"864 bytes of model 8342", otherModel, L"Profile does not match current device"},
    };
    // A distinct change in mode 1 so any change made by a refused import shows in the snapshot.
    g_profile.m_modes[1].keyMap[3] = 0x00F10105;
    g_profile.SelectMode(1);
    const Bytes before = Snapshot(g_profile);
    for (const Row& row : rows) {
        const std::wstring path = m_folder + L"\\bad.vyf";
        testfiles::WriteAll(path, row.bytes);

        dialogdriver::MessageBoxInfo box = ImportAnswering(path);

        SCOPED_TRACE(row.name);
        // ASSERT ends the loop when no box appeared.
        ASSERT_TRUE(box.found);
        EXPECT_EQ(row.pszText, box.text);
        EXPECT_TRUE(box.errorIcon);
        // The refused file changes nothing.
        EXPECT_EQ(before, Snapshot(g_profile));
    }
}
