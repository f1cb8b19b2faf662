/*
 * A hidden message-only window that keeps the global joystick open and polled. On creation it
 * registers for HID-class interface notifications, opens the first known joystick and starts a 33
 * ms timer. Each tick polls that joystick and posts WM_POLL_TICK to m_hNotifyWnd. When a known
 * joystick's interface arrives or leaves, it closes and reopens the joystick, then sends
 * WM_DEVICE_CHECK. m_bBusy spans that synchronous send so no tick polls meanwhile.
 */
#include "device/hiddirectinputwnd.h"

#include "device/deviceplatform.h"
#include "device/directinputjoystick.h"

#include "buildsettings.h"
#include "kit/core/sstring.h"

#include <cwchar>
#include <iterator>

namespace {

// Whether a notification names interface 00 of a known joystick. Both sides are compared in
// lower case, as the system may report the name in either.
bool IsKnownJoystickInterface(LPARAM dwData) {
    // dwData may be null or describe another kind of device, and then no name can be read.
    auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(dwData);
    if (!header || header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE)
        return false;
    auto* iface = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(header);
    const size_t nameOffset = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
    if (header->dbch_size <= nameOffset)
        return false;
    // Bounds the name scan to the bytes the system reported. For example, a size 20 bytes past the
    // name's offset allows at most 10 characters, even with no terminator.
    const size_t maxChars = (header->dbch_size - nameOffset) / sizeof(wchar_t);
    SOUI::SStringW name(iface->dbcc_name, static_cast<int>(wcsnlen(iface->dbcc_name, maxChars)));
    name.MakeLower();
    for (uint16_t pid : kKnownModels) {
        SOUI::SStringW pattern;
        // Builds one substring per known model; a product id of 4660 gives "pid_1234" here.
        pattern.Format(L"vid_%04x&pid_%04x&mi_00", static_cast<unsigned>(ZUV_VENDOR_ID),
                       static_cast<unsigned>(pid));
        pattern.MakeLower();
        if (name.Find(pattern) >= 0)
            return true;
    }
    return false;
}

} // namespace

CHidDirectInputWnd::CHidDirectInputWnd() = default;

HWND CHidDirectInputWnd::Create() {
    return CSimpleWnd::Create(L"VY_HidDirectInput_msg_windows", 0, 0, 0, 0, 0, 0, HWND_MESSAGE,
                              nullptr);
}

BOOL CHidDirectInputWnd::HandleNativeMessage(HWND, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                             LRESULT& lResult) {
    // MessageMap overwrites the handled flag, so the caller's value is restored for dispatches
    // nested in the same window.
    BOOL bOldMsgHandled = IsMsgHandled();
    BOOL bHandled = MessageMap(uMsg, wParam, lParam, lResult);
    SetMsgHandled(bOldMsgHandled);
    return bHandled;
}

BOOL CHidDirectInputWnd::MessageMap(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
    switch (uMsg) {
    case WM_DEVICECHANGE:
        SetMsgHandled(TRUE);
        lResult = OnDeviceChange(wParam, lParam);
        // Returning the flag lets a handler clear it and report the message as not handled.
        return IsMsgHandled();
    case WM_CREATE:
        SetMsgHandled(TRUE);
        OnCreate(reinterpret_cast<LPCREATESTRUCTW>(lParam));
        lResult = 0;
        return IsMsgHandled();
    case WM_TIMER:
        SetMsgHandled(TRUE);
        OnTimer(static_cast<UINT_PTR>(wParam));
        lResult = 0;
        return IsMsgHandled();
    case WM_DESTROY:
        SetMsgHandled(TRUE);
        OnDestroy();
        lResult = 0;
        return IsMsgHandled();
    default:
        return FALSE;
    }
}

void CHidDirectInputWnd::ReleaseThunk() {
    CSimpleWnd::ReleaseThunk();
    // The object frees itself, so it must come from new and is unusable after its last message.
    delete this;
}

int CHidDirectInputWnd::OnCreate(LPCREATESTRUCTW) {
    IDevicePlatform& platform = DevicePlatform();
    m_notifyFilter = {};
    m_notifyFilter.dbcc_size = sizeof(m_notifyFilter);
    m_notifyFilter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    // Filtering on the HID class GUID limits notifications to HID interfaces, which
    // IsKnownJoystickInterface then narrows further.
    platform.HidD_GetHidGuid(&m_notifyFilter.dbcc_classguid);
    m_hDevNotify.Reset(
        platform.RegisterDeviceNotificationW(m_hWnd, &m_notifyFilter, DEVICE_NOTIFY_WINDOW_HANDLE));
    // Opened before the timer starts, so the first tick already has a device to poll.
    OpenKnownJoystick();
    SetTimer(IDT_POLL, kPollPeriodMs);
    return 0;
}

void CHidDirectInputWnd::OnTimer(UINT_PTR) {
    // A device check is running a nested message loop: no poll, no tick.
    if (m_bBusy)
        return;
    // Poll's zero result marks the joystick connected; any other value marks it disconnected.
    if (g_joystick.m_pDevice)
        g_joystick.m_bConnected = g_joystick.Poll(g_joystick.m_pDevice) == 0;
    ::PostMessageW(m_hNotifyWnd, WM_POLL_TICK, 0, 0);
}

LRESULT CHidDirectInputWnd::OnDeviceChange(WPARAM nEventType, LPARAM dwData) {
    // Set across the close, reopen and synchronous send, so that ticks arriving in a nested
    // message loop skip polling a half-reopened device.
    m_bBusy = true;
    if ((nEventType == DBT_DEVICEARRIVAL || nEventType == DBT_DEVICEREMOVECOMPLETE) &&
        IsKnownJoystickInterface(dwData)) {
        // Both arrival and removal reopen, so after a removal the first remaining known model, if
        // any, is taken.
        g_joystick.Close();
        OpenKnownJoystick();
        ::SendMessageW(m_hNotifyWnd, WM_DEVICE_CHECK, 0, 0);
    }
    m_bBusy = false;
    return TRUE;
}

void CHidDirectInputWnd::OnDestroy() {
    // Drops the notification registration before the window goes away.
    m_hDevNotify.Reset();
}

void CHidDirectInputWnd::OpenKnownJoystick() {
    // Setup runs only when a device was opened, bound to this window.
    if (g_joystick.OpenFirstOf(ZUV_VENDOR_ID, kKnownModels, std::size(kKnownModels)))
        g_joystick.SetupDevice(g_joystick.m_pDevice, m_hWnd);
}
