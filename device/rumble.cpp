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
constexpr DWORD kOffRetryMs = 20; // between tries of an off report the device refused

using RumbleRef = SOUI::ComPtr<RumbleParams>;

// Tells a running rumble's thread to stop and waits at most 300 ms for it to end. Without a
// rumble to follow, the thread is told first that it sends its own off reports. A write still
// waiting is cancelled, in the wait for its completion or in the device call itself; the
// cancel is repeated since the thread may only be entering its write. True when it ended.
bool StopRumbleThread(RumbleParams& params, bool handOver) {
    if (!handOver)
        params.ending = RumbleParams::kLeftToEnd;
    params.stop = true;
    const ULONGLONG deadline = ::GetTickCount64() + kStopWaitMs;
    for (;;) {
        params.CancelWrites();
        const ULONGLONG now = ::GetTickCount64();
        const DWORD slice = static_cast<DWORD>(
            std::min<ULONGLONG>(kCancelRetryMs, deadline > now ? deadline - now : 0));
        if (::WaitForSingleObject(params.hThread, slice) == WAIT_OBJECT_0)
            return true;
        if (::GetTickCount64() >= deadline)
            return false;
    }
}

RumbleReport MakeReport(int leftMotor, int rightMotor) {
    RumbleReport report = {};
    report.reportId = 0;
    report.command = 0x05;
    report.subCommand = 0x01;
    report.leftMotor = static_cast<uint8_t>(leftMotor);
    report.rightMotor = static_cast<uint8_t>(rightMotor);
    return report;
}

bool WriteOffReport(RumbleParams& params) {
    const RumbleReport off = MakeReport(0, 0);
    return WriteRumbleReport(params, &off, sizeof(off), nullptr, kOffWriteTimeoutMs);
}

// The interface is gone (unplugged, or never opened): nothing written to it reaches motors.
bool InterfaceGone(DWORD error) {
    switch (error) {
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_INVALID_HANDLE:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_DEV_NOT_EXIST:
        return true;
    default:
        return false;
    }
}

enum class OffReport { kSent, kNotSent, kHandedOver };

// An off report through target's interface, by the rumble params. One the device refuses is
// tried again, on the rumble thread only (retry), until it gets through or the interface is
// gone, or until a stop comes with a rumble to follow: that one takes the debt over, and
// writes to the interface itself or pays it.
OffReport SendOffReport(RumbleParams& params, RumbleParams& target, bool retry) {
    for (;;) {
        if (WriteOffReport(target))
            return OffReport::kSent;
        if (!retry || InterfaceGone(::GetLastError()))
            return OffReport::kNotSent;
        if (params.stop && params.HandOver())
            return OffReport::kHandedOver;
        ::Sleep(kOffRetryMs);
    }
}

