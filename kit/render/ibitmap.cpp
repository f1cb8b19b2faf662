/*
 * Makes the kit's 32-bit top-down DIB bitmaps and fills them from decoded rows. Init creates the
 * DIB section, takes ownership of its handle, gives it a new content id and clears it to
 * transparent. Each InitFrom method calls Init first, then converts the source rows through
 * CopyRows. If Init fails, the members keep their earlier values and nothing is read from the
 * source.
 */
#include "kit/render/ibitmap.h"

#include <atomic>
#include <cstring>

namespace SOUI {

HBITMAP CreateDib32(int nWid, int nHei, DWORD** ppBits) {
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = nWid;
    // A negative height makes the DIB top-down, so row 0 comes first in memory.
    bmi.bmiHeader.biHeight = -nHei;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP hBmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    *ppBits = hBmp ? static_cast<DWORD*>(bits) : nullptr;
    return hBmp;
}

bool IBitmap::Init(int nWid, int nHei) {
    if (nWid <= 0 || nHei <= 0)
        return false;
    DWORD* bits = nullptr;
    HBITMAP hBmp = CreateDib32(nWid, nHei, &bits);
    if (!hBmp)
        return false;
    m_hBmp.Reset(hBmp);
    m_pBits = bits;
    m_size = {nWid, nHei};
    // Pictures are decoded on more than one thread.
    static std::atomic<uint64_t> s_lastContentId{0};
    // One atomic counter is shared by all bitmaps, so two threads calling Init at once never get
    // the same id.
    m_contentId = ++s_lastContentId;
    // Zero in premultiplied form is transparent black.
    std::memset(m_pBits, 0, static_cast<size_t>(nWid) * nHei * 4);
    return true;
}

namespace {

DWORD Opaque(const BYTE* bgr) {
    // Bytes 10, 20, 30 (B, G, R) become 0xFF1E140A.
    return 0xFF000000u | (DWORD(bgr[2]) << 16) | (DWORD(bgr[1]) << 8) | bgr[0];
}

// Each source pixel of kBytes bytes, rows nStride bytes apart, through toPixel.
template <int kBytes, class ToPixel>
void CopyRows(DWORD* pDst, int nWid, int nHei, const BYTE* pBits, int nStride, ToPixel toPixel) {
    for (int y = 0; y < nHei; ++y) {
        // The offset is computed as ptrdiff_t, so y times nStride cannot overflow int.
        const BYTE* src = pBits + static_cast<ptrdiff_t>(y) * nStride;
        DWORD* dst = pDst + static_cast<ptrdiff_t>(y) * nWid;
        for (int x = 0; x < nWid; ++x, src += kBytes)
            dst[x] = toPixel(src);
    }
}

} // namespace

bool IBitmap::InitFromStraightBGRA(int nWid, int nHei, const BYTE* pBits, int nStride) {
    if (!Init(nWid, nHei))
        return false;
    CopyRows<4>(m_pBits, nWid, nHei, pBits, nStride, [](const BYTE* src) {
        const DWORD a = src[3];
        if (a == 255) // most pixels: nothing to scale
            return Opaque(src);
        // Premultiplies each channel: red 200 at alpha 128 becomes 200*128/255 = 100.
        const DWORD r = src[2] * a / 255, g = src[1] * a / 255, b = src[0] * a / 255;
        return (a << 24) | (r << 16) | (g << 8) | b;
    });
    return true;
}

bool IBitmap::InitFromBGR(int nWid, int nHei, const BYTE* pBits, int nStride) {
    if (!Init(nWid, nHei))
        return false;
    CopyRows<3>(m_pBits, nWid, nHei, pBits, nStride, Opaque);
    return true;
}

} // namespace SOUI
