// The fixed-size files of a model's data folder. Without a data folder (the shell does not
// know the common application-data folder) nothing is read or written.
#pragma once

#include "kit/core/sstring.h"

#include <windows.h>

#include <cstdint>
#include <functional>

// What became of a write to the data folder.
struct AppDataWrite {
    bool bWritten = false;
    SOUI::SStringW strPath; // the file; its name alone when there is no data folder
    DWORD dwError = 0;      // the system's reason when it was not written
    explicit operator bool() const { return bWritten; }
};

// One file of a model's data folder, as the object kept in it reads and writes it. A file that
// the last load rejected (short, unreadable or not taken) is the user's: before the first write
// over it, it is kept beside it as "<name>.rejected" (".rejected.2" and on when that is taken),
// and when it cannot be kept nothing is written.
class CAppDataFile {
public:
    CAppDataFile(const wchar_t* pszSubfolder, const wchar_t* pszFileName)
        : m_pszSubfolder(pszSubfolder), m_pszFileName(pszFileName) {}

    // Reads the first cbImage bytes (of a file that may be longer) into pImage and offers them
    // to take; true when taken.
    bool Load(uint8_t* pImage, DWORD cbImage, const std::function<bool(const uint8_t*)>& take);
    // Replaces the file with the image, or leaves it as it was.
    AppDataWrite Write(const uint8_t* pImage, DWORD cbImage);

private:
    const wchar_t* m_pszSubfolder;
    const wchar_t* m_pszFileName;
    bool m_bKeepBeforeWrite = false;
};
