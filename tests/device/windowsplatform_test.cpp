// The Windows binding of the device link, as this machine has it: no joystick of the maker
// and no auxiliary device are attached, so nothing opens, and the window still ticks.
#include "device/auxhiddevice.h"
#include "device/featurecommand.h"
#include "device/deviceplatform.h"
#include "device/directinputjoystick.h"
#include "device/hiddirectinputwnd.h"
#include "tests/support/messagepump.h"

#include "buildsettings.h"

#include <gtest/gtest.h>

namespace {

int g_ticks = 0;

LRESULT CALLBACK CountTicks(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_POLL_TICK)
        ++g_ticks;
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

} // namespace

TEST(WindowsPlatformTest, FindsNoJoystickOrAuxiliaryDeviceAndStillTicks) {
    for (uint16_t pid : kKnownModels)
        EXPECT_FALSE(g_joystick.Open(ZUV_VENDOR_ID, pid));
    EXPECT_EQ(nullptr, g_joystick.m_pDevice.Get());
    EXPECT_EQ(nullptr, OpenHidDevice(g_joystick.m_pDevice));

    CAuxHidDevice aux;
    aux.FindAuxDevice();
    EXPECT_TRUE(aux.m_strPath.IsEmpty());

    WNDCLASSW wc = {};
    wc.lpfnWndProc = &CountTicks;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZuvTestTickCounter";
    ::RegisterClassW(&wc);
    HWND hReceiver = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                       nullptr, wc.hInstance, nullptr);
    auto* pWnd = new CHidDirectInputWnd;
    pWnd->m_hNotifyWnd = hReceiver;
    HWND hWnd = pWnd->Create();
    ASSERT_NE(nullptr, hWnd);
    EXPECT_NE(nullptr, pWnd->m_hDevNotify);
    EXPECT_TRUE(zuvtest::PumpUntil([] { return g_ticks >= 3; }, 5000));
    ::DestroyWindow(hWnd);
    ::DestroyWindow(hReceiver);
    g_joystick.Close();
}
