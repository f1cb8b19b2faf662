/*
 * Makes chosen data-file platform calls fail on demand. The constructor installs this object
 * through BindDataFilePlatform and keeps what that returned as m_pReal, and the destructor binds
 * m_pReal back. Each overridden call checks its own m_bFail flag: while it is set, the call sets a
 * matching last-error code and fails; otherwise it forwards its arguments unchanged to m_pReal.
 */
#include "tests/support/datafilefaults.h"

CDataFileFaults::CDataFileFaults() : m_pReal(BindDataFilePlatform(this)) {}

CDataFileFaults::~CDataFileFaults() {
    // Restores the previous binding so that later code talks to the real platform again.
    BindDataFilePlatform(m_pReal);
}

HRESULT CDataFileFaults::SHGetFolderPathW(HWND hOwner, int nFolder, HANDLE hToken, DWORD dwFlags,
                                          LPWSTR pszPath) {
    if (m_bFailFolderLookup)
        return E_FAIL;
    return m_pReal->SHGetFolderPathW(hOwner, nFolder, hToken, dwFlags, pszPath);
}

HANDLE CDataFileFaults::CreateFileW(LPCWSTR pszPath, DWORD dwAccess, DWORD dwShare,
                                    SECURITY_ATTRIBUTES* pSecurity, DWORD dwDisposition,
                                    DWORD dwFlags, HANDLE hTemplate) {
    // Only opens that ask for write access fail, so reading existing files still works while the
    // flag is set.
    if (m_bFailCreate && (dwAccess & GENERIC_WRITE)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return m_pReal->CreateFileW(pszPath, dwAccess, dwShare, pSecurity, dwDisposition, dwFlags,
                                hTemplate);
}

BOOL CDataFileFaults::ReadFile(HANDLE h, void* pData, DWORD cbData, DWORD* pcbRead,
                               OVERLAPPED* pOverlapped) {
    if (m_bFailRead) {
        SetLastError(ERROR_READ_FAULT);
        return FALSE;
    }
    return m_pReal->ReadFile(h, pData, cbData, pcbRead, pOverlapped);
}

BOOL CDataFileFaults::WriteFile(HANDLE h, const void* pData, DWORD cbData, DWORD* pcbWritten,
                                OVERLAPPED* pOverlapped) {
    if (m_bFailWrite) {
        // A disk that fills up half-way: some bytes land, then the write fails.
        DWORD cbHalf = cbData / 2;
        // The real call receives only the first half of the bytes, found by integer halving (5 of
        // 11), so the file is left partly written before the failure is reported.
        m_pReal->WriteFile(h, pData, cbHalf, pcbWritten, pOverlapped);
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return m_pReal->WriteFile(h, pData, cbData, pcbWritten, pOverlapped);
}

BOOL CDataFileFaults::MoveFileExW(LPCWSTR pszFrom, LPCWSTR pszTo, DWORD dwFlags) {
    if (m_bFailReplace) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    return m_pReal->MoveFileExW(pszFrom, pszTo, dwFlags);
}
