/*
 * Parses colour literals, either '#' with six or eight hex digits or an rgb/rgba call with decimal
 * components, into the kit's RGBA value; on anything else it returns false and leaves cr
 * untouched.
 */
#include "kit/core/color.h"

#include "kit/core/strutil.h"

#include <cwctype>

namespace SOUI {

namespace {

bool HexDigits(const SStringW& hex, DWORD& value) {
    value = 0;
    for (int i = 0; i < hex.GetLength(); ++i) {
        wchar_t c = hex[i];
        int digit;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        else
            return false;
        // Digits past eight wrap the value, but the caller then rejects that length.
        value = value * 16 + static_cast<DWORD>(digit);
    }
    return true;
}

bool Component(const SStringW& text, BYTE& out) {
    int v = 0;
    if (!ParseInt(text, v) || v < 0 || v > 255)
        return false;
    out = static_cast<BYTE>(v);
    return true;
}

} // namespace

bool ParseColorLiteral(const SStringW& input, COLORREF& cr) {
    SStringW text(input);
    text.Trim();
    if (text.IsEmpty())
        return false;
    if (text[0] == L'#') {
        SStringW hex = text.Mid(1);
        DWORD v = 0;
        if (!HexDigits(hex, v))
            return false;
        if (hex.GetLength() == 6) {
            // Six digits give full alpha: "#FF8000" yields red 0xFF, green 0x80, blue 0 and alpha
            // 255.
            cr = RGBA((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, 255);
            return true;
        }
        if (hex.GetLength() == 8) {
            // Alpha is the last pair, so "#FF800080" is the same orange at alpha 0x80.
            cr = RGBA((v >> 24) & 0xFF, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
            return true;
        }
        return false;
    }
    int open = text.Find(L'(');
    if (open < 0 || text[text.GetLength() - 1] != L')')
        return false;
    SStringW func = text.Left(open);
    func.Trim().MakeLower();
    // The text between the first '(' and the closing ')', split on commas.
    std::vector<SStringW> parts =
        SplitString(text.Mid(open + 1, text.GetLength() - open - 2), L',');
    BYTE c[4] = {0, 0, 0, 255};
    // The name is trimmed and lower-cased, so "RGB (1,2,3)" counts; rgb leaves alpha at the
    // default 255.
    size_t count = func == L"rgba" ? 4 : (func == L"rgb" ? 3 : 0);
    if (count == 0 || parts.size() != count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        if (!Component(parts[i], c[i]))
            return false;
    }
    cr = RGBA(c[0], c[1], c[2], c[3]);
    return true;
}

} // namespace SOUI
