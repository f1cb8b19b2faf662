/*
 * Builds, validates and sends the four kinds of feature report. Each Send method starts from a
 * zeroed command holding mode and index, and checks the stored value against its marker or range.
 * It then copies the parts into param and code and sends the report. Each rejection or failed send
 * goes through Fail. SendOnOwnHandle gives a batch of such calls a handle that is closed when it
 * returns.
 */
#include "models/common/featureuploads.h"

#include "device/deviceplatform.h"
#include "device/directinputjoystick.h"
#include "device/errorbox.h"
#include "device/featurecommand.h"
#include "device/mappingvalue.h"

#include <cstdarg>
#include <cwchar>

namespace {

const uint8_t kMaxFireSpeed = 20;
const uint8_t kMaxDeadZone = 100;

// The text is formatted whether or not it is shown.
void Fail(const wchar_t* pszFormat, ...) {
    wchar_t szText[256];
    va_list args;
    va_start(args, pszFormat);
    // vswprintf writes at most 256 wide characters here.
    vswprintf(szText, sizeof(szText) / sizeof(szText[0]), pszFormat, args);
    va_end(args);
    if (!g_quiet)
        ShowErrorBox(szText);
}

FeatureCommand NewCommand(uint8_t mode, uint8_t index) {
    // Zero-filled, so every field a sender does not set goes out as 0.
    FeatureCommand cmd = {};
    cmd.mode = mode;
    cmd.index = index;
    return cmd;
}

} // namespace

bool CFeatureUploads::SendKeymapFeature(HANDLE hHid, uint8_t key, uint8_t mode, int32_t value) {
    FeatureCommand cmd = NewCommand(mode, key);
    // An unset key goes out as a keyboard mapping with no key.
    MappingValue mapping = value == 0
                               ? MakeMappingValue(MAPPING_MARKER_KEY, MAPPING_TYPE_KEYBOARD, 0)
                               : static_cast<MappingValue>(value);
    const int nValue = static_cast<int32_t>(mapping);
    // The marker must say key, and the type must be no higher than MAPPING_TYPE_MOUSE_BUTTON in
    // the enum's order; either failure sends nothing.
    if (MappingMarker(mapping) != MAPPING_MARKER_KEY) {
        Fail(L"解析按键%d映射指令失败,指令 %d", key, nValue);
        return false;
    }
    if (MappingType(mapping) > MAPPING_TYPE_MOUSE_BUTTON) {
        Fail(L"解析按键%d映射指令失败,指令值 %d", key, nValue);
        return false;
    }
    // Only the type and code parts travel: the type in param, the code in code.
    cmd.param = MappingType(mapping);
    cmd.code = MappingCode(mapping);
    if (!SetKeymapFeature(hHid, cmd)) {
        Fail(L"下发按键%d映射指令失败,请检查设备连接是否正常!", key);
        return false;
    }
    return true;
}

bool CFeatureUploads::SendAxisMapFeature(HANDLE hHid, uint8_t axisCode, uint8_t mode,
                                         int32_t value) {
    FeatureCommand cmd = NewCommand(mode, axisCode);
    MappingValue mapping = value == 0
                               ? MakeMappingValue(MAPPING_MARKER_AXIS, MAPPING_TYPE_JOYSTICK, 0)
                               : static_cast<MappingValue>(value);
    const int nValue = static_cast<int32_t>(mapping);
    if (MappingMarker(mapping) != MAPPING_MARKER_AXIS) {
        Fail(L"解析轴%d映射指令失败,指令 %d", axisCode, nValue);
        return false;
    }
    // Axis maps allow types up to MAPPING_TYPE_MOUSE_MOVE, a different bound from key maps.
    if (MappingType(mapping) > MAPPING_TYPE_MOUSE_MOVE) {
        Fail(L"解析轴%d映射指令失败,指令值 %d", axisCode, nValue);
        return false;
    }
    cmd.param = MappingType(mapping);
    cmd.code = MappingCode(mapping);
    if (!SetAxisMapFeature(hHid, cmd)) {
        Fail(L"下发轴%d映射指令失败,请检查设备连接是否正常!", axisCode);
        return false;
    }
    return true;
}

bool CFeatureUploads::SendFireFeature(HANDLE hHid, uint8_t key, uint8_t mode, uint8_t speed) {
    FeatureCommand cmd = NewCommand(mode, key);
    // param is filled before the check, but a speed above 20, such as 21, returns before anything
    // is sent.
    cmd.param = speed;
    if (speed > kMaxFireSpeed) {
        Fail(L"解析连发速度%d指令失败,速度值 %d", key, speed);
        return false;
    }
    if (!SetFireFeature(hHid, cmd)) {
        Fail(L"下发连发速度%d指令失败,请检查设备连接是否正常!", key);
        return false;
    }
    return true;
}

bool CFeatureUploads::SendVirtualPosFeature(HANDLE hHid, uint8_t axisCode, uint8_t mode,
                                            uint8_t percent) {
    FeatureCommand cmd = NewCommand(mode, axisCode);
    cmd.param = percent;
    // Dead zones run from 0 to 100 inclusive; 101 is rejected and nothing is sent.
    if (percent > kMaxDeadZone) {
        Fail(L"解析虚位%d指令失败虚位值 %d", axisCode, percent);
        return false;
    }
    if (!SetVirtualPosFeature(hHid, cmd)) {
        Fail(L"下发虚位%d指令失败,请检查设备连接是否正常!", axisCode);
        return false;
    }
    return true;
}

bool CFeatureUploads::SendOnOwnHandle(const std::function<bool(HANDLE)>& batch) {
    // A sender must never get an unusable handle: its send-failure text would show.
    // No device gives null, a failed open INVALID_HANDLE_VALUE.
    HANDLE hOpened = OpenHidDevice(g_joystick.m_pDevice);
    if (!hOpened)
        return false;
    // From here the handle is closed when hHid goes out of scope, on every return including the
    // batch's.
    ScopedHidHandle hHid(hOpened);
    if (!hHid.IsValid())
        return false;
    return batch(hHid.Get());
}
