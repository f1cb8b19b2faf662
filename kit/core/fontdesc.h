// A font descriptor: "face:微软雅黑,size:14", "italic:1", "underline:1,italic:1",
// "bold:1", "weight:700", "strike:1". Fields not named keep the base font's value.
#pragma once

#include "kit/core/sstring.h"

namespace SOUI {

struct FontDesc {
    SStringW face;
    int size = 0;    // character height in pixels at scale 100; 0 = the base's
    int weight = 0;  // 0 = the base's
    int italic = -1; // -1 = the base's
    int underline = -1;
    int strike = -1;

    // Parses a descriptor; unknown keys are ignored. False when nothing was understood.
    bool Parse(const SStringW& text);
    // This descriptor's fields laid over base.
    FontDesc Over(const FontDesc& base) const;
    // Stable text of the resolved fields, used as a cache key.
    SStringW Key(int scale) const;
    bool operator==(const FontDesc& o) const;
};

} // namespace SOUI
