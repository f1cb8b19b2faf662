// "sliderbar": a progress bar the user drags. Its thumb ("thumbSkin") sits at the value on
// the rail and always shows whole: its centre runs from half a thumb inside one end of the
// window to half a thumb inside the other. With "thumbInRail" 1 the rail spans the window;
// with 0 it is inset the same, so the thumb's centre runs the whole rail. Moving it fires
// EventSliderPos (17000); SetValue from code fires nothing.
#pragma once

#include "kit/widgets/sprogress.h"

namespace SOUI {

class SSliderBar : public SProgress {
    SOUI_CLASS_NAME(SProgress, L"sliderbar")
public:
    SSliderBar();
    HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                         BOOL bLoading) override;
    using SWindow::SetAttribute;
    SIZE GetDesiredSize(int nParentWid, int nParentHei) override;
    // The thumb's rectangle at the current value (host coordinates).
    CRect GetThumbRect() const;
    // The value a point on the rail stands for.
    int ValueFromPoint(CPoint pt) const;

protected:
    void OnPaint(IRenderTarget* pRT) override;
    void OnLButtonDown(UINT nFlags, CPoint pt) override;
    void OnLButtonUp(UINT nFlags, CPoint pt) override;
    void OnMouseMove(UINT nFlags, CPoint pt) override;
    void OnMouseLeave() override;
    SIZE ThumbSize() const;
    // The span the thumb's centre travels, both ends included.
    void Travel(int& nFrom, int& nTo) const;
    // Where the background and position skins are drawn.
    CRect RailRect() const;
    void MoveByUser(int nValue);

    SAutoRefPtr<ISkinObj> m_pSkinThumb;
    BOOL m_bThumbInRail = TRUE;
    bool m_bDragging = false;
    int m_nDragOffset = 0;
    bool m_bThumbHover = false;
};

} // namespace SOUI
