// The kit's colour: 32 bits, red in the low byte and alpha in the top byte.
#pragma once

#include "kit/core/sstring.h"

#include <windows.h>

#define RGBA(r, g, b, a)                                                                           \
    (static_cast<COLORREF>(RGB(r, g, b)) | (static_cast<COLORREF>(static_cast<BYTE>(a)) << 24))
#define GetAValue(cr) (static_cast<BYTE>((cr) >> 24))
// No colour given.
#define CR_INVALID 0x00FFFFFF

namespace SOUI {

// Literal colours: "#rrggbb", "#rrggbbaa", "rgb(r,g,b)" and "rgba(r,g,b,a)" (any case).
// Named colours are resolved by the application's colour table (SNamedColor).
bool ParseColorLiteral(const SStringW& text, COLORREF& cr);

// The same colour with its red, green and blue scaled by its alpha (a surface pixel).
inline DWORD PremultipliedPixel(COLORREF cr) {
    DWORD a = GetAValue(cr);
    DWORD r = GetRValue(cr) * a / 255;
    DWORD g = GetGValue(cr) * a / 255;
    DWORD b = GetBValue(cr) * a / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

} // namespace SOUI
