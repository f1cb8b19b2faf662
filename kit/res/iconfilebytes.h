// Icons and cursors made from the bytes of an icon (.ico) or cursor (.cur) file already read,
// so that what was walked is what the system is given: the file is never opened again.
#pragma once

#include <windows.h>

#include <vector>

namespace SOUI {

// The image of the file that best fits cx by cy (0 by 0: the system's size for an icon or a
// cursor), made into an icon or a cursor; null when the file holds no usable image.
HICON IconFromFileBytes(const std::vector<BYTE>& file, int cx, int cy);
HCURSOR CursorFromFileBytes(const std::vector<BYTE>& file);

} // namespace SOUI
