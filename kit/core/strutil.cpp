/*
 * Parses attribute text. SplitString cuts it at a separator, ParseInt reads one int, and ToInt,
 * ToBool and ParseMargin are built on these; EqualNoCase compares two strings without case.
 * ParseInt and ParseMargin report failure and leave their output untouched, while ToInt and ToBool
 * fall back to a default.
 */
#include "kit/core/strutil.h"

#include <cerrno>
#include <cwchar>
#include <cwctype>

namespace SOUI {

std::vector<SStringW> SplitString(const SStringW& text, wchar_t sep, bool bDropEmpty) {
    std::vector<SStringW> pieces;
    int start = 0;
    for (;;) {
        int pos = text.Find(sep, start);
        // With no separator left, the rest is the last piece. So "a,,b" splits into "a", "" and
        // "b", and an empty text gives one empty piece unless bDropEmpty.
        SStringW piece = pos < 0 ? text.Mid(start) : text.Mid(start, pos - start);
        if (!bDropEmpty || !piece.IsEmpty())
            pieces.push_back(piece);
        if (pos < 0)
            break;
        start = pos + 1;
    }
    return pieces;
}

bool ParseInt(const SStringW& text, int& value) {
    SStringW s(text);
    s.Trim();
    if (s.IsEmpty())
        return false;
    const wchar_t* p = s.c_str();
    bool negative = false;
    if (*p == L'-' || *p == L'+') {
        negative = *p == L'-';
        ++p;
    }
    int base = 10;
    if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X')) {
        base = 16;
        p += 2;
    }
    if (!*p)
        return false;
    // Checked before wcstoull, which would accept its own sign or leading spaces: "--5" and "+ 5"
    // fail here.
    if (!std::iswxdigit(*p))
        return false; // no second sign
    wchar_t* end = nullptr;
    errno = 0;
    unsigned long long v = wcstoull(p, &end, base);
    if (end == p)
        return false;
    // A number past the range of an int is not read at all rather than read wrapped.
    const unsigned long long limit = negative ? 0x80000000ULL : 0x7FFFFFFFULL;
    if (errno == ERANGE || v > limit)
        return false;
    // For "-0x80000000", v is 2147483648, which is within the negative limit, and it becomes
    // INT_MIN.
    long long signedValue = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    value = static_cast<int>(signedValue);
    return true;
}

int ToInt(const SStringW& text, int nDefault) {
    int value = 0;
    return ParseInt(text, value) ? value : nDefault;
}

bool ToBool(const SStringW& text) {
    if (EqualNoCase(text, L"true") || EqualNoCase(text, L"yes"))
        return true;
    return ToInt(text, 0) != 0;
}

bool ParseMargin(const SStringW& text, CRect& margin) {
    std::vector<SStringW> parts = SplitString(text, L',');
    std::vector<int> v;
    for (const SStringW& part : parts) {
        int n = 0;
        if (!ParseInt(part, n))
            return false;
        v.push_back(n);
    }
    // "4" sets all four sides to 4, and "1,2" gives (1, 2, 1, 2). Three values, or any part that
    // is not a number, fail.
    if (v.size() == 1)
        margin.SetRect(v[0], v[0], v[0], v[0]);
    else if (v.size() == 2)
        margin.SetRect(v[0], v[1], v[0], v[1]);
    else if (v.size() == 4)
        margin.SetRect(v[0], v[1], v[2], v[3]);
    else
        return false;
    return true;
}

bool EqualNoCase(const wchar_t* a, const wchar_t* b) {
    if (!a)
        a = L"";
    if (!b)
        b = L"";
    for (; *a && *b; ++a, ++b) {
        if (towlower(*a) != towlower(*b))
            return false;
    }
    return *a == *b;
}

} // namespace SOUI
