// A skin: a picture with a number of states (frames) that draws one of them into a
// rectangle, with its own alpha or a given one.
#pragma once

#include "kit/core/sobject.h"
#include "kit/core/srect.h"
#include "kit/render/rendertarget.h"

#include <vector>

namespace SOUI {

class ISkinObj : public TObjRefImpl<SObject> {
    SOUI_CLASS_NAME_EX(SObject, L"skinobj", Skin)
public:
    // Draws frame iState with the skin's own alpha. A frame the skin does not have draws
    // frame 0; a negative one draws nothing.
    void Draw(IRenderTarget* pRT, LPCRECT rcDraw, int iState);
    // The same with the given alpha instead of the skin's own.
    void Draw(IRenderTarget* pRT, LPCRECT rcDraw, int iState, BYTE byAlpha);
    // Draws the frame for a window state (WndState_* bits): disabled 3, pushed or checked 2,
    // hover 1, else 0; through "stateMap" when the skin has one.
    void DrawByState(IRenderTarget* pRT, LPCRECT rcDraw, DWORD dwState);
    void DrawByState(IRenderTarget* pRT, LPCRECT rcDraw, DWORD dwState, BYTE byAlpha);
    // The frame DrawByState draws for a window state: -1 for none.
    int StateIndexOf(DWORD dwState) const;

    virtual int GetStates() const { return 1; }
    // The size of one frame (0 by 0 for skins without a picture).
    virtual SIZE GetSkinSize() const { return {0, 0}; }

    LPCWSTR GetName() const override { return m_strName.c_str(); }
    void SetName(const SStringW& name) { m_strName = name; }
    BYTE GetAlpha() const { return m_byAlpha; }

    // "name", "alpha" (0-255), "stateMap" ("-0-0-1-0": the frame for each state index).
    HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                         BOOL bLoading) override;

protected:
    virtual void _Draw(IRenderTarget* pRT, LPCRECT rcDraw, int iState, BYTE byAlpha) = 0;

    SStringW m_strName;
    BYTE m_byAlpha = 0xFF;
    std::vector<int> m_stateMap;
};

} // namespace SOUI
