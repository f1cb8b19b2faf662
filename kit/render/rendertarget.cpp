/*
 * Draws onto a 32-bit premultiplied DIB selected into a memory DC. GDI drawing (text, lines,
 * rectangles, raw GetDC use) goes through GdiDraw or the GetDC/ReleaseDC pair. These save the
 * pixels, mark them with full alpha, and afterwards treat any pixel whose alpha or colour changed
 * as drawn, making it opaque or blending it at the colour's alpha. Fills and clears write the bits
 * directly, and images go through AlphaBlend from a second DC. Clipping is a stack of device
 * rectangles, reapplied to the DC on every change; the viewport origin maps logical coordinates to
 * device ones.
 */
#include "kit/render/rendertarget.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace SOUI {

namespace {

// GDI draws a colour with alpha 0 as opaque; so does the kit.
BYTE EffectiveAlpha(COLORREF cr) {
    BYTE a = GetAValue(cr);
    return a == 0 ? 255 : a;
}

inline DWORD BlendOver(DWORD src, DWORD dst, DWORD a) {
    // Premultiplied "over": src + dst * (255 - a) / 255, every channel.
    DWORD inv = 255 - a;
    // Red and blue are scaled together in the two 16-bit lanes. Adding 0x80 and then (x + (x >>
    // 8)) >> 8 divides by 255 with rounding: channel 255 with inv 255 gives 65153, plus 254 is
    // 65407, and >> 8 gives 255.
    DWORD rb = ((dst & 0x00FF00FF) * inv + 0x00800080);
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    // Alpha and green are shifted down into the same two lanes and shifted back when joined.
    DWORD ag = (((dst >> 8) & 0x00FF00FF) * inv + 0x00800080);
    ag = ((ag + ((ag >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    // src must already be premultiplied. Each of its channels is then at most a, and each scaled
    // dst channel at most 255 - a, so no sum carries into the next channel.
    return src + (rb | (ag << 8));
}

inline DWORD Lerp(DWORD from, DWORD to, DWORD a) {
    // from * (255 - a) / 255 + to * a / 255, every channel.
    DWORD result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        DWORD f = (from >> shift) & 0xFF;
        DWORD t = (to >> shift) & 0xFF;
        // Adding 127 rounds to nearest: from 0, to 255 and a 128 give (32640 + 127) / 255 = 128.
        result |= ((f * (255 - a) + t * a + 127) / 255) << shift;
    }
    return result;
}

} // namespace

IRenderTarget::IRenderTarget(int nWid, int nHei) : m_hdc(::CreateCompatibleDC(nullptr)) {
    // m_hdcSrc only holds an image while it is blended into m_hdc.
    m_hdcSrc.Reset(::CreateCompatibleDC(nullptr));
    ::SetBkMode(m_hdc, TRANSPARENT);
    ::SetGraphicsMode(m_hdc, GM_COMPATIBLE);
    // Resize selects the first DIB and saves the DC's own bitmap for the destructor; a width or
    // height below 1 becomes 1.
    Resize({nWid, nHei});
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    SAutoRefPtr<IFont> font;
    // A default font and a 1-pixel opaque black pen are selected, so m_curFont and m_curPen are
    // set from the start; the locals' references end with the constructor.
    font.Attach(new IFont(lf));
    SelectObject(font);
    SAutoRefPtr<IPen> pen;
    pen.Attach(new IPen(PS_SOLID, RGBA(0, 0, 0, 255), 1));
    SelectObject(pen);
}

IRenderTarget::~IRenderTarget() {
    // Nothing may stay selected into the DC when it and the objects are deleted.
    ::SelectObject(m_hdc, ::GetStockObject(BLACK_PEN));
    ::SelectObject(m_hdc, ::GetStockObject(SYSTEM_FONT));
    // The DC's original bitmap goes back in, so the DIB is no longer selected when the members are
    // destroyed.
    if (m_hOldBmp)
        ::SelectObject(m_hdc, m_hOldBmp);
}

bool IRenderTarget::Resize(SIZE sz) {
    int w = std::max<int>(1, sz.cx);
    int h = std::max<int>(1, sz.cy);
    // The same size keeps the pixels. Any other size makes a new zeroed surface, which loses the
    // old pixels and every clip pushed; on failure the old surface stays.
    if (m_hBmp && w == m_size.cx && h == m_size.cy)
        return true;
    DWORD* bits = nullptr;
    HBITMAP hBmp = CreateDib32(w, h, &bits);
    if (!hBmp)
        return false;
    HGDIOBJ old = ::SelectObject(m_hdc, hBmp);
    // Only the first select returns the DC's original bitmap; later ones return the previous DIB,
    // which m_hBmp.Reset replaces.
    if (!m_hOldBmp)
        m_hOldBmp = old;
    m_hBmp.Reset(hBmp);
    m_pBits = bits;
    m_size = {w, h};
    std::memset(m_pBits, 0, static_cast<size_t>(w) * h * 4);
    // The stack's device rectangles belonged to the old surface; with it empty, ApplyClip removes
    // the DC's clip region.
    m_clipStack.clear();
    ApplyClip();
    return true;
}

const DWORD* IRenderTarget::GetPixels() const {
    ::GdiFlush();
    return m_pBits;
}

DWORD IRenderTarget::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_size.cx || y >= m_size.cy)
        return 0;
    return GetPixels()[y * m_size.cx + x];
}

COLORREF IRenderTarget::SetTextColor(COLORREF cr) {
    COLORREF old = m_crText;
    m_crText = cr;
    ::SetTextColor(m_hdc, cr & 0x00FFFFFF);
    return old;
}

HRESULT IRenderTarget::SelectObject(IRenderObj* pObj, IRenderObj** ppOldObj) {
    if (!pObj)
        return E_INVALIDARG;
    // For a type other than pen or font this is null, so *ppOldObj is set to null before the error
    // is returned.
    IRenderObj* old = GetCurrentObject(pObj->ObjectType());
    if (ppOldObj) {
        *ppOldObj = old;
        if (old)
            old->AddRef();
    }
    if (pObj->ObjectType() != OT_PEN && pObj->ObjectType() != OT_FONT)
        return E_INVALIDARG;
    // The old object may lose its last reference here; it must leave the DC before it goes,
    // or Windows refuses to delete it and the handle leaks.
    SAutoRefPtr<IRenderObj> keepOld(old);
    ::SelectObject(m_hdc, pObj->GetGdiObj());
    if (pObj->ObjectType() == OT_PEN)
        m_curPen = static_cast<IPen*>(pObj);
    else
        m_curFont = static_cast<IFont*>(pObj);
    return S_OK;
}

IRenderObj* IRenderTarget::GetCurrentObject(int nType) const {
    if (nType == OT_PEN)
        return m_curPen;
    if (nType == OT_FONT)
        return m_curFont;
    return nullptr;
}

HRESULT IRenderTarget::CreatePen(int iStyle, COLORREF cr, int cWidth, IPen** ppPen) {
    // The pen carries the one reference a new object has (the constructor Attaches new objects the
    // same way), and that reference is the caller's.
    if (!ppPen)
        return E_INVALIDARG;
    *ppPen = new IPen(iStyle, cr, cWidth);
    return S_OK;
}

CRect IRenderTarget::DeviceRect(const RECT& rc) const {
    // Logical to device by adding the viewport origin, as SetViewportOrgEx does: origin (10,5)
    // moves (0,0,4,4) to (10,5,14,9).
    CRect r(rc);
    r.OffsetRect(m_ptOrg.x, m_ptOrg.y);
    return r;
}

CRect IRenderTarget::ClipBoxDevice() const {
    CRect surface(0, 0, m_size.cx, m_size.cy);
    // An RGN_COPY push can reach outside the surface, so the top of the stack is cut to it.
    return m_clipStack.empty() ? surface : (m_clipStack.back() & surface);
}

void IRenderTarget::ApplyClip() {
    if (m_clipStack.empty()) {
        ::SelectClipRgn(m_hdc, nullptr);
        return;
    }
    const CRect& rc = m_clipStack.back();
    // std::max turns an inverted rectangle into a zero-width or zero-height region, which clips
    // everything. SelectClipRgn keeps its own copy, so rgn may be freed here.
    ScopedRgn rgn(
        ::CreateRectRgn(rc.left, rc.top, std::max(rc.left, rc.right), std::max(rc.top, rc.bottom)));
    ::SelectClipRgn(m_hdc, rgn);
}

HRESULT IRenderTarget::PushClipRect(LPCRECT pRect, UINT mode) {
    if (!pRect)
        return E_INVALIDARG;
    CRect rc = DeviceRect(*pRect);
    // RGN_COPY replaces the clip. Any other mode intersects with it: clip (0,0,100,100) and rect
    // (50,50,200,200) give (50,50,100,100).
    CRect next = mode == RGN_COPY ? rc : (ClipBoxDevice() & rc);
    // Empty results become all zeros, so any later intersection with them stays empty.
    if (next.IsRectEmpty())
        next.SetRectEmpty();
    m_clipStack.push_back(next);
    ApplyClip();
    return S_OK;
}

HRESULT IRenderTarget::PopClip() {
    // Pushes and pops must pair; a pop with nothing pushed fails and changes nothing.
    if (m_clipStack.empty())
        return E_FAIL;
    m_clipStack.pop_back();
    ApplyClip();
    return S_OK;
}

HRESULT IRenderTarget::SetViewportOrg(POINT pt) {
    // This replaces the previous origin rather than adding to it; clips already pushed keep the
    // device coordinates they were pushed with.
    m_ptOrg = pt;
    ::SetViewportOrgEx(m_hdc, pt.x, pt.y, nullptr);
    return S_OK;
}

void IRenderTarget::BeginGdiFix(const CRect& rc) {
    ::GdiFlush();
    // rc must lie inside the surface (callers cut it to the clip box). Its pixels are saved row by
    // row into m_backup, and EndGdiFix reads them back in the same order.
    m_rcFix = rc;
    m_backup.resize(static_cast<size_t>(rc.Width()) * rc.Height());
    DWORD* saved = m_backup.data();
    for (int y = rc.top; y < rc.bottom; ++y) {
        DWORD* row = m_pBits + static_cast<ptrdiff_t>(y) * m_size.cx + rc.left;
        std::memcpy(saved, row, static_cast<size_t>(rc.Width()) * 4);
        saved += rc.Width();
        // A marker alpha: GDI writes 0 into the alpha of what it touches.
        for (int x = 0; x < rc.Width(); ++x)
            row[x] |= 0xFF000000;
    }
}

void IRenderTarget::EndGdiFix(BYTE byAlpha) {
    ::GdiFlush();
    const CRect& rc = m_rcFix;
    const DWORD* saved = m_backup.data();
    for (int y = rc.top; y < rc.bottom; ++y) {
        DWORD* row = m_pBits + static_cast<ptrdiff_t>(y) * m_size.cx + rc.left;
        for (int x = 0; x < rc.Width(); ++x, ++saved) {
            DWORD now = row[x];
            DWORD before = *saved;
            // Either sign means GDI wrote the pixel. A pixel with neither gets its saved value
            // back, which undoes the marker alpha.
            bool touched = (now >> 24) != 0xFF || ((now ^ before) & 0x00FFFFFF) != 0;
            if (!touched) {
                row[x] = before;
                continue;
            }
            DWORD drawn = now | 0xFF000000;
            // Drawn pixels become opaque, or at byAlpha a mix with the old pixel: before 0, drawn
            // 0xFFFFFFFF and alpha 128 give 0x80808080.
            row[x] = byAlpha == 255 ? drawn : Lerp(before, drawn, byAlpha);
        }
    }
}

template <class F> void IRenderTarget::GdiDraw(const CRect& rcDevice, BYTE byAlpha, F draw) {
    if (m_nDcDepth > 0) {
        // Inside GetDC/ReleaseDC: the release fixes the whole area.
        draw();
        return;
    }
    // Only the part inside the clip is saved and fixed, since GDI cannot draw outside it.
    CRect rc = rcDevice & ClipBoxDevice();
    if (rc.IsRectEmpty())
        return;
    BeginGdiFix(rc);
    draw();
    EndGdiFix(byAlpha);
}

HRESULT IRenderTarget::DrawText(LPCWSTR pszText, int cchLen, LPRECT pRc, UINT uFormat) {
    if (!pszText || !pRc)
        return E_INVALIDARG;
    // Measuring writes no pixels, so it skips the alpha fix.
    if (uFormat & DT_CALCRECT) {
        ::DrawTextW(m_hdc, pszText, cchLen, pRc, uFormat);
        return S_OK;
    }
    // With DT_NOCLIP the text may run past pRc, so the whole clip box is saved and fixed.
    CRect rcDev = (uFormat & DT_NOCLIP) ? ClipBoxDevice() : DeviceRect(*pRc);
    GdiDraw(rcDev, EffectiveAlpha(m_crText),
            [&] { ::DrawTextW(m_hdc, pszText, cchLen, pRc, uFormat); });
    return S_OK;
}

HRESULT IRenderTarget::DrawLines(LPPOINT pPt, size_t nCount) {
    if (!pPt || nCount < 2)
        return E_INVALIDARG;
    // Bounds of all points, grown by the pen width plus one so the pen's reach on each side is
    // fixed too.
    CRect bounds(pPt[0].x, pPt[0].y, pPt[0].x, pPt[0].y);
    for (size_t i = 1; i < nCount; ++i) {
        bounds.left = std::min<LONG>(bounds.left, pPt[i].x);
        bounds.top = std::min<LONG>(bounds.top, pPt[i].y);
        bounds.right = std::max<LONG>(bounds.right, pPt[i].x);
        bounds.bottom = std::max<LONG>(bounds.bottom, pPt[i].y);
    }
    int grow = (m_curPen ? m_curPen->GetWidth() : 1) + 1;
    bounds.InflateRect(grow, grow);
    BYTE alpha = m_curPen ? EffectiveAlpha(m_curPen->GetColor()) : 255;
    GdiDraw(DeviceRect(bounds), alpha, [&] { ::Polyline(m_hdc, pPt, static_cast<int>(nCount)); });
    return S_OK;
}

HRESULT IRenderTarget::DrawRectangle(LPCRECT pRect) {
    if (!pRect)
        return E_INVALIDARG;
    CRect bounds(*pRect);
    int grow = (m_curPen ? m_curPen->GetWidth() : 1) + 1;
    bounds.InflateRect(grow, grow);
    BYTE alpha = m_curPen ? EffectiveAlpha(m_curPen->GetColor()) : 255;
    GdiDraw(DeviceRect(bounds), alpha, [&] {
        // The null brush leaves the inside unfilled, and the previous brush is put back inside the
        // drawing.
        HGDIOBJ oldBrush = ::SelectObject(m_hdc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(m_hdc, pRect->left, pRect->top, pRect->right, pRect->bottom);
        ::SelectObject(m_hdc, oldBrush);
    });
    return S_OK;
}

HRESULT IRenderTarget::FillSolidRect(LPCRECT pRect, COLORREF cr) {
    if (!pRect)
        return E_INVALIDARG;
    CRect rc = DeviceRect(*pRect) & ClipBoxDevice();
    if (rc.IsRectEmpty())
        return S_OK;
    BYTE a = EffectiveAlpha(cr);
    // The colour's RGB with its effective alpha, premultiplied. An opaque colour overwrites the
    // pixels, and any other blends over them.
    DWORD src = PremultipliedPixel((cr & 0x00FFFFFF) | (static_cast<DWORD>(a) << 24));
    ::GdiFlush();
    for (int y = rc.top; y < rc.bottom; ++y) {
        DWORD* row = m_pBits + static_cast<ptrdiff_t>(y) * m_size.cx;
        for (int x = rc.left; x < rc.right; ++x)
            row[x] = a == 255 ? src : BlendOver(src, row[x], a);
    }
    return S_OK;
}

HRESULT IRenderTarget::ClearRect(LPCRECT pRect, COLORREF cr) {
    if (!pRect)
        return E_INVALIDARG;
    CRect rc = DeviceRect(*pRect) & ClipBoxDevice();
    if (rc.IsRectEmpty())
        return S_OK;
    // Unlike FillSolidRect, the alpha is taken as written, so alpha 0 clears to transparent rather
    // than opaque.
    DWORD src = PremultipliedPixel(cr);
    ::GdiFlush();
    for (int y = rc.top; y < rc.bottom; ++y) {
        DWORD* row = m_pBits + static_cast<ptrdiff_t>(y) * m_size.cx;
        std::fill(row + rc.left, row + rc.right, src);
    }
    return S_OK;
}

void IRenderTarget::BlendBitmap(const CRect& rcDst, IBitmap* pBitmap, const CRect& rcSrc,
                                BYTE byAlpha) {
    if (rcDst.IsRectEmpty() || rcSrc.IsRectEmpty())
        return;
    HGDIOBJ old = ::SelectObject(m_hdcSrc, pBitmap->GetHBITMAP());
    // AC_SRC_ALPHA blends with each pixel's own alpha, which AlphaBlend takes as premultiplied;
    // byAlpha scales the whole image.
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, byAlpha, AC_SRC_ALPHA};
    ::AlphaBlend(m_hdc, rcDst.left, rcDst.top, rcDst.Width(), rcDst.Height(), m_hdcSrc, rcSrc.left,
                 rcSrc.top, rcSrc.Width(), rcSrc.Height(), bf);
    ::SelectObject(m_hdcSrc, old);
}

void IRenderTarget::DrawTiled(const CRect& rcDst, IBitmap* pBitmap, const CRect& rcSrc,
                              BYTE byAlpha) {
    CRect clip = ClipBoxDevice();
    // The clip box is in device coordinates; subtracting the origin brings it to the logical ones
    // rcDst is in.
    clip.OffsetRect(-m_ptOrg.x, -m_ptOrg.y);
    const CRect shown = rcDst & clip;
    if (shown.IsRectEmpty())
        return;
    // Blocks of many tiles, laid from the rectangle's corner whatever part is shown, so a
    // repaint of any part gives the pixels a whole paint gives.
    const CSize tiles = TileBlockCache::TilesPerBlock(rcSrc.Size(), rcDst.Size());
    HBITMAP hFrom = pBitmap->GetHBITMAP();
    CRect block = rcSrc;
    if (tiles.cx > 1 || tiles.cy > 1) {
        hFrom = m_tileBlocks.Get(*pBitmap, rcSrc, tiles);
        if (!hFrom) // out of GDI memory: drawing it tile by tile could take minutes
            return;
        // A cached block starts at its own origin and spans tiles.cx by tiles.cy tiles.
        block.SetRect(0, 0, rcSrc.Width() * tiles.cx, rcSrc.Height() * tiles.cy);
    }
    const int bw = block.Width(), bh = block.Height();
    ScopedSelect select(m_hdcSrc, hFrom);
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, byAlpha, AC_SRC_ALPHA};
    // Starts at the last block boundary at or before the shown part: rcDst.top 0, bh 64 and
    // shown.top 150 give y = 150 / 64 * 64 = 128.
    for (int y = rcDst.top + (shown.top - rcDst.top) / bh * bh; y < shown.bottom; y += bh) {
        for (int x = rcDst.left + (shown.left - rcDst.left) / bw * bw; x < shown.right; x += bw) {
            // Each block is cut to the shown part, and its source is shifted by the same amount,
            // so a cut block lines up with whole ones.
            const CRect part = CRect(x, y, x + bw, y + bh) & shown;
            ::AlphaBlend(m_hdc, part.left, part.top, part.Width(), part.Height(), m_hdcSrc,
                         block.left + part.left - x, block.top + part.top - y, part.Width(),
                         part.Height(), bf);
        }
    }
}

