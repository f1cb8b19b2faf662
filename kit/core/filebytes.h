// Whole files read into memory, for resources and pictures kept in folders.
#pragma once

#include <windows.h>

#include <vector>

namespace SOUI {

// The file's bytes (none for an empty file); false when it cannot be opened or read, or
// is 256 MiB or larger.
bool ReadFileBytes(LPCWSTR pszPath, std::vector<BYTE>& buf);

} // namespace SOUI
