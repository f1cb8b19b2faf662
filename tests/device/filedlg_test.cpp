/*
 * Tests CFileDlg, which fills an OPENFILENAMEW and runs the system open or save dialog through a
 * bindable IFileDlgPlatform that loads comdlg32.dll and looks up its functions. Each dialog test
 * runs DoModal inside dialogdriver::WhileModal, whose second callback works the dialog or message
 * box that appears: it chooses a file, cancels or answers. LoaderPlatform stands in for the
 * platform, recording every library load and making the load or the dialog fail in set ways. The
 * last test uses it to check which loads were tried and what error box each failure shows.
 */
#include "device/filedlg.h"

#include "device/filedlgplatform.h"

#include "tests/support/dialogdriver.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <cderr.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One filter pair, showing only *.vyf files; the pair is separated and ended by nulls, with a
// double null at the end as OPENFILENAMEW requires.
const wchar_t kFilter[] = L"vyf files(*.vyf)\0*.vyf\0\0";

class FileDlgTest : public testing::Test {
protected:
    // Each test gets a new temporary folder, removed afterwards, so the files written or chosen
    // don't carry over between tests.
    void SetUp() override { m_folder = testfiles::FreshTempFolder(L"filedlg"); }
    void TearDown() override { testfiles::RemoveTree(m_folder); }

    std::wstring m_folder;
};

// Loads through the system, but can refuse the search flag as Windows 7 without its loader
// update does, and fail the load by full path.
class LoaderPlatform : public IFileDlgPlatform {
public:
    // One recorded load. Name and flags are both compared, so an expected sequence must match each
    // call exactly.
    struct Load {
        std::wstring name;
        DWORD dwFlags;
        bool operator==(const Load& o) const { return name == o.name && dwFlags == o.dwFlags; }
    };

    HMODULE LoadLibraryExW(LPCWSTR pszName, HANDLE hFile, DWORD dwFlags) override {
        loads.push_back({pszName, dwFlags});
        // Any load with the system-folder search flag fails with ERROR_INVALID_PARAMETER, which
        // forces CFileDlg onto its fallback load.
        if (rejectSearchFlag && (dwFlags & LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // Every load without that flag fails with ERROR_MOD_NOT_FOUND, so the fallback fails too.
        if (failFullPath && !(dwFlags & LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        return ::LoadLibraryExW(pszName, hFile, dwFlags);
    }
    UINT GetSystemDirectoryW(LPWSTR pszBuffer, UINT cchBuffer) override {
        return ::GetSystemDirectoryW(pszBuffer, cchBuffer);
    }
    // With failWith set, the dialog fails at once with that code, as the system's can.
    FARPROC GetProcAddress(HMODULE hModule, LPCSTR pszName) override {
        // The code is kept in a static because FailedWith is handed out as a plain function
        // pointer and has no object to read from.
        s_failWith = failWith;
        if (failWith &&
            (strcmp(pszName, "GetOpenFileNameW") == 0 || strcmp(pszName, "GetSaveFileNameW") == 0))
            return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&FailingDialog));
        if (failWith && strcmp(pszName, "CommDlgExtendedError") == 0)
            return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&FailedWith));
        return ::GetProcAddress(hModule, pszName);
    }

    bool rejectSearchFlag = false;
    bool failFullPath = false;
    DWORD failWith = 0;
    std::vector<Load> loads;

private:
    // Has the shape of GetOpenFileNameW and GetSaveFileNameW and returns FALSE at once, after
    // which the swapped-in CommDlgExtendedError reports s_failWith.
    static BOOL WINAPI FailingDialog(OPENFILENAMEW*) { return FALSE; }
    static DWORD WINAPI FailedWith() { return s_failWith; }
    static inline DWORD s_failWith = 0;
};

// The real system folder, used to build the full path CFileDlg is expected to try on its fallback.
std::wstring SystemFolder() {
    wchar_t szFolder[MAX_PATH] = {};
    GetSystemDirectoryW(szFolder, MAX_PATH);
    return szFolder;
}

} // namespace

TEST_F(FileDlgTest, BuildsTheRecordForTheDialog) {
    CFileDlg dlg(FALSE, L"vyf", nullptr, OFN_OVERWRITEPROMPT, kFilter, nullptr);

    EXPECT_EQ(sizeof(OPENFILENAMEW), dlg.m_openFileName.lStructSize);
    EXPECT_EQ(
        static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR),
        dlg.m_openFileName.Flags);
    EXPECT_EQ(dlg.m_szFileName, dlg.m_openFileName.lpstrFile);
    // The dialog gets both buffers with their capacities: 260 characters for the path and 256 for
    // the title.
    EXPECT_EQ(260u, dlg.m_openFileName.nMaxFile);
    EXPECT_EQ(dlg.m_szFileTitle, dlg.m_openFileName.lpstrFileTitle);
    EXPECT_EQ(256u, dlg.m_openFileName.nMaxFileTitle);
    EXPECT_STREQ(L"", dlg.m_szFileName);
    EXPECT_EQ(nullptr, dlg.m_openFileName.lpfnHook);
}

TEST_F(FileDlgTest, KeepsAtMost259CharactersOfTheInitialName) {
    std::wstring longName(300, L'a');
    CFileDlg dlg(TRUE, nullptr, longName.c_str(), 0, kFilter, nullptr);

    // The 260-character buffer takes 259 characters plus the terminator, so the 300-character name
    // is cut short rather than overrun.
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
    // The dialog appends the default extension vyf to the typed name mine; the title holds the
    // name alone.
    EXPECT_EQ(m_folder + L"\\mine.vyf", dlg.m_szFileName);
    EXPECT_STREQ(L"mine.vyf", dlg.m_szFileTitle);
    DestroyWindow(hOwner);
}

