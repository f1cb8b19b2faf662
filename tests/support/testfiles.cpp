/*
 * Test helpers that touch real files through Win32 calls, under the common application-data folder
 * or a per-test folder in the temporary folder. Most helpers ignore failures. WriteAll is the
 * exception: it reports a failure through ADD_FAILURE, so the test fails but keeps running.
 */
#include "tests/support/testfiles.h"

#include "kit/core/scoped.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

namespace testfiles {

std::wstring CommonAppDataFolder() {
    wchar_t szFolder[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, szFolder);
    return szFolder;
}

std::wstring ZuvDataFolder() {
    return CommonAppDataFolder() + L"\\ZUV";
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

Bytes ReadAll(const std::wstring& path) {
    Bytes bytes;
    SOUI::ScopedFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return bytes;
    uint8_t buffer[4096];
    DWORD cbRead = 0;
    // ReadFile succeeds with zero bytes at end of file, which ends the loop. A read error also
    // ends it, and whatever was read before the error is kept.
    while (ReadFile(file.Get(), buffer, sizeof(buffer), &cbRead, nullptr) && cbRead > 0)
        bytes.insert(bytes.end(), buffer, buffer + cbRead);
    return bytes;
}

void WriteAll(const std::wstring& path, const Bytes& bytes) {
    SOUI::ScopedFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    bool bWritten = file.IsValid();
    // With no bytes to write, the file is only created or truncated, and an empty file counts as
    // written.
    if (bWritten && !bytes.empty()) {
        DWORD cbWritten = 0;
        // A short write counts as a failure, just as a failed call does.
        bWritten = WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &cbWritten,
                             nullptr) &&
                   cbWritten == bytes.size();
    }
    if (!bWritten)
        ADD_FAILURE() << "cannot write the test file " << testing::PrintToString(path);
}

void Remove(const std::wstring& path) {
    DeleteFileW(path.c_str());
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE hFind = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            // Skipping "." and ".." keeps the recursion from walking into the folder itself or its
            // parent.
            if (name == L"." || name == L"..")
                continue;
            std::wstring path = folder + L"\\" + name;
            // Going depth first empties each subfolder before its own RemoveDirectoryW call.
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(hFind, &data));
        FindClose(hFind);
    }
    // This runs even when the folder could not be listed, so removing a folder that does not exist
    // is harmless.
    RemoveDirectoryW(folder.c_str());
}

void MakeFolder(const std::wstring& folder) {
    // SHCreateDirectoryExW creates any missing parent folders as well.
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
}

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE hFind = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do {
        // Only file names are collected, without their folder. Subfolders, including "." and "..",
        // are left out.
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    } while (FindNextFileW(hFind, &data));
    FindClose(hFind);
    return names;
}

std::wstring FreshTempFolder(const std::wstring& name) {
    wchar_t szTemp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, szTemp);
    // GetTempPathW's result ends in a backslash, so the name is appended directly: "cfg" becomes
    // ...\zuvtest-cfg.
    std::wstring folder = std::wstring(szTemp) + L"zuvtest-" + name;
    // Removing the folder first clears out anything an earlier run left behind.
    RemoveTree(folder);
    MakeFolder(folder);
    return folder;
}

} // namespace testfiles
