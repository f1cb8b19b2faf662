/*
 * Parses comma-separated "key:value" font descriptors into a FontDesc, lays one descriptor over a
 * base font, and turns resolved fields into a cache key. Unset fields (an empty face, zero size or
 * weight, -1 flags) are the ones Over takes from the base, so Parse followed by Over yields a
 * complete font.
 */
#include "kit/core/fontdesc.h"

#include "kit/core/strutil.h"

#include <windows.h>

namespace SOUI {

bool FontDesc::Parse(const SStringW& text) {
    bool any = false;
    for (const SStringW& item : SplitString(text, L',', true)) {
        // An item with no colon is skipped and does not count as understood.
        int colon = item.Find(L':');
        if (colon < 0)
            continue;
        SStringW key = item.Left(colon);
        SStringW value = item.Mid(colon + 1);
        // Keys match without regard to case and surrounding blanks, while values keep their case:
        // " Face : Arial" sets face to "Arial".
        key.Trim().MakeLower();
        value.Trim();
        if (key == L"face") {
            face = value;
        } else if (key == L"size") {
            size = ToInt(value, size);
        } else if (key == L"weight") {
            weight = ToInt(value, weight);
        } else if (key == L"bold") {
            // bold and weight write the same field, so the later key wins: "weight:300,bold:1"
            // ends at FW_BOLD.
            weight = ToBool(value) ? FW_BOLD : FW_NORMAL;
        } else if (key == L"italic") {
            italic = ToBool(value) ? 1 : 0;
        } else if (key == L"underline") {
            underline = ToBool(value) ? 1 : 0;
        } else if (key == L"strike") {
            strike = ToBool(value) ? 1 : 0;
        } else {
            // An unknown key skips the flag below, so text made only of unknown keys returns
            // false.
            continue;
        }
        any = true;
    }
    return any;
}

FontDesc FontDesc::Over(const FontDesc& base) const {
    FontDesc r = base;
    if (!face.IsEmpty())
        r.face = face;
    // A negative size or weight also counts as unset and keeps the base's value.
    if (size > 0)
        r.size = size;
    if (weight > 0)
        r.weight = weight;
    if (italic >= 0)
        r.italic = italic;
    if (underline >= 0)
        r.underline = underline;
    if (strike >= 0)
        r.strike = strike;
    return r;
}

// The scale is part of the key, so one descriptor at scales 100 and 150 gives two cache entries.
SStringW FontDesc::Key(int scale) const {
    return SStringW::Formatted(L"%s|%d|%d|%d|%d|%d|%d", face.c_str(), size, weight, italic,
                               underline, strike, scale);
}

bool FontDesc::operator==(const FontDesc& o) const {
    return face == o.face && size == o.size && weight == o.weight && italic == o.italic &&
           underline == o.underline && strike == o.strike;
}

} // namespace SOUI
