// The GDI render component: makes render targets and fonts, and holds the image decoder.
#pragma once

#include "kit/core/fontdesc.h"
#include "kit/core/sobjref.h"
#include "kit/render/imgdecoder.h"
#include "kit/render/rendertarget.h"

#include <map>

namespace SOUI {

class IRenderFactory : public TObjRefImpl<IObjRef> {
public:
    IRenderFactory() = default;

    void SetImgDecoderFactory(IImgDecoderFactory* pFactory) { m_imgDecoder = pFactory; }

    // The font of a resolved descriptor at a scale; the factory keeps it alive. Fonts are
    // inherited and combined down a window tree, so a few descriptors can ask for many fonts:
    // past kMaxSkinFonts made, a new one is not made and the first one made is used instead.
    IFont* GetFont(const FontDesc& desc, int nScale);
    // Decodes an image through the decoder (null without one).
    IBitmap* DecodeImage(const void* pBuf, size_t size);

protected:
    ~IRenderFactory() override = default;

private:
    SAutoRefPtr<IImgDecoderFactory> m_imgDecoder;
    std::map<SStringW, SAutoRefPtr<IFont>> m_fonts;
    SAutoRefPtr<IFont> m_firstFont;
    bool m_saidFontsPast = false;
};

} // namespace SOUI
