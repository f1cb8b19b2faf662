// Real files in the Wine prefix for the data-file tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testfiles {

using Bytes = std::vector<uint8_t>;

// A text's bytes, as a file holds them.
inline Bytes TextBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The common application-data folder, and its "ZUV" folder.
std::wstring CommonAppDataFolder();
std::wstring ZuvDataFolder();

bool Exists(const std::wstring& path);
// The whole file; empty when it cannot be read.
Bytes ReadAll(const std::wstring& path);
// A file the test needs: one that cannot be written fails the test, so that no case passes
// against a file that is not there.
void WriteAll(const std::wstring& path, const Bytes& bytes);
void Remove(const std::wstring& path);
// Removes a folder with everything in it.
void RemoveTree(const std::wstring& folder);
void MakeFolder(const std::wstring& folder);
// Names of the files in a folder.
std::vector<std::wstring> FilesIn(const std::wstring& folder);
// A fresh empty folder below the temporary folder.
std::wstring FreshTempFolder(const std::wstring& name);

} // namespace testfiles
