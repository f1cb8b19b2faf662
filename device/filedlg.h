// The common open and save dialog of the profile export and import.
#pragma once

#include <windows.h>
#include <commdlg.h>

class CFileDlg {
public:
    // The texts may be null; the filter is a list of pairs of zero-terminated texts ending in
    // an empty text.
    CFileDlg(int bOpen, const wchar_t* pszDefExt, const wchar_t* pszFileName, DWORD dwFlags,
             const wchar_t* pszFilter, HWND hOwner);
    CFileDlg(const CFileDlg&) = delete;
    CFileDlg& operator=(const CFileDlg&) = delete;

    // 1 when the user chose a file (its full path is then in m_szFileName), 0 on cancel or
    // error. An error (the dialog could not be shown) is told in an error box first. A dialog
    // built without an owner takes hOwner.
    int DoModal(HWND hOwner);

    OPENFILENAMEW m_openFileName;
    int m_bOpen;
    wchar_t m_szFileTitle[256];
    wchar_t m_szFileName[260];
};
