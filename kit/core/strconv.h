// Text conversions between the kit's wide strings and UTF-8 (pugixml's character type).
#pragma once

#include "kit/core/sstring.h"

#include <string>

namespace SOUI {

std::string WideToUtf8(const wchar_t* text, int length = -1);
SStringW Utf8ToWide(const char* text, int length = -1);

} // namespace SOUI

// Short forms used where a pugixml name or value meets a wide string.
#define S_CA2W(x) ::SOUI::Utf8ToWide(x)
#define S_CW2A(x) ::SOUI::WideToUtf8(x)
