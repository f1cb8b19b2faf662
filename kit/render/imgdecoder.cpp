#include "kit/render/imgdecoder.h"

#include "kit/core/slog.h"
#include "kit/render/picturesize.h"

#include <objidl.h>
#include <shlwapi.h>
#include <gdiplus.h>

#include <cstring>
#include <string>
#include <vector>

namespace SOUI {

namespace {

// Releases a COM interface at the end of the scope.
template <class T> class ComRef {
public:
    ~ComRef() {
        if (p)
            p->Release();
    }
    T* p = nullptr;
};

IBitmap* FromGpBitmap(Gdiplus::GpBitmap* gpBmp) {
    using namespace Gdiplus;
    using namespace Gdiplus::DllExports;
    UINT width = 0, height = 0;
    GdipGetImageWidth(reinterpret_cast<GpImage*>(gpBmp), &width);
    GdipGetImageHeight(reinterpret_cast<GpImage*>(gpBmp), &height);
    std::string why;
    if (width == 0 || height == 0 ||
        !PictureWithinBounds({static_cast<LONG>(width), static_cast<LONG>(height)}, why))
        return nullptr;
    // Colour without alpha is read as it is: a conversion by GDI+ costs more than ours.
    PixelFormat format = 0;
    GdipGetImagePixelFormat(reinterpret_cast<GpImage*>(gpBmp), &format);
    const bool bgr = format == PixelFormat24bppRGB;
    GpRect rect(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    BitmapData data = {};
    if (GdipBitmapLockBits(gpBmp, &rect, ImageLockModeRead,
                           bgr ? PixelFormat24bppRGB : PixelFormat32bppARGB, &data) != Ok)
        return nullptr;
    auto* bmp = new IBitmap();
    const auto* bits = static_cast<const BYTE*>(data.Scan0);
    bool ok =
        bgr ? bmp->InitFromBGR(static_cast<int>(width), static_cast<int>(height), bits, data.Stride)
            : bmp->InitFromStraightBGRA(static_cast<int>(width), static_cast<int>(height), bits,
                                        data.Stride);
    GdipBitmapUnlockBits(gpBmp, &data);
    if (!ok) {
        bmp->Release();
        return nullptr;
    }
    return bmp;
}

} // namespace

IImgDecoderFactory::IImgDecoderFactory() {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&m_token, &input, nullptr) != Gdiplus::Ok)
        m_token = 0;
}

IImgDecoderFactory::~IImgDecoderFactory() {
    if (m_token)
        Gdiplus::GdiplusShutdown(m_token);
}

IBitmap* IImgDecoderFactory::DecodeFromMemory(const void* pBuf, size_t size) {
    if (!m_token || !pBuf || size == 0)
        return nullptr;
    // The decoder allocates what a header declares and follows whatever a file holds, so
    // only a picture walked and measured goes to it.
    PictureFacts facts;
    std::string why;
    if (!PictureMayBeDecoded(pBuf, size, PictureUse::Picture, facts, why)) {
        SLOG(("picture not decoded: " + why).c_str());
        return nullptr;
    }
    // Only what the walk counted: the rest would cost the decoder what no bound measured.
    // A file counted whole is given as it is; the stream makes its own copy.
    std::vector<BYTE> parts;
    const BYTE* picture = static_cast<const BYTE*>(pBuf);
    size_t pictureSize = size;
    if (!facts.decoderParts.empty()) {
        parts = PictureForDecoder(pBuf, size, facts);
        picture = parts.data();
        pictureSize = parts.size();
    }
    ComRef<IStream> stream;
    stream.p = ::SHCreateMemStream(picture, static_cast<UINT>(pictureSize));
    if (!stream.p)
        return nullptr;
    Gdiplus::GpBitmap* gpBmp = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromStream(stream.p, &gpBmp) != Gdiplus::Ok || !gpBmp)
        return nullptr;
    IBitmap* bmp = FromGpBitmap(gpBmp);
    Gdiplus::DllExports::GdipDisposeImage(reinterpret_cast<Gdiplus::GpImage*>(gpBmp));
    return bmp;
}

} // namespace SOUI
