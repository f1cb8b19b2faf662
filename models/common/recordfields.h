// Helpers shared by the key-map records of every model: their int32 arrays in little-endian
// images, axis slots set to joystick axes, and the slots of the axes mapped by halves.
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

// X, Y and twist by halves lie in the first six axis slots of every model's record, where the
// key-map pages find them.
enum SplitAxisSlot : int {
    SPLIT_X_LEFT,
    SPLIT_X_RIGHT,
    SPLIT_Y_UP,
    SPLIT_Y_DOWN,
    SPLIT_RZ_LEFT,
    SPLIT_RZ_RIGHT,
};

template <class Record> constexpr bool HasSplitAxisSlots() {
    return static_cast<int>(Record::X_Left) == SPLIT_X_LEFT &&
           static_cast<int>(Record::X_Right) == SPLIT_X_RIGHT &&
           static_cast<int>(Record::Y_Up) == SPLIT_Y_UP &&
           static_cast<int>(Record::Y_Down) == SPLIT_Y_DOWN &&
           static_cast<int>(Record::RZ_Left) == SPLIT_RZ_LEFT &&
           static_cast<int>(Record::RZ_Right) == SPLIT_RZ_RIGHT;
}
