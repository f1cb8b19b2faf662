// The system calls through which the file dialogs' library is loaded and its functions found.
// The Windows binding is the default; tests bind one that refuses a step, as an older Windows
// would, or a dialog that fails as a real one can.
#pragma once

#include <windows.h>

class IFileDlgPlatform {
public:
    virtual ~IFileDlgPlatform() = default;

    virtual HMODULE LoadLibraryExW(LPCWSTR pszName, HANDLE hFile, DWORD dwFlags) = 0;
    virtual UINT GetSystemDirectoryW(LPWSTR pszBuffer, UINT cchBuffer) = 0;
    virtual FARPROC GetProcAddress(HMODULE hModule, LPCSTR pszName) = 0;
};

// The platform the file dialogs' library is loaded through.
IFileDlgPlatform& FileDlgPlatform();

// Makes pPlatform the file dialogs' platform (null: the Windows binding) and returns the one
// bound before.
IFileDlgPlatform* BindFileDlgPlatform(IFileDlgPlatform* pPlatform);
