// Text conversions between the kit's wide strings and UTF-8 (pugixml's character type).
#pragma once

#include "kit/core/sstring.h"

#include <cstdint>
#include <string>

namespace SOUI {

std::string WideToUtf8(const wchar_t* text, int length = -1);
SStringW Utf8ToWide(const char* text, int length = -1);

// Characters of UTF-8 text: every byte but the continuation bytes.
int64_t Utf8Length(const char* text);

} // namespace SOUI
