// Writes a render target's pixels to "<name>.bmp" in the folder named by
// KIT_SCREENSHOT_DIR, when that is set, so that a person can look at them.
#pragma once

#include "kit/render/rendertarget.h"
#include "kit/res/skinobj.h"
#include "kit/window/swindow.h"

void SaveScreenshot(SOUI::IRenderTarget* rt, const char* name);

// How much of a picture is what a skin alone draws into skinRect: the share of the pixels of
// area (in both) where that drawing is opaque and the picture holds the same pixel. A wrong
// background, a page not shown or one shifted brings it down.
double ShareDrawnAs(SOUI::IRenderTarget* rt, const RECT& area, SOUI::ISkinObj* skin,
                    const RECT& skinRect, int state = 0);

// The window itself or, down its line of first children, the first that has a background skin:
// the window that draws a page's background. Null when there is none.
SOUI::SWindow* BackgroundOf(SOUI::SWindow* page);
