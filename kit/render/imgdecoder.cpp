#include "kit/render/imgdecoder.h"

#include "kit/core/filebytes.h"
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

const BYTE kPngSignature[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

UINT BigEndian32(const BYTE* p) {
    return (UINT(p[0]) << 24) | (UINT(p[1]) << 16) | (UINT(p[2]) << 8) | UINT(p[3]);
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

bool IImgDecoderFactory::PeekPngSize(const void* pBuf, size_t size, SIZE& sz) {
    // The signature, then the IHDR chunk: length, type, width, height.
    const auto* p = static_cast<const BYTE*>(pBuf);
    if (!p || size < 24 || std::memcmp(p, kPngSignature, sizeof(kPngSignature)) != 0 ||
        std::memcmp(p + 12, "IHDR", 4) != 0)
        return false;
    const UINT w = BigEndian32(p + 16), h = BigEndian32(p + 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        return false;
    sz = {static_cast<LONG>(w), static_cast<LONG>(h)};
    return true;
}

IBitmap* IImgDecoderFactory::DecodeFromMemory(const void* pBuf, size_t size) {
    if (!m_token || !pBuf || size == 0)
        return nullptr;
    // The decoder allocates the whole picture at once, so its size is read first.
    SIZE sz = {0, 0};
    std::string why;
    if (PeekPictureSize(pBuf, size, sz) && !PictureWithinBounds(sz, why)) {
        SLOG(("picture not decoded: " + why).c_str());
        return nullptr;
    }
    ComRef<IStream> stream;
    stream.p = ::SHCreateMemStream(static_cast<const BYTE*>(pBuf), static_cast<UINT>(size));
    if (!stream.p)
        return nullptr;
    Gdiplus::GpBitmap* gpBmp = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromStream(stream.p, &gpBmp) != Gdiplus::Ok || !gpBmp)
        return nullptr;
    IBitmap* bmp = FromGpBitmap(gpBmp);
    Gdiplus::DllExports::GdipDisposeImage(reinterpret_cast<Gdiplus::GpImage*>(gpBmp));
    return bmp;
}

IBitmap* IImgDecoderFactory::DecodeFromFile(LPCWSTR pszFile) {
    if (!m_token || !pszFile)
        return nullptr;
    // Read the file ourselves so that GDI+ keeps no lock on it.
    std::vector<BYTE> data;
    if (!ReadFileBytes(pszFile, data))
        return nullptr;
    return DecodeFromMemory(data.data(), data.size());
}

} // namespace SOUI
