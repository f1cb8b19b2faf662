/*
 * Indexes a module's string-named resource types and names once at Init, keyed by lower-case
 * spelling and mapped to the module's own spelling. A lookup then ignores case but calls
 * FindResourceW with the exact names. Types with integer ids are skipped during enumeration; names
 * with integer ids are stored as "#n". Icons and cursors do not use the index: LoadImageW gets the
 * name as the caller gave it.
 */
#include "kit/res/resproviderpe.h"

namespace SOUI {

namespace {

SStringW ResString(LPCWSTR psz) {
    // An integer id becomes "#123", the string form that FindResourceW accepts for a number.
    if (IS_INTRESOURCE(psz))
        return SStringW::Formatted(L"#%u", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(psz)));
    return SStringW(psz);
}

SStringW Lower(LPCWSTR psz) {
    SStringW s(psz);
    s.MakeLower();
    return s;
}

struct EnumContext {
    std::map<SStringW, std::map<SStringW, std::pair<SStringW, SStringW>>>* index;
    SStringW type;
};

// Called once for each name of the current type. Names that differ only in case collide after
// lowering, and the one enumerated last wins.
BOOL CALLBACK EnumNames(HMODULE, LPCWSTR, LPWSTR lpName, LONG_PTR lParam) {
    auto* ctx = reinterpret_cast<EnumContext*>(lParam);
    SStringW name = ResString(lpName);
    SStringW lowerType(ctx->type);
    lowerType.MakeLower();
    SStringW lowerName(name);
    lowerName.MakeLower();
    (*ctx->index)[lowerType][lowerName] = {ctx->type, name};
    return TRUE;
}

BOOL CALLBACK EnumTypes(HMODULE hModule, LPWSTR lpType, LONG_PTR lParam) {
    if (IS_INTRESOURCE(lpType))
        return TRUE; // icons, versions and the like are reached through their own calls
    auto* ctx = reinterpret_cast<EnumContext*>(lParam);
    // The one context is reused for every type, and type is set here before its names are
    // enumerated, because EnumNames reads it.
    ctx->type = ResString(lpType);
    ::EnumResourceNamesW(hModule, lpType, EnumNames, lParam);
    return TRUE;
}

} // namespace

BOOL SResProviderPE::Init(WPARAM wParam, LPARAM) {
    m_hInst = reinterpret_cast<HINSTANCE>(wParam);
    // The index is cleared even for a null handle, so a failed Init leaves nothing findable.
    m_index.clear();
    if (!m_hInst)
        return FALSE;
    EnumContext ctx{&m_index, SStringW()};
    ::EnumResourceTypesW(m_hInst, EnumTypes, reinterpret_cast<LONG_PTR>(&ctx));
    return TRUE;
}

HRSRC SResProviderPE::Find(LPCWSTR pszType, LPCWSTR pszResName) {
    if (!m_hInst || !pszType || !pszResName)
        return nullptr;
    auto type = m_index.find(Lower(pszType));
    if (type == m_index.end())
        return nullptr;
    auto name = type->second.find(Lower(pszResName));
    if (name == type->second.end())
        return nullptr;
    // FindResourceW takes the name before the type.
    return ::FindResourceW(m_hInst, name->second.second.c_str(), name->second.first.c_str());
}

BOOL SResProviderPE::HasResource(LPCWSTR pszType, LPCWSTR pszResName) {
    return Find(pszType, pszResName) != nullptr;
}

BOOL SResProviderPE::GetRawBuffer(LPCWSTR pszType, LPCWSTR pszResName, std::vector<BYTE>& buf) {
    HRSRC hRes = Find(pszType, pszResName);
    if (!hRes)
        return FALSE;
    HGLOBAL hData = ::LoadResource(m_hInst, hRes);
    DWORD size = ::SizeofResource(m_hInst, hRes);
    const void* data = hData ? ::LockResource(hData) : nullptr;
    if (!data)
        return FALSE;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    // The bytes are copied into buf, with the length SizeofResource gives.
    buf.assign(bytes, bytes + size);
    return TRUE;
}

HICON SResProviderPE::LoadIcon(LPCWSTR pszResName, int cx, int cy) {
    if (!m_hInst || !pszResName)
        return nullptr;
    // A size of 0x0 asks for the default icon size; any other size, such as 32x32, is passed
    // through unchanged.
    UINT flags = LR_DEFAULTCOLOR | (cx == 0 && cy == 0 ? LR_DEFAULTSIZE : 0);
    return static_cast<HICON>(::LoadImageW(m_hInst, pszResName, IMAGE_ICON, cx, cy, flags));
}

HCURSOR SResProviderPE::LoadCursor(LPCWSTR pszResName) {
    if (!m_hInst || !pszResName)
        return nullptr;
    return static_cast<HCURSOR>(
        ::LoadImageW(m_hInst, pszResName, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
}

} // namespace SOUI
