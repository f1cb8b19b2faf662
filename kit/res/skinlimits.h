// Bounds on what a skin folder may ask of the program. A skin document beyond them is
// rejected like one that does not parse, and the embedded copy is used instead.
#pragma once

namespace SOUI {

// ---- menus
// Every element under a menu's root becomes a window, and all are built and laid out
// before the menu shows: 100,000 items took seconds, and a menu taller than a screen
// cannot be used anyway.
constexpr int kMaxMenuElements = 128;
// A menu entry's height in pixels at scale 100. Zero or less gave a 1x1 popup; a few
// hundred pixels is already a screen's worth of one entry.
constexpr int kMaxMenuItemHeight = 256;

} // namespace SOUI
