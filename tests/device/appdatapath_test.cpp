/*
 * Checks that CAppDataPath::GetPath joins the ZUV folder under the common application data folder
 * with a subfolder name and creates the folders along the way. It also checks that
 * GetAppDataFilePath adds a file name to that path. When the folder lookup is made to fail, both
 * return an empty string and nothing is created.
 */
#include "device/appdatapath.h"

#include "tests/support/datafilefaults.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <windows.h>

using SOUI::SStringW;

namespace {

// GetFileAttributesW returns INVALID_FILE_ATTRIBUTES for a missing path, so this is true only for
// an existing directory.
bool IsFolder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

TEST(AppDataPathTest, CreatesZuvAndTheModelFolderBelowCommonAppData) {
    const std::wstring zuv = testfiles::ZuvDataFolder();
    // The ZUV folder is removed first, so any folder found afterwards was created by GetPath.
    testfiles::RemoveTree(zuv);
    ASSERT_FALSE(IsFolder(zuv));

    SStringW path = CAppDataPath().GetPath(L"8317");

    EXPECT_EQ(zuv + L"\\8317", path.str());
    EXPECT_TRUE(IsFolder(zuv + L"\\8317"));
}

TEST(AppDataPathTest, EmptySubfolderGivesTheZuvFolder) {
    const std::wstring zuv = testfiles::ZuvDataFolder();
    testfiles::RemoveTree(zuv);

    // An empty subfolder gives the ZUV folder itself, with no trailing separator.
    EXPECT_EQ(zuv, CAppDataPath().GetPath(L"").str());
    EXPECT_TRUE(IsFolder(zuv));
    EXPECT_EQ(zuv + L"\\8368\\JoySetting.vyj",
              GetAppDataFilePath(L"8368", L"JoySetting.vyj").str());
}

TEST(AppDataPathTest, UnknownCommonAppDataGivesNoPathAndCreatesNothing) {
    const std::wstring zuv = testfiles::ZuvDataFolder();
    testfiles::RemoveTree(zuv);
    CDataFileFaults faults;
    // While faults lives, the lookup of the common application data folder fails.
    faults.m_bFailFolderLookup = true;

    EXPECT_TRUE(CAppDataPath().GetPath(L"8317").IsEmpty());
    EXPECT_TRUE(GetAppDataFilePath(L"8317", L"Profile.vyj").IsEmpty());
    EXPECT_FALSE(IsFolder(zuv));
}
