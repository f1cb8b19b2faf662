// The key map of one of model 8368's three modes: its 26 key positions and ten axis slots
// (both halves of X, Y and RZ, and the whole RX, RY, Z and slider axes).
#pragma once

#include <cstdint>

struct ModeKeymapRecord {
    enum { KEY_COUNT = 26 };
    // The axis slots, in the order of axisMap: the whole axes follow the halves.
    enum AxisSlot {
        X_Left,
        X_Right,
        Y_Up,
        Y_Down,
        RZ_Left,
        RZ_Right,
        RX,
        RY,
        Z,
        Slider,
        AXIS_SLOT_COUNT
    };
    // Bytes of the record in a profile image.
    enum { IMAGE_BYTES = 4 * (2 * KEY_COUNT + AXIS_SLOT_COUNT) };

    int32_t keyMap[KEY_COUNT];        // MappingValue of key k at k-1
    int32_t fireSpeed[KEY_COUNT];     // 0 (off) to 20
    int32_t axisMap[AXIS_SLOT_COUNT]; // MappingValue per AxisSlot
};

// The record's part of a profile image, field by field.
void PutRecordImage(uint8_t* p, const ModeKeymapRecord& record);
void GetRecordImage(const uint8_t* p, ModeKeymapRecord& record);
// The axis slots' defaults; keys and fire speeds are the profile's.
void ResetAxisDefaults(ModeKeymapRecord& record);