HRESULT IRenderTarget::DrawBitmapEx(LPCRECT pRcDest, IBitmap* pBitmap, LPCRECT pRcSrc,
                                    UINT expandMode, BYTE byAlpha) {
    if (!pRcDest || !pBitmap)
        return E_INVALIDARG;
    CRect full(0, 0, pBitmap->Width(), pBitmap->Height());
    // The source is cut to the bitmap, so a rectangle wholly outside it draws nothing.
    CRect src = pRcSrc ? (CRect(*pRcSrc) & full) : full;
    CRect dst(*pRcDest);
    if (src.IsRectEmpty() || dst.IsRectEmpty())
        return S_OK;
    if (expandMode == EM_NULL) {
        // EM_NULL draws at natural size, cropped to the smaller of source and destination from
        // their top-left corners.
        int w = std::min(src.Width(), dst.Width());
        int h = std::min(src.Height(), dst.Height());
        BlendBitmap(CRect(dst.left, dst.top, dst.left + w, dst.top + h), pBitmap,
                    CRect(src.left, src.top, src.left + w, src.top + h), byAlpha);
    } else if (expandMode == EM_TILE) {
        DrawTiled(dst, pBitmap, src, byAlpha);
    } else {
        // Any other mode, EM_STRETCH included, stretches the source over dst.
        BlendBitmap(dst, pBitmap, src, byAlpha);
    }
    return S_OK;
}

