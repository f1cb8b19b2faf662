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
    void SetImage(IBitmap* pImg) {
        m_pImg = pImg;
        m_bSizePeeked = false;
    }

protected:
    void _Draw(IRenderTarget* pRT, LPCRECT rcDraw, int iState, BYTE byAlpha) override;
    CRect FrameRect(int iState) const;
    // The image's size; before it is loaded, from the picture's header, so that a layout
    // decodes no picture it does not draw.
    SIZE ImageSize() const;

    SStringW m_strSrc;
    mutable SAutoRefPtr<IBitmap> m_pImg;
    mutable bool m_bTriedLoad = false;
    mutable bool m_bSizePeeked = false;
    mutable bool m_bHeaderSize = false;
    mutable SIZE m_szHeader = {0, 0};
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
