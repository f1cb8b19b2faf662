// The one joystick the program works with: the DirectInput 8 device of a wanted vendor and
// product identifier, its identity, its live state and its rumble thread.
#pragma once

#include "device/critsec.h"
#include "kit/core/scoped.h"

#include <windows.h>
#include <dinput.h>

#include <cstddef>
#include <cstdint>

class RumbleParams;

struct JoystickEnumContext {
    IDirectInput8W* pDirectInput;
    SOUI::ComPtr<IDirectInputDevice8W>* pDevice; // where the matching device stays
    uint16_t wVid;
    const uint16_t* pPids; // wanted product identifiers, the preferred first
    uint16_t wPid;         // of the match
    size_t nMatchRank;     // the match's index in pPids; their count before a match
    uint16_t wJoystickId;  // of the match
    uint8_t bFound;
};

class CDirectInputJoystick {
public:
    CDirectInputJoystick();
    ~CDirectInputJoystick();
    CDirectInputJoystick(const CDirectInputJoystick&) = delete;
    CDirectInputJoystick& operator=(const CDirectInputJoystick&) = delete;

    // Makes the first attached game controller with these identifiers the open device.
    bool Open(uint16_t wVid, uint16_t wPid);
    // As Open with each product identifier in turn until one is found, in one enumeration:
    // the first attached controller of the earliest product listed that is attached.
    bool OpenFirstOf(uint16_t wVid, const uint16_t* pPids, size_t nPids);
    // Joystick data format, exclusive background access for hWnd, dead zones.
    bool SetupDevice(IDirectInputDevice8W* pDevice, HWND hWnd);
    // 0: state read into m_joyState; 1: no device, or not ready and acquisition attempted;
    // otherwise the negative DirectInput error of the read.
    int Poll(IDirectInputDevice8W* pDevice);
    void Close();
    // Ends the running rumble and, with a device open, starts one of duration milliseconds;
    // starts none while a rumble stopped before is still ending.
    int StartRumble(int leftMotor, int rightMotor, int durationMs);
    // Ends the running rumble with its off reports, waiting for it as long as StartRumble
    // does; the program's exit calls it while the main loop still runs.
    void StopRumble();
    // The thread of the last rumble started; null before the first, or once a later call
    // found it ended without starting another.
    HANDLE RumbleThread() const;

    static BOOL CALLBACK EnumDevicesCallback(const DIDEVICEINSTANCEW* pInstance, void* pContext);

    CCritSec m_lock;
    SOUI::ComPtr<IDirectInput8W> m_pDirectInput;
    SOUI::ComPtr<IDirectInputDevice8W> m_pDevice;
    uint16_t m_wVid = 0;
    uint16_t m_wPid = 0;
    DIJOYSTATE2 m_joyState = {};
    bool m_bConnected = false;
    // The last rumble started, until a later call finds its thread ended. Let go at exit
    // without waiting (see the destructor).
    SOUI::ComPtr<RumbleParams> m_pRumble;

private:
    void ReleaseDevice();
    // Stops the running rumble, which hands itself over into handed when handOver is set
    // and it had not ended by itself; false while one stopped before is still ending.
    bool EndRunningRumble(bool handOver, SOUI::ComPtr<RumbleParams>& handed);
};

extern CDirectInputJoystick g_joystick;
