/*
 * Makes and caches fonts for the render factory, keyed by each descriptor's key at a scale, and
 * passes image decoding to the decoder factory when one is set.
 */
#include "kit/render/renderfactory.h"

#include "kit/core/slog.h"
#include "kit/res/skinlimits.h"

#include <cwchar>

namespace SOUI {

IFont* IRenderFactory::GetFont(const FontDesc& desc, int nScale) {
    SStringW key = desc.Key(nScale);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return it->second;
    // The cache lookup comes first, so keys made before the cap are still returned. Only a new key
    // past kMaxSkinFonts falls back to the first font, and the log line is written once per
    // factory.
    if (m_fonts.size() >= static_cast<size_t>(kMaxSkinFonts)) {
        if (!m_saidFontsPast) {
            m_saidFontsPast = true;
            SLOGFMTW(L"font [%s] is not made: %d fonts are made already; the first one is used "
                     L"for every font past them",
                     key.Left(64).c_str(), kMaxSkinFonts);
        }
        return m_firstFont;
    }
    LOGFONTW lf = {};
    int size = desc.size > 0 ? desc.size : 12;
    // The size is in points scaled by a percentage, rounded to nearest and made negative so GDI
    // matches character height. Size 12 at nScale 150 gives -((1800 + 50) / 100) = -18.
    lf.lfHeight = -((size * nScale + 50) / 100);
    lf.lfWeight = desc.weight > 0 ? desc.weight : FW_NORMAL;
    lf.lfItalic = desc.italic > 0 ? TRUE : FALSE;
    lf.lfUnderline = desc.underline > 0 ? TRUE : FALSE;
    lf.lfStrikeOut = desc.strike > 0 ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    // At most LF_FACESIZE - 1 characters are copied, and the zeroed lf keeps the last one a
    // terminator, so a longer face name is cut short.
    wcsncpy(lf.lfFaceName, desc.face.c_str(), LF_FACESIZE - 1);
    SAutoRefPtr<IFont> font;
    font.Attach(new IFont(lf));
    m_fonts[key] = font;
    // The first font made is the one returned for every new key past the cap.
    if (!m_firstFont)
        m_firstFont = font;
    return font;
}

IBitmap* IRenderFactory::DecodeImage(const void* pBuf, size_t size) {
    return m_imgDecoder ? m_imgDecoder->DecodeFromMemory(pBuf, size) : nullptr;
}

} // namespace SOUI
