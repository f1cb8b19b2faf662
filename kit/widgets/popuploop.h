// Pieces of a popup menu's own message loop, shared by the kit's tray menu and the program's
// menu: which messages the popup takes over and how the loop idles.
#pragma once

#include <windows.h>

namespace SOUI {

// Keyboard input, which goes to the popup whatever window has the focus.
bool IsPopupKeyMessage(UINT uMsg);

// A press of the left or right button (also in a non-client area): outside the popup it
// dismisses it.
bool IsPopupButtonPress(UINT uMsg);

// Looks at the next message without removing it; with none queued, waits up to nIdleMs for
// one and returns false so that the loop checks its own state again.
bool PeekPopupMessage(MSG& msg, DWORD nIdleMs);

} // namespace SOUI
