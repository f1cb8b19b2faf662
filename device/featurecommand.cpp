/*
 * Finds the HID interface behind a DirectInput joystick, opens it, and sends a FeatureCommand
 * record as a feature report whose command byte depends on which sender is called.
 */
#include "device/featurecommand.h"

#include "device/deviceplatform.h"

#include <cwchar>

bool g_quiet = false;

namespace {

// Fails on a null handle without calling the platform. Otherwise it writes the command byte into
// the caller's record, which keeps that byte afterwards, and sends all 64 bytes.
bool SendFeature(HANDLE hHid, FeatureCommand& cmd, uint8_t command) {
    if (!hHid)
        return false;
    cmd.command = command;
    return DevicePlatform().HidD_SetFeature(hHid, &cmd, sizeof(cmd)) == TRUE;
}

} // namespace

bool GetHidDevicePath(wchar_t* path, IDirectInputDevice8W* pDevice) {
    if (!pDevice)
        return false;
    DIPROPGUIDANDPATH prop = {};
    prop.diph.dwSize = sizeof(prop);
    prop.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    prop.diph.dwObj = 0;
    prop.diph.dwHow = DIPH_DEVICE;
    if (FAILED(pDevice->GetProperty(DIPROP_GUIDANDPATH, &prop.diph)))
        return false;
    static_assert(sizeof(prop.wszPath) / sizeof(prop.wszPath[0]) == HID_PATH_CHARS,
                  "the path buffer holds the property's path");
    // Terminating the last character keeps wcscpy within HID_PATH_CHARS even when the property
    // fills the whole buffer.
    prop.wszPath[HID_PATH_CHARS - 1] = L'\0';
    wcscpy(path, prop.wszPath);
    return true;
}

HANDLE OpenHidDevice(IDirectInputDevice8W* pDevice) {
    wchar_t path[HID_PATH_CHARS];
    if (!GetHidDevicePath(path, pDevice))
        return nullptr;
    return OpenHidPath(path);
}

HANDLE OpenHidPath(const wchar_t* path) {
    // Flags of 0 give a non-overlapped handle, and shared read and write keep other open handles
    // to the interface from blocking this open.
    return DevicePlatform().CreateFileW(path, GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        0, nullptr);
}

bool SetKeymapFeature(HANDLE hHid, FeatureCommand& cmd) {
    return SendFeature(hHid, cmd, FEATURE_CMD_KEYMAP);
}

bool SetFireFeature(HANDLE hHid, FeatureCommand& cmd) {
    return SendFeature(hHid, cmd, FEATURE_CMD_FIRE);
}

bool SetAxisMapFeature(HANDLE hHid, FeatureCommand& cmd) {
    return SendFeature(hHid, cmd, FEATURE_CMD_AXISMAP);
}

bool SetVirtualPosFeature(HANDLE hHid, FeatureCommand& cmd) {
    return SendFeature(hHid, cmd, FEATURE_CMD_DEADZONE);
}
