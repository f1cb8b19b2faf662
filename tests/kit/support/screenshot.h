// Writes a render target's pixels to "<name>.bmp" in the folder named by
// KIT_SCREENSHOT_DIR, when that is set, so that a person can look at them.
#pragma once

#include "kit/render/rendertarget.h"

void SaveScreenshot(SOUI::IRenderTarget* rt, const char* name);
