// Rumble: the 8-byte HID output report of the two motors, and the worker thread of each
// rumble that writes it for a while, then once with both motors off.
#pragma once

#include "kit/core/scoped.h"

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

// One rumble: what its thread writes, the HID handle it writes to, its stop flag and the
// events of its writes, and the thread itself. Each rumble has its own, so a thread that ends
// late never meets the next rumble's. Shared by the user-interface thread and the rumble
// thread, each holding a reference; the last release closes what is left open, so nothing is
// closed under a thread that still uses it.
class RumbleParams {
public:
    // With one reference, the caller's. Takes over hHid (null: the device has no HID path).
    static RumbleParams* Create(int leftMotor, int rightMotor, int durationMs, HANDLE hHid);
    RumbleParams(const RumbleParams&) = delete;
    RumbleParams& operator=(const RumbleParams&) = delete;

    void AddRef();
    void Release();
    // Closed by the thread once it writes no more.
    void CloseHid();

    const int32_t leftMotor;
    const int32_t rightMotor;
    const int32_t durationMs; // compared as unsigned
    HANDLE hHid;              // written to and closed by the thread
    std::atomic<bool> stop{false};
    // Settles who ends the motors of a stopped rumble whose thread outlived StartRumble's
    // wait: each side swaps its mark in, and the second sees the first's. When StartRumble is
    // first, no rumble takes over and the thread sends the off report itself; when the thread
    // is first, it has only its return left and counts as ended.
    enum Ending : int {
        kRunning,
        kLeftToEnd,  // StartRumble stopped waiting and starts no rumble in its place
        kWritesDone, // the thread writes nothing more
    };
    std::atomic<int> ending{kRunning};
    const SOUI::ScopedEvent hIoEvent;     // completion of a write
    const SOUI::ScopedEvent hCancelEvent; // ends a write still waiting
    SOUI::ScopedThread hThread;           // set by StartRumble once the thread runs

private:
    RumbleParams(int leftMotor, int rightMotor, int durationMs, HANDLE hHid);
    ~RumbleParams();

    std::atomic<long> m_refs{1};
};

// Takes the thread's reference to its parameters and gives it back as its last step.
DWORD WINAPI RumbleThreadProc(LPVOID pParams);

// Writes one output report to the rumble's HID handle and waits at most timeoutMs for it (or
// for CancelRumbleWrite).
bool WriteRumbleReport(RumbleParams& params, const void* pReport, DWORD cbReport, DWORD* pcbWritten,
                       DWORD timeoutMs);

void CancelRumbleWrite(RumbleParams& params);
