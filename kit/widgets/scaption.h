// "caption": a strip that moves its host window when dragged; its children still take
// their own clicks.
#pragma once

#include "kit/window/swindow.h"

namespace SOUI {

class SCaption : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"caption")
protected:
    void OnLButtonDown(UINT nFlags, CPoint pt) override;
    void OnLButtonUp(UINT nFlags, CPoint pt) override;
};

} // namespace SOUI
