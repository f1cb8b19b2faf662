/*
 * Routes the data-file system calls through a replaceable object. The default object forwards each
 * call unchanged to the Windows function of the same name. BindDataFilePlatform swaps the pointer
 * that DataFilePlatform dereferences and returns the previous binding, so a test can restore it
 * afterwards.
 */
#include "device/datafileplatform.h"

#include <shlobj.h>

namespace {

class CWindowsDataFilePlatform : public IDataFilePlatform {
public:
    HRESULT SHGetFolderPathW(HWND hOwner, int nFolder, HANDLE hToken, DWORD dwFlags,
                             LPWSTR pszPath) override {
        return ::SHGetFolderPathW(hOwner, nFolder, hToken, dwFlags, pszPath);
    }
    HANDLE CreateFileW(LPCWSTR pszPath, DWORD dwAccess, DWORD dwShare,
                       SECURITY_ATTRIBUTES* pSecurity, DWORD dwDisposition, DWORD dwFlags,
                       HANDLE hTemplate) override {
        return ::CreateFileW(pszPath, dwAccess, dwShare, pSecurity, dwDisposition, dwFlags,
                             hTemplate);
    }
    BOOL ReadFile(HANDLE h, void* pData, DWORD cbData, DWORD* pcbRead,
                  OVERLAPPED* pOverlapped) override {
        return ::ReadFile(h, pData, cbData, pcbRead, pOverlapped);
    }
    BOOL WriteFile(HANDLE h, const void* pData, DWORD cbData, DWORD* pcbWritten,
                   OVERLAPPED* pOverlapped) override {
        return ::WriteFile(h, pData, cbData, pcbWritten, pOverlapped);
    }
    BOOL MoveFileExW(LPCWSTR pszFrom, LPCWSTR pszTo, DWORD dwFlags) override {
        return ::MoveFileExW(pszFrom, pszTo, dwFlags);
    }
};

CWindowsDataFilePlatform g_windowsDataFilePlatform;
// The pointer starts at the Windows forwarder, and binding null restores that forwarder, so
// DataFilePlatform never dereferences a null pointer.
IDataFilePlatform* g_pDataFilePlatform = &g_windowsDataFilePlatform;

} // namespace

IDataFilePlatform& DataFilePlatform() {
    return *g_pDataFilePlatform;
}

IDataFilePlatform* BindDataFilePlatform(IDataFilePlatform* pPlatform) {
    // The previous binding is returned even when it was the Windows forwarder, so putting it back
    // with another bind call restores the exact state.
    IDataFilePlatform* pBefore = g_pDataFilePlatform;
    g_pDataFilePlatform = pPlatform ? pPlatform : &g_windowsDataFilePlatform;
    return pBefore;
}
