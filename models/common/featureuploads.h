// Carrying a model's settings to the joystick: the four command builders, the frame of one
// batch on a HID handle of its own, and the sequences that walk a record by a table. Every
// model's device handler derives from this; a model adds only its tables.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>

class CFeatureUploads {
public:
    // Each fills one report, checks the value it carries, sends it and, unless g_quiet is set,
    // shows its own text for a rejected value or a failed send.
    static bool SendKeymapFeature(HANDLE hHid, uint8_t key, uint8_t mode, int32_t value);
    static bool SendAxisMapFeature(HANDLE hHid, uint8_t axisCode, uint8_t mode, int32_t value);
    static bool SendFireFeature(HANDLE hHid, uint8_t key, uint8_t mode, uint8_t speed);
    static bool SendVirtualPosFeature(HANDLE hHid, uint8_t axisCode, uint8_t mode, uint8_t percent);

    // An axis map report: the axis code on the wire and the record element it carries.
    struct AxisSend {
        uint8_t code;
        int element;
    };
    // A dead-zone report: the axis code and the setting-record value it carries.
    template <class Record> struct DeadZoneSend {
        uint8_t code;
        int32_t Record::*value;
    };

protected:
    // Opens the HID interface of g_joystick's device for one batch and closes it on every path
    // before returning. Without a usable handle (no device, no path, a refused open) nothing is
    // sent, nothing is shown, and the result is false.
    static bool SendOnOwnHandle(const std::function<bool(HANDLE)>& batch);

    // The sequences: one report per table row, in table order; the first failure ends them.
    // Speeds and dead zones travel as the low byte of the stored value.
    template <size_t N>
    static bool SendKeymaps(HANDLE hHid, uint8_t mode, const int32_t* keyMap,
                            const uint8_t (&keys)[N]) {
        for (uint8_t key : keys)
            if (!SendKeymapFeature(hHid, key, mode, keyMap[key - 1]))
                return false;
        return true;
    }
    template <size_t N>
    static bool SendAxisMaps(HANDLE hHid, uint8_t mode, const int32_t* axisMap,
                             const AxisSend (&axes)[N]) {
        for (const AxisSend& axis : axes)
            if (!SendAxisMapFeature(hHid, axis.code, mode, axisMap[axis.element]))
                return false;
        return true;
    }
    template <size_t N>
    static bool SendFireSpeeds(HANDLE hHid, uint8_t mode, const int32_t* fireSpeed,
                               const uint8_t (&keys)[N]) {
        for (uint8_t key : keys)
            if (!SendFireFeature(hHid, key, mode, static_cast<uint8_t>(fireSpeed[key - 1])))
                return false;
        return true;
    }
    template <class Record, size_t N>
    static bool SendVirtualPos(HANDLE hHid, uint8_t mode, const Record& record,
                               const DeadZoneSend<Record> (&zones)[N]) {
        for (const DeadZoneSend<Record>& zone : zones)
            if (!SendVirtualPosFeature(hHid, zone.code, mode,
                                       static_cast<uint8_t>(record.*zone.value)))
                return false;
        return true;
    }
};
