// A 32-bit premultiplied drawing surface. Skins blend with their alpha; texts, lines, fills
// and raw GDI drawing (GetDC/ReleaseDC) leave every pixel they touch opaque (or at the
// colour's own alpha), so they stay visible on a layered window.
#pragma once

#include "kit/core/color.h"
#include "kit/core/scoped.h"
#include "kit/core/sobjref.h"
#include "kit/core/srect.h"
#include "kit/render/ibitmap.h"
#include "kit/render/renderobj.h"
#include "kit/render/tileblockcache.h"

#include <vector>

namespace SOUI {

// How an image fills a larger rectangle.
enum ExpandMode { EM_NULL = 0, EM_STRETCH = 1, EM_TILE = 2 };

class IRenderTarget : public TObjRefImpl<IObjRef> {
public:
    IRenderTarget(int nWid, int nHei);

    bool Resize(SIZE sz);
    SIZE GetSize() const { return m_size; }
    // The memory DC that holds the surface, for pushing it to a window.
    HDC GetSurfaceDC() const { return m_hdc.Get(); }
    // The pixels (premultiplied BGRA, top-down, width per row) after pending GDI work.
    const DWORD* GetPixels() const;
    DWORD GetPixel(int x, int y) const;

    COLORREF SetTextColor(COLORREF cr);
    COLORREF GetTextColor() const { return m_crText; }
    // Selects a pen or a font; the previous one of that kind goes to *ppOldObj (one
    // reference for the caller) when asked for.
    HRESULT SelectObject(IRenderObj* pObj, IRenderObj** ppOldObj = nullptr);
    IRenderObj* GetCurrentObject(int nType) const;
    HRESULT CreatePen(int iStyle, COLORREF cr, int cWidth, IPen** ppPen);

    // Clipping and origin, in the current logical coordinates.
    HRESULT PushClipRect(LPCRECT pRect, UINT mode = RGN_AND);
    HRESULT PopClip();
    HRESULT SetViewportOrg(POINT pt);

    // DrawTextW semantics; DT_CALCRECT only measures.
    HRESULT DrawText(LPCWSTR pszText, int cchLen, LPRECT pRc, UINT uFormat);
    // A polyline with the current pen, leaving out the last point.
    HRESULT DrawLines(LPPOINT pPt, size_t nCount);
    // The outline of a rectangle with the current pen.
    HRESULT DrawRectangle(LPCRECT pRect);
    // Blends a colour over the rectangle.
    HRESULT FillSolidRect(LPCRECT pRect, COLORREF cr);
    // Replaces the rectangle's pixels with the colour.
    HRESULT ClearRect(LPCRECT pRect, COLORREF cr);
    // Part of an image into a rectangle, with an extra alpha.
    HRESULT DrawBitmapEx(LPCRECT pRcDest, IBitmap* pBitmap, LPCRECT pRcSrc, UINT expandMode,
                         BYTE byAlpha = 0xFF);
    // The same with fixed margins: corners keep their size, edges and middle stretch.
    HRESULT DrawBitmap9Patch(LPCRECT pRcDest, IBitmap* pBitmap, LPCRECT pRcSrc,
                             LPCRECT pRcSourMargin, UINT expandMode, BYTE byAlpha = 0xFF);

    // A GDI device context for raw drawing, in the current coordinates and clip. Every
    // pixel drawn through it is made opaque when it is given back.
    HDC GetDC(UINT uFlag = 0);
    void ReleaseDC(HDC hdc);

protected:
    ~IRenderTarget() override;

private:
    CRect DeviceRect(const RECT& rc) const;
    CRect ClipBoxDevice() const;
    void ApplyClip();
    // Runs a GDI drawing over the device rectangle and fixes the alpha it leaves behind.
    template <class F> void GdiDraw(const CRect& rcDevice, BYTE byAlpha, F draw);
    void BeginGdiFix(const CRect& rc);
    void EndGdiFix(BYTE byAlpha);
    void BlendBitmap(const CRect& rcDst, IBitmap* pBitmap, const CRect& rcSrc, BYTE byAlpha);
    void DrawTiled(const CRect& rcDst, IBitmap* pBitmap, const CRect& rcSrc, BYTE byAlpha);

    SIZE m_size = {0, 0};
    ScopedMemDC m_hdc;
    ScopedBitmap m_hBmp;
    HGDIOBJ m_hOldBmp = nullptr;
    DWORD* m_pBits = nullptr;
    ScopedMemDC m_hdcSrc; // selects an image for AlphaBlend
    TileBlockCache m_tileBlocks;
    POINT m_ptOrg = {0, 0};
    std::vector<CRect> m_clipStack; // device coordinates
    COLORREF m_crText = RGB(0, 0, 0) | 0xFF000000;
    SAutoRefPtr<IPen> m_curPen;
    SAutoRefPtr<IFont> m_curFont;
    // The pixels under a GDI drawing before it ran.
    CRect m_rcFix;
    std::vector<DWORD> m_backup;
    int m_nDcDepth = 0;
};

} // namespace SOUI
