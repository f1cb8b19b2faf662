#include "models/common/functiontestpage.h"

#include "buildsettings.h"
#include "controls/saixsctrl.h"
#include "controls/slampctrl.h"
#include "controls/spovctrlex.h"
#include "device/directinputjoystick.h"
#include "kit/widgets/sprogress.h"
#include "kit/window/swindow.h"
#include "models/common/motorstrength.h"
#include "models/common/pageevent.h"

#include <cwchar>

using namespace SOUI;

namespace {

const DWORD kNoDirection = 0xFFFFFFFF;
const LONG kCentre = 32767;
const int kRumbleMs = 500;

} // namespace

bool CFunctionTestPage::HandleEvent(EventArgs* pEvt) {
    return IsEventForPage(m_pRoot, pEvt) && pEvt->GetID() == EVT_CMD;
}

bool CFunctionTestPage::CanDraw() const {
    if (!m_pRoot || !m_bActive)
        return false;
    HWND hHost = m_pRoot->GetHostHwnd();
    if (!hHost || ::IsIconic(hHost))
        return false;
    if (!(::GetWindowLongW(hHost, GWL_STYLE) & WS_VISIBLE))
        return false;
    return ::GetForegroundWindow() == hHost;
}

bool CFunctionTestPage::IsModelConnected(uint16_t model) {
    return g_joystick.m_bConnected && g_joystick.m_wVid == ZUV_VENDOR_ID &&
           g_joystick.m_wPid == model;
}

void CFunctionTestPage::ShowConnectStatus(bool connected) {
    if (SWindow* pStatus = m_pRoot->FindChildByName(L"imgconnectStatus"))
        pStatus->SetAttribute(L"skin",
                              connected ? L"skin_connectStatus_connected_png"
                                        : L"skin_connectStatus_Noconnected_png",
                              FALSE);
}

void CFunctionTestPage::ShowStick(LONG x, LONG y) {
    if (SAixsCtrl* pStick = m_pRoot->FindChildByName2<SAixsCtrl>(L"AixctrXY"))
        pStick->SetValue(x, y);
}

void CFunctionTestPage::ShowHat(LPCWSTR name, DWORD pov) {
    if (SPovCtrlEx* pHat = m_pRoot->FindChildByName2<SPovCtrlEx>(name))
        pHat->SetPov(pov);
}

void CFunctionTestPage::ShowLamps(int count, const BYTE* pButtons) {
    for (int n = 1; n <= count; ++n) {
        wchar_t name[16];
        swprintf(name, 16, L"lamp%d", n);
        SLampCtrl* pLamp = m_pRoot->FindChildByName2<SLampCtrl>(name);
        if (!pLamp)
            continue;
        wchar_t number[16];
        swprintf(number, 16, L"%d", n);
        pLamp->m_strText = number;
        pLamp->SetState(pButtons && pButtons[n - 1] != 0);
    }
}

void CFunctionTestPage::ShowGauge(LPCWSTR name, LONG axis) {
    if (SProgress* pGauge = m_pRoot->FindChildByName2<SProgress>(name))
        pGauge->SetValue(axis >> 8);
}

void CFunctionTestPage::RumbleWhileHeld(const DIJOYSTATE2& state, int leftStrength,
                                        int rightStrength) {
    const uint8_t left = MotorByte(leftStrength, StickDeflection(state.lX));
    const uint8_t right = MotorByte(rightStrength, StickDeflection(state.lY));
    if (state.rgbButtons[0] != 0)
        g_joystick.StartRumble(left, right, kRumbleMs);
}

void CFunctionTestPage::ShowNotConnected(int lampCount, std::initializer_list<LPCWSTR> hats) {
    ShowConnectStatus(false);
    ShowStick(kCentre, kCentre);
    for (LPCWSTR hat : hats)
        ShowHat(hat, kNoDirection);
    ShowLamps(lampCount, nullptr);
}
