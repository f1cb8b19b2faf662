// The older hat-switch display: a red ring with a red centre dot, drawn with GDI.
#pragma once

#include "kit/window/swindow.h"

namespace SOUI {

class SPovCtrl : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"PovCtrl")
public:
    SPovCtrl() = default;

protected:
    ~SPovCtrl() override = default;
    void OnPaint(IRenderTarget* pRT) override;
};

} // namespace SOUI
