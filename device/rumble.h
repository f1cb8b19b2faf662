// Rumble: the 8-byte HID output report of the two motors, and the worker thread of each
// rumble that writes it for a while, then once with both motors off.
#pragma once

#include "device/critsec.h"
#include "kit/core/scoped.h"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// One rumble: what its thread writes, the HID interface it writes to, its stop flag and the
// events of its writes, and the thread itself. Each rumble has its own, so a thread that ends
// late never meets the next rumble's. Shared by the user-interface thread and the rumble
// thread, each holding a reference; the last release closes what is left open, so nothing is
// closed under a thread that still uses it.
//
// A joystick keeps its motors at the last strengths it was sent, so every rumble that wrote
// ends with an off report to its interface, unless a later rumble on the same interface has
// written since. A rumble stopped for the next one hands itself over with its handle open; the
// next one owes its off report until it has written to that interface itself, and pays it
// when it never does (its interface would not open, or the joystick changed).
class RumbleParams {
public:
    // With one reference, the caller's. Takes over hHid (null: the device has no HID path),
    // opened on hidPath.
    static RumbleParams* Create(int leftMotor, int rightMotor, int durationMs, HANDLE hHid,
                                std::wstring hidPath = {});
    RumbleParams(const RumbleParams&) = delete;
    RumbleParams& operator=(const RumbleParams&) = delete;

    void AddRef();
    void Release();
    // Closed by whichever thread writes through it last.
    void CloseHid();

    // The stopping side: ends the write the thread waits in, unless the thread is writing its
    // off reports, which a stop never cuts short.
    void CancelWrites();
    // The thread: whether a stop may cancel its writes from now on.
    void SetCancellable(bool cancellable);
    // The thread, once stopped: true when it hands itself over to the rumble that follows;
    // false when it was left to end, which no later look changes.
    bool HandOver();

    const int32_t leftMotor;
    const int32_t rightMotor;
    const int32_t durationMs;   // compared as unsigned
    const std::wstring hidPath; // of hHid; empty when the device has none
    HANDLE hHid;                // written to and closed by the rumble threads
    std::atomic<bool> stop{false};
    // Settles who ends the motors of a stopped rumble. A stop with no rumble to follow, or one
    // that stopped waiting, leaves the thread to send its off reports itself, and that mark
    // stays until the thread has ended; a thread that sees a stop while still unmarked hands
    // itself over to the next rumble, and then writes nothing more.
    enum Ending : int {
        kRunning,
        kLeftToEnd,  // no rumble follows: the thread sends its off reports
        kHandedOver, // the thread writes nothing more; the next rumble owes its off report
    };
    std::atomic<int> ending{kRunning};
    // A report went out through hHid: the motors may be running.
    std::atomic<bool> wrote{false};
    // Rumbles handed over to this one whose off reports it owes. Set before the thread starts,
    // then the thread's until it ends or hands them on.
    std::vector<SOUI::ComPtr<RumbleParams>> owed;
    const SOUI::ScopedEvent hIoEvent;     // completion of a write
    const SOUI::ScopedEvent hCancelEvent; // ends a write still waiting
    SOUI::ScopedThread hThread;           // set by StartRumble once the thread runs

private:
    RumbleParams(int leftMotor, int rightMotor, int durationMs, HANDLE hHid, std::wstring hidPath);
    ~RumbleParams();

    std::atomic<long> m_refs{1};
    CCritSec m_cancelLock; // a cancel and the start of the off reports never cross
    bool m_cancellable = false;
};

// Runs a rumble on the calling thread: its reports until its duration has passed or it is
// stopped, then its off reports unless it hands itself over. Off reports the device refuses
// are tried again only with retryOffReports (on the rumble's own thread).
void RunRumble(RumbleParams& params, bool retryOffReports);

// Takes the thread's reference to its parameters and gives it back as its last step.
DWORD WINAPI RumbleThreadProc(LPVOID pParams);

// Writes one output report to the rumble's HID handle and waits at most timeoutMs for it (or
// for CancelRumbleWrite).
bool WriteRumbleReport(RumbleParams& params, const void* pReport, DWORD cbReport, DWORD* pcbWritten,
                       DWORD timeoutMs);

void CancelRumbleWrite(RumbleParams& params);
