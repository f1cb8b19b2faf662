/*
 * Reads files out of one folder by relative name, refusing any name or link that leads outside it.
 * Open resolves the folder to a full path and to the final path of its handle, and empties the
 * cache; Read folds the name into a cache key and, only the first time, has ReadOnce check the
 * name, open the file, confirm its final path lies under the folder's, hold it to the per-file and
 * total bounds and read it. Every outcome, failures included, stays cached until the next Open.
 * One mutex guards folder, cache and running total; Open must come first.
 */
#include "kit/core/folderreader.h"

#include "kit/core/scoped.h"
#include <algorithm>
#include <cwchar>
#include <vector>

namespace SOUI {

namespace {

// The path the system resolved an open handle to ("\\?\C:\dir\file"), links followed; empty
// when it cannot say.
SStringW FinalPath(HANDLE h) {
    // GetFinalPathNameByHandleW returns the length without its terminator on success but the
    // needed size with it when the buffer is short, so len below the size means done; otherwise
    // the buffer grows to fit and one more try is made.
    std::vector<wchar_t> path(MAX_PATH + 1);
    for (int tries = 0; tries < 2; ++tries) {
        DWORD len = ::GetFinalPathNameByHandleW(h, path.data(), static_cast<DWORD>(path.size()),
                                                FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (len == 0)
            return SStringW();
        if (len < path.size())
            return SStringW(path.data(), static_cast<int>(len));
        path.assign(len + 1, L'\0');
    }
    return SStringW();
}

bool StartsWithNoCase(const SStringW& s, const SStringW& prefix) {
    // Only the first prefix-length characters of s are compared, ordinally and without case.
    return s.GetLength() >= prefix.GetLength() &&
           ::CompareStringOrdinal(s.c_str(), prefix.GetLength(), prefix.c_str(), prefix.GetLength(),
                                  TRUE) == CSTR_EQUAL;
}

// "COM1.txt" becomes "com1" and "nul .png" becomes "nul", both reserved; the copy taken by value
// is cut in place.
bool IsReservedDeviceName(SStringW base) {
    // The system takes the part before the first dot, blanks after it dropped.
    int dot = base.Find(L'.');
    if (dot >= 0)
        base = base.Left(dot);
    base.TrimRight();
    base.MakeLower();
    for (const wchar_t* name : {L"con", L"prn", L"aux", L"nul", L"conin$", L"conout$"}) {
        if (base == name)
            return true;
    }
    // Only a single trailing character counts, so "com0" and "com10" pass.
    if (base.GetLength() == 4 && (base.Left(3) == L"com" || base.Left(3) == L"lpt")) {
        const wchar_t n = base[3];
        // Superscript one, two and three name the same ports.
        return (n >= L'1' && n <= L'9') || n == L'\u00B9' || n == L'\u00B2' || n == L'\u00B3';
    }
    return false;
}

} // namespace

// Everything is cleared before any check, so a failed Open leaves a reader whose every read
// reports the folder not open.
bool SFolderReader::Open(const SStringW& strFolder) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_strFolder.Empty();
    m_strFinal.Empty();
    m_files.clear();
    m_totalBound = INT64_MAX;
    m_bytesRead = 0;
    if (strFolder.IsEmpty())
        return false;
    std::vector<wchar_t> full(MAX_PATH * 2);
    DWORD len = ::GetFullPathNameW(strFolder.c_str(), static_cast<DWORD>(full.size()), full.data(),
                                   nullptr);
    if (len == 0 || len >= full.size())
        return false;
    SStringW folder(full.data());
    if (folder[folder.GetLength() - 1] != L'\\')
        folder += L'\\';
    ScopedFile dir(::CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!dir)
        return false;
    SStringW final = FinalPath(dir);
    if (final.IsEmpty())
        return false;
    if (final[final.GetLength() - 1] != L'\\')
        final += L'\\';
    m_strFolder = folder;
    m_strFinal = final;
    return true;
}

bool SFolderReader::NameStaysInside(const SStringW& strName, std::string& why) {
    if (strName.IsEmpty()) {
        why = "an empty name";
        return false;
    }
    SStringW name(strName);
    name.Replace(L"/", L"\\");
    if (name[0] == L'\\') {
        why = "an absolute, UNC or device path";
        return false;
    }
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        if (c == L':') {
            why = "a drive or a stream name";
            return false;
        }
        if (c < 0x20 || wcschr(L"<>\"|?*", c)) {
            why = "a character no file name holds";
            return false;
        }
    }
    // Each backslash-separated step is checked: "img/../x.png" fails at "..", "a//b.png" at its
    // empty step.
    int start = 0;
    for (;;) {
        int end = name.Find(L'\\', start);
        const SStringW part = name.Mid(start, (end < 0 ? name.GetLength() : end) - start);
        if (part.IsEmpty()) {
            why = "an empty step";
            return false;
        }
        if (part == L"." || part == L"..") {
            why = "a step out of or around the folder";
            return false;
        }
        const wchar_t last = part[part.GetLength() - 1];
        if (last == L'.' || last == L' ') {
            why = "a name ending in a dot or blank, which the system changes";
            return false;
        }
        if (IsReservedDeviceName(part)) {
            why = "a reserved device name";
            return false;
        }
        if (end < 0)
            return true;
        start = end + 1;
    }
}

