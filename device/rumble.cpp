#include "device/rumble.h"

#include "device/deviceplatform.h"
#include "device/directinputjoystick.h"
#include "device/featurecommand.h"

RumbleParams g_rumbleParams = {
    0,
    0,
    0,
    nullptr,
    {false},
    ::CreateEventW(nullptr, FALSE, FALSE, nullptr),
    ::CreateEventW(nullptr, FALSE, FALSE, nullptr),
};

namespace {

constexpr DWORD kStopWaitMs = 300; // longest wait for the old thread in StartRumble
constexpr DWORD kWriteTimeoutMs = 300;
constexpr DWORD kOffWriteTimeoutMs = 100;

void CloseHid(HANDLE hHid) {
    if (hHid && hHid != INVALID_HANDLE_VALUE)
        DevicePlatform().CloseHandle(hHid);
}

} // namespace

int CDirectInputJoystick::StartRumble(int leftMotor, int rightMotor, int durationMs) {
    RumbleParams& params = g_rumbleParams;
    params.stop = true;
    if (m_hRumbleThread) {
        if (::WaitForSingleObject(m_hRumbleThread, kStopWaitMs) == WAIT_OBJECT_0) {
            ::CloseHandle(m_hRumbleThread);
        } else {
            // Stuck in a device write: it must write nothing more once the next one runs.
            // Its HID handle stays open.
            ::TerminateThread(m_hRumbleThread, 0);
        }
        // Forgotten in both cases, so that no later call waits on a closed handle.
        m_hRumbleThread = nullptr;
    }
    params.stop = false;
    params.leftMotor = leftMotor;
    params.rightMotor = rightMotor;
    if (!m_pDevice)
        return 0;
    params.hHid = OpenHidDevice(m_pDevice);
    params.durationMs = durationMs;
    m_hRumbleThread = ::CreateThread(nullptr, 0, &RumbleThreadProc, &params, 0, nullptr);
    if (!m_hRumbleThread) {
        // No thread to close it.
        CloseHid(params.hHid);
        params.hHid = nullptr;
    }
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
            CloseHid(hHid);
            return 0;
        }
        ::Sleep(0);
        if (params->stop) {
            // Replaced by a new rumble, which takes over the motors: no off report.
            CancelRumbleWrite();
            CloseHid(hHid);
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
