// Where a popup menu goes on the screen: the kit's tray menu and the program's menu place
// themselves alike.
#pragma once

#include <windows.h>

namespace SOUI {

// The top-left corner of a popup of size sz shown at pt with the TPM_* alignment flags:
// TPM_CENTERALIGN or TPM_RIGHTALIGN horizontally, TPM_VCENTERALIGN or TPM_BOTTOMALIGN
// vertically (left and top otherwise).
POINT AlignPopup(UINT uFlags, POINT pt, SIZE sz);

// A popup at pt that would cross the monitor's right edge opens to the left of pt, one that
// would cross its bottom edge opens above pt. It is not pushed back across the left or top.
POINT OpenPopupAwayFromEdges(POINT pt, SIZE sz, const RECT& rcMonitor);

// The whole rectangle of a monitor (the taskbar included).
RECT MonitorRect(HMONITOR hMonitor);

} // namespace SOUI