FolderRead SFolderReader::Read(const SStringW& strName, size_t maxBytes, FileBytesPtr& bytes,
                               std::string& why) const {
    bytes.reset();
    // The lock spans the lookup and ReadOnce, so a name asked for from two threads is read once
    // and the running total stays consistent.
    std::lock_guard<std::mutex> lock(m_lock);
    SStringW key(strName);
    key.Replace(L"/", L"\\");
    // Case and slash direction fold into one key, so "IMG/A.png" and "img\a.png" share an entry;
    // the first request's maxBytes fixes the cached outcome for both.
    key.MakeLower();
    auto it = m_files.find(key);
    if (it == m_files.end())
        it = m_files.emplace(key, ReadOnce(strName, maxBytes)).first;
    bytes = it->second.bytes;
    why = it->second.why;
    return it->second.outcome;
}

SFolderReader::Entry SFolderReader::ReadOnce(const SStringW& strName, size_t maxBytes) const {
    Entry entry;
    if (m_strFinal.IsEmpty()) {
        entry.why = "the folder is not open";
        return entry;
    }
    if (!NameStaysInside(strName, entry.why)) {
        entry.outcome = FolderRead::Outside;
        return entry;
    }
    SStringW path = m_strFolder + strName;
    path.Replace(L"/", L"\\");
    ScopedFile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // An open failure keeps the entry's default outcome and gives no reason.
    if (!file)
        return entry;
    BY_HANDLE_FILE_INFORMATION info = {};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        entry.why = "not a file";
        return entry;
    }
    // A link inside the folder may lead anywhere: what counts is where the handle is.
    const SStringW final = FinalPath(file);
    // Example: with the folder at \\?\C:\app\res\, res\x.png linking to C:\other\x.png resolves
    // outside that prefix and is refused.
    if (final.IsEmpty() || !StartsWithNoCase(final, m_strFinal)) {
        entry.outcome = FolderRead::Outside;
        entry.why = "a link to a file outside the folder";
        return entry;
    }
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(file, &size) || size.QuadPart < 0) {
        entry.outcome = FolderRead::Failed;
        entry.why = "its size cannot be read";
        return entry;
    }
    if (static_cast<uint64_t>(size.QuadPart) > maxBytes) {
        entry.outcome = FolderRead::TooLarge;
        entry.why = "file of " + std::to_string(size.QuadPart) + " bytes, more than " +
                    std::to_string(maxBytes);
        return entry;
    }
    // Example: a bound of 100 bytes with 60 already read refuses a 50-byte file with 40 left; Open
    // sets the bound to INT64_MAX.
    const int64_t totalLeft = m_totalBound - m_bytesRead;
    if (size.QuadPart > totalLeft) {
        entry.outcome = FolderRead::PastTotal;
        entry.why = "file of " + std::to_string(size.QuadPart) + " bytes, more than the " +
                    std::to_string(totalLeft) + " left of the folder's total";
        return entry;
    }
    auto buf = std::make_shared<std::vector<BYTE>>(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < buf->size()) {
        DWORD part = 0;
        // ReadFile counts in DWORDs, so reads go in pieces of at most 1 GiB; zero bytes read means
        // the file ended early.
        const DWORD ask = static_cast<DWORD>(std::min<size_t>(buf->size() - done, 1u << 30));
        if (!::ReadFile(file, buf->data() + done, ask, &part, nullptr) || part == 0) {
            entry.outcome = FolderRead::Failed;
            entry.why = "it could not be read to its size";
            return entry;
        }
        done += part;
    }
    // Only files read whole add to the total.
    m_bytesRead += size.QuadPart;
    entry.outcome = FolderRead::Read;
    entry.bytes = std::move(buf);
    return entry;
}

} // namespace SOUI
