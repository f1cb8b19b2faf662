/*
 * Converts between wide text and UTF-8 with the Win32 code-page functions, each in two passes: one
 * to measure the output and one to fill it. A negative length means the input runs to its
 * terminator, and null or empty input gives an empty result.
 */
#include "kit/core/strconv.h"

#include <windows.h>

#include <vector>

namespace SOUI {

std::string WideToUtf8(const wchar_t* text, int length) {
    if (!text || length == 0 || (length < 0 && !*text))
        return std::string();
    int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::string();
    std::vector<char> buffer(static_cast<size_t>(size));
    ::WideCharToMultiByte(CP_UTF8, 0, text, length, buffer.data(), size, nullptr, nullptr);
    if (length < 0)
        --size; // the terminator was converted too
    return std::string(buffer.data(), static_cast<size_t>(size));
}

SStringW Utf8ToWide(const char* text, int length) {
    if (!text || length == 0 || (length < 0 && !*text))
        return SStringW();
    int size = ::MultiByteToWideChar(CP_UTF8, 0, text, length, nullptr, 0);
    if (size <= 0)
        return SStringW();
    std::vector<wchar_t> buffer(static_cast<size_t>(size));
    ::MultiByteToWideChar(CP_UTF8, 0, text, length, buffer.data(), size);
    if (length < 0)
        --size;
    return SStringW(buffer.data(), size);
}

int64_t Utf8Length(const char* text) {
    int64_t n = 0;
    for (const char* p = text; *p; ++p)
        n += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    return n;
}

} // namespace SOUI
