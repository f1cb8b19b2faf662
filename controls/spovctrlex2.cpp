/*
 * Shows the hat value as one frame of the background skin, chosen by FrameOf, then the base's
 * default paint.
 */
#include "controls/spovctrlex2.h"

using namespace SOUI;

namespace {
const int kCentreFrame = 8;
}

int SPovCtrlEx2::FrameOf(DWORD dwPov) {
    // Whole degrees: 4500 to 4599 all show up-right.
    const double degrees = static_cast<double>(dwPov) / 100.0;
    const unsigned angle = static_cast<unsigned>(degrees);
    // Only multiples of 45 up to 315 have their own frame. For example, 9000 gives frame 2, while
    // 1000 (10 degrees) and 36000 (360 degrees) give the centred frame 8.
    if (angle % 45 == 0 && angle <= 315)
        return static_cast<int>(angle / 45);
    return kCentreFrame;
}

void SPovCtrlEx2::OnPaint(IRenderTarget* pRT) {
    ISkinObj* skin = GetBkgndSkin();
    if (!skin)
        return;
    CRect rc = GetClientRect();
    skin->Draw(pRT, &rc, FrameOf(m_dwPov));
    PaintDefault(pRT);
}
