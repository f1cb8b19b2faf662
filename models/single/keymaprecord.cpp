#include "models/single/keymaprecord.h"

#include "models/common/recordfields.h"

// The key-map pages split X, Y and twist over these slots.
static_assert(HasSplitAxisSlots<KeymapRecord>(), "the split axes' slots");

namespace {

// Offsets within the record's image; the reserved words lie between the fire speeds and the
// axis slots.
namespace Offset {
enum : int {
    KEY_MAP = 0,
    FIRE_SPEED = 104,
    RESERVED = 208,
    AXIS_MAP = 240,
};
}

} // namespace

void PutRecordImage(uint8_t* p, const KeymapRecord& record) {
    PutI32Array(p + Offset::KEY_MAP, record.keyMap);
    PutI32Array(p + Offset::FIRE_SPEED, record.fireSpeed);
    PutI32Array(p + Offset::RESERVED, record.reserved);
    PutI32Array(p + Offset::AXIS_MAP, record.axisMap);
}

void GetRecordImage(const uint8_t* p, KeymapRecord& record) {
    GetI32Array(p + Offset::KEY_MAP, record.keyMap);
    GetI32Array(p + Offset::FIRE_SPEED, record.fireSpeed);
    GetI32Array(p + Offset::RESERVED, record.reserved);
    GetI32Array(p + Offset::AXIS_MAP, record.axisMap);
}

void ResetAxisDefaults(KeymapRecord& record) {
    // X_Left, X_Right, Y_Up, Y_Down, RZ_Left, RZ_Right, Z: a split axis starts whole.
    static const uint8_t codes[KeymapRecord::AXIS_SLOT_COUNT] = {
        AXIS_CODE_X_NEG,  AXIS_CODE_X_NEG,  AXIS_CODE_Y_NEG, AXIS_CODE_Y_NEG,
        AXIS_CODE_RZ_NEG, AXIS_CODE_RZ_NEG, AXIS_CODE_Z};
    SetJoystickAxes(record.axisMap, codes);
}
