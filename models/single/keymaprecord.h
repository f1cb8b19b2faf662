// The key map of one mode of a single-mode model: what each of the 26 key positions and the
// seven axis slots of the stick are mapped to, and each key's fire (turbo) speed.
#pragma once

#include <cstdint>

struct KeymapRecord {
    enum { KEY_COUNT = 26, RESERVED_COUNT = 8 };
    // The axis slots, in the order of axisMap.
    enum AxisSlot { X_Left, X_Right, Y_Up, Y_Down, RZ_Left, RZ_Right, Z, AXIS_SLOT_COUNT };
    // Bytes of the record in a profile image.
    enum { IMAGE_BYTES = 4 * (2 * KEY_COUNT + RESERVED_COUNT + AXIS_SLOT_COUNT) };

    int32_t keyMap[KEY_COUNT];    // MappingValue of key k at k-1
    int32_t fireSpeed[KEY_COUNT]; // 0 (off) to 20
    int32_t reserved[RESERVED_COUNT];
    int32_t axisMap[AXIS_SLOT_COUNT]; // MappingValue per AxisSlot
};

// The record's part of a profile image, field by field.
void PutRecordImage(uint8_t* p, const KeymapRecord& record);
void GetRecordImage(const uint8_t* p, KeymapRecord& record);
// The axis slots' defaults; keys and fire speeds are the profile's.
void ResetAxisDefaults(KeymapRecord& record);
