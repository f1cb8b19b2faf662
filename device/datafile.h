// Reading and writing the fixed-size data files (profiles, joystick settings). A write never
// leaves a truncated or half-written file: the bytes go to a temporary file in the same
// folder, which then replaces the target in one step.
#pragma once

#include <windows.h>

#include <cstdint>

enum class DataFileRead {
    Read,       // exactly the asked number of bytes arrived
    OpenFailed, // missing, or cannot be opened for reading
    ReadFailed,
    WrongSize, // fewer bytes than asked for
};

// Reads the first cbImage bytes of the file into pImage; the file may be longer.
DataFileRead ReadDataFile(const wchar_t* pszPath, uint8_t* pImage, DWORD cbImage);

enum class DataFileWrite {
    Written,
    CreateFailed, // no file could be created beside the target; the target is untouched
    WriteFailed,  // the bytes did not all land; the target is untouched
};

// Replaces (or creates) the file with exactly these bytes, or leaves it as it was; then
// *pdwError, when given, receives the system's error code of the step that failed.
DataFileWrite WriteDataFileAtomically(const wchar_t* pszPath, const uint8_t* pImage, DWORD cbImage,
                                      DWORD* pdwError = nullptr);
