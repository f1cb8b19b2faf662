// "colorrect": a rectangle filled with one colour per state: "normal", "hover",
// "pushdown", "disable". It has as many states as colours are given, at least two; a state
// without a colour takes the normal one.
#pragma once

#include "kit/res/skinobj.h"

namespace SOUI {

class SSkinColorRect : public ISkinObj {
    SOUI_CLASS_NAME(ISkinObj, L"colorrect")
public:
    SSkinColorRect();
    int GetStates() const override;
    HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                         BOOL bLoading) override;
    COLORREF GetColor(int iState) const;

protected:
    void _Draw(IRenderTarget* pRT, LPCRECT rcDraw, int iState, BYTE byAlpha) override;

    COLORREF m_crStates[4];
};

} // namespace SOUI
