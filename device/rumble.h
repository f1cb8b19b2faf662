// Rumble: the 8-byte HID output report of the two motors and the one worker thread that
// writes it for a while, then once with both motors off.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

struct RumbleReport {
    uint8_t reportId;   // 0
    uint8_t command;    // 0x05
    uint8_t subCommand; // 0x01
    uint8_t leftMotor;
    uint8_t rightMotor;
    uint8_t reserved[3];
};
static_assert(sizeof(RumbleReport) == 8, "a rumble report is 8 bytes");
static_assert(offsetof(RumbleReport, leftMotor) == 3 && offsetof(RumbleReport, rightMotor) == 4 &&
                  offsetof(RumbleReport, reserved) == 5,
              "rumble report field offsets");

// Shared by the user-interface thread and the rumble thread. The user-interface thread
// writes the strengths, duration and handle only while no rumble thread runs.
struct RumbleParams {
    int32_t leftMotor;
    int32_t rightMotor;
    int32_t durationMs; // compared as unsigned
    HANDLE hHid;        // written to by the thread; closed by it or by the next StartRumble
    std::atomic<bool> stop;
    HANDLE hIoEvent;     // completion of a write
    HANDLE hCancelEvent; // ends a write still waiting
};

extern RumbleParams g_rumbleParams;

DWORD WINAPI RumbleThreadProc(LPVOID pParams);

// Writes one output report and waits at most timeoutMs for it (or for CancelRumbleWrite).
bool WriteRumbleReport(HANDLE hHid, const void* pReport, DWORD cbReport, DWORD* pcbWritten,
                       DWORD timeoutMs);

void CancelRumbleWrite();
