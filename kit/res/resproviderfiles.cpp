#include "kit/res/resproviderfiles.h"

#include "kit/core/filebytes.h"
#include "kit/core/slog.h"
#include "kit/core/strconv.h"
#include "kit/render/picturesize.h"
#include "kit/res/skinlimits.h"

#include <pugixml.hpp>

#include <vector>

namespace SOUI {

namespace {

SStringW Lower(const SStringW& s) {
    SStringW r(s);
    r.MakeLower();
    return r;
}

} // namespace

BOOL SResProviderFiles::Init(WPARAM wParam, LPARAM) {
    m_index.clear();
    m_strFolder.Empty();
    m_nEntries = 0;
    auto pszFolder = reinterpret_cast<LPCWSTR>(wParam);
    if (!pszFolder || !*pszFolder)
        return FALSE;
    wchar_t full[MAX_PATH * 2] = {};
    DWORD len = ::GetFullPathNameW(pszFolder, MAX_PATH * 2, full, nullptr);
    if (len == 0 || len >= MAX_PATH * 2)
        return FALSE;
    m_strFolder = full;
    if (m_strFolder[m_strFolder.GetLength() - 1] != L'\\')
        m_strFolder += L'\\';
    pugi::xml_document doc;
    SStringW idx = m_strFolder + L"uires.idx";
    WIN32_FILE_ATTRIBUTE_DATA info = {};
    if (!::GetFileAttributesExW(idx.c_str(), GetFileExInfoStandard, &info))
        return FALSE;
    if (info.nFileSizeHigh != 0 || info.nFileSizeLow > kMaxSkinBytes) {
        m_nEntries = kMaxIndexEntries + 1; // past the budget, whatever it lists
        return FALSE;
    }
    if (!doc.load_file(idx.c_str()))
        return FALSE;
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
            m_index[typeName][name].push_back(m_strFolder + path);
        }
    }
    return TRUE;
}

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
    auto type = m_index.find(Lower(pszType));
    if (type == m_index.end())
        return nullptr;
    auto name = type->second.find(Lower(pszResName));
    return name == type->second.end() ? nullptr : &name->second;
}

SStringW SResProviderFiles::GetResPath(LPCWSTR pszType, LPCWSTR pszResName) const {
    if (const std::vector<SStringW>* paths = Entries(pszType, pszResName)) {
        for (const SStringW& path : *paths) {
            WIN32_FILE_ATTRIBUTE_DATA info = {};
            if (::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info) &&
                !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                return path;
        }
    }
    return SStringW();
}

BOOL SResProviderFiles::HasResource(LPCWSTR pszType, LPCWSTR pszResName) {
    return !GetResPath(pszType, pszResName).IsEmpty();
}

BOOL SResProviderFiles::GetRawBuffer(LPCWSTR pszType, LPCWSTR pszResName, std::vector<BYTE>& buf) {
    if (const std::vector<SStringW>* paths = Entries(pszType, pszResName)) {
        for (const SStringW& path : *paths) {
            if (ReadFileBytes(path.c_str(), buf))
                return TRUE;
        }
    }
    return FALSE;
}

namespace {

// An icon or cursor file the system may be given; one it may not is logged as rejected.
bool MayLoad(const SStringW& path, PictureUse use, const wchar_t* what, LPCWSTR pszResName) {
    // The system decodes every image of the file, whatever size is asked for.
    std::vector<BYTE> bytes;
    PictureFacts facts;
    std::string why = "the file cannot be read";
    if (ReadFileBytes(path.c_str(), bytes) &&
        PictureMayBeDecoded(bytes.data(), bytes.size(), use, facts, why))
        return true;
    SLOGFMTW(L"%s [%s:%s] is rejected: %s; the next provider's copy is tried", what,
             use == PictureUse::Icon ? L"ICON" : L"CURSOR", pszResName,
             Utf8ToWide(why.c_str()).c_str());
    return false;
}

} // namespace

HICON SResProviderFiles::LoadIcon(LPCWSTR pszResName, int cx, int cy) {
    SStringW path = GetResPath(L"ICON", pszResName);
    if (path.IsEmpty() || !MayLoad(path, PictureUse::Icon, L"icon", pszResName))
        return nullptr;
    UINT flags = LR_LOADFROMFILE | (cx == 0 && cy == 0 ? LR_DEFAULTSIZE : 0);
    return static_cast<HICON>(::LoadImageW(nullptr, path.c_str(), IMAGE_ICON, cx, cy, flags));
}

HCURSOR SResProviderFiles::LoadCursor(LPCWSTR pszResName) {
    SStringW path = GetResPath(L"CURSOR", pszResName);
    if (path.IsEmpty() || !MayLoad(path, PictureUse::Cursor, L"cursor", pszResName))
        return nullptr;
    return static_cast<HCURSOR>(
        ::LoadImageW(nullptr, path.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
}

} // namespace SOUI
