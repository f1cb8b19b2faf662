/*
 * Reads a data file's leading bytes and writes a whole file by way of a temporary file.
 * ReadDataFile opens the file, reads once, and reports too few bytes as a wrong size.
 * WriteDataFileAtomically makes a temporary name in the target's folder, writes and flushes the
 * bytes there, then moves the file over the target with a write-through replace. On any failure it
 * deletes the temporary file and passes the error code on through Failed.
 */
#include "device/datafile.h"

#include "device/datafileplatform.h"
#include "kit/core/scoped.h"

#include <string>

DataFileRead ReadDataFile(const wchar_t* pszPath, uint8_t* pImage, DWORD cbImage) {
    SOUI::ScopedFile file(DataFilePlatform().CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ,
                                                         nullptr, OPEN_EXISTING,
                                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return DataFileRead::OpenFailed;
    DWORD cbRead = 0;
    if (!DataFilePlatform().ReadFile(file.Get(), pImage, cbImage, &cbRead, nullptr))
        return DataFileRead::ReadFailed;
    // A single ReadFile call decides the result: a file shorter than cbImage gives WrongSize, and
    // bytes beyond cbImage are never looked at.
    return cbRead == cbImage ? DataFileRead::Read : DataFileRead::WrongSize;
}

namespace {

std::wstring FolderOf(const wchar_t* pszPath) {
    std::wstring path = pszPath;
    size_t slash = path.find_last_of(L"\\/");
    // A bare file name gets the current folder.
    if (slash == std::wstring::npos)
        return L".";
    // "C:" alone would name the drive's current folder, not its root.
    bool bRoot = slash > 0 && path[slash - 1] == L':';
    // For C:\data.bin the folder is C:\, while for C:\ZUV\a.bin it is C:\ZUV.
    return path.substr(0, bRoot ? slash + 1 : slash);
}

bool WriteAll(HANDLE hFile, const uint8_t* pImage, DWORD cbImage) {
    DWORD cbWritten = 0;
    if (!DataFilePlatform().WriteFile(hFile, pImage, cbImage, &cbWritten, nullptr))
        return false;
    // A short write that the call reports as success still fails, with a write-fault code set so
    // that Failed has one to report.
    if (cbWritten != cbImage) {
        ::SetLastError(ERROR_WRITE_FAULT);
        return false;
    }
    // The flush puts the bytes on disk before the rename makes them the target's contents.
    return FlushFileBuffers(hFile) != FALSE;
}

// The failure's error code, taken before the clean-up can change it.
DataFileWrite Failed(DataFileWrite result, DWORD* pdwError) {
    const DWORD dwError = ::GetLastError();
    if (pdwError)
        *pdwError = dwError ? dwError : ERROR_WRITE_FAULT;
    return result;
}

} // namespace

DataFileWrite WriteDataFileAtomically(const wchar_t* pszPath, const uint8_t* pImage, DWORD cbImage,
                                      DWORD* pdwError) {
    // The temporary file must lie in the target's folder so that the replace is a rename.
    wchar_t szTemp[MAX_PATH] = {};
    // With unique number 0, GetTempFileNameW creates an empty file under a fresh name starting
    // with "zuv", so the temporary file exists from here on.
    if (!GetTempFileNameW(FolderOf(pszPath).c_str(), L"zuv", 0, szTemp))
        return Failed(DataFileWrite::CreateFailed, pdwError);
    DataFileWrite result = DataFileWrite::Written;
    {
        SOUI::ScopedFile file(DataFilePlatform().CreateFileW(szTemp, GENERIC_WRITE, FILE_SHARE_READ,
                                                             nullptr, CREATE_ALWAYS,
                                                             FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsValid())
            result = Failed(DataFileWrite::CreateFailed, pdwError);
        else if (!WriteAll(file.Get(), pImage, cbImage))
            result = Failed(DataFileWrite::WriteFailed, pdwError);
    }
    if (result == DataFileWrite::Written &&
        !DataFilePlatform().MoveFileExW(szTemp, pszPath,
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        result = Failed(DataFileWrite::WriteFailed, pdwError);
    // On any failure the temporary file made by the name call is removed; after a successful move
    // it has become the target.
    if (result != DataFileWrite::Written)
        DeleteFileW(szTemp);
    return result;
}
