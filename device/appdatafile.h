// The fixed-size files of a model's data folder. Without a data folder (the shell does not
// know the common application-data folder) nothing is read or written.
#pragma once

#include <windows.h>

#include <cstdint>

// True when exactly cbImage bytes (the first of a longer file) were read into pImage.
bool ReadAppDataFile(const wchar_t* pszSubfolder, const wchar_t* pszFileName, uint8_t* pImage,
                     DWORD cbImage);

// Replaces the file with the image, or leaves it as it was; true when it was replaced.
bool WriteAppDataFile(const wchar_t* pszSubfolder, const wchar_t* pszFileName,
                      const uint8_t* pImage, DWORD cbImage);
