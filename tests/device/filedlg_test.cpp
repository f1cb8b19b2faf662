#include "device/filedlg.h"

#include "tests/support/dialogdriver.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const wchar_t kFilter[] = L"vyf files(*.vyf)\0*.vyf\0\0";

class FileDlgTest : public testing::Test {
protected:
    void SetUp() override { m_folder = testfiles::FreshTempFolder(L"filedlg"); }
    void TearDown() override { testfiles::RemoveTree(m_folder); }

    std::wstring m_folder;
};

} // namespace

TEST_F(FileDlgTest, BuildsTheRecordForTheDialog) {
    CFileDlg dlg(FALSE, L"vyf", nullptr, OFN_OVERWRITEPROMPT, kFilter, nullptr);

    EXPECT_EQ(sizeof(OPENFILENAMEW), dlg.m_openFileName.lStructSize);
    EXPECT_EQ(
        static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR),
        dlg.m_openFileName.Flags);
    EXPECT_EQ(dlg.m_szFileName, dlg.m_openFileName.lpstrFile);
    EXPECT_EQ(260u, dlg.m_openFileName.nMaxFile);
    EXPECT_EQ(dlg.m_szFileTitle, dlg.m_openFileName.lpstrFileTitle);
    EXPECT_EQ(256u, dlg.m_openFileName.nMaxFileTitle);
    EXPECT_STREQ(L"", dlg.m_szFileName);
    EXPECT_EQ(nullptr, dlg.m_openFileName.lpfnHook);
}

TEST_F(FileDlgTest, KeepsAtMost259CharactersOfTheInitialName) {
    std::wstring longName(300, L'a');
    CFileDlg dlg(TRUE, nullptr, longName.c_str(), 0, kFilter, nullptr);

    EXPECT_EQ(longName.substr(0, 259), dlg.m_szFileName);
}

TEST_F(FileDlgTest, SaveDialogGivesTheTypedPathWithItsDefaultExtension) {
    HWND hOwner = CreateWindowExW(0, L"Static", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  200, 100, nullptr, nullptr, nullptr, nullptr);
    CFileDlg dlg(FALSE, L"vyf", nullptr, OFN_OVERWRITEPROMPT, kFilter, nullptr);
    int result = -1;
    dialogdriver::FileDialogInfo seen;

    EXPECT_TRUE(
        dialogdriver::WhileModal([&] { result = dlg.DoModal(hOwner); },
                                 [&] { seen = dialogdriver::ChooseFile(m_folder + L"\\mine"); }));

    ASSERT_TRUE(seen.found);
    EXPECT_EQ(hOwner, seen.owner);
    EXPECT_EQ(1, result);
    EXPECT_EQ(m_folder + L"\\mine.vyf", dlg.m_szFileName);
    EXPECT_STREQ(L"mine.vyf", dlg.m_szFileTitle);
    DestroyWindow(hOwner);
}

TEST_F(FileDlgTest, OpenDialogGivesAnExistingFile) {
    testfiles::WriteAll(m_folder + L"\\old.vyf", testfiles::Bytes(388, 1));
    CFileDlg dlg(TRUE, L"vyf", nullptr, OFN_HIDEREADONLY, kFilter, nullptr);
    int result = -1;

    EXPECT_TRUE(
        dialogdriver::WhileModal([&] { result = dlg.DoModal(nullptr); },
                                 [&] { dialogdriver::ChooseFile(m_folder + L"\\old.vyf"); }));

    EXPECT_EQ(1, result);
    EXPECT_EQ(m_folder + L"\\old.vyf", dlg.m_szFileName);
}

TEST_F(FileDlgTest, CancelGivesZeroAndKeepsTheInitialName) {
    CFileDlg dlg(TRUE, L"vyf", L"start.vyf", 0, kFilter, nullptr);
    int result = -1;
    dialogdriver::FileDialogInfo seen;

    EXPECT_TRUE(dialogdriver::WhileModal([&] { result = dlg.DoModal(nullptr); },
                                         [&] { seen = dialogdriver::CancelFileDialog(); }));

    EXPECT_TRUE(seen.found);
    EXPECT_EQ(0, result);
    EXPECT_STREQ(L"start.vyf", dlg.m_szFileName);
}
