/*
 * Turns mapping values into the texts a page shows. The Fill methods copy menu texts into two
 * code-keyed maps over fixed code ranges. GetMappingText splits a value into marker, type and
 * code, then picks the joystick map, the mouse map, the key name table or a whole-axis text.
 * Lookups made before the maps are filled return empty texts.
 */
#include "models/common/mappingnames.h"

#include "device/keynames.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Mouse codes 1 to 8 are buttons and 33 to 38 movements; code 34 takes the text one after
// MENU_TEXT_MOUSE_X_NEG.
const int kMouseButtonLast = 8;
const int kMouseMoveFirst = 33; // X negative ... wheel positive
const int kMouseMoveLast = 38;
// Joystick keys 1 to 26 take the consecutive texts from MENU_TEXT_JOY_KEY1.
const int kJoyKeyLast = 26;

SOUI::SStringW LookUp(const std::map<int, SOUI::SStringW>& names, uint8_t code) {
    // find rather than operator[], so a lookup inserts nothing and a missing code gives an empty
    // text.
    auto it = names.find(code);
    return it == names.end() ? SOUI::SStringW() : it->second;
}

// Key names are narrow; they become wide through the thread's ANSI code page.
SOUI::SStringW KeyText(uint8_t code) {
    std::string name = GetKeyName(code);
    if (name.empty())
        return SOUI::SStringW();
    int size = static_cast<int>(name.size());
    // The first call measures and the second converts; a failed measure gives an empty text. The
    // length is passed explicitly, so the result holds no terminating null.
    int length = MultiByteToWideChar(CP_THREAD_ACP, 0, name.data(), size, nullptr, 0);
    if (length <= 0)
        return SOUI::SStringW();
    std::vector<wchar_t> buffer(static_cast<size_t>(length));
    MultiByteToWideChar(CP_THREAD_ACP, 0, name.data(), size, buffer.data(), length);
    return SOUI::SStringW(buffer.data(), length);
}

} // namespace

void CMappingNames::FillMouseNames() {
    for (int code = 1; code <= kMouseButtonLast; ++code)
        m_mapMouseNames[code] = m_texts[MENU_TEXT_MOUSE_BUTTON1 + code - 1];
    for (int code = kMouseMoveFirst; code <= kMouseMoveLast; ++code)
        m_mapMouseNames[code] = m_texts[MENU_TEXT_MOUSE_X_NEG + code - kMouseMoveFirst];
}

void CMappingNames::FillJoyNames() {
    for (int code = 1; code <= kJoyKeyLast; ++code)
        m_mapJoyNames[code] = m_texts[MENU_TEXT_JOY_KEY1 + code - 1];
    // Relies on the axis codes from AXIS_CODE_X_NEG to AXIS_CODE_SLIDER and their menu texts being
    // contiguous and in the same order.
    for (int code = AXIS_CODE_X_NEG; code <= AXIS_CODE_SLIDER; ++code)
        m_mapJoyNames[code] = m_texts[MENU_TEXT_JOY_X_NEG + code - AXIS_CODE_X_NEG];
}

SOUI::SStringW CMappingNames::GetMouseName(uint8_t code) const {
    return LookUp(m_mapMouseNames, code);
}

SOUI::SStringW CMappingNames::GetJoyName(uint8_t code) const {
    return LookUp(m_mapJoyNames, code);
}

SOUI::SStringW CMappingNames::GetMappingText(MappingValue value, bool halves) const {
    uint8_t code = MappingCode(value);
    uint8_t type = MappingType(value);
    switch (MappingMarker(value)) {
    case MAPPING_MARKER_KEY:
        switch (type) {
        case MAPPING_TYPE_JOYSTICK:
            return GetJoyName(code);
        case MAPPING_TYPE_KEYBOARD:
            return KeyText(code);
        case MAPPING_TYPE_MOUSE_BUTTON:
            // Same map as the movements: a key mapped to mouse code 33 shows that movement.
            return GetMouseName(code);
        default:
            return SOUI::SStringW();
        }
    case MAPPING_MARKER_AXIS:
        switch (type) {
        case MAPPING_TYPE_JOYSTICK:
            // With halves false, AXIS_CODE_Y_POS shows the Y axis text; with halves true it shows
            // the half's own name. Axis codes outside the three pairs always show their own name.
            if (!halves) {
                switch (code) {
                case AXIS_CODE_X_NEG:
                case AXIS_CODE_X_POS:
                    return m_texts[MENU_TEXT_JOY_X_AXIS];
                case AXIS_CODE_Y_NEG:
                case AXIS_CODE_Y_POS:
                    return m_texts[MENU_TEXT_JOY_Y_AXIS];
                case AXIS_CODE_RZ_NEG:
                case AXIS_CODE_RZ_POS:
                    return m_texts[MENU_TEXT_JOY_RZ_AXIS];
                default:
                    break;
                }
            }
            return GetJoyName(code);
        case MAPPING_TYPE_KEYBOARD:
            return KeyText(code);
        case MAPPING_TYPE_MOUSE_BUTTON:
        case MAPPING_TYPE_MOUSE_MOVE:
            return GetMouseName(code);
        default:
            return SOUI::SStringW();
        }
    default:
        return SOUI::SStringW();
    }
}
