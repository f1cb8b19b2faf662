/*
 * Holds one window's look and answers drawing questions from it. SetAttribute fills per-state
 * colour and font slots indexed 0 to 3, and StateIndex turns state bits into such an index. The
 * colour getters fall back from an unset state slot to slot 0. Text flags, border widths and
 * LooksDifferent are all derived from the same fields.
 */
#include "kit/window/swndstyle.h"

#include "kit/core/strutil.h"
#include "kit/res/uidef.h"
#include "kit/window/wndstate.h"

namespace SOUI {

// Every colour slot starts as CR_INVALID, so a colour getter returns CR_INVALID until colorText or
// colorBkgnd is set.
SwndStyle::SwndStyle() : m_nAlign(DT_CENTER), m_nVAlign(DT_VCENTER) {
    for (int i = 0; i < 4; ++i) {
        m_crText[i] = CR_INVALID;
        m_crBg[i] = CR_INVALID;
    }
}

// Checks run from disabled down and the first match wins: Hover|PushDown (0x03) gives 2,
// Disable|Hover (0x11) gives 3, and Invisible alone gives 0.
int SwndStyle::StateIndex(DWORD dwState) {
    if (dwState & WndState_Disable)
        return 3;
    if (dwState & (WndState_PushDown | WndState_Check))
        return 2;
    if (dwState & WndState_Hover)
        return 1;
    return 0;
}

UINT SwndStyle::GetTextAlign() const {
    UINT format = m_nAlign | m_nVAlign;
    // DrawText honours DT_VCENTER and DT_BOTTOM only with DT_SINGLELINE, so multi-line text drops
    // them and breaks at words. Centred single-line text yields
    // DT_CENTER|DT_VCENTER|DT_SINGLELINE.
    if (m_bMultiLines)
        format = (format & ~(DT_VCENTER | DT_BOTTOM)) | DT_WORDBREAK;
    else
        format |= DT_SINGLELINE;
    if (m_bDotted)
        format |= DT_END_ELLIPSIS;
    return format;
}

COLORREF SwndStyle::GetTextColor(int iState) const {
    // iState must be 0 to 3, which is not checked; an unset state slot falls back to slot 0, which
    // may itself be CR_INVALID.
    if (iState > 0 && m_crText[iState] != CR_INVALID)
        return m_crText[iState];
    return m_crText[0];
}

COLORREF SwndStyle::GetBkgndColor(int iState) const {
    if (iState > 0 && m_crBg[iState] != CR_INVALID)
        return m_crBg[iState];
    return m_crBg[0];
}

FontDesc SwndStyle::GetFont(int iState, const FontDesc& base) const {
    // Fonts stack in two layers: the normal font is laid over base, then the state's font over
    // that result rather than over base directly.
    FontDesc normal = m_bFontSet[0] ? m_fonts[0].Over(base) : base;
    if (iState > 0 && m_bFontSet[iState])
        return m_fonts[iState].Over(normal);
    return normal;
}

bool SwndStyle::LooksDifferent(int iState, int iOther) const {
    if (iState == iOther)
        return false;
    // Colours are compared after fallback. With only colorText set, states 1 and 0 both resolve to
    // m_crText[0] and do not differ. Any font set for a non-normal state counts as a difference
    // without the fonts being compared.
    return GetTextColor(iState) != GetTextColor(iOther) ||
           GetBkgndColor(iState) != GetBkgndColor(iOther) || (iState > 0 && m_bFontSet[iState]) ||
           (iOther > 0 && m_bFontSet[iOther]);
}

CRect SwndStyle::GetMargin(int nScale) const {
    // Rounds half up from scale-100 units: a width of 3 at scale 150 gives (450 + 50) / 100 = 5.
    auto scaled = [nScale](LONG v) { return static_cast<LONG>((v * nScale + 50) / 100); };
    return CRect(scaled(m_rcMargin.left), scaled(m_rcMargin.top), scaled(m_rcMargin.right),
                 scaled(m_rcMargin.bottom));
}

// Returns true for every name it knows, even when the value fails to parse; hr then carries
// E_FAIL.
bool SwndStyle::SetAttribute(const SStringW& strName, const SStringW& strValue, HRESULT& hr) {
    static const wchar_t* const kTextColors[] = {L"colorText", L"colorTextHover", L"colorTextPush",
                                                 L"colorTextDisable"};
    static const wchar_t* const kBgColors[] = {L"colorBkgnd", L"colorBkgndHover", L"colorBkgndPush",
                                               L"colorBkgndDisable"};
    static const wchar_t* const kFonts[] = {L"font", L"fontHover", L"fontPush", L"fontDisable"};
    // The three tables share the state index order, so colorTextPush and fontPush both land in
    // slot 2.
    for (int i = 0; i < 4; ++i) {
        if (EqualNoCase(strName, kTextColors[i]) || EqualNoCase(strName, kBgColors[i])) {
            COLORREF cr;
            if (!ParseColorValue(strValue, cr)) {
                hr = E_FAIL;
                return true;
            }
            (EqualNoCase(strName, kTextColors[i]) ? m_crText : m_crBg)[i] = cr;
            hr = S_OK;
            return true;
        }
        if (EqualNoCase(strName, kFonts[i])) {
            FontDesc desc;
            if (!desc.Parse(strValue)) {
                hr = E_FAIL;
                return true;
            }
            m_fonts[i] = desc;
            // GetFont and LooksDifferent use a slot only when this flag is set, whatever m_fonts
            // holds.
            m_bFontSet[i] = true;
            hr = S_OK;
            return true;
        }
    }
    if (EqualNoCase(strName, L"colorBorder")) {
        COLORREF cr;
        hr = ParseColorValue(strValue, cr) ? S_OK : E_FAIL;
        if (hr == S_OK)
            m_crBorder = cr;
    } else if (EqualNoCase(strName, L"margin") || EqualNoCase(strName, L"padding")) {
        // margin and padding are two names for the same border rectangle, stored at scale 100.
        hr = ParseMargin(strValue, m_rcMargin) ? S_OK : E_FAIL;
    } else if (EqualNoCase(strName, L"align")) {
        if (EqualNoCase(strValue, L"left"))
            m_nAlign = DT_LEFT;
        else if (EqualNoCase(strValue, L"center"))
            m_nAlign = DT_CENTER;
        else if (EqualNoCase(strValue, L"right"))
            m_nAlign = DT_RIGHT;
        else
            hr = E_FAIL;
        if (hr != E_FAIL)
            hr = S_OK;
    } else if (EqualNoCase(strName, L"valign")) {
        if (EqualNoCase(strValue, L"top"))
            m_nVAlign = DT_TOP;
        else if (EqualNoCase(strValue, L"middle") || EqualNoCase(strValue, L"center"))
            m_nVAlign = DT_VCENTER;
        else if (EqualNoCase(strValue, L"bottom"))
            m_nVAlign = DT_BOTTOM;
        else
            hr = E_FAIL;
        if (hr != E_FAIL)
            hr = S_OK;
    } else if (EqualNoCase(strName, L"multiLines")) {
        m_bMultiLines = ToBool(strValue);
        hr = S_OK;
    } else if (EqualNoCase(strName, L"dotted")) {
        m_bDotted = ToBool(strValue);
        hr = S_OK;
    } else if (EqualNoCase(strName, L"cursor")) {
        m_strCursor = strValue;
        // cursor is the one attribute here answered with S_FALSE instead of S_OK.
        hr = S_FALSE;
    } else if (EqualNoCase(strName, L"drawFocusRect")) {
        m_bDrawFocusRect = ToBool(strValue) ? TRUE : FALSE;
        hr = S_OK;
    } else {
        return false;
    }
    return true;
}

} // namespace SOUI
