// The "skin" folder beside the program: its resources take precedence over the embedded
// ones, and its skin definitions go into a pool of the loader's own that is searched first.
#pragma once

#include "kit/application/sapp.h"
#include "kit/core/ssingleton.h"
#include "kit/res/iresprovider.h"
#include "kit/res/skinpool.h"

namespace SOUI {

class SSkinLoader : public SSingleton<SSkinLoader> {
public:
    explicit SSkinLoader(SApplication* pApp);
    ~SSkinLoader() override;

    // Makes the folder (relative to the current folder) a resource provider and loads the
    // skin definitions "type:name", or "name" of type "SkinXml". Failures are silent.
    void LoadSkin(SStringW strFolder, const SStringW& strSkinXmlId);

    SSkinPool* GetSkinPool() const { return m_pSkinPool; }

private:
    SAutoRefPtr<IResProvider> m_pResProvider;
    SAutoRefPtr<SSkinPool> m_pSkinPool;
    SApplication* m_pApp;
};

} // namespace SOUI
