/*
 * Loads and writes one fixed-size file of a model's data folder through the data-file reader and
 * atomic writer. Load records whether a file exists that it could not read or that the callback
 * refused. The next Write first copies that file aside under a free .rejected name and writes
 * nothing when the copy fails. After a successful copy the flag clears, so later writes replace
 * the file directly.
 */
#include "device/appdatafile.h"

#include "device/appdatapath.h"
#include "device/datafile.h"

using SOUI::SStringW;

namespace {

// Names tried before giving up; far more than any user would gather.
constexpr int kMaxKeptNames = 999;

bool IsFile(const SStringW& strPath) {
    const DWORD attributes = ::GetFileAttributesW(strPath);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Copies the file to the first free name of "<path>.rejected", "<path>.rejected.2", ...; an
// earlier copy is never overwritten. True when kept, or when the file is gone already.
bool KeepRejectedFile(const SStringW& strPath, DWORD& dwError) {
    // n = 1 tries the plain .rejected name; n = 3 tries .rejected.3.
    for (int n = 1; n <= kMaxKeptNames; ++n) {
        SStringW strKept = strPath + L".rejected";
        if (n > 1)
            strKept += SStringW::Formatted(L".%d", n);
        // Passing TRUE makes the copy fail on an existing name, which keeps earlier copies and
        // moves on to the next n.
        if (::CopyFileW(strPath, strKept, TRUE))
            return true;
        const DWORD dwCopy = ::GetLastError();
        // A file removed since the load leaves nothing to keep, so the write may go ahead.
        if (dwCopy == ERROR_FILE_NOT_FOUND)
            return true;
        if (dwCopy != ERROR_FILE_EXISTS && dwCopy != ERROR_ALREADY_EXISTS) {
            dwError = dwCopy;
            return false;
        }
    }
    dwError = ERROR_FILE_EXISTS;
    return false;
}

} // namespace

bool CAppDataFile::Load(uint8_t* pImage, DWORD cbImage,
                        const std::function<bool(const uint8_t*)>& take) {
    // Each load starts over, so only the latest load's outcome decides whether the next write
    // keeps a copy.
    m_bKeepBeforeWrite = false;
    const SStringW strPath = GetAppDataFilePath(m_pszSubfolder, m_pszFileName);
    if (strPath.IsEmpty())
        return false;
    if (ReadDataFile(strPath, pImage, cbImage) == DataFileRead::Read && take(pImage))
        return true;
    // A missing file, or a path that is a folder, needs no copy.
    m_bKeepBeforeWrite = IsFile(strPath);
    return false;
}

AppDataWrite CAppDataFile::Write(const uint8_t* pImage, DWORD cbImage) {
    AppDataWrite result;
    result.strPath = GetAppDataFilePath(m_pszSubfolder, m_pszFileName);
    if (result.strPath.IsEmpty()) {
        // Without a data folder the result still names the file.
        result.strPath = m_pszFileName;
        result.dwError = ERROR_PATH_NOT_FOUND;
        return result;
    }
    if (m_bKeepBeforeWrite) {
        if (!KeepRejectedFile(result.strPath, result.dwError))
            return result;
        // The flag is cleared only once the copy exists, so a failed copy is tried again on the
        // next write.
        m_bKeepBeforeWrite = false;
    }
    result.bWritten = WriteDataFileAtomically(result.strPath, pImage, cbImage, &result.dwError) ==
                      DataFileWrite::Written;
    return result;
}
