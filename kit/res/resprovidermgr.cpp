/*
 * Keeps a list of providers, each holding a reference, and answers every query by walking that
 * list from the last one added back to the first. Images come from the decode-ahead helper if it
 * already holds them, and otherwise from DecodeFromProviders. That path checks each provider's
 * copy with PictureMayBeDecoded before the render factory decodes it. XML loads parse each copy in
 * full and run a usable check on it, resetting the document whenever a copy is rejected. Any
 * change to the provider list stops the decode-ahead thread and clears the cursor cache, because
 * both hold results taken from the old list.
 */
#include "kit/res/resprovidermgr.h"

#include "kit/core/slog.h"
#include "kit/core/strconv.h"
#include "kit/core/strutil.h"
#include "kit/render/picturesize.h"
#include "kit/res/layoutloader.h"
#include "kit/res/xmlbounds.h"

#include <algorithm>

namespace SOUI {

namespace {

// A copy the decoder may be given; one it may not is logged as rejected.
bool DecodableCopy(const SStringW& type, const SStringW& name, const std::vector<BYTE>& buf,
                   PictureFacts& facts) {
    // PictureMayBeDecoded fills why with the reason that gets logged, and fills facts for the
    // caller; PeekImageSize reads format and size from it.
    std::string why;
    if (PictureMayBeDecoded(buf.data(), buf.size(), PictureUse::Picture, facts, why))
        return true;
    SLOGFMTW(L"image [%s:%s] is rejected: %s; the next provider's copy is tried", type.c_str(),
             name.c_str(), Utf8ToWide(why.c_str()).c_str());
    return false;
}

} // namespace

SResProviderMgr::~SResProviderMgr() {
    // This stops the decode-ahead thread before any provider is released, so no decode is still
    // reading a provider that is being released.
    RemoveAllResProviders();
}

BOOL SResProviderMgr::AddResProvider(IResProvider* pResProvider, LPCWSTR pszUidef) {
    if (!pResProvider)
        return FALSE;
    // The decode-ahead thread walks m_providers through DecodeFromProviders without holding a
    // lock, so it is joined before the vector changes; pictures decoded from the old list are
    // dropped along with it.
    m_decodeAhead.Stop();
    // The manager holds its own reference, which RemoveResProvider or RemoveAllResProviders gives
    // back.
    pResProvider->AddRef();
    m_providers.push_back(pResProvider);
    // Cached cursors may have come from a provider that the new one now overrides, so the cache is
    // cleared.
    m_cursors.clear();
    // A null or empty id skips the definition. Otherwise the result of LoadUIDef is returned, and
    // the provider stays added even when that result is FALSE.
    if (pszUidef && *pszUidef)
        return LoadUIDef(pszUidef);
    return TRUE;
}

// This version accepts any id and loads nothing; a derived manager overrides it.
BOOL SResProviderMgr::LoadUIDef(const SStringW&) {
    return TRUE;
}

BOOL SResProviderMgr::RemoveResProvider(IResProvider* pResProvider) {
    // Only the first matching entry is removed. A provider added twice took two references and
    // needs two removals.
    auto it = std::find(m_providers.begin(), m_providers.end(), pResProvider);
    if (it == m_providers.end())
        return FALSE;
    m_decodeAhead.Stop();
    m_providers.erase(it);
    m_cursors.clear();
    // The reference is released only after the entry is erased, so the list never holds a pointer
    // whose reference is gone.
    pResProvider->Release();
    return TRUE;
}

void SResProviderMgr::RemoveAllResProviders() {
    m_decodeAhead.Stop();
    m_cursors.clear();
    // Release in the reverse order of adding.
    while (!m_providers.empty()) {
        IResProvider* p = m_providers.back();
        m_providers.pop_back();
        p->Release();
    }
}

IResProvider* SResProviderMgr::GetMatchResProvider(LPCWSTR pszType, LPCWSTR pszResName) const {
    // The search runs from newest to oldest. With [PE, Files] both holding IMG:logo, the Files
    // provider answers.
    for (auto it = m_providers.rbegin(); it != m_providers.rend(); ++it) {
        if ((*it)->HasResource(pszType, pszResName))
            return *it;
    }
    return nullptr;
}

BOOL SResProviderMgr::HasResource(LPCWSTR pszType, LPCWSTR pszResName) const {
    return GetMatchResProvider(pszType, pszResName) != nullptr;
}

BOOL SResProviderMgr::GetRawBuffer(LPCWSTR pszType, LPCWSTR pszResName,
                                   std::vector<BYTE>& buf) const {
    for (auto it = m_providers.rbegin(); it != m_providers.rend(); ++it) {
        // A provider whose read fails falls through to the provider added before it, even if that
        // provider claimed to have the resource.
        if ((*it)->GetRawBuffer(pszType, pszResName, buf))
            return TRUE;
    }
    return FALSE;
}

IBitmap* SResProviderMgr::LoadImage(LPCWSTR pszType, LPCWSTR pszResName) const {
    // A null type or name becomes an empty string, so the decode-ahead lookup and the providers
    // always get valid strings.
    const SStringW type(pszType ? pszType : L""), name(pszResName ? pszResName : L"");
    IBitmap* bitmap = nullptr;
    // When Take returns true, its bitmap is returned as it stands. If that decode failed it is
    // null, and the providers are not asked again.
    if (m_decodeAhead.Take(type, name, &bitmap))
        return bitmap;
    return DecodeFromProviders(type, name);
}

IBitmap* SResProviderMgr::DecodeFromProviders(const SStringW& type, const SStringW& name) const {
    // With no factory nothing can decode. Pictures decoded ahead then come back null too, because
    // they are decoded through here.
    if (!m_renderFactory)
        return nullptr;
    // A provider's copy that does not decode, or would take too much to, gives way to the
    // next provider's. The copy is walked before decoding: the decoder allocates what a
    // header declares and follows whatever the file holds.
    std::vector<BYTE> buf;
    PictureFacts facts;
    for (auto it = m_providers.rbegin(); it != m_providers.rend(); ++it) {
        if (!(*it)->GetRawBuffer(type, name, buf))
            continue;
        if (!DecodableCopy(type, name, buf, facts))
            continue;
        // This is reached only when the factory refuses bytes that passed the check above.
        if (IBitmap* bitmap = m_renderFactory->DecodeImage(buf.data(), buf.size()))
            return bitmap;
        SLOGFMTW(L"image [%s:%s] cannot be decoded (%u bytes); the next provider's copy is tried",
                 type.c_str(), name.c_str(), static_cast<unsigned>(buf.size()));
    }
    return nullptr;
}

void SResProviderMgr::DecodeAhead(const std::vector<SStringW>& resIds) {
    // Each id is split the same way LoadImageById splits its own, so a later LoadImage finds the
    // same type and name in the decode-ahead list.
    std::vector<std::pair<SStringW, SStringW>> pictures;
    for (const SStringW& id : resIds) {
        SStringW type, name;
        SplitResId(id, L"IMG", type, name);
        pictures.emplace_back(type, name);
    }
    // Start stops any earlier run first. The lambda captures this, and the manager's destructor
    // and every provider change call Stop, so the thread ends before the manager goes away.
    m_decodeAhead.Start(std::move(pictures), [this](const SStringW& type, const SStringW& name) {
        return DecodeFromProviders(type, name);
    });
}

IBitmap* SResProviderMgr::LoadImageById(const SStringW& strResId) const {
    SStringW type, name;
    SplitResId(strResId, L"IMG", type, name);
    return LoadImage(type, name);
}

BOOL SResProviderMgr::PeekImageSize(const SStringW& strResId, SIZE& sz) const {
    SStringW type, name;
    SplitResId(strResId, L"IMG", type, name);
    std::vector<BYTE> buf;
    PictureFacts facts;
    // This walk stops at the first copy that passes the check. If that copy is not a PNG, the
    // result is FALSE; an earlier provider's copy is not tried.
    for (auto it = m_providers.rbegin(); it != m_providers.rend(); ++it) {
        if (!(*it)->GetRawBuffer(type, name, buf) || !DecodableCopy(type, name, buf, facts))
            continue;
        if (facts.format != PictureFormat::Png)
            return FALSE;
        sz = facts.size;
        return TRUE;
    }
    return FALSE;
}

HICON SResProviderMgr::LoadIcon(LPCWSTR pszResName, int cx, int cy) const {
    for (auto it = m_providers.rbegin(); it != m_providers.rend(); ++it) {
        if (HICON hIcon = (*it)->LoadIcon(pszResName, cx, cy))
            return hIcon;
    }
    return nullptr;
}

HICON SResProviderMgr::LoadIconById(const SStringW& strIconId) const {
    SStringW name(strIconId);
    int size = 0;
    // For "app:32" the name is "app" and the size 32x32. With no colon the size stays 0, which the
    // PE provider turns into its default size.
    int colon = strIconId.Find(L':');
    if (colon >= 0) {
        name = strIconId.Left(colon);
        size = ToInt(strIconId.Mid(colon + 1), 0);
    }
    // Trimming after the split turns " app :32" into "app".
    name.Trim();
    return LoadIcon(name, size, size);
}

HCURSOR SResProviderMgr::LoadCursor(LPCWSTR pszResName) const {
    static const struct {
        const wchar_t* name;
        LPCWSTR id;
    } kSystem[] = {
        {L"arrow", IDC_ARROW},       {L"hand", IDC_HAND},       {L"ibeam", IDC_IBEAM},
        {L"wait", IDC_WAIT},         {L"cross", IDC_CROSS},     {L"sizewe", IDC_SIZEWE},
        {L"sizens", IDC_SIZENS},     {L"sizeall", IDC_SIZEALL}, {L"sizenwse", IDC_SIZENWSE},
        {L"sizenesw", IDC_SIZENESW}, {L"no", IDC_NO},           {L"help", IDC_HELP},
    };
    // A null name returns null before the system table is searched.
    if (!pszResName)
        return nullptr;
    // System names match without regard to case. They are loaded from the system on each call and
    // never cached.
    for (const auto& sys : kSystem) {
        if (EqualNoCase(sys.name, pszResName))
            return ::LoadCursorW(nullptr, sys.id);
    }
    SStringW key(pszResName);
    // The cache key is lower-cased so "Busy" and "busy" share one entry, but the providers still
    // receive the name as it was given.
    key.MakeLower();
    auto cached = m_cursors.find(key);
    if (cached != m_cursors.end())
        return cached->second.Get();
    for (auto it = m_providers.rbegin(); it != m_providers.rend(); ++it) {
        if (HCURSOR hCursor = (*it)->LoadCursor(pszResName)) {
            // The cache owns the cursor from here on and keeps it until a provider is added or
            // removed.
            m_cursors[key].Reset(hCursor);
            return hCursor;
        }
    }
    return nullptr;
}

BOOL SResProviderMgr::LoadXmlDocument(pugi::xml_document& xmlDoc, LPCWSTR pszName,
                                      LPCWSTR pszType) const {
    // An empty XmlUsable means only the size bounds apply.
    return LoadXmlDocument(xmlDoc, pszName, pszType, XmlUsable());
}

BOOL SResProviderMgr::LoadXmlDocument(pugi::xml_document& xmlDoc, const SStringW& strResId) const {
    return LoadXmlDocument(xmlDoc, strResId, XmlUsable());
}

BOOL SResProviderMgr::LoadXmlDocument(pugi::xml_document& xmlDoc, LPCWSTR pszName, LPCWSTR pszType,
                                      const XmlUsable& usable) const {
    // The bounds are checked first and the caller's check only when one is set. Missing and
    // Rejected both become FALSE.
    return LoadUsableXml(xmlDoc, pszName, pszType,
                         [&usable](pugi::xml_document& doc, std::string& why) {
                             return XmlWithinBounds(doc.document_element(), why) &&
                                    (!usable || usable(doc, why));
                         }) == XmlCopy::Loaded;
}

XmlCopy SResProviderMgr::LoadUsableXml(pugi::xml_document& xmlDoc, LPCWSTR pszName, LPCWSTR pszType,
                                       const XmlUsable& usable) const {
    // A document that does not parse to its end, or that the program cannot use safely, is
    // never used in part: the next provider's copy is tried instead.
    const std::string name = WideToUtf8(pszName ? pszName : L"");
    const std::string type = WideToUtf8(pszType ? pszType : L"");
    // The result stays Missing only if no provider returned bytes. It becomes Rejected once any
    // provider had a copy, even if providers after it have none.
    XmlCopy outcome = XmlCopy::Missing;
    std::vector<BYTE> buf;
    for (auto it = m_providers.rbegin(); it != m_providers.rend(); ++it) {
        // Providers receive the original pointers; the UTF-8 copies above are used only for log
        // lines.
        if (!(*it)->GetRawBuffer(pszType, pszName, buf))
            continue;
        outcome = XmlCopy::Rejected;
        pugi::xml_parse_result result =
            xmlDoc.load_buffer(buf.data(), buf.size(), pugi::parse_default, pugi::encoding_auto);
        if (!result) {
            // Resetting keeps a partial tree from reaching the caller. If every copy fails, the
            // caller gets an empty document.
            xmlDoc.reset();
            SStringA line = SStringA::Formatted(
                "parse xml error! xmlName=%s,desc=%s,offset=%d; [%s:%s] is rejected, the next "
                "provider's copy is tried",
                name.c_str(), result.description(), static_cast<int>(result.offset), type.c_str(),
                name.c_str());
            SLOG(line.c_str());
            continue;
        }
        std::string why;
        // usable may change the document, and the caller gets the document as usable left it.
        if (usable(xmlDoc, why))
            return XmlCopy::Loaded;
        xmlDoc.reset();
        SStringA line =
            SStringA::Formatted("[%s:%s] is rejected: %s; the next provider's copy is tried",
                                type.c_str(), name.c_str(), why.c_str());
        SLOG(line.c_str());
    }
    return outcome;
}

BOOL SResProviderMgr::LoadLayout(pugi::xml_document& xmlDoc, const SStringW& strResId) const {
    return LoadLayout(xmlDoc, strResId, XmlUsable());
}

BOOL SResProviderMgr::LoadLayout(pugi::xml_document& xmlDoc, const SStringW& strResId,
                                 const XmlUsable& usable) const {
    SStringW type, name;
    // An id that does not split returns FALSE without asking any provider; no default type is
    // given here, unlike image ids.
    if (!SplitResId(strResId, type, name))
        return FALSE;
    // SLayoutLoader expands the includes through this manager and applies usable to what it
    // builds.
    return SLayoutLoader(*this, usable).Load(xmlDoc, type, name) ? TRUE : FALSE;
}

BOOL SResProviderMgr::LoadXmlDocument(pugi::xml_document& xmlDoc, const SStringW& strResId,
                                      const XmlUsable& usable) const {
    SStringW type, name;
    if (!SplitResId(strResId, type, name))
        return FALSE;
    // The name comes before the type here, in the order the pointer overload takes them.
    return LoadXmlDocument(xmlDoc, name, type, usable);
}

} // namespace SOUI
