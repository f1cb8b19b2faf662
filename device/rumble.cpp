#include "device/rumble.h"

#include "device/deviceplatform.h"
#include "device/directinputjoystick.h"
#include "device/featurecommand.h"

#include <algorithm>
#include <utility>

namespace {

constexpr DWORD kStopWaitMs = 300; // longest wait for the old thread in StartRumble
constexpr DWORD kCancelRetryMs = 5;
constexpr DWORD kWriteTimeoutMs = 300;
constexpr DWORD kOffWriteTimeoutMs = 100;

// Tells a running rumble's thread to stop and waits at most 300 ms for it to end. A write
// still waiting is cancelled, in the wait for its completion or in the device call itself;
// the cancel is repeated since the thread may only be entering its write. True when it ended.
bool StopRumbleThread(RumbleParams& params) {
    params.stop = true;
    CancelRumbleWrite(params);
    const ULONGLONG deadline = ::GetTickCount64() + kStopWaitMs;
    for (;;) {
        DevicePlatform().CancelSynchronousIo(params.hThread);
        const ULONGLONG now = ::GetTickCount64();
        const DWORD slice = static_cast<DWORD>(
            std::min<ULONGLONG>(kCancelRetryMs, deadline > now ? deadline - now : 0));
        if (::WaitForSingleObject(params.hThread, slice) == WAIT_OBJECT_0)
            return true;
        if (::GetTickCount64() >= deadline)
            return false;
    }
}

void WriteOffReport(RumbleParams& params, RumbleReport report) {
    report.leftMotor = 0;
    report.rightMotor = 0;
    WriteRumbleReport(params, &report, sizeof(report), nullptr, kOffWriteTimeoutMs);
}

void RunRumble(RumbleParams& params) {
    if (!params.hHid)
        return;
    RumbleReport report = {};
    report.reportId = 0;
    report.command = 0x05;
    report.subCommand = 0x01;
    report.leftMotor = static_cast<uint8_t>(params.leftMotor);
    report.rightMotor = static_cast<uint8_t>(params.rightMotor);
    const DWORD durationMs = static_cast<DWORD>(params.durationMs);
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (::GetTickCount() - start > durationMs) {
            WriteOffReport(params, report);
            return;
        }
        ::Sleep(0);
        if (params.stop) {
            // The next rumble takes over the motors, unless none was started in its place.
            if (params.ending.exchange(RumbleParams::kWritesDone) == RumbleParams::kLeftToEnd)
                WriteOffReport(params, report);
            return;
        }
        WriteRumbleReport(params, &report, sizeof(report), nullptr, kWriteTimeoutMs);
    }
}

} // namespace

RumbleParams* RumbleParams::Create(int leftMotor, int rightMotor, int durationMs, HANDLE hHid) {
    return new RumbleParams(leftMotor, rightMotor, durationMs, hHid);
}

RumbleParams::RumbleParams(int leftMotor, int rightMotor, int durationMs, HANDLE hHid)
    : leftMotor(leftMotor), rightMotor(rightMotor), durationMs(durationMs), hHid(hHid),
      hIoEvent(::CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      hCancelEvent(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

RumbleParams::~RumbleParams() {
    CloseHid();
}

void RumbleParams::AddRef() {
    m_refs.fetch_add(1, std::memory_order_relaxed);
}

void RumbleParams::Release() {
    if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void RumbleParams::CloseHid() {
    const HANDLE h = std::exchange(hHid, nullptr);
    if (h && h != INVALID_HANDLE_VALUE)
        DevicePlatform().CloseHandle(h);
}

HANDLE CDirectInputJoystick::RumbleThread() const {
    return m_pRumble ? m_pRumble->hThread.Get() : nullptr;
}

int CDirectInputJoystick::StartRumble(int leftMotor, int rightMotor, int durationMs) {
    if (m_pRumble) {
        RumbleParams& old = *m_pRumble;
        if (old.stop) {
            // Stopped by an earlier call, which waited for it: only looked at now.
            if (::WaitForSingleObject(old.hThread, 0) != WAIT_OBJECT_0)
                return 0;
        } else if (!StopRumbleThread(old) &&
                   old.ending.exchange(RumbleParams::kLeftToEnd) != RumbleParams::kWritesDone) {
            // Never ended by force: a thread may be starting or ending and hold the loader lock.
            // It ends by itself, and until it has no rumble starts, so threads never pile up;
            // a later call tries again. One that has written its last counts as ended.
            return 0;
        }
        m_pRumble.Reset();
    }
    if (!m_pDevice)
        return 0;
    SOUI::ComPtr<RumbleParams> rumble;
    rumble.Attach(
        RumbleParams::Create(leftMotor, rightMotor, durationMs, OpenHidDevice(m_pDevice)));
    rumble->AddRef(); // the thread's
    const HANDLE hThread = ::CreateThread(nullptr, 0, &RumbleThreadProc, rumble.Get(), 0, nullptr);
    if (!hThread) {
        rumble->Release();
        return 0;
    }
    rumble->hThread.Reset(hThread);
    m_pRumble.Attach(rumble.Detach());
    return 0;
}

DWORD WINAPI RumbleThreadProc(LPVOID pParams) {
    auto* params = static_cast<RumbleParams*>(pParams);
    RunRumble(*params);
    params->CloseHid();
    // Last: the user-interface thread may have let go of it already.
    params->Release();
    return 0;
}

bool WriteRumbleReport(RumbleParams& params, const void* pReport, DWORD cbReport, DWORD* pcbWritten,
                       DWORD timeoutMs) {
    ::ResetEvent(params.hCancelEvent);
    ::ResetEvent(params.hIoEvent);
    if (pcbWritten)
        *pcbWritten = 0;
    IDevicePlatform& platform = DevicePlatform();
    OVERLAPPED overlapped = {};
    overlapped.hEvent = params.hIoEvent;
    if (!platform.WriteFile(params.hHid, pReport, cbReport, nullptr, &overlapped) &&
        ::GetLastError() != ERROR_IO_PENDING)
        return false;
    HANDLE events[2] = {params.hCancelEvent, params.hIoEvent};
    DWORD wait = ::WaitForMultipleObjects(2, events, FALSE, timeoutMs);
    if (wait == WAIT_OBJECT_0 + 1) {
        DWORD cbDone = 0;
        BOOL ok = platform.GetOverlappedResult(params.hHid, &overlapped, &cbDone, TRUE);
        if (pcbWritten)
            *pcbWritten = cbDone;
        return ok != FALSE;
    }
    // Cancelled or timed out: the record must be out of use before it goes out of scope.
    if (!HasOverlappedIoCompleted(&overlapped)) {
        DWORD cbDone = 0;
        platform.CancelIoEx(params.hHid, &overlapped);
        platform.GetOverlappedResult(params.hHid, &overlapped, &cbDone, TRUE);
    }
    return false;
}

void CancelRumbleWrite(RumbleParams& params) {
    ::SetEvent(params.hCancelEvent);
}
