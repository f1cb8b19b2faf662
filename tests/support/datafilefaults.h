// A data-file platform that passes every call to the real one but the steps it is told to
// fail; bound for its lifetime.
#pragma once

#include "device/datafileplatform.h"

class CDataFileFaults : public IDataFilePlatform {
public:
    CDataFileFaults();
    ~CDataFileFaults() override;
    CDataFileFaults(const CDataFileFaults&) = delete;
    CDataFileFaults& operator=(const CDataFileFaults&) = delete;

    bool m_bFailFolderLookup = false; // the shell does not know the common data folder
    bool m_bFailCreate = false;       // no file can be created for writing
    bool m_bFailRead = false;
    bool m_bFailWrite = false;
    bool m_bFailReplace = false; // the write is interrupted before the target is replaced

    HRESULT SHGetFolderPathW(HWND hOwner, int nFolder, HANDLE hToken, DWORD dwFlags,
                             LPWSTR pszPath) override;
    HANDLE CreateFileW(LPCWSTR pszPath, DWORD dwAccess, DWORD dwShare,
                       SECURITY_ATTRIBUTES* pSecurity, DWORD dwDisposition, DWORD dwFlags,
                       HANDLE hTemplate) override;
    BOOL ReadFile(HANDLE h, void* pData, DWORD cbData, DWORD* pcbRead,
                  OVERLAPPED* pOverlapped) override;
    BOOL WriteFile(HANDLE h, const void* pData, DWORD cbData, DWORD* pcbWritten,
                   OVERLAPPED* pOverlapped) override;
    BOOL MoveFileExW(LPCWSTR pszFrom, LPCWSTR pszTo, DWORD dwFlags) override;

private:
    IDataFilePlatform* m_pReal;
};
