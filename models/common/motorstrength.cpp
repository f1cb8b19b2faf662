#include "models/common/motorstrength.h"

#include <algorithm>
#include <cstdlib>

int StickDeflection(LONG v) {
    // Each step is stored in a double so that x87 builds round as SSE builds do.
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
    return static_cast<uint8_t>(static_cast<int64_t>(value) & 0xFF);
}
