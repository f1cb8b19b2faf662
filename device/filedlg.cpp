#include "device/filedlg.h"

#include <cwchar>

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
    return m_bOpen ? GetOpenFileNameW(&m_openFileName) : GetSaveFileNameW(&m_openFileName);
}
