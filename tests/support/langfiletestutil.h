// Language files written beside the test executable, where the program looks for them.
#pragma once

#include "device/langfile.h"
#include "device/langfile.h"
#include "tests/support/sstringprint.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

inline SOUI::SStringW AppFilePath(const char* name) {
    SOUI::SStringW path = GetAppDir();
    for (const char* c = name; *c; ++c)
        path += static_cast<wchar_t>(*c);
    return path;
}

inline bool WriteBytes(const SOUI::SStringW& path, const std::string& bytes) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(_wfopen(path, L"wb"), fclose);
    return file && fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

inline std::string ReadBytes(const SOUI::SStringW& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(_wfopen(path, L"rb"), fclose);
    std::string bytes;
    char buffer[4096];
    size_t n;
    while (file && (n = fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, n);
    return bytes;
}

// The same text in UTF-16 little-endian with a byte-order mark.
inline std::string Utf16WithBom(const std::string& utf8) {
    int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    std::string bytes("\xFF\xFE");
    for (wchar_t unit : wide) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    return bytes;
}

// Pieces of a language file one past its bounds: a text of a character too many, elements
// that alone are one too many, and a comment that alone is a byte too many.
inline std::string TextPastTheBound(char c) {
    return std::string(static_cast<size_t>(kMaxLangText) + 1, c);
}

inline std::string ElementsPastTheBound() {
    std::string elements;
    for (int i = 0; i < kMaxLangElements + 1; ++i)
        elements += "<x/>";
    return elements;
}

inline std::string CommentPastTheBytesBound() {
    return "<!--" + std::string(kMaxLangFileBytes + 1, 'c') + "-->";
}

// A shipped sample language file, copied into "samples" beside the test executable.
inline std::string ReadSample(const char* name) {
    return ReadBytes(AppFilePath((std::string("samples\\") + name).c_str()));
}

// A language file beside the executable for the life of the object.
class ScopedLangFile {
public:
    ScopedLangFile(const char* name, const std::string& bytes) : m_path(AppFilePath(name)) {
        m_written = WriteBytes(m_path, bytes);
    }
    ~ScopedLangFile() { DeleteFileW(m_path); }
    ScopedLangFile(const ScopedLangFile&) = delete;
    ScopedLangFile& operator=(const ScopedLangFile&) = delete;

    bool Written() const { return m_written; }

private:
    SOUI::SStringW m_path;
    bool m_written = false;
};
