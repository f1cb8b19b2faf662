// The gauge of the function-test pages: upright it fills from the bottom up to the value;
// lying it shows the value as a one-pixel marker line.
#pragma once

#include "kit/widgets/sprogress.h"

class SProgressExV : public SOUI::SProgress {
    SOUI_CLASS_NAME(SOUI::SProgress, L"progressExV")
public:
    SProgressExV() = default;

protected:
    ~SProgressExV() override = default;
    void OnPaint(SOUI::IRenderTarget* pRT) override;
};
