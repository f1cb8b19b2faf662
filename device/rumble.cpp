#include "device/rumble.h"

#include "device/deviceplatform.h"
#include "device/directinputjoystick.h"
#include "device/featurecommand.h"
#include "kit/core/scoped.h"

#include <algorithm>

namespace {

// The two events, closed only after the program's end; a rumble thread still running then
// (nothing stops it at exit) finds its waits failing and goes on writing until the process ends.
SOUI::ScopedEvent g_ioEvent(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
SOUI::ScopedEvent g_cancelEvent(::CreateEventW(nullptr, FALSE, FALSE, nullptr));

} // namespace

RumbleParams g_rumbleParams = {
    0, 0, 0, nullptr, {false}, g_ioEvent.Get(), g_cancelEvent.Get(),
};

namespace {

constexpr DWORD kStopWaitMs = 300; // longest wait for the old thread in StartRumble
constexpr DWORD kCancelRetryMs = 5;
constexpr DWORD kTerminateWaitMs = 100;
constexpr DWORD kWriteTimeoutMs = 300;
constexpr DWORD kOffWriteTimeoutMs = 100;

void CloseHid(HANDLE hHid) {
    if (hHid && hHid != INVALID_HANDLE_VALUE)
        DevicePlatform().CloseHandle(hHid);
}

// Whoever takes the HID handle first closes it: the thread when its time is up, or StartRumble
// once the thread is gone.
HANDLE TakeHid(RumbleParams& params) {
    return ::InterlockedExchangePointer(&params.hHid, nullptr);
}

// Ends the thread of a rumble whose stop flag is set. A write still waiting is cancelled, in
// the wait for its completion or in the device call itself, so the thread ends at once; the
// cancel is repeated since the thread may only be entering its write. Only a write that
// nothing cancels is left to the terminate after 300 ms.
void EndRumbleThread(HANDLE hThread) {
    CancelRumbleWrite();
    const ULONGLONG deadline = ::GetTickCount64() + kStopWaitMs;
    for (;;) {
        DevicePlatform().CancelSynchronousIo(hThread);
        const ULONGLONG now = ::GetTickCount64();
        const DWORD slice = static_cast<DWORD>(
            std::min<ULONGLONG>(kCancelRetryMs, deadline > now ? deadline - now : 0));
        if (::WaitForSingleObject(hThread, slice) == WAIT_OBJECT_0)
            return;
        if (::GetTickCount64() >= deadline)
            break;
    }
    // It must write nothing more once the next one runs.
    ::TerminateThread(hThread, 0);
    ::WaitForSingleObject(hThread, kTerminateWaitMs);
}

} // namespace

int CDirectInputJoystick::StartRumble(int leftMotor, int rightMotor, int durationMs) {
    RumbleParams& params = g_rumbleParams;
    params.stop = true;
    if (m_hRumbleThread.IsValid()) {
        EndRumbleThread(m_hRumbleThread.Get());
        m_hRumbleThread.Reset();
        // A stopped or terminated thread leaves its HID handle here.
        CloseHid(TakeHid(params));
    }
    params.stop = false;
    params.leftMotor = leftMotor;
    params.rightMotor = rightMotor;
    if (!m_pDevice)
        return 0;
    params.hHid = OpenHidDevice(m_pDevice);
    params.durationMs = durationMs;
    m_hRumbleThread.Reset(::CreateThread(nullptr, 0, &RumbleThreadProc, &params, 0, nullptr));
    if (!m_hRumbleThread.IsValid())
        CloseHid(TakeHid(params)); // no thread to close it
    return 0;
}

DWORD WINAPI RumbleThreadProc(LPVOID pParams) {
    auto* params = static_cast<RumbleParams*>(pParams);
    HANDLE hHid = params->hHid;
    if (!hHid)
        return 0;
    RumbleReport report = {};
    report.reportId = 0;
    report.command = 0x05;
    report.subCommand = 0x01;
    report.leftMotor = static_cast<uint8_t>(params->leftMotor);
    report.rightMotor = static_cast<uint8_t>(params->rightMotor);
    const DWORD durationMs = static_cast<DWORD>(params->durationMs);
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (::GetTickCount() - start > durationMs) {
            report.leftMotor = 0;
            report.rightMotor = 0;
            WriteRumbleReport(hHid, &report, sizeof(report), nullptr, kOffWriteTimeoutMs);
            CloseHid(TakeHid(*params));
            return 0;
        }
        ::Sleep(0);
        if (params->stop) {
            // Replaced by a new rumble, which takes over the motors: no off report. The HID
            // handle is closed by StartRumble once this thread is gone, so that a terminate on a
            // loaded machine can never fall in the middle of the close.
            CancelRumbleWrite();
            return 0;
        }
        WriteRumbleReport(hHid, &report, sizeof(report), nullptr, kWriteTimeoutMs);
    }
}

bool WriteRumbleReport(HANDLE hHid, const void* pReport, DWORD cbReport, DWORD* pcbWritten,
                       DWORD timeoutMs) {
    ::ResetEvent(g_rumbleParams.hCancelEvent);
    ::ResetEvent(g_rumbleParams.hIoEvent);
    if (pcbWritten)
        *pcbWritten = 0;
    // A stop that signalled the cancel event before the reset above is seen here.
    if (g_rumbleParams.stop)
        return false;
    IDevicePlatform& platform = DevicePlatform();
    OVERLAPPED overlapped = {};
    overlapped.hEvent = g_rumbleParams.hIoEvent;
    if (!platform.WriteFile(hHid, pReport, cbReport, nullptr, &overlapped) &&
        ::GetLastError() != ERROR_IO_PENDING)
        return false;
    HANDLE events[2] = {g_rumbleParams.hCancelEvent, g_rumbleParams.hIoEvent};
    DWORD wait = ::WaitForMultipleObjects(2, events, FALSE, timeoutMs);
    if (wait == WAIT_OBJECT_0 + 1) {
        DWORD cbDone = 0;
        BOOL ok = platform.GetOverlappedResult(hHid, &overlapped, &cbDone, TRUE);
        if (pcbWritten)
            *pcbWritten = cbDone;
        return ok != FALSE;
    }
    // Cancelled or timed out: the record must be out of use before it goes out of scope.
    if (!HasOverlappedIoCompleted(&overlapped)) {
        DWORD cbDone = 0;
        platform.CancelIoEx(hHid, &overlapped);
        platform.GetOverlappedResult(hHid, &overlapped, &cbDone, TRUE);
    }
    return false;
}

void CancelRumbleWrite() {
    ::SetEvent(g_rumbleParams.hCancelEvent);
}
