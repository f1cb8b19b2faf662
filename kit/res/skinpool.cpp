/*
 * Creates skins from a "skin" element and looks them up by name. LoadSkins makes one object per
 * child element through the factories given to SetSkinFactories; until that is called, nothing
 * loads. SSkinPoolMgr searches the pushed pools from the last pushed back, and then its own
 * built-in pool.
 */
#include "kit/res/skinpool.h"

#include "kit/core/slog.h"
#include "kit/core/sobjectfactory.h"
#include "kit/core/strconv.h"
#include "kit/core/xmlutil.h"

#include <cstring>

namespace SOUI {

namespace {

const SObjectFactoryMgr* g_skinFactories = nullptr;

} // namespace

void SSkinPool::SetSkinFactories(const SObjectFactoryMgr* pFactories) {
    g_skinFactories = pFactories;
}

int SSkinPool::LoadSkins(pugi::xml_node xmlSkins) {
    if (!xmlSkins)
        return 0;
    // Accepts either the "skin" element itself or a parent that holds one.
    if (!XmlNameIs(xmlSkins.name(), "skin"))
        xmlSkins = XmlChildNoCase(xmlSkins, "skin");
    if (!xmlSkins || !g_skinFactories)
        return 0;
    int added = 0;
    for (pugi::xml_node item = xmlSkins.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element)
            continue;
        SStringW cls = Utf8ToWide(item.name());
        // The element's name is the skin's class; an unknown class is logged and skipped.
        SObject* obj = g_skinFactories->CreateObject(SObjectInfo(cls, Skin));
        if (!obj) {
            SLOGFMTW(L"skin class [%s] is unknown", cls.c_str());
            continue;
        }
        SAutoRefPtr<ISkinObj> skin;
        // Attach takes over the reference CreateObject returned, so a skin that AddSkin refuses is
        // released at the end of this iteration.
        skin.Attach(static_cast<ISkinObj*>(obj));
        skin->InitFromXml(item);
        // An unnamed skin is not counted. A duplicate name replaces the earlier skin and still
        // counts.
        if (AddSkin(skin))
            ++added;
    }
    return added;
}

bool SSkinPool::AddSkin(ISkinObj* pSkin) {
    if (!pSkin || !pSkin->GetName() || !*pSkin->GetName())
        return false;
    m_skins[pSkin->GetName()] = pSkin;
    return true;
}

ISkinObj* SSkinPool::GetSkin(const SStringW& strSkinName) const {
    auto it = m_skins.find(strSkinName);
    return it == m_skins.end() ? nullptr : static_cast<ISkinObj*>(it->second);
}

SSkinPoolMgr::SSkinPoolMgr() {
    m_builtin.Attach(new SSkinPool());
}

SSkinPoolMgr::~SSkinPoolMgr() {
    // Pools are released one at a time, last pushed first.
    while (!m_pools.empty())
        m_pools.pop_back();
}

void SSkinPoolMgr::PushSkinPool(SSkinPool* pSkinPool) {
    if (pSkinPool)
        m_pools.push_back(pSkinPool);
}

ISkinObj* SSkinPoolMgr::GetSkin(const SStringW& strSkinName, int) const {
    if (strSkinName.IsEmpty())
        return nullptr;
    // Searching in reverse lets a later pool's skin hide a same-named skin from earlier pools and
    // from the built-in one.
    for (auto it = m_pools.rbegin(); it != m_pools.rend(); ++it) {
        if (ISkinObj* skin = (*it)->GetSkin(strSkinName))
            return skin;
    }
    if (ISkinObj* skin = m_builtin->GetSkin(strSkinName))
        return skin;
    // Every miss is logged, once per call.
    SLOGFMTW(L"skin [%s] not found", strSkinName.c_str());
    return nullptr;
}

LPCWSTR SSkinPoolMgr::BuiltinSkinName(SysSkinId id) {
    switch (id) {
    case SKIN_SYS_MENU_CHECK:
        return L"_skin.sys.menu.check";
    case SKIN_SYS_MENU_SEP:
        return L"_skin.sys.menu.sep";
    case SKIN_SYS_MENU_ARROW:
        return L"_skin.sys.menu.arrow";
    case SKIN_SYS_MENU_SKIN:
        return L"_skin.sys.menu.skin";
    }
    // An id outside the four gives an empty name; AddSkin never stores a skin with an empty name.
    return L"";
}

ISkinObj* SSkinPoolMgr::GetBuiltinSkin(SysSkinId id, int) const {
    return m_builtin->GetSkin(BuiltinSkinName(id));
}

} // namespace SOUI
