#include "kit/res/resproviderfiles.h"

#include "kit/core/filebytes.h"
#include "kit/core/strconv.h"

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
            m_index[typeName][name] = m_strFolder + path;
        }
    }
    return TRUE;
}

SStringW SResProviderFiles::GetResPath(LPCWSTR pszType, LPCWSTR pszResName) const {
    if (!pszType || !pszResName)
        return SStringW();
    auto type = m_index.find(Lower(pszType));
    if (type == m_index.end())
        return SStringW();
    auto name = type->second.find(Lower(pszResName));
    return name == type->second.end() ? SStringW() : name->second;
}

BOOL SResProviderFiles::HasResource(LPCWSTR pszType, LPCWSTR pszResName) {
    SStringW path = GetResPath(pszType, pszResName);
    return !path.IsEmpty() && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

BOOL SResProviderFiles::GetRawBuffer(LPCWSTR pszType, LPCWSTR pszResName, std::vector<BYTE>& buf) {
    SStringW path = GetResPath(pszType, pszResName);
    if (path.IsEmpty())
        return FALSE;
    return ReadFileBytes(path.c_str(), buf);
}

HICON SResProviderFiles::LoadIcon(LPCWSTR pszResName, int cx, int cy) {
    SStringW path = GetResPath(L"ICON", pszResName);
    if (path.IsEmpty())
        return nullptr;
    UINT flags = LR_LOADFROMFILE | (cx == 0 && cy == 0 ? LR_DEFAULTSIZE : 0);
    return static_cast<HICON>(::LoadImageW(nullptr, path.c_str(), IMAGE_ICON, cx, cy, flags));
}

HCURSOR SResProviderFiles::LoadCursor(LPCWSTR pszResName) {
    SStringW path = GetResPath(L"CURSOR", pszResName);
    if (path.IsEmpty())
        return nullptr;
    return static_cast<HCURSOR>(
        ::LoadImageW(nullptr, path.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
}

} // namespace SOUI
