/*
 * Serves resources from a folder through its uires.idx index. Init reads the index into a map from
 * lower-case type and name to the paths listed for it. Each request tries those paths in order
 * through m_reader and takes the first that reads within the per-file bound. Icon and cursor bytes
 * must also pass a picture check before the system gets them. ListedFilesWithinTotal reads every
 * listed resource once under a total that includes the index, and GetResBytes records in
 * m_bPastTotal whether any read exceeded it.
 */
#include "kit/res/resproviderfiles.h"

#include "kit/core/slog.h"
#include "kit/core/strconv.h"
#include "kit/render/picturesize.h"
#include "kit/res/iconfilebytes.h"
#include "kit/res/skinlimits.h"

#include <pugixml.hpp>

#include <algorithm>
#include <vector>

namespace SOUI {

namespace {

// A file of the folder: a picture's file at its bound, or every file the folder may hold.
constexpr size_t kMaxFolderFileBytes =
    std::max(kMaxPictureFileBytes, static_cast<size_t>(kMaxSkinBytes));

// Index keys are kept lower-case so lookups ignore case.
SStringW Lower(const SStringW& s) {
    SStringW r(s);
    r.MakeLower();
    return r;
}

// A file of the folder left unread for its size: the next provider's copy is used.
void LogNotRead(LPCWSTR pszType, LPCWSTR pszResName, const std::string& why) {
    const SStringW type(pszType);
    // The kind in the message follows the type in any case; other types are logged as a "resource"
    // without "picture ".
    const bool picture = type.CompareNoCase(L"IMG") == 0;
    const bool icon = type.CompareNoCase(L"ICON") == 0, cursor = type.CompareNoCase(L"CURSOR") == 0;
    SLOGFMTW(L"%s [%s:%s] is rejected: a %s%s, not read; the next provider's copy is tried",
             picture  ? L"image"
             : icon   ? L"icon"
             : cursor ? L"cursor"
                      : L"resource",
             pszType, pszResName, picture || icon || cursor ? L"picture " : L"",
             Utf8ToWide(why.c_str()).c_str());
}

} // namespace

BOOL SResProviderFiles::Init(WPARAM wParam, LPARAM) {
    // Everything from an earlier Init is cleared first, so a failed Init leaves an empty index.
    m_index.clear();
    m_nEntries = 0;
    m_nIndexBytes = 0;
    m_bPastTotal = false;
    auto pszFolder = reinterpret_cast<LPCWSTR>(wParam);
    if (!m_reader.Open(pszFolder ? pszFolder : L""))
        return FALSE;
    FileBytesPtr idx;
    std::string why;
    const FolderRead read =
        m_reader.Read(L"uires.idx", static_cast<size_t>(kMaxSkinBytes), idx, why);
    if (read == FolderRead::TooLarge) {
        // An index too large to read makes the count read as past kMaxIndexEntries, though nothing
        // was listed.
        m_nEntries = kMaxIndexEntries + 1; // past the budget, whatever it lists
        return FALSE;
    }
    pugi::xml_document doc;
    // A missing, unreadable or unparsable index fails the folder.
    if (read != FolderRead::Read || !doc.load_buffer(idx->data(), idx->size()))
        return FALSE;
    // Kept so the total limit in ListedFilesWithinTotal can allow for the index itself.
    m_nIndexBytes = static_cast<int64_t>(idx->size());
    pugi::xml_node root = doc.child("resource");
    if (!root)
        return FALSE;
    for (pugi::xml_node type = root.first_child(); type; type = type.next_sibling()) {
        if (type.type() != pugi::node_element)
            continue;
        SStringW typeName = Lower(Utf8ToWide(type.name()));
        for (pugi::xml_node file = type.child("file"); file; file = file.next_sibling("file")) {
            SStringW name = Lower(Utf8ToWide(file.attribute("name").value()));
            SStringW path = Utf8ToWide(file.attribute("path").value());
            if (name.IsEmpty() || path.IsEmpty())
                continue;
            path.Replace(L"/", L"\\");
            // Past the bound the index is not read on: the audit passes the folder over.
            if (++m_nEntries > kMaxIndexEntries)
                return FALSE;
            // A path that leaves the folder is logged and skipped; the other entries are still
            // read.
            if (!SFolderReader::NameStaysInside(path, why)) {
                SLOGFMTW(L"uires.idx entry [%s:%s] is not used: its path \"%s\" is %s",
                         typeName.c_str(), name.c_str(), path.c_str(),
                         Utf8ToWide(why.c_str()).c_str());
                continue;
            }
            // Entries repeating a name are kept in order as alternatives, tried first to last.
            m_index[typeName][name].push_back(path);
        }
    }
    return TRUE;
}

// One pair per distinct lower-case type and name, however many paths it has.
std::vector<std::pair<SStringW, SStringW>> SResProviderFiles::ListedResources() const {
    std::vector<std::pair<SStringW, SStringW>> listed;
    for (const auto& [type, names] : m_index) {
        for (const auto& name : names)
            listed.emplace_back(type, name.first);
    }
    return listed;
}

const std::vector<SStringW>* SResProviderFiles::Entries(LPCWSTR pszType, LPCWSTR pszResName) const {
    if (!pszType || !pszResName)
        return nullptr;
    // Both keys are lowered to match the index; a null type or name finds nothing.
    auto type = m_index.find(Lower(pszType));
    if (type == m_index.end())
        return nullptr;
    auto name = type->second.find(Lower(pszResName));
    return name == type->second.end() ? nullptr : &name->second;
}

FileBytesPtr SResProviderFiles::GetResBytes(LPCWSTR pszType, LPCWSTR pszResName) const {
    if (const std::vector<SStringW>* paths = Entries(pszType, pszResName)) {
        for (const SStringW& path : *paths) {
            FileBytesPtr bytes;
            std::string why;
            // The first path that reads wins. Refusals for size or for the total are logged, and
            // any other result falls through to the next path silently.
            const FolderRead read = m_reader.Read(path, kMaxFolderFileBytes, bytes, why);
            if (read == FolderRead::Read)
                return bytes;
            if (read == FolderRead::PastTotal)
                m_bPastTotal = true;
            if (read == FolderRead::TooLarge || read == FolderRead::PastTotal)
                LogNotRead(pszType, pszResName, why);
        }
    }
    return nullptr;
}

bool SResProviderFiles::ListedFilesWithinTotal() {
    // The index has a bound of its own.
    if (!m_reader.LimitTotal(kMaxSkinBytes + m_nIndexBytes))
        return false;
    // Reads each listed resource once to spend the total; the bytes are dropped, and only whether
    // one went past the total counts.
    for (const auto& [type, name] : ListedResources())
        GetResBytes(type.c_str(), name.c_str());
    return !m_bPastTotal;
}

BOOL SResProviderFiles::HasResource(LPCWSTR pszType, LPCWSTR pszResName) {
    // Reads the bytes, so a listed file that is unreadable or too large counts as absent.
    return GetResBytes(pszType, pszResName) != nullptr;
}

BOOL SResProviderFiles::GetRawBuffer(LPCWSTR pszType, LPCWSTR pszResName, std::vector<BYTE>& buf) {
    FileBytesPtr bytes = GetResBytes(pszType, pszResName);
    if (!bytes)
        return FALSE;
    buf.assign(bytes->begin(), bytes->end());
    return TRUE;
}

namespace {

// The bytes of an icon or cursor file the system may be given; null, logged as rejected, for
// one it may not.
FileBytesPtr MayLoad(FileBytesPtr bytes, PictureUse use, const wchar_t* what, LPCWSTR pszResName) {
    if (!bytes)
        return nullptr;
    // The system decodes every image of the file, whatever size is asked for.
    PictureFacts facts;
    std::string why;
    // The bytes pass unchanged when the check allows this use; otherwise the rejection is logged
    // and null is returned.
    if (PictureMayBeDecoded(bytes->data(), bytes->size(), use, facts, why))
        return bytes;
    SLOGFMTW(L"%s [%s:%s] is rejected: %s; the next provider's copy is tried", what,
             use == PictureUse::Icon ? L"ICON" : L"CURSOR", pszResName,
             Utf8ToWide(why.c_str()).c_str());
    return nullptr;
}

} // namespace

HICON SResProviderFiles::LoadIcon(LPCWSTR pszResName, int cx, int cy) {
    FileBytesPtr bytes =
        MayLoad(GetResBytes(L"ICON", pszResName), PictureUse::Icon, L"icon", pszResName);
    // cx and cy pass through unchanged; 0 by 0 asks IconFromFileBytes for the system size.
    return bytes ? IconFromFileBytes(*bytes, cx, cy) : nullptr;
}

HCURSOR SResProviderFiles::LoadCursor(LPCWSTR pszResName) {
    FileBytesPtr bytes =
        MayLoad(GetResBytes(L"CURSOR", pszResName), PictureUse::Cursor, L"cursor", pszResName);
    return bytes ? CursorFromFileBytes(*bytes) : nullptr;
}

} // namespace SOUI
