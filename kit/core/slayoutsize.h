// A size in a layout: a value and a unit. Pixels are taken as they are (truncated); every
// other unit is scaled: floor(value * scale / 100 + 0.5).
#pragma once

#include "kit/core/sstring.h"

namespace SOUI {

class SLayoutSize {
public:
    enum Unit { px = 0, dp = 1, dip = 2, sp = 3 };
    // The unit of a value written without one.
    static Unit defUnit;

    SLayoutSize() = default;
    SLayoutSize(float value, Unit unit = px) : fSize(value), unit(unit) {}

    // "26", "26px", "26dp", "-20", "12sp", "2.5dip". False (and unchanged) for anything else.
    bool parseString(const SStringW& text);

    int toPixelSize(int scale) const;
    void setInvalid() { fSize = -1.0e9f; }
    bool isValid() const { return fSize > -1.0e8f; }

    float fSize = 0.0f;
    Unit unit = px;
};

} // namespace SOUI
