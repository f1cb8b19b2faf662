// Image skins. "imglist": one image of N frames side by side ("states"; "vertical" stacks
// them), each drawn stretched ("tile" 1 tiles it). "imgframe": the same, with "margin"
// ("l,t,r,b", or one value for all four) kept at its size while the middle stretches.
#pragma once

#include "kit/res/skinobj.h"

namespace SOUI {

class SSkinImgList : public ISkinObj {
    SOUI_CLASS_NAME(ISkinObj, L"imglist")
public:
    int GetStates() const override { return m_nStates; }
    SIZE GetSkinSize() const override;
    HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                         BOOL bLoading) override;
    // The image, loaded from "src" on first use.
    IBitmap* GetImage() const;
    void SetImage(IBitmap* pImg) { m_pImg = pImg; }

protected:
    void _Draw(IRenderTarget* pRT, LPCRECT rcDraw, int iState, BYTE byAlpha) override;
    CRect FrameRect(int iState) const;

    SStringW m_strSrc;
    mutable SAutoRefPtr<IBitmap> m_pImg;
    mutable bool m_bTriedLoad = false;
    int m_nStates = 1;
    bool m_bVertical = false;
    bool m_bTile = false;
};

class SSkinImgFrame : public SSkinImgList {
    SOUI_CLASS_NAME(SSkinImgList, L"imgframe")
public:
    HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                         BOOL bLoading) override;

protected:
    void _Draw(IRenderTarget* pRT, LPCRECT rcDraw, int iState, BYTE byAlpha) override;

    CRect m_rcMargin;
};

} // namespace SOUI
