// The hidden message-only window that drives the device link: it opens the first known
// joystick, polls it every 33 ms and re-opens it when a known joystick arrives or leaves.
#pragma once

#include "device/deviceplatform.h"
#include "kit/host/csimplewnd.h"

#include <windows.h>
#include <dbt.h>

#include <cstdint>

// To the receiver window: a known joystick arrived or left (sent), a poll tick ran (posted).
#define WM_DEVICE_CHECK (WM_USER + 20)
#define WM_POLL_TICK (WM_USER + 21)

// The product identifiers of the known models, in the order they are tried.
constexpr uint16_t kKnownModels[] = {8368, 8342, 8329, 8317};

class CHidDirectInputWnd : public SOUI::CSimpleWnd {
public:
    enum { IDT_POLL = 0 };
    static constexpr UINT kPollPeriodMs = 33;

    CHidDirectInputWnd();

    // Creates the message-only window; opening, setup and the timer run inside.
    HWND Create();

    BOOL HandleNativeMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                             LRESULT& lResult) override;
    // After the final message the object deletes itself.
    void ReleaseThunk() override;

    DEV_BROADCAST_DEVICEINTERFACE_W m_notifyFilter = {};
    ScopedDevNotify m_hDevNotify;
    HWND m_hNotifyWnd = nullptr;
    bool m_bBusy = false;

protected:
    BOOL MessageMap(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    LRESULT OnDeviceChange(WPARAM nEventType, LPARAM dwData);
    int OnCreate(LPCREATESTRUCTW pCreate);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();

private:
    void OpenKnownJoystick();
};
