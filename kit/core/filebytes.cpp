/*
 * Reads a whole file into a byte vector with one ReadFile call, refusing files of 256 MiB or more.
 */
#include "kit/core/filebytes.h"

#include "kit/core/scoped.h"

namespace SOUI {

bool ReadFileBytes(LPCWSTR pszPath, std::vector<BYTE>& buf) {
    ScopedFile file(::CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    LARGE_INTEGER size = {};
    // 256 << 20 is 256 MiB, so the size always fits the single DWORD-sized read below.
    if (!::GetFileSizeEx(file, &size) || size.QuadPart < 0 || size.QuadPart >= (256 << 20))
        return false;
    buf.resize(static_cast<size_t>(size.QuadPart));
    if (buf.empty())
        return true;
    DWORD read = 0;
    return ::ReadFile(file, buf.data(), static_cast<DWORD>(buf.size()), &read, nullptr) &&
           read == buf.size();
}

} // namespace SOUI
