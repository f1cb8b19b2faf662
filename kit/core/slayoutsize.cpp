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
    fSize = static_cast<float>(value);
    unit = u;
    return true;
}

SLayoutSize SLayoutSize::fromString(const SStringW& text) {
    SLayoutSize size;
    size.parseString(text);
    return size;
}

int SLayoutSize::toPixelSize(int scale) const {
    if (unit == px)
        return static_cast<int>(fSize);
    return static_cast<int>(std::floor(fSize * scale / 100.0 + 0.5));
}

SStringW SLayoutSize::toString() const {
    static const wchar_t* const kUnits[] = {L"px", L"dp", L"dip", L"sp"};
    return SStringW::Formatted(L"%g%s", static_cast<double>(fSize), kUnits[unit]);
}

} // namespace SOUI
