#include "models/common/motorstrength.h"

#include <algorithm>
#include <cstdlib>

// With x87 math GCC keeps 80-bit intermediates even where a step is stored into a double, and
// the bytes come out one lower than the 64-bit build's (40 % gives 101, not 102).
#if defined(__i386__) && !defined(__SSE2_MATH__)
#error "the 32-bit build must compute in SSE2: -msse2 -mfpmath=sse"
#endif

int StickDeflection(LONG v) {
    const int offset = static_cast<int>(v) - 32768;
    const double ratio = offset / 32768.0;
    const double scaled = ratio * kFullDeflection;
    const int deflection = std::abs(static_cast<int>(scaled));
    return deflection < 2500 ? 0 : deflection;
}

uint8_t MotorByte(int strength, int deflection) {
    const uint32_t percent = static_cast<uint32_t>(std::clamp(strength, 0, 100));
    const double perCent = percent * 2.55;
    const double perUnit = perCent / 10000;
    const double value = perUnit * deflection;
    // A 32-bit truncation: 32-bit SSE2 has none to 64 bits and would fall back to x87. Even a
    // deflection of INT_MAX stays below 2^31 here.
    return static_cast<uint8_t>(static_cast<int32_t>(value) & 0xFF);
}
