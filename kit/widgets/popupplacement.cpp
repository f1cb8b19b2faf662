/*
 * Computes where a popup goes: aligned to its anchor point by TrackPopupMenu-style flags, flipped
 * back from monitor edges it would cross, within a monitor's rectangle.
 */
#include "kit/widgets/popupplacement.h"

namespace SOUI {

POINT AlignPopup(UINT uFlags, POINT pt, SIZE sz) {
    if (uFlags & TPM_CENTERALIGN)
        pt.x -= sz.cx / 2;
    else if (uFlags & TPM_RIGHTALIGN)
        pt.x -= sz.cx;
    if (uFlags & TPM_VCENTERALIGN)
        pt.y -= sz.cy / 2;
    else if (uFlags & TPM_BOTTOMALIGN)
        pt.y -= sz.cy;
    return pt;
}

POINT OpenPopupAwayFromEdges(POINT pt, SIZE sz, const RECT& rcMonitor) {
    POINT at = pt;
    // Example: pt.x 1900, width 200, right edge 1920 puts the popup at 1700, left of the point.
    if (pt.x + sz.cx > rcMonitor.right)
        at.x = pt.x - sz.cx;
    if (pt.y + sz.cy > rcMonitor.bottom)
        at.y = pt.y - sz.cy;
    return at;
}

RECT MonitorRect(HMONITOR hMonitor) {
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (!::GetMonitorInfoW(hMonitor, &mi))
        return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    return mi.rcMonitor;
}

} // namespace SOUI
