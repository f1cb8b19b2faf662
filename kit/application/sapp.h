// The application object: object factories, resource providers, the UI definition, skins,
// named ids, the translator and the main message loop. One exists per program.
#pragma once

#include "kit/core/sobjectfactory.h"
#include "kit/core/ssingleton.h"
#include "kit/render/renderfactory.h"
#include "kit/res/resprovidermgr.h"
#include "kit/res/skinpool.h"
#include "kit/res/translator.h"
#include "kit/res/uidef.h"

#include <vector>

namespace SOUI {

// One entry of a named-id table: a window name (at most 49 characters used) and its id.
struct SNamedID {
    wchar_t strName[52];
    int nID;
};

// Registers the kit's own classes (widgets and skins) with an application.
class ISystemObjectRegister {
public:
    virtual ~ISystemObjectRegister() = default;
    virtual void RegisterWindows(SObjectFactoryMgr* objFactory) const = 0;
    virtual void RegisterSkins(SObjectFactoryMgr* objFactory) const = 0;
};

class SObjectDefaultRegister : public ISystemObjectRegister {
public:
    void RegisterWindows(SObjectFactoryMgr* objFactory) const override;
    void RegisterSkins(SObjectFactoryMgr* objFactory) const override;
};

class SApplication : public SObjectFactoryMgr,
                     public SResProviderMgr,
                     public SSingleton<SApplication> {
public:
    SApplication(IRenderFactory* pRendFactory, HINSTANCE hInst,
                 LPCWSTR pszHostClassName = L"SOUIHOST",
                 const ISystemObjectRegister& sysObjRegister = SObjectDefaultRegister());
    ~SApplication() override;

    using SSingleton<SApplication>::getSingleton;
    using SSingleton<SApplication>::getSingletonPtr;

    HINSTANCE GetInstance() const { return m_hInst; }
    IRenderFactory* GetRenderFactory() const { return SResProviderMgr::GetRenderFactory(); }

    // Registers a window class; false for a class that is not a window or is registered.
    template <class T> bool RegisterControlClass(bool bReplace = false) {
        if (T::GetClassType() != Window)
            return false;
        return RegisterFactoryOf<T>(bReplace);
    }
    SObject* CreateObject(const SObjectInfo& info) const {
        return SObjectFactoryMgr::CreateObject(info);
    }

    // The built-in skins ("_skin.sys.*") from a system resource provider's UI definition.
    // A provider whose documents or skins' pictures are past their bounds (skinlimits.h)
    // gives none, with a line to the debugger.
    UINT LoadSystemResources(IResProvider* pResProvider);

    // The table of window names and ids; an unsorted table is copied and sorted.
    BOOL InitNamedIDs(const SNamedID* pNames, int nCount, BOOL bSorted);
    // The id of a window name (case-sensitive), 0 when the name is not in the table.
    int Name2ID(LPCWSTR pszName) const;

    void SetTranslator(ITranslatorMgr* pTrMgr) { m_translator = pTrMgr; }
    SStringW tr(const SStringW& strSrc, const SStringW& strCtx) const;

    BOOL LoadXmlDocument(pugi::xml_document& xmlDoc, LPCWSTR pszName, LPCWSTR pszType) const {
        return SResProviderMgr::LoadXmlDocument(xmlDoc, pszName, pszType);
    }
    BOOL LoadXmlDocument(pugi::xml_document& xmlDoc, const SStringW& strResId) const {
        return SResProviderMgr::LoadXmlDocument(xmlDoc, strResId);
    }
    // An XML resource by one id "type:name" (the type matched without regard to case).
    BOOL LoadXmlDocByResId(pugi::xml_document& xmlDoc, const SStringW& strResId) const {
        return SResProviderMgr::LoadXmlDocument(xmlDoc, strResId);
    }
    // Copies that fail the reader's check are passed over like those that do not parse.
    BOOL LoadXmlDocByResId(pugi::xml_document& xmlDoc, const SStringW& strResId,
                           const XmlUsable& usable) const {
        return SResProviderMgr::LoadXmlDocument(xmlDoc, strResId, usable);
    }
    BOOL LoadXmlDocument(pugi::xml_document& xmlDoc, LPCWSTR pszName, LPCWSTR pszType,
                         const XmlUsable& usable) const {
        return SResProviderMgr::LoadXmlDocument(xmlDoc, pszName, pszType, usable);
    }

    SSkinPoolMgr& GetSkinPoolMgr() { return m_skinPoolMgr; }
    SSkinPool* GetUiDefSkinPool() const { return m_uiDefSkinPool; }
    SStringW GetString(const SStringW& strValue) const;
    COLORREF GetColor(const SStringW& strValue) const;
    IFont* GetFont(const FontDesc& desc, int nScale) const;
    // Applies the UI definition's default attributes for the object's class, if any.
    void SetSwndDefAttr(SObject* pObj) const;
    pugi::xml_node GetStyle(const SStringW& strClass) const;

    // Runs the message loop until WM_QUIT and returns its code.
    int RunMain(HWND hMainWnd);

protected:
    BOOL LoadUIDef(const SStringW& strUidef) override;

private:
    HINSTANCE m_hInst;
    SUiDef m_uiDef;
    SSkinPoolMgr m_skinPoolMgr;
    SAutoRefPtr<SSkinPool> m_uiDefSkinPool;
    SAutoRefPtr<ITranslatorMgr> m_translator;
    std::vector<SNamedID> m_namedIds;
};

} // namespace SOUI
