// Pens and fonts a render target can select.
#pragma once

#include "kit/core/scoped.h"
#include "kit/core/sobjref.h"

#include <windows.h>

namespace SOUI {

// The slot a render target keeps one current object in.
enum RenderObjType { OT_PEN = 1, OT_FONT = 2 };

// A reference-counted GDI object a render target can select into its DC; ObjectType says which
// slot it fills.
class IRenderObj : public TObjRefImpl<IObjRef> {
public:
    virtual int ObjectType() const = 0;
    virtual HGDIOBJ GetGdiObj() const = 0;
};

class IPen : public IRenderObj {
public:
    IPen(int iStyle, COLORREF cr, int cWidth);
    int ObjectType() const override { return OT_PEN; }
    HGDIOBJ GetGdiObj() const override { return m_hPen.Get(); }
    // The colour with its alpha byte, from which a render target takes the alpha it blends the
    // pen's drawing with.
    COLORREF GetColor() const { return m_cr; }
    int GetWidth() const { return m_nWidth; }
    int GetStyle() const { return m_nStyle; }

private:
    int m_nStyle;
    COLORREF m_cr;
    int m_nWidth;
    ScopedPen m_hPen;
};

class IFont : public IRenderObj {
public:
    explicit IFont(const LOGFONTW& lf);
    int ObjectType() const override { return OT_FONT; }
    HGDIOBJ GetGdiObj() const override { return m_hFont.Get(); }
    HFONT GetFont() const { return m_hFont.Get(); }
    const LOGFONTW& LogFont() const { return m_lf; }
    // lfHeight may be negative (character height) or positive (cell height); either way, its
    // magnitude.
    int TextSize() const { return m_lf.lfHeight < 0 ? -m_lf.lfHeight : m_lf.lfHeight; }

private:
    LOGFONTW m_lf;
    ScopedFont m_hFont;
};

} // namespace SOUI
