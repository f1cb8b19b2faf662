#include "device/filedlg.h"

#include "device/errorbox.h"
#include "device/filedlgplatform.h"
#include "kit/core/scoped.h"

#include <cderr.h>
#include <cwchar>
#include <string>
#include <utility>

namespace {

using FileDialogFn = decltype(&::GetOpenFileNameW);
using ExtendedErrorFn = decltype(&::CommDlgExtendedError);

const wchar_t kComDlg32[] = L"comdlg32.dll";
const wchar_t kDialogError[] = L"File dialog error";

struct LoadedLibrary {
    SOUI::ScopedModule module;
    std::wstring path; // the name or path loaded last, for the error box
    DWORD dwError = 0;
};

// From the system folder only, so no copy beside the program is ever run. Windows 7 without
// its loader update rejects LOAD_LIBRARY_SEARCH_SYSTEM32; there the full path is loaded.
LoadedLibrary LoadFromSystemFolder(IFileDlgPlatform& platform, const wchar_t* pszName) {
    LoadedLibrary lib;
    lib.path = pszName;
    lib.module.Reset(platform.LoadLibraryExW(pszName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (lib.module)
        return lib;
    lib.dwError = ::GetLastError();
    if (lib.dwError != ERROR_INVALID_PARAMETER)
        return lib;
    wchar_t szFolder[MAX_PATH];
    const UINT cch = platform.GetSystemDirectoryW(szFolder, MAX_PATH);
    if (cch == 0 || cch >= MAX_PATH) {
        lib.dwError = cch ? ERROR_INSUFFICIENT_BUFFER : ::GetLastError();
        return lib;
    }
    lib.path = std::wstring(szFolder, cch) + L"\\" + pszName;
    // Its own imports are then looked for in its folder first.
    lib.module.Reset(
        platform.LoadLibraryExW(lib.path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    lib.dwError = lib.module ? 0 : ::GetLastError();
    return lib;
}

template <class Fn> Fn Function(HMODULE hModule, const char* pszName) {
    return reinterpret_cast<Fn>(
        reinterpret_cast<void*>(FileDlgPlatform().GetProcAddress(hModule, pszName)));
}

// The failures a user can meet, in words; any other shows only its code.
const wchar_t* DialogFailureReason(DWORD dwError) {
    switch (dwError) {
    case FNERR_BUFFERTOOSMALL:
        return L"The file name is too long.";
    case FNERR_INVALIDFILENAME:
        return L"The file name is not valid.";
    case CDERR_DIALOGFAILURE:
        return L"The dialog box could not be created.";
    case CDERR_INITIALIZATION:
    case CDERR_MEMALLOCFAILURE:
    case CDERR_MEMLOCKFAILURE:
    case FNERR_SUBCLASSFAILURE:
        return L"There is not enough memory for the dialog box.";
    case CDERR_FINDRESFAILURE:
    case CDERR_LOADRESFAILURE:
    case CDERR_LOADSTRFAILURE:
        return L"The dialog box's resources could not be loaded.";
    default:
        return nullptr;
    }
}

void ShowDialogFailureBox(DWORD dwError) {
    std::wstring text = kDialogError;
    text += L"\n";
    if (const wchar_t* pszReason = DialogFailureReason(dwError))
        text += std::wstring(pszReason) + L"\n";
    wchar_t szCode[48];
    swprintf(szCode, 48, L"CommDlgExtendedError 0x%04lX", dwError);
    ShowErrorBox((text + szCode).c_str());
}

} // namespace

CFileDlg::CFileDlg(int bOpen, const wchar_t* pszDefExt, const wchar_t* pszFileName, DWORD dwFlags,
                   const wchar_t* pszFilter, HWND hOwner)
    : m_openFileName(), m_bOpen(bOpen), m_szFileTitle(), m_szFileName() {
    m_openFileName.lStructSize = sizeof(m_openFileName);
    m_openFileName.hwndOwner = hOwner;
    m_openFileName.lpstrFilter = pszFilter;
    m_openFileName.lpstrFile = m_szFileName;
    m_openFileName.nMaxFile = 260;
    m_openFileName.lpstrFileTitle = m_szFileTitle;
    m_openFileName.nMaxFileTitle = 256;
    m_openFileName.lpstrDefExt = pszDefExt;
    m_openFileName.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (pszFileName)
        wcsncpy(m_szFileName, pszFileName, 259);
}

// comdlg32 brings the print spooler with it, which looks for printers when it loads: under
// Wine about 20 ms of every start. Only these dialogs need it, so it is loaded when a dialog
// opens. The last reference is kept: the library stays, and loading it again only counts it.
int CFileDlg::DoModal(HWND hOwner) {
    if (!m_openFileName.hwndOwner)
        m_openFileName.hwndOwner = hOwner;
    static SOUI::ScopedModule s_comdlg32;
    LoadedLibrary comdlg32 = LoadFromSystemFolder(FileDlgPlatform(), kComDlg32);
    if (!comdlg32.module) {
        ShowFileErrorBox(kDialogError, comdlg32.path.c_str(), comdlg32.dwError);
        return 0;
    }
    s_comdlg32 = std::move(comdlg32.module);
    const auto show =
        Function<FileDialogFn>(s_comdlg32, m_bOpen ? "GetOpenFileNameW" : "GetSaveFileNameW");
    const auto extendedError = Function<ExtendedErrorFn>(s_comdlg32, "CommDlgExtendedError");
    if (!show || !extendedError) {
        ShowFileErrorBox(kDialogError, comdlg32.path.c_str(), ERROR_PROC_NOT_FOUND);
        return 0;
    }
    const int result = show(&m_openFileName);
    // A dialog that could not be shown must not pass for a cancel.
    if (!result) {
        if (const DWORD dwError = extendedError())
            ShowDialogFailureBox(dwError);
    }
    return result;
}
