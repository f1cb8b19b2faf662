/*
 * Makes the GDI pen and font handles, keeping their inputs; the pen's GDI colour drops the alpha
 * byte.
 */
#include "kit/render/renderobj.h"

namespace SOUI {

IPen::IPen(int iStyle, COLORREF cr, int cWidth)
    : m_nStyle(iStyle), m_cr(cr), m_nWidth(cWidth),
      m_hPen(::CreatePen(iStyle, cWidth, cr & 0x00FFFFFF)) {}

IFont::IFont(const LOGFONTW& lf) : m_lf(lf), m_hFont(::CreateFontIndirectW(&lf)) {}

} // namespace SOUI
