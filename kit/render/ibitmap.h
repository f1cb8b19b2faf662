// A kit bitmap: 32 bits per pixel, top-down, alpha premultiplied, held in a DIB section.
#pragma once

#include "kit/core/scoped.h"
#include "kit/core/sobjref.h"

#include <windows.h>

#include <cstdint>

namespace SOUI {

class IBitmap : public TObjRefImpl<IObjRef> {
public:
    IBitmap() = default;
    // A transparent bitmap of that size (false when it cannot be made).
    bool Init(int nWid, int nHei);
    // From straight (not premultiplied) BGRA rows, nStride bytes apart.
    bool InitFromStraightBGRA(int nWid, int nHei, const BYTE* pBits, int nStride);
    // Opaque, from BGR rows of three bytes a pixel, nStride bytes apart.
    bool InitFromBGR(int nWid, int nHei, const BYTE* pBits, int nStride);

    int Width() const { return m_size.cx; }
    int Height() const { return m_size.cy; }
    SIZE Size() const { return m_size; }
    HBITMAP GetHBITMAP() const { return m_hBmp; }
    DWORD GetPixel(int x, int y) const { return m_pBits[y * m_size.cx + x]; }
    // Rows of Width() pixels, top-down.
    const DWORD* GetPixels() const { return m_pBits; }
    // Tells the pixels apart from those of any other bitmap, or of this one before its last
    // Init: copies made from them can be keyed by it.
    uint64_t ContentId() const { return m_contentId; }

protected:
    ~IBitmap() override = default;

private:
    ScopedBitmap m_hBmp;
    DWORD* m_pBits = nullptr;
    SIZE m_size = {0, 0};
    uint64_t m_contentId = 0;
};

// A top-down 32-bit DIB section of that size; *ppBits receives its pixels.
HBITMAP CreateDib32(int nWid, int nHei, DWORD** ppBits);

} // namespace SOUI