// Before its own first report: a rumble handed over on another interface (the joystick
// changed) gets its off report now. Of several on one interface only the newest is kept, for
// one off report ends them all; one that never wrote is only closed. False when the rumble
// handed itself over meanwhile, with what it still owes.
bool SettleOwed(RumbleParams& params, bool retry) {
    // Settled in place, newest first: once handed over the list is another rumble's, so it is
    // never touched after that.
    std::vector<std::wstring> seen;
    for (size_t i = params.owed.size(); i-- > 0;) {
        RumbleParams& earlier = *params.owed[i];
        if (earlier.wrote && std::find(seen.begin(), seen.end(), earlier.hidPath) == seen.end()) {
            seen.push_back(earlier.hidPath);
            if (earlier.hidPath == params.hidPath)
                continue; // kept: the rumble's own reports reach that interface
            if (SendOffReport(params, earlier, retry) == OffReport::kHandedOver)
                return false; // this one and the older ones are still owed
        }
        earlier.CloseHid();
        params.owed.erase(params.owed.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return true;
}

// A report of its own reached the interface: the motors are its now.
void DischargeOwed(RumbleParams& params) {
    for (RumbleRef& earlier : params.owed)
        earlier->CloseHid();
    params.owed.clear();
}

// The end of a rumble no other takes over: its own off report, and one through each rumble
// still owed unless its own reached that interface. A rumble to follow may take over what is
// not paid yet; the handles of what it takes stay open.
void FinishRumble(RumbleParams& params, bool retry) {
    OffReport own = OffReport::kNotSent;
    if (params.hHid && (own = SendOffReport(params, params, retry)) == OffReport::kHandedOver)
        return;
    while (!params.owed.empty()) {
        RumbleParams& earlier = *params.owed.front();
        if (!(own == OffReport::kSent && earlier.hidPath == params.hidPath) &&
            SendOffReport(params, earlier, retry) == OffReport::kHandedOver)
            return;
        earlier.CloseHid();
        params.owed.erase(params.owed.begin());
    }
    params.CloseHid();
}

} // namespace

void RunRumble(RumbleParams& params, bool retryOffReports) {
    if (!SettleOwed(params, retryOffReports))
        return;
    if (!params.hHid) {
        FinishRumble(params, retryOffReports);
        return;
    }
    const RumbleReport report = MakeReport(params.leftMotor, params.rightMotor);
    const DWORD durationMs = static_cast<DWORD>(params.durationMs);
    const DWORD start = ::GetTickCount();
    params.SetCancellable(true);
    for (;;) {
        if (::GetTickCount() - start > durationMs)
            break;
        ::Sleep(0);
        if (params.stop) {
            params.SetCancellable(false);
            if (params.HandOver())
                return; // the next rumble takes over the motors and this handle
            break;
        }
        if (params.hHid != INVALID_HANDLE_VALUE)
            params.wrote = true;
        if (WriteRumbleReport(params, &report, sizeof(report), nullptr, kWriteTimeoutMs))
            DischargeOwed(params);
    }
    params.SetCancellable(false);
    FinishRumble(params, retryOffReports);
}

RumbleParams* RumbleParams::Create(int leftMotor, int rightMotor, int durationMs, HANDLE hHid,
                                   std::wstring hidPath) {
    return new RumbleParams(leftMotor, rightMotor, durationMs, hHid, std::move(hidPath));
}

RumbleParams::RumbleParams(int leftMotor, int rightMotor, int durationMs, HANDLE hHid,
                           std::wstring hidPath)
    : leftMotor(leftMotor), rightMotor(rightMotor), durationMs(durationMs),
      hidPath(std::move(hidPath)), hHid(hHid),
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

void RumbleParams::CancelWrites() {
    CAutoLock lock(m_cancelLock);
    if (!m_cancellable)
        return;
    CancelRumbleWrite(*this);
    DevicePlatform().CancelSynchronousIo(hThread);
}

bool RumbleParams::HandOver() {
    int expected = kRunning;
    return ending.compare_exchange_strong(expected, kHandedOver);
}

void RumbleParams::SetCancellable(bool cancellable) {
    CAutoLock lock(m_cancelLock);
    m_cancellable = cancellable;
}

HANDLE CDirectInputJoystick::RumbleThread() const {
    return m_pRumble ? m_pRumble->hThread.Get() : nullptr;
}

bool CDirectInputJoystick::EndRunningRumble(bool handOver, SOUI::ComPtr<RumbleParams>& handed) {
    if (!m_pRumble)
        return true;
    RumbleParams& old = *m_pRumble;
    if (old.stop) {
        // Stopped by an earlier call that was left to wait no longer: it sends its own off
        // reports, and is only looked at now.
        if (::WaitForSingleObject(old.hThread, 0) != WAIT_OBJECT_0)
            return false;
    } else if (StopRumbleThread(old, handOver)) {
        if (old.ending == RumbleParams::kHandedOver)
            handed = std::move(m_pRumble);
    } else if (old.ending.exchange(RumbleParams::kLeftToEnd) == RumbleParams::kHandedOver) {
        handed = std::move(m_pRumble); // it has only its return left
    } else {
        // Never ended by force: a thread may be starting or ending and hold the loader lock.
        // It ends by itself, with its off reports, and until it has no rumble starts, so
        // threads never pile up; a later call tries again.
        return false;
    }
    m_pRumble.Reset();
    return true;
}

int CDirectInputJoystick::StartRumble(int leftMotor, int rightMotor, int durationMs) {
    RumbleRef handed;
    if (!EndRunningRumble(m_pDevice != nullptr, handed) || !m_pDevice)
        return 0;
    wchar_t path[HID_PATH_CHARS] = L"";
    const bool hasPath = GetHidDevicePath(path, m_pDevice);
    RumbleRef rumble;
    rumble.Attach(RumbleParams::Create(leftMotor, rightMotor, durationMs,
                                       hasPath ? OpenHidPath(path) : nullptr, path));
    if (handed) {
        rumble->owed = std::move(handed->owed);
        handed->owed.clear();
        rumble->owed.push_back(std::move(handed));
    }
    rumble->AddRef(); // the thread's
    const HANDLE hThread = ::CreateThread(nullptr, 0, &RumbleThreadProc, rumble.Get(), 0, nullptr);
    if (!hThread) {
        rumble->Release();
        // No thread for it: what it owes is paid here, as by a rumble stopped at once; a
        // refused off report is not tried again on this thread.
        rumble->stop = true;
        rumble->ending = RumbleParams::kLeftToEnd;
        RunRumble(*rumble, false);
        return 0;
    }
    rumble->hThread.Reset(hThread);
    m_pRumble = std::move(rumble);
    return 0;
}

void CDirectInputJoystick::StopRumble() {
    // One left to end by an earlier call gets the same wait once more, for its off reports.
    if (m_pRumble && m_pRumble->stop)
        ::WaitForSingleObject(m_pRumble->hThread, kStopWaitMs);
    RumbleRef handed;
    EndRunningRumble(false, handed);
}

DWORD WINAPI RumbleThreadProc(LPVOID pParams) {
    auto* params = static_cast<RumbleParams*>(pParams);
    RunRumble(*params, true);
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
    ::SetLastError(wait == WAIT_OBJECT_0 ? ERROR_OPERATION_ABORTED : ERROR_TIMEOUT);
    return false;
}

void CancelRumbleWrite(RumbleParams& params) {
    ::SetEvent(params.hCancelEvent);
}
