#include "app/sskinloader.h"

#include "device/langfile.h"
#include "kit/core/slog.h"
#include "kit/core/strconv.h"
#include "kit/core/xmlutil.h"
#include "kit/res/resproviderfiles.h"
#include "kit/res/skinaudit.h"

#include <shlwapi.h>

namespace SOUI {

SSkinLoader::SSkinLoader(SApplication* pApp) : m_pApp(pApp) {
    m_pSkinPool.Attach(new SSkinPool());
    m_pApp->GetSkinPoolMgr().PushSkinPool(m_pSkinPool);
}

// The pool and the provider stay with the kit, which holds references of its own.
SSkinLoader::~SSkinLoader() = default;

namespace {

// "type:name" with exactly one colon; anything else is a name of the default type.
void SplitSkinXmlId(const SStringW& strId, SStringW& strType, SStringW& strName) {
    int colon = strId.Find(L':');
    if (colon >= 0 && strId.Find(L':', colon + 1) < 0) {
        strType = strId.Left(colon);
        strName = strId.Mid(colon + 1);
    } else {
        strType = L"SkinXml";
        strName = strId;
    }
}

} // namespace

void SSkinLoader::LoadSkin(SStringW strFolder, const SStringW& strSkinXmlId) {
    // A relative folder lies beside the program, whatever the current folder is.
    if (::PathIsRelativeW(strFolder.c_str()))
        strFolder = GetAppDir() + strFolder;
    if (!m_pResProvider) {
        if (CreateResProvider(RES_FILE, &m_pResProvider))
            m_pApp->AddResProvider(m_pResProvider);
    }
    if (m_pResProvider) {
        m_pResProvider->Init(reinterpret_cast<WPARAM>(strFolder.c_str()), 0);
        // The whole folder is measured before any window is built from it; a folder past
        // the budget lists nothing, so every resource is the embedded one.
        std::string why;
        SSkinAudit audit(*m_pApp, static_cast<SResProviderFiles&>(*m_pResProvider));
        if (!audit.WithinBudget(why)) {
            SLOGFMTW(L"skin folder [%s] is rejected: %s; the embedded skin is used",
                     strFolder.c_str(), Utf8ToWide(why.c_str()).c_str());
            m_pResProvider->Init(0, 0);
            return;
        }
    }

    SStringW strType, strName;
    SplitSkinXmlId(strSkinXmlId, strType, strName);
    // Through the loader the audit measured it with: a copy it rejected is not used either.
    pugi::xml_document doc;
    if (!m_pApp->LoadLayout(doc, strType + L":" + strName))
        return;
    pugi::xml_node skins = XmlChildNoCase(doc, "skin");
    if (skins)
        m_pSkinPool->LoadSkins(skins);
}

} // namespace SOUI
