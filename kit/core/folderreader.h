// The one way the program reads a file it takes from a folder of its own (the skin folder, the
// program folder): a name resolves only inside the folder, the size is checked on the opened
// file before anything is read, and each file is read at most once, so the bytes a bound
// measured are the bytes used.
#pragma once

#include "kit/core/sstring.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace SOUI {

enum class FolderRead {
    Read,      // the file's bytes
    Missing,   // no such file, or not a plain file
    Outside,   // the name, or the file it reaches, is not inside the folder
    TooLarge,  // larger than the file may be: not read
    PastTotal, // within its own bound, past what is left of the folder's total: not read
    Failed,    // opened but not read to its size
};

using FileBytesPtr = std::shared_ptr<const std::vector<BYTE>>;

class SFolderReader {
public:
    // The folder, absolute or relative to the current folder; false when it cannot be opened.
    // Forgets every file read before.
    bool Open(const SStringW& strFolder);
    // The folder's full path with a trailing backslash, as given (empty before Open).
    const SStringW& Folder() const { return m_strFolder; }
    // The bytes that the files read may hold together, those read so far included; a file
    // past what is left is not read. False when those read so far are past it already.
    bool LimitTotal(int64_t bytes) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_totalBound = bytes;
        return m_bytesRead <= bytes;
    }

    // A relative name of a file inside the folder ("/" or "\" between its parts): false, with
    // the reason, for an absolute, drive, UNC or device path, a ".." step, a stream name, a
    // name the system would change (a part ending in a dot or blank, a wildcard) or a
    // reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$, CONOUT$, with or
    // without an extension).
    static bool NameStaysInside(const SStringW& strName, std::string& why);

    // The file's bytes, read the first time it is asked for; every later call gives the same
    // bytes or the same outcome without opening it again (from any thread). maxBytes is checked on
    // the opened file before reading. why says what went wrong for any outcome but Read and
    // Missing (TooLarge and PastTotal: "file of N bytes, more than ...").
    FolderRead Read(const SStringW& strName, size_t maxBytes, FileBytesPtr& bytes,
                    std::string& why) const;

private:
    struct Entry {
        FolderRead outcome = FolderRead::Missing;
        FileBytesPtr bytes;
        std::string why;
    };
    Entry ReadOnce(const SStringW& strName, size_t maxBytes) const;

    SStringW m_strFolder;
    SStringW m_strFinal; // the folder's own final path, links resolved, with a backslash
    mutable std::mutex m_lock;
    int64_t m_totalBound = INT64_MAX;
    mutable int64_t m_bytesRead = 0;
    mutable std::map<SStringW, Entry> m_files; // by lower-case name, backslashes
};

} // namespace SOUI
