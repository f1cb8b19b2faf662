// "progress": a value between "min" and "max" shown by a background skin ("bkgndSkin")
// and a position skin ("posSkin") filling the part up to the value, from the left or,
// with "vertical", from the bottom; "showPercent" writes the percentage on it.
#pragma once

#include "kit/window/swindow.h"

namespace SOUI {

class SProgress : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"progress")
public:
    SProgress();
    HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                         BOOL bLoading) override;
    using SWindow::SetAttribute;
    SIZE GetDesiredSize(int nParentWid, int nParentHei) override;

    // Keeps the value inside the range and redraws when it changed.
    BOOL SetValue(int nValue);
    int GetValue() const { return m_nValue; }

protected:
    BOOL OnEraseBkgnd(IRenderTarget* pRT) override;
    void OnPaint(IRenderTarget* pRT) override;
    int ClampValue(int nValue) const;

    int m_nMinValue = 0;
    int m_nMaxValue = 100;
    int m_nValue = 0;
    BOOL m_bVertical = FALSE;
    BOOL m_bShowPercent = FALSE;
    SAutoRefPtr<ISkinObj> m_pSkinBg;
    SAutoRefPtr<ISkinObj> m_pSkinPos;
};

} // namespace SOUI
