// Helpers shared by the key-map records of every model: their int32 arrays in little-endian
// images, and axis slots set to joystick axes.
#pragma once

#include "device/lebytes.h"
#include "device/mappingvalue.h"

#include <cstdint>

template <int N> void PutI32Array(uint8_t* p, const int32_t (&values)[N]) {
    for (int i = 0; i < N; ++i)
        PutI32(p + 4 * i, values[i]);
}

template <int N> void GetI32Array(const uint8_t* p, int32_t (&values)[N]) {
    for (int i = 0; i < N; ++i)
        values[i] = GetI32(p + 4 * i);
}

// Each slot mapped to the joystick axis of its code.
template <int N> void SetJoystickAxes(int32_t (&axisMap)[N], const uint8_t (&codes)[N]) {
    for (int i = 0; i < N; ++i)
        axisMap[i] = static_cast<int32_t>(
            MakeMappingValue(MAPPING_MARKER_AXIS, MAPPING_TYPE_JOYSTICK, codes[i]));
}
