#include "models/threemode/modekeymaprecord.h"

#include "models/common/recordfields.h"

// The key-map pages split X, Y and twist over these slots.
static_assert(HasSplitAxisSlots<ModeKeymapRecord>(), "the split axes' slots");

namespace {

// Offsets within the record's image; unlike the single-mode record it has no reserved words.
namespace Offset {
enum : int {
    KEY_MAP = 0,
    FIRE_SPEED = 104,
    AXIS_MAP = 208,
};
}

} // namespace

void PutRecordImage(uint8_t* p, const ModeKeymapRecord& record) {
    PutI32Array(p + Offset::KEY_MAP, record.keyMap);
    PutI32Array(p + Offset::FIRE_SPEED, record.fireSpeed);
    PutI32Array(p + Offset::AXIS_MAP, record.axisMap);
}

void GetRecordImage(const uint8_t* p, ModeKeymapRecord& record) {
    GetI32Array(p + Offset::KEY_MAP, record.keyMap);
    GetI32Array(p + Offset::FIRE_SPEED, record.fireSpeed);
    GetI32Array(p + Offset::AXIS_MAP, record.axisMap);
}

void ResetAxisDefaults(ModeKeymapRecord& record) {
    // X_Left, X_Right, Y_Up, Y_Down, RZ_Left, RZ_Right, RX, RY, Z, Slider.
    static const uint8_t codes[ModeKeymapRecord::AXIS_SLOT_COUNT] = {
        AXIS_CODE_X_NEG,  AXIS_CODE_X_NEG, AXIS_CODE_Y_NEG, AXIS_CODE_Y_NEG, AXIS_CODE_RZ_NEG,
        AXIS_CODE_RZ_NEG, AXIS_CODE_RX,    AXIS_CODE_RY,    AXIS_CODE_Z,     AXIS_CODE_SLIDER};
    SetJoystickAxes(record.axisMap, codes);
}
