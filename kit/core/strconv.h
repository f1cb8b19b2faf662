// Text conversions between the kit's wide strings and UTF-8 (pugixml's character type).
#pragma once

#include "kit/core/sstring.h"

#include <string>

namespace SOUI {

std::string WideToUtf8(const wchar_t* text, int length = -1);
SStringW Utf8ToWide(const char* text, int length = -1);

} // namespace SOUI
