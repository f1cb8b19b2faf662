/*
 * Creates the kit's render factory, image decoder factory and translator manager, handing each new
 * object to the caller through an out pointer; only the GDI+ decoder name is accepted.
 */
#include "kit/application/scomponentmgr.h"

namespace SOUI {

// An empty name counts as none, so it too selects GDI+.
SComponentMgr::SComponentMgr(LPCWSTR pszImgDecoder)
    : m_strImgDecoder(pszImgDecoder && *pszImgDecoder ? pszImgDecoder : L"imgdecoder-gdip") {}

BOOL SComponentMgr::CreateRenderFactoryGdi(IRenderFactory** ppObj) {
    if (!ppObj)
        return FALSE;
    *ppObj = new IRenderFactory();
    return TRUE;
}

BOOL SComponentMgr::CreateImageDecoderFactory(IImgDecoderFactory** ppObj) {
    if (!ppObj)
        return FALSE;
    *ppObj = nullptr;
    // The out pointer is already null here, so each failure from now on leaves the caller none;
    // the name compares without regard to case.
    if (m_strImgDecoder.CompareNoCase(L"imgdecoder-gdip") != 0)
        return FALSE;
    auto* factory = new IImgDecoderFactory();
    // A factory that is not ready is released, never handed out.
    if (!factory->IsReady()) {
        factory->Release();
        return FALSE;
    }
    *ppObj = factory;
    return TRUE;
}

BOOL SComponentMgr::CreateTranslatorMgr(ITranslatorMgr** ppObj) {
    if (!ppObj)
        return FALSE;
    *ppObj = new ITranslatorMgr();
    return TRUE;
}

} // namespace SOUI
