#include "kit/application/sapp.h"

#include "kit/core/slog.h"
#include "kit/core/strconv.h"
#include "kit/host/csimplewnd.h"
#include "kit/core/xmlutil.h"
#include "kit/host/smessageloop.h"
#include "kit/render/picturesize.h"
#include "kit/res/skinlimits.h"
#include "kit/res/xmlbounds.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <memory>
#include <string>

namespace SOUI {

namespace {

// Names are compared as the table is sorted: by UTF-16 code units.
int CompareName(const wchar_t* a, const wchar_t* b) {
    for (; *a && *a == *b; ++a, ++b) {
    }
    return static_cast<int>(static_cast<unsigned short>(*a)) -
           static_cast<int>(static_cast<unsigned short>(*b));
}

} // namespace

SApplication::SApplication(IRenderFactory* pRendFactory, HINSTANCE hInst, LPCWSTR pszHostClassName,
                           const ISystemObjectRegister& sysObjRegister)
    : m_hInst(hInst) {
    SetRenderFactory(pRendFactory);
    CSimpleWnd::RegisterWndClass(hInst, pszHostClassName);
    sysObjRegister.RegisterWindows(this);
    sysObjRegister.RegisterSkins(this);
    SSkinPool::SetSkinFactories(this);
    m_uiDefSkinPool.Attach(new SSkinPool());
    m_skinPoolMgr.PushSkinPool(m_uiDefSkinPool);
}

SApplication::~SApplication() {
    SSkinPool::SetSkinFactories(nullptr);
    m_translator = nullptr;
    RemoveAllResProviders();
}

namespace {

// The skin tables of a system resource provider's UI definition, each parsed once: a "skin"
// section's own children, or those of the document its "src" names. The documents keep the
// tables' nodes alive.
struct SystemSkinTables {
    pugi::xml_document uidef;
    std::vector<std::unique_ptr<pugi::xml_document>> docs;
    std::vector<pugi::xml_node> tables;
};

// A parsed document of the library within the bounds of one and, with those before it, of all.
bool WithinBounds(const pugi::xml_document& doc, int& elements, std::string& why) {
    if (!XmlWithinBounds(doc.document_element(), why))
        return false;
    elements += MeasureXml(doc.document_element()).elements;
    if (elements <= kMaxSystemSkinElements)
        return true;
    why = "its documents hold more than " + std::to_string(kMaxSystemSkinElements) + " elements";
    return false;
}

// The library's definition and skin tables within their bounds, and the pictures its skins
// load (each skin its own, all at once) within their budget, measured before any is made.
bool SystemSkinsWithinBudget(IResProvider* pResProvider, SystemSkinTables& skins,
                             std::string& why) {
    std::vector<BYTE> buf;
    int elements = 0;
    if (!pResProvider->GetRawBuffer(L"uidef", L"xml_init", buf) ||
        !skins.uidef.load_buffer(buf.data(), buf.size()) ||
        !WithinBounds(skins.uidef, elements, why))
        return false;
    for (pugi::xml_node section = skins.uidef.document_element().first_child(); section;
         section = section.next_sibling()) {
        if (_stricmp(section.name(), "skin") != 0)
            continue;
        pugi::xml_node table = section;
        if (pugi::xml_attribute src = section.attribute("src")) {
            SStringW type, name;
            auto doc = std::make_unique<pugi::xml_document>();
            if (SplitResId(Utf8ToWide(src.value()), type, name) &&
                pResProvider->GetRawBuffer(type, name, buf) &&
                doc->load_buffer(buf.data(), buf.size())) {
                if (!WithinBounds(*doc, elements, why))
                    return false;
                table = doc->document_element();
                skins.docs.push_back(std::move(doc));
            }
        }
        skins.tables.push_back(table);
    }
    std::map<SStringW, int64_t> measured; // pixels by lower-case picture id
    int64_t pixels = 0;
    for (pugi::xml_node table : skins.tables) {
        for (pugi::xml_node skin = table.first_child(); skin; skin = skin.next_sibling()) {
            const pugi::xml_attribute src = XmlAttributeNoCase(skin, "src");
            if (skin.type() != pugi::node_element || !src)
                continue;
            SStringW id = Utf8ToWide(src.value()), type, name;
            SplitResId(id, L"IMG", type, name);
            id.MakeLower();
            auto it = measured.find(id);
            if (it == measured.end()) {
                // A picture that does not measure is never decoded.
                PictureFacts facts;
                std::string unused;
                const bool fits =
                    pResProvider->GetRawBuffer(type, name, buf) &&
                    PictureMayBeDecoded(buf.data(), buf.size(), PictureUse::Picture, facts, unused);
                it = measured.emplace(id, fits ? facts.heldPixels : 0).first;
            }
            pixels += it->second;
            if (pixels > kMaxSystemSkinPixels) {
                why = "its skins' pictures decode to more than " +
                      std::to_string(kMaxSystemSkinPixels) + " pixels";
                return false;
            }
        }
    }
    return true;
}

} // namespace

UINT SApplication::LoadSystemResources(IResProvider* pResProvider) {
    if (!pResProvider)
        return 0;
    SystemSkinTables tables;
    std::string why;
    if (!SystemSkinsWithinBudget(pResProvider, tables, why)) {
        if (!why.empty())
            SLOG(
                ("system resources are rejected: " + why + "; no built-in skin is loaded").c_str());
        return 0;
    }
    // The system skins come with their images from the same provider.
    pResProvider->AddRef();
    SAutoRefPtr<IResProvider> provider;
    provider.Attach(pResProvider);
    AddResProvider(pResProvider);
    SSkinPool* builtin = m_skinPoolMgr.GetBuiltinSkinPool();
    int count = 0;
    for (pugi::xml_node table : tables.tables) {
        pugi::xml_document wrap;
        pugi::xml_node skins = wrap.append_child("skin");
        for (pugi::xml_node c = table.first_child(); c; c = c.next_sibling())
            skins.append_copy(c);
        count += builtin->LoadSkins(skins);
        // Built-in skins load their images now, while the provider is still there.
        for (pugi::xml_node c = skins.first_child(); c; c = c.next_sibling()) {
            if (ISkinObj* skin = builtin->GetSkin(Utf8ToWide(c.attribute("name").value())))
                skin->GetSkinSize();
        }
    }
    RemoveResProvider(pResProvider);
    return static_cast<UINT>(count);
}

BOOL SApplication::LoadUIDef(const SStringW& strUidef) {
    return m_uiDef.Load(*this, strUidef, m_uiDefSkinPool);
}

BOOL SApplication::InitNamedIDs(const SNamedID* pNames, int nCount, BOOL bSorted) {
    m_namedIds.clear();
    if (!pNames || nCount <= 0)
        return TRUE;
    m_namedIds.assign(pNames, pNames + nCount);
    if (!bSorted) {
        std::sort(m_namedIds.begin(), m_namedIds.end(), [](const SNamedID& a, const SNamedID& b) {
            return CompareName(a.strName, b.strName) < 0;
        });
    }
    return TRUE;
}

int SApplication::Name2ID(LPCWSTR pszName) const {
    if (!pszName || m_namedIds.empty())
        return 0;
    // Table names have at most 49 characters. A longer name is no entry of the table
    // (cut to 49 it could match another name's entry).
    if (wcslen(pszName) > 49)
        return 0;
    const wchar_t* key = pszName;
    size_t lo = 0, hi = m_namedIds.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        int cmp = CompareName(m_namedIds[mid].strName, key);
        if (cmp == 0)
            return m_namedIds[mid].nID;
        if (cmp < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return 0;
}

SStringW SApplication::tr(const SStringW& strSrc, const SStringW& strCtx) const {
    return m_translator ? m_translator->tr(strSrc, strCtx) : strSrc;
}

SStringW SApplication::GetString(const SStringW& strValue) const {
    return const_cast<SUiDef&>(m_uiDef).Strings().Get(strValue);
}

COLORREF SApplication::GetColor(const SStringW& strValue) const {
    return const_cast<SUiDef&>(m_uiDef).Colors().Get(strValue);
}

IFont* SApplication::GetFont(const FontDesc& desc, int nScale) const {
    IRenderFactory* factory = GetRenderFactory();
    return factory ? factory->GetFont(desc, nScale) : nullptr;
}

void SApplication::SetSwndDefAttr(SObject* pObj) const {
    if (!pObj)
        return;
    SStringW cls(pObj->GetObjectClass());
    cls.MakeLower();
    pugi::xml_node defs = const_cast<SUiDef&>(m_uiDef).ObjDefAttrs().Get(cls);
    if (defs)
        pObj->SObject::InitFromXml(defs);
}

pugi::xml_node SApplication::GetStyle(const SStringW& strClass) const {
    return const_cast<SUiDef&>(m_uiDef).Styles().Get(strClass);
}

int SApplication::RunMain(HWND) {
    SMessageLoop loop;
    return loop.Run();
}

} // namespace SOUI
