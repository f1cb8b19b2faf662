// Resources in a folder, listed by the folder's "uires.idx": root "resource", one child
// element per type named after it, each with "file" children carrying "name" and "path"
// (relative to the folder). A name listed more than once is the first entry whose file
// reads. Every file, the index too, is read once through the folder's reader: a path that
// leaves the folder is not used, and a file past a picture file's bound is not read.
#pragma once

#include "kit/core/folderreader.h"
#include "kit/res/iresprovider.h"

#include <atomic>
#include <map>
#include <utility>
#include <vector>

namespace SOUI {

class SResProviderFiles : public IResProvider {
public:
    // wParam: the folder path (LPCWSTR), relative to the current folder or absolute.
    BOOL Init(WPARAM wParam, LPARAM lParam) override;
    BOOL Init(LPCWSTR pszFolder) { return Init(reinterpret_cast<WPARAM>(pszFolder), 0); }
    BOOL HasResource(LPCWSTR pszType, LPCWSTR pszResName) override;
    BOOL GetRawBuffer(LPCWSTR pszType, LPCWSTR pszResName, std::vector<BYTE>& buf) override;
    HICON LoadIcon(LPCWSTR pszResName, int cx, int cy) override;
    HCURSOR LoadCursor(LPCWSTR pszResName) override;
    const SStringW& GetFolder() const { return m_reader.Folder(); }
    // Every resource the index lists, as lower-case type and name.
    std::vector<std::pair<SStringW, SStringW>> ListedResources() const;
    // The index's entries; past kMaxIndexEntries (or an index file past kMaxSkinBytes) the
    // index is not read on and the count is one past the bound.
    int EntryCount() const { return m_nEntries; }
    // Reads the file of every listed resource; false once they hold more than kMaxSkinBytes
    // together. From then on no file past that total is read.
    bool ListedFilesWithinTotal();

private:
    // The bytes of a resource as every load gets them (read once), or null.
    FileBytesPtr GetResBytes(LPCWSTR pszType, LPCWSTR pszResName) const;
    // The files listed under a name, in the index's order.
    const std::vector<SStringW>* Entries(LPCWSTR pszType, LPCWSTR pszResName) const;

    SFolderReader m_reader;
    int m_nEntries = 0;
    int64_t m_nIndexBytes = 0;
    mutable std::atomic<bool> m_bPastTotal{false};
    // lower type -> lower name -> paths relative to the folder
    std::map<SStringW, std::map<SStringW, std::vector<SStringW>>> m_index;
};

} // namespace SOUI
