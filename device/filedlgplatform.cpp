/*
 * Routes the loading of the file dialogs' library and the lookup of its functions through a
 * swappable binding. The default binding forwards each call to the Windows function of the same
 * name.
 */
#include "device/filedlgplatform.h"

namespace {

class CWindowsFileDlgPlatform : public IFileDlgPlatform {
public:
    HMODULE LoadLibraryExW(LPCWSTR pszName, HANDLE hFile, DWORD dwFlags) override {
        return ::LoadLibraryExW(pszName, hFile, dwFlags);
    }
    UINT GetSystemDirectoryW(LPWSTR pszBuffer, UINT cchBuffer) override {
        return ::GetSystemDirectoryW(pszBuffer, cchBuffer);
    }
    FARPROC GetProcAddress(HMODULE hModule, LPCSTR pszName) override {
        return ::GetProcAddress(hModule, pszName);
    }
};

CWindowsFileDlgPlatform g_windowsFileDlgPlatform;
IFileDlgPlatform* g_pFileDlgPlatform = &g_windowsFileDlgPlatform;

} // namespace

IFileDlgPlatform& FileDlgPlatform() {
    return *g_pFileDlgPlatform;
}

IFileDlgPlatform* BindFileDlgPlatform(IFileDlgPlatform* pPlatform) {
    IFileDlgPlatform* pBefore = g_pFileDlgPlatform;
    // Null restores the Windows forwarder; the returned binding lets a caller put back whatever
    // was bound before.
    g_pFileDlgPlatform = pPlatform ? pPlatform : &g_windowsFileDlgPlatform;
    return pBefore;
}
