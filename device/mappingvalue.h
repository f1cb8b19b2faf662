// What a key button or an axis (half) is mapped to, packed into 32 bits:
// byte 0 code, byte 1 type, byte 2 marker, byte 3 zero.
#pragma once

#include <cstdint>

typedef uint32_t MappingValue;

enum : uint8_t {
    MAPPING_MARKER_KEY = 0xF1,  // mapping of a key button
    MAPPING_MARKER_AXIS = 0xF3, // mapping of an axis or an axis half
};

enum : uint8_t {
    MAPPING_TYPE_JOYSTICK = 0, // key of the joystick itself, or a joystick axis
    MAPPING_TYPE_KEYBOARD = 1, // HID keyboard usage
    MAPPING_TYPE_MOUSE_BUTTON = 2,
    MAPPING_TYPE_MOUSE_MOVE = 3, // axis marker only: pointer or wheel direction
};

// Joystick axis codes under the axis marker; mouse movement codes reuse 33 to 38.
enum : uint8_t {
    AXIS_CODE_X_NEG = 33,
    AXIS_CODE_X_POS = 34,
    AXIS_CODE_Y_NEG = 35,
    AXIS_CODE_Y_POS = 36,
    AXIS_CODE_Z = 37,
    AXIS_CODE_RZ_NEG = 38,
    AXIS_CODE_RZ_POS = 39,
    AXIS_CODE_RX = 40,
    AXIS_CODE_RY = 41,
    AXIS_CODE_SLIDER = 42,
};

inline MappingValue MakeMappingValue(uint8_t marker, uint8_t type, uint8_t code) {
    return static_cast<MappingValue>(code) | static_cast<MappingValue>(type) << 8 |
           static_cast<MappingValue>(marker) << 16;
}

inline uint8_t MappingCode(MappingValue v) {
    return static_cast<uint8_t>(v);
}
inline uint8_t MappingType(MappingValue v) {
    return static_cast<uint8_t>(v >> 8);
}
inline uint8_t MappingMarker(MappingValue v) {
    return static_cast<uint8_t>(v >> 16);
}

inline bool IsJoystickAxisMapping(MappingValue v) {
    return MappingMarker(v) == MAPPING_MARKER_AXIS && MappingType(v) == MAPPING_TYPE_JOYSTICK;
}
