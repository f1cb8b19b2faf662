/*
 * Fills a rectangle with the colour of the drawn state, falling back to the normal colour when
 * that state has none. SetAttribute fills the four-entry table from the state attributes,
 * GetStates counts up to the last colour given, and _Draw combines the colour's own alpha with the
 * caller's.
 */
#include "kit/res/skincolorrect.h"

#include "kit/core/strutil.h"
#include "kit/res/uidef.h"

namespace SOUI {

SSkinColorRect::SSkinColorRect() {
    for (COLORREF& cr : m_crStates)
        cr = CR_INVALID;
}

int SSkinColorRect::GetStates() const {
    // The count is the highest set index plus one, not how many are set: normal and disable alone
    // give 4, and none or normal alone still give 2.
    int states = 0;
    for (int i = 0; i < 4; ++i) {
        if (m_crStates[i] != CR_INVALID)
            states = i + 1;
    }
    return states < 2 ? 2 : states;
}

COLORREF SSkinColorRect::GetColor(int iState) const {
    if (iState < 0 || iState >= 4)
        return CR_INVALID;
    // An unset state takes normal's colour, which may itself be CR_INVALID, and then _Draw draws
    // nothing.
    return m_crStates[iState] != CR_INVALID ? m_crStates[iState] : m_crStates[0];
}

HRESULT SSkinColorRect::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                     BOOL bLoading) {
    static const wchar_t* const kStates[] = {L"normal", L"hover", L"pushdown", L"disable"};
    for (int i = 0; i < 4; ++i) {
        if (!EqualNoCase(strAttribName, kStates[i]))
            continue;
        COLORREF cr;
        HRESULT hr = S_FALSE;
        // A value that does not parse keeps the earlier colour and reports E_FAIL.
        if (ParseColorValue(strValue, cr))
            m_crStates[i] = cr;
        else
            hr = E_FAIL;
        return AfterAttribute(strAttribName, strValue, bLoading, hr);
    }
    return ISkinObj::SetAttribute(strAttribName, strValue, bLoading);
}

void SSkinColorRect::_Draw(IRenderTarget* pRT, LPCRECT rcDraw, int iState, BYTE byAlpha) {
    COLORREF cr = GetColor(iState);
    if (cr == CR_INVALID)
        return;
    BYTE a = GetAValue(cr);
    // An alpha byte of 0 counts as opaque, so colours given without alpha draw solid.
    if (a == 0)
        a = 255;
    // Alpha 128 drawn with byAlpha 128 gives 128 * 128 / 255 = 64; the product is at most 65,025,
    // so the int arithmetic cannot overflow.
    a = static_cast<BYTE>(a * byAlpha / 255);
    if (a == 0)
        return;
    pRT->FillSolidRect(rcDraw, (cr & 0x00FFFFFF) | (static_cast<COLORREF>(a) << 24));
}

} // namespace SOUI
