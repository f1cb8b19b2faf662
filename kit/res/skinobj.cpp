/*
 * Base drawing and attribute handling for skins. Both Draw overloads and both DrawByState
 * overloads end in the four-argument Draw. It drops a null target or rectangle and negative
 * states, and sends states past GetStates to frame 0, before the subclass's _Draw. StateIndexOf
 * maps window-state bits to a state index and then through "stateMap".
 */
#include "kit/res/skinobj.h"

#include "kit/core/strutil.h"
#include "kit/window/wndstate.h"

namespace SOUI {

void ISkinObj::Draw(IRenderTarget* pRT, LPCRECT rcDraw, int iState) {
    Draw(pRT, rcDraw, iState, m_byAlpha);
}

void ISkinObj::Draw(IRenderTarget* pRT, LPCRECT rcDraw, int iState, BYTE byAlpha) {
    if (!pRT || !rcDraw || iState < 0)
        return;
    // An out-of-range frame draws frame 0 rather than nothing, so a skin with fewer frames still
    // shows.
    if (iState >= GetStates())
        iState = 0;
    _Draw(pRT, rcDraw, iState, byAlpha);
}

int ISkinObj::StateIndexOf(DWORD dwState) const {
    int index = 0;
    // Disabled outranks pushed or checked, which outrank hover, so a disabled window under the
    // mouse gets 3.
    if (dwState & WndState_Disable)
        index = 3;
    else if (dwState & (WndState_PushDown | WndState_Check))
        index = 2;
    else if (dwState & WndState_Hover)
        index = 1;
    if (!m_stateMap.empty())
        index = index < static_cast<int>(m_stateMap.size()) ? m_stateMap[index] : 0;
    if (index < 0)
        return -1;
    return index < GetStates() ? index : 0;
}

void ISkinObj::DrawByState(IRenderTarget* pRT, LPCRECT rcDraw, DWORD dwState) {
    Draw(pRT, rcDraw, StateIndexOf(dwState), m_byAlpha);
}

void ISkinObj::DrawByState(IRenderTarget* pRT, LPCRECT rcDraw, DWORD dwState, BYTE byAlpha) {
    Draw(pRT, rcDraw, StateIndexOf(dwState), byAlpha);
}

HRESULT ISkinObj::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                               BOOL bLoading) {
    HRESULT hr = S_FALSE;
    if (EqualNoCase(strAttribName, L"name")) {
        m_strName = strValue;
    } else if (EqualNoCase(strAttribName, L"alpha")) {
        int alpha = 0;
        // An alpha that fails to parse or lies outside 0-255 keeps the earlier one.
        if (!ParseInt(strValue, alpha) || alpha < 0 || alpha > 255)
            hr = E_FAIL;
        else
            m_byAlpha = static_cast<BYTE>(alpha);
    } else if (EqualNoCase(strAttribName, L"stateMap")) {
        std::vector<int> map;
        for (const SStringW& piece : SplitString(strValue, L'-', true)) {
            int frame = 0;
            // One piece that is not an integer rejects the whole map, and the earlier map is kept.
            if (!ParseInt(piece, frame)) {
                map.clear();
                break;
            }
            map.push_back(frame);
        }
        if (map.empty())
            hr = E_FAIL;
        else
            m_stateMap = map;
    } else {
        return SObject::SetAttribute(strAttribName, strValue, bLoading);
    }
    return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

} // namespace SOUI
