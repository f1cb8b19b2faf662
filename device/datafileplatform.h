// The system calls through which the data files (profiles, joystick settings) are found,
// read and written. The Windows binding is the default; tests bind one that fails a step to
// show what a failure there leaves behind.
#pragma once

#include <windows.h>

class IDataFilePlatform {
public:
    virtual ~IDataFilePlatform() = default;

    virtual HRESULT SHGetFolderPathW(HWND hOwner, int nFolder, HANDLE hToken, DWORD dwFlags,
                                     LPWSTR pszPath) = 0;
    virtual HANDLE CreateFileW(LPCWSTR pszPath, DWORD dwAccess, DWORD dwShare,
                               SECURITY_ATTRIBUTES* pSecurity, DWORD dwDisposition, DWORD dwFlags,
                               HANDLE hTemplate) = 0;
    virtual BOOL ReadFile(HANDLE h, void* pData, DWORD cbData, DWORD* pcbRead,
                          OVERLAPPED* pOverlapped) = 0;
    virtual BOOL WriteFile(HANDLE h, const void* pData, DWORD cbData, DWORD* pcbWritten,
                           OVERLAPPED* pOverlapped) = 0;
    virtual BOOL MoveFileExW(LPCWSTR pszFrom, LPCWSTR pszTo, DWORD dwFlags) = 0;
};

// The platform every data-file call goes through.
IDataFilePlatform& DataFilePlatform();

// Makes pPlatform the data-file platform (null: the Windows binding) and returns the one
// bound before.
IDataFilePlatform* BindDataFilePlatform(IDataFilePlatform* pPlatform);
