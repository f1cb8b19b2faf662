// Makes the kit's components: the GDI render factory, the GDI+ image decoder and the
// translator manager.
#pragma once

#include "kit/render/renderfactory.h"
#include "kit/res/translator.h"

namespace SOUI {

class SComponentMgr {
public:
    // pszImgDecoder: null or L"imgdecoder-gdip" for GDI+ (the only decoder).
    explicit SComponentMgr(LPCWSTR pszImgDecoder = nullptr);
    BOOL CreateRenderFactoryGdi(IRenderFactory** ppObj);
    BOOL CreateImageDecoderFactory(IImgDecoderFactory** ppObj);
    BOOL CreateTranslatorMgr(ITranslatorMgr** ppObj);

private:
    SStringW m_strImgDecoder;
};

} // namespace SOUI