HRESULT IRenderTarget::DrawBitmap9Patch(LPCRECT pRcDest, IBitmap* pBitmap, LPCRECT pRcSrc,
                                        LPCRECT pRcSourMargin, UINT expandMode, BYTE byAlpha) {
    if (!pRcDest || !pBitmap || !pRcSourMargin)
        return E_INVALIDARG;
    CRect full(0, 0, pBitmap->Width(), pBitmap->Height());
    CRect src = pRcSrc ? CRect(*pRcSrc) : full;
    CRect dst(*pRcDest);
    const RECT& m = *pRcSourMargin;
    // Grid lines of source and destination: margins of 4 on a 20-wide source drawn 100 wide give
    // source columns 0,4,16,20 and destination columns 0,4,96,100. DrawBitmapEx cuts each cell to
    // the bitmap.
    int xs[4] = {src.left, src.left + m.left, src.right - m.right, src.right};
    int ys[4] = {src.top, src.top + m.top, src.bottom - m.bottom, src.bottom};
    int xd[4] = {dst.left, dst.left + m.left, dst.right - m.right, dst.right};
    int yd[4] = {dst.top, dst.top + m.top, dst.bottom - m.bottom, dst.bottom};
    if (xd[1] > xd[2] || yd[1] > yd[2]) // smaller than its corners: plain stretch
        return DrawBitmapEx(pRcDest, pBitmap, &src, EM_STRETCH, byAlpha);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            CRect s(xs[col], ys[row], xs[col + 1], ys[row + 1]);
            CRect d(xd[col], yd[row], xd[col + 1], yd[row + 1]);
            // Corner cells stretch, though their two sizes match; edges and middle use expandMode,
            // with EM_NULL turned into stretching.
            UINT mode = (row == 1 || col == 1) ? expandMode : static_cast<UINT>(EM_STRETCH);
            DrawBitmapEx(&d, pBitmap, &s, mode == EM_NULL ? static_cast<UINT>(EM_STRETCH) : mode,
                         byAlpha);
        }
    }
    return S_OK;
}

HDC IRenderTarget::GetDC(UINT) {
    // Only the outermost GetDC saves the clip box. Nested calls only count, and GdiDraw skips its
    // own fix until the count is back to 0.
    if (m_nDcDepth++ == 0)
        BeginGdiFix(ClipBoxDevice());
    return m_hdc;
}

void IRenderTarget::ReleaseDC(HDC) {
    // An unmatched release is ignored. The last matched one fixes the whole saved area at full
    // opacity, even if the clip changed in between.
    if (m_nDcDepth <= 0)
        return;
    if (--m_nDcDepth == 0) {
        EndGdiFix(255);
        // Put back what the kit relies on in its DC.
        ::SetBkMode(m_hdc, TRANSPARENT);
        ::SetTextColor(m_hdc, m_crText & 0x00FFFFFF);
        if (m_curPen)
            ::SelectObject(m_hdc, m_curPen->GetGdiObj());
        if (m_curFont)
            ::SelectObject(m_hdc, m_curFont->GetGdiObj());
    }
}

} // namespace SOUI