TEST_F(FileDlgTest, OpenDialogGivesAnExistingFile) {
    // The file is written first because the open dialog here picks an existing file.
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
    // Cancel leaves the initial name in the buffer.
    EXPECT_STREQ(L"start.vyf", dlg.m_szFileName);
}

// Every way the dialog can end up not shown says so in an error box; none passes for a cancel.
TEST_F(FileDlgTest, LoadsTheLibraryFromTheSystemFolderOrSaysWhyNoDialogShows) {
    const std::wstring fullPath = SystemFolder() + L"\\comdlg32.dll";
    // The first load is expected to be the bare name with LOAD_LIBRARY_SEARCH_SYSTEM32. The
    // fallback is the full system-folder path with LOAD_WITH_ALTERED_SEARCH_PATH.
    const LoaderPlatform::Load bySearch = {L"comdlg32.dll", LOAD_LIBRARY_SEARCH_SYSTEM32};
    const LoaderPlatform::Load byPath = {fullPath, LOAD_WITH_ALTERED_SEARCH_PATH};
    const struct {
        const char* what;
        bool rejectSearchFlag;
        bool failFullPath;
        bool badRecord; // the dialog itself refuses the record
        DWORD failWith; // the dialog fails with this code
        std::vector<LoaderPlatform::Load> loads;
        const wchar_t* box; // the start of the error box's text; null: the dialog shows
    } cases[] = {
        {"flag accepted", false, false, false, 0, {bySearch}, nullptr},
        {"flag rejected, full path loads", true, false, false, 0, {bySearch, byPath}, nullptr},
        {"flag rejected, full path fails",
         true,
         true,
         false,
         0,
         {bySearch, byPath},
         L"File dialog error\n"},
        // A code no user meets: only the code.
        {"dialog refuses the record",
         false,
         false,
         true,
         0,
         {bySearch},
         L"File dialog error\nCommDlgExtendedError 0x0001"},
        // The codes a user can meet: the reason in words, then the code.
        {"file name too long for the buffer",
         false,
         false,
         false,
         FNERR_BUFFERTOOSMALL,
         {bySearch},
         L"File dialog error\nThe file name is too long.\nCommDlgExtendedError 0x3003"},
        {"invalid file name",
         false,
         false,
         false,
         FNERR_INVALIDFILENAME,
         {bySearch},
         L"File dialog error\nThe file name is not valid.\nCommDlgExtendedError 0x3002"},
        {"dialog not created",
         false,
         false,
         false,
         CDERR_DIALOGFAILURE,
         {bySearch},
         L"File dialog error\nThe dialog box could not be created.\nCommDlgExtendedError 0xFFFF"},
        {"no memory for the dialog",
         false,
         false,
         false,
         CDERR_MEMALLOCFAILURE,
         {bySearch},
         L"File dialog error\nThere is not enough memory for the dialog box.\n"
         L"CommDlgExtendedError 0x0009"},
        {"dialog resources missing",
         false,
         false,
         false,
         CDERR_LOADRESFAILURE,
         {bySearch},
         L"File dialog error\nThe dialog box's resources could not be loaded.\n"
         L"CommDlgExtendedError 0x0007"},
    };
    HWND hOwner = CreateWindowExW(0, L"Static", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  200, 100, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(hOwner);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoaderPlatform platform;
        platform.rejectSearchFlag = c.rejectSearchFlag;
        platform.failFullPath = c.failFullPath;
        platform.failWith = c.failWith;
        // Binding returns the platform bound before, and it is restored after each case so later
        // cases and tests get it back.
        IFileDlgPlatform* pBefore = BindFileDlgPlatform(&platform);
        CFileDlg dlg(TRUE, L"vyf", nullptr, 0, kFilter, nullptr);
        if (c.badRecord)
            dlg.m_openFileName.lStructSize = 1;
        int result = -1;
        dialogdriver::FileDialogInfo dialog;
        dialogdriver::MessageBoxInfo box;

        // The second callback answers the error box when one is expected and otherwise cancels the
        // dialog, so the modal loop ends either way.
        EXPECT_TRUE(dialogdriver::WhileModal([&] { result = dlg.DoModal(hOwner); },
                                             [&] {
                                                 if (c.box)
                                                     box = dialogdriver::AnswerMessageBox();
                                                 else
                                                     dialog = dialogdriver::CancelFileDialog();
                                             }));
        BindFileDlgPlatform(pBefore);

        // Every case returns 0, failures and cancels alike, so only the box tells a failure from a
        // cancel.
        EXPECT_EQ(0, result);
        // Loads must match in order and flags: one when the flag is accepted, two when it is
        // rejected.
        EXPECT_TRUE(c.loads == platform.loads);
        EXPECT_EQ(c.box == nullptr, dialog.found);
        EXPECT_EQ(c.box != nullptr, box.found);
        if (!c.box)
            continue;
        // find returning 0 means box.text starts with the expected text.
        EXPECT_EQ(0u, box.text.find(c.box)) << box.text;
        EXPECT_EQ(L"Error", box.caption); // the system's default title
        EXPECT_TRUE(box.errorIcon);
        EXPECT_EQ(hOwner, box.owner);
        if (c.failFullPath) {
            // The path tried last, then the system's words for why it did not load.
            const std::wstring text = L"File dialog error\n" + fullPath + L"\n";
            EXPECT_EQ(0u, box.text.find(text)) << box.text;
            // More than a trailing newline follows the path: the system's message for the failed
            // load.
            EXPECT_GT(box.text.size(), text.size() + 1);
        }
    }
    DestroyWindow(hOwner);
}
