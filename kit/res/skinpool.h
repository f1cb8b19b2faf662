// Named skins. A pool holds the skins of one definition; the manager searches its pools
// from the one pushed last, then the built-in pool of system skins.
#pragma once

#include "kit/core/ssingleton.h"
#include "kit/res/skinobj.h"

#include <pugixml.hpp>

#include <map>
#include <vector>

namespace SOUI {

class SObjectFactoryMgr;

class SSkinPool : public TObjRefImpl<IObjRef> {
public:
    SSkinPool() = default;
    // Creates a skin for every child of the "skin" element (xmlSkins itself, or its child
    // of that name in any case) through the skin factories; unknown classes and unnamed
    // skins are skipped. Returns how many were added.
    int LoadSkins(pugi::xml_node xmlSkins);
    bool AddSkin(ISkinObj* pSkin);
    ISkinObj* GetSkin(const SStringW& strSkinName) const;
    size_t GetCount() const { return m_skins.size(); }

    // Where the skin classes are registered (the application's factories).
    static void SetSkinFactories(const SObjectFactoryMgr* pFactories);

protected:
    ~SSkinPool() override = default;

private:
    std::map<SStringW, SAutoRefPtr<ISkinObj>> m_skins;
};

// System skin numbers of the built-in pool.
enum SysSkinId {
    SKIN_SYS_MENU_CHECK = 23,
    SKIN_SYS_MENU_SEP = 24,
    SKIN_SYS_MENU_ARROW = 25,
    SKIN_SYS_MENU_SKIN = 27,
};

class SSkinPoolMgr : public SSingleton<SSkinPoolMgr> {
public:
    SSkinPoolMgr();
    ~SSkinPoolMgr() override;

    // Appends a pool, holding its own reference.
    void PushSkinPool(SSkinPool* pSkinPool);
    // The skin of that name, searched from the last pool pushed; null for an unknown name.
    ISkinObj* GetSkin(const SStringW& strSkinName, int nScale = 100) const;
    SSkinPool* GetBuiltinSkinPool() const { return m_builtin; }
    ISkinObj* GetBuiltinSkin(SysSkinId id, int nScale = 100) const;
    static LPCWSTR BuiltinSkinName(SysSkinId id);

private:
    std::vector<SAutoRefPtr<SSkinPool>> m_pools;
    SAutoRefPtr<SSkinPool> m_builtin;
};

} // namespace SOUI

namespace SOUI {
// The skin of a name at a scale from the application's pools (null when none, or when no
// application exists).
inline ISkinObj* GetSkinByName(const SStringW& name, int scale) {
    SSkinPoolMgr* mgr = SSkinPoolMgr::getSingletonPtr();
    return mgr ? mgr->GetSkin(name, scale) : nullptr;
}
inline ISkinObj* GetBuiltinSkinById(SysSkinId id) {
    SSkinPoolMgr* mgr = SSkinPoolMgr::getSingletonPtr();
    return mgr ? mgr->GetBuiltinSkin(id) : nullptr;
}
} // namespace SOUI

#define GETSKIN(name, scale) (::SOUI::GetSkinByName((name), (scale)))
#define GETBUILTINSKIN(id) (::SOUI::GetBuiltinSkinById(id))
