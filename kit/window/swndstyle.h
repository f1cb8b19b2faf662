// How a window looks: text and background colours per state, fonts per state, the border
// ("margin", painted in "colorBorder"), text alignment, cursor and focus rectangle.
#pragma once

#include "kit/core/color.h"
#include "kit/core/fontdesc.h"
#include "kit/core/srect.h"

namespace SOUI {

class SwndStyle {
public:
    SwndStyle();

    // Handles a style attribute (false when the name is not one).
    bool SetAttribute(const SStringW& strName, const SStringW& strValue, HRESULT& hr);

    // DT_* flags for the window text.
    UINT GetTextAlign() const;
    // State index: 0 normal, 1 hover, 2 pushed or checked, 3 disabled.
    static int StateIndex(DWORD dwState);
    COLORREF GetTextColor(int iState) const;
    COLORREF GetBkgndColor(int iState) const;
    // The font descriptor for a state, laid over base.
    FontDesc GetFont(int iState, const FontDesc& base) const;
    // Whether a window is drawn differently in these two state indexes.
    bool LooksDifferent(int iState, int iOther) const;
    // The border widths in pixels at a scale.
    CRect GetMargin(int nScale) const;

    COLORREF m_crText[4];
    COLORREF m_crBg[4];
    COLORREF m_crBorder = CR_INVALID;
    FontDesc m_fonts[4];
    bool m_bFontSet[4] = {false, false, false, false};
    CRect m_rcMargin; // at scale 100
    UINT m_nAlign;    // DT_LEFT, DT_CENTER or DT_RIGHT
    UINT m_nVAlign;   // DT_TOP, DT_VCENTER or DT_BOTTOM
    bool m_bMultiLines = false;
    bool m_bDotted = false;
    SStringW m_strCursor;
    BOOL m_bDrawFocusRect = TRUE;
};

} // namespace SOUI
