// The 64-byte HID feature report that carries one setting to the joystick, the HID interface
// of the open DirectInput device, and the four senders.
#pragma once

#include <windows.h>
#include <dinput.h>

#include <cstddef>
#include <cstdint>

enum : uint8_t {
    FEATURE_CMD_KEYMAP = 0xF1,
    FEATURE_CMD_FIRE = 0xF2,
    FEATURE_CMD_AXISMAP = 0xF3,
    FEATURE_CMD_DEADZONE = 0xF4,
};

// The caller zeroes the whole record and fills mode, index, param and code; the sender
// writes command.
struct FeatureCommand {
    uint8_t reportId; // HID report identifier, 0
    uint8_t command;
    uint8_t mode;  // key-map mode 0 to 2; 0 on the single-mode models
    uint8_t index; // key 1 to 26, or axis code 33 to 42
    uint8_t param; // mapping type, fire speed 0 to 20 or dead zone percent
    uint8_t code;  // mapping code, or 0
    uint8_t reserved[58];
};
static_assert(sizeof(FeatureCommand) == 64, "a feature report is 64 bytes");
static_assert(offsetof(FeatureCommand, command) == 1 && offsetof(FeatureCommand, mode) == 2 &&
                  offsetof(FeatureCommand, index) == 3 && offsetof(FeatureCommand, param) == 4 &&
                  offsetof(FeatureCommand, code) == 5 && offsetof(FeatureCommand, reserved) == 6,
              "feature report field offsets");

// Characters of a HID interface path, terminator included (the device-path property's size).
constexpr int HID_PATH_CHARS = MAX_PATH;

// Copies the HID interface path of the device into path (HID_PATH_CHARS characters).
bool GetHidDevicePath(wchar_t* path, IDirectInputDevice8W* pDevice);

// Opens the device's HID interface for synchronous reads and writes. Null when the device has
// no path; INVALID_HANDLE_VALUE when the interface cannot be opened. The caller closes it.
HANDLE OpenHidDevice(IDirectInputDevice8W* pDevice);
// The same for an interface path; INVALID_HANDLE_VALUE when it cannot be opened.
HANDLE OpenHidPath(const wchar_t* path);

// While set, the command builders of every model show no failure box: the device check
// uploads to a newly found joystick without a word.
extern bool g_quiet;

bool SetKeymapFeature(HANDLE hHid, FeatureCommand& cmd);
bool SetFireFeature(HANDLE hHid, FeatureCommand& cmd);
bool SetAxisMapFeature(HANDLE hHid, FeatureCommand& cmd);
bool SetVirtualPosFeature(HANDLE hHid, FeatureCommand& cmd);
