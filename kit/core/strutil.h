// Small text helpers shared by the attribute parsers.
#pragma once

#include "kit/core/srect.h"
#include "kit/core/sstring.h"

#include <vector>

namespace SOUI {

// Splits at every separator; empty pieces are kept unless bDropEmpty.
std::vector<SStringW> SplitString(const SStringW& text, wchar_t sep, bool bDropEmpty = false);

// Decimal, or hexadecimal with "0x"; a leading sign is allowed. False when nothing parses
// or the number is past the range of an int.
bool ParseInt(const SStringW& text, int& value);
// ParseInt with a fallback for text that does not parse.
int ToInt(const SStringW& text, int nDefault = 0);
// "1"/"true"/"yes" (any case) and any non-zero number are true.
bool ToBool(const SStringW& text);

// A margin: "l,t,r,b", "x,y" (left and right, top and bottom) or one value for all four.
bool ParseMargin(const SStringW& text, CRect& margin);

// Case-free comparison of two wide strings (null counts as empty).
bool EqualNoCase(const wchar_t* a, const wchar_t* b);

} // namespace SOUI
