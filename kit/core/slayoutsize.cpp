/*
 * Parses layout size text into a value and a unit and converts it to pixels at a scale given in
 * percent.
 */
#include "kit/core/slayoutsize.h"

#include <cmath>
#include <cstdlib>

namespace SOUI {

SLayoutSize::Unit SLayoutSize::defUnit = SLayoutSize::px;

bool SLayoutSize::parseString(const SStringW& input) {
    SStringW text(input);
    text.Trim();
    if (text.IsEmpty())
        return false;
    wchar_t* end = nullptr;
    double value = wcstod(text.c_str(), &end);
    // wcstod consumed nothing, so the text has no leading number.
    if (end == text.c_str())
        return false;
    SStringW suffix(end);
    suffix.Trim().MakeLower();
    Unit u;
    if (suffix.IsEmpty())
        u = defUnit;
    else if (suffix == L"px")
        u = px;
    else if (suffix == L"dp")
        u = dp;
    else if (suffix == L"dip")
        u = dip;
    else if (suffix == L"sp")
        u = sp;
    else
        return false;
    // Fields change only after the suffix is accepted, so a bad suffix leaves the size unchanged.
    fSize = static_cast<float>(value);
    unit = u;
    return true;
}

int SLayoutSize::toPixelSize(int scale) const {
    if (unit == px)
        return static_cast<int>(fSize);
    // "2.5dip" at scale 150: 2.5 * 150 / 100 + 0.5 = 4.25, floor 4.
    return static_cast<int>(std::floor(fSize * scale / 100.0 + 0.5));
}

} // namespace SOUI
