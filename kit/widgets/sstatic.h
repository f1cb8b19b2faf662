// "text": a line of text (or several with "multiLines"), left-aligned unless "align" says.
#pragma once

#include "kit/window/swindow.h"

namespace SOUI {

class SStatic : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"text")
public:
    SStatic();
};

} // namespace SOUI
