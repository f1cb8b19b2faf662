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
    return cbRead == cbImage ? DataFileRead::Read : DataFileRead::WrongSize;
}

namespace {

std::wstring FolderOf(const wchar_t* pszPath) {
    std::wstring path = pszPath;
    size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return L".";
    // "C:" alone would name the drive's current folder, not its root.
    bool bRoot = slash > 0 && path[slash - 1] == L':';
    return path.substr(0, bRoot ? slash + 1 : slash);
}

bool WriteAll(HANDLE hFile, const uint8_t* pImage, DWORD cbImage) {
    DWORD cbWritten = 0;
    return DataFilePlatform().WriteFile(hFile, pImage, cbImage, &cbWritten, nullptr) &&
           cbWritten == cbImage && FlushFileBuffers(hFile);
}

} // namespace

DataFileWrite WriteDataFileAtomically(const wchar_t* pszPath, const uint8_t* pImage,
                                      DWORD cbImage) {
    // The temporary file must lie in the target's folder so that the replace is a rename.
    wchar_t szTemp[MAX_PATH] = {};
    if (!GetTempFileNameW(FolderOf(pszPath).c_str(), L"zuv", 0, szTemp))
        return DataFileWrite::CreateFailed;
    bool bWritten = false;
    {
        SOUI::ScopedFile file(DataFilePlatform().CreateFileW(szTemp, GENERIC_WRITE, FILE_SHARE_READ,
                                                             nullptr, CREATE_ALWAYS,
                                                             FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsValid()) {
            DeleteFileW(szTemp);
            return DataFileWrite::CreateFailed;
        }
        bWritten = WriteAll(file.Get(), pImage, cbImage);
    }
    if (bWritten && DataFilePlatform().MoveFileExW(
                        szTemp, pszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return DataFileWrite::Written;
    DeleteFileW(szTemp);
    return DataFileWrite::WriteFailed;
}
