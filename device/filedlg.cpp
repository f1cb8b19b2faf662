#include "device/filedlg.h"

#include "kit/core/scoped.h"

#include <cwchar>

namespace {

using FileDialogFn = decltype(&::GetOpenFileNameW);

// comdlg32 brings the print spooler with it, which looks for printers when it loads: under
// Wine about 20 ms of every start. Only these dialogs need it, so it is loaded when the first
// one opens; from the system folder only, so no copy beside the program is ever run.
FileDialogFn CommonFileDialog(bool bOpen) {
    static const SOUI::ScopedModule comdlg32(
        ::LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (!comdlg32)
        return nullptr;
    return reinterpret_cast<FileDialogFn>(reinterpret_cast<void*>(
        ::GetProcAddress(comdlg32.Get(), bOpen ? "GetOpenFileNameW" : "GetSaveFileNameW")));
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

int CFileDlg::DoModal(HWND hOwner) {
    if (!m_openFileName.hwndOwner)
        m_openFileName.hwndOwner = hOwner;
    const FileDialogFn show = CommonFileDialog(m_bOpen != 0);
    return show ? show(&m_openFileName) : 0;
}
