// "img": a picture, from its skin ("skin", frame "iconIndex") or from a bitmap set by code.
#pragma once

#include "kit/window/swindow.h"

namespace SOUI {

class SImageWnd : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"img")
public:
    HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                         BOOL bLoading) override;
    using SWindow::SetAttribute;
    // Shows the bitmap (holding a reference) instead of the skin; null goes back to the skin.
    void SetImage(IBitmap* pBitmap);
    IBitmap* GetImage() const { return m_pImg; }
    SIZE GetDesiredSize(int nParentWid, int nParentHei) override;

protected:
    BOOL OnEraseBkgnd(IRenderTarget* pRT) override;
    void OnPaint(IRenderTarget* pRT) override;

    SAutoRefPtr<IBitmap> m_pImg;
    int m_nFrame = 0;
};

} // namespace SOUI
