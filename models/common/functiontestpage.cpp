/*
 * Draws the joystick's live input on the function test page. Init caches the status image, the
 * stick control and the lamps once. The Show methods update these from joystick state or reset
 * them to a disconnected look. CanDraw gates drawing and rumble on a visible foreground host, and
 * HandleEvent swallows the page's commands without acting on them.
 */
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

void CFunctionTestPage::Init(SWindow* pRoot) {
    CMyHandlerBase::Init(pRoot);
    m_pStatus = pRoot ? pRoot->FindChildByName(L"imgconnectStatus") : nullptr;
    m_pStick = pRoot ? pRoot->FindChildByName2<SAixsCtrl>(L"AixctrXY") : nullptr;
    m_lamps.clear();
    // Lamps are named lamp1 to lampN, where N is m_nLampCount. A missing one is skipped, and lamp
    // n shows button n - 1 with the text n.
    for (int n = 1; n <= m_nLampCount; ++n) {
        if (SLampCtrl* pLamp = FindLamp(L"lamp%d", n)) {
            wchar_t number[16];
            swprintf(number, 16, L"%d", n);
            m_lamps.push_back({pLamp, n - 1, number});
        }
    }
}

bool CFunctionTestPage::HandleEvent(EventArgs* pEvt) {
    // Commands from this page end here with no action, so no later handler sees them.
    return IsEventForPage(m_pRoot, pEvt) && pEvt->GetID() == EVT_CMD;
}

// Only the foreground window counts: Windows may activate the host in its own thread while
// refusing it the foreground, and the page would then draw and rumble behind another
// program. The host's own activation flag answers first, without a trip to the server.
bool CFunctionTestPage::CanDraw() const {
    // The cheap checks come first, so a page never activated or without a root makes no host
    // calls.
    if (!m_pRoot || !m_bActive)
        return false;
    ISwndContainer* pHost = m_pRoot->GetHostContainer();
    HWND hHost = pHost ? pHost->GetHostHwnd() : nullptr;
    if (!hHost || ::IsIconic(hHost))
        return false;
    // Tests only the host's own WS_VISIBLE style bit, not the visibility of its parents.
    if (!(::GetWindowLongW(hHost, GWL_STYLE) & WS_VISIBLE))
        return false;
    return pHost->IsHostActive() && ::GetForegroundWindow() == hHost;
}

bool CFunctionTestPage::IsModelConnected(uint16_t model) {
    // All three must hold: a connected device from this vendor whose product id equals model.
    return g_joystick.m_bConnected && g_joystick.m_wVid == ZUV_VENDOR_ID &&
           g_joystick.m_wPid == model;
}

SPovCtrlEx* CFunctionTestPage::FindHat(LPCWSTR name) const {
    return m_pRoot ? m_pRoot->FindChildByName2<SPovCtrlEx>(name) : nullptr;
}

SProgress* CFunctionTestPage::FindGauge(LPCWSTR name) const {
    return m_pRoot ? m_pRoot->FindChildByName2<SProgress>(name) : nullptr;
}

SLampCtrl* CFunctionTestPage::FindLamp(LPCWSTR format, int n) const {
    wchar_t name[16];
    // A 16-character buffer, which holds a name such as lamp12.
    swprintf(name, 16, format, n);
    return m_pRoot ? m_pRoot->FindChildByName2<SLampCtrl>(name) : nullptr;
}

// The kit draws nothing for the skin it already has.
void CFunctionTestPage::ShowConnectStatus(bool connected) {
    if (m_pStatus)
        m_pStatus->SetAttribute(L"skin",
                                connected ? L"skin_connectStatus_connected_png"
                                          : L"skin_connectStatus_Noconnected_png",
                                FALSE);
}

void CFunctionTestPage::ShowStick(LONG x, LONG y) {
    if (m_pStick)
        m_pStick->SetValue(x, y);
}

void CFunctionTestPage::ShowHat(SPovCtrlEx* pHat, DWORD pov) {
    if (pHat)
        pHat->SetPov(pov);
}

// The number is written only when it differs: an unchanged lamp then draws nothing.
void CFunctionTestPage::ShowLamps(const BYTE* pButtons) {
    for (const Lamp& lamp : m_lamps) {
        if (lamp.pLamp->m_strText != lamp.number)
            lamp.pLamp->m_strText = lamp.number;
        // A null button array turns every lamp off.
        lamp.pLamp->SetState(pButtons && pButtons[lamp.button] != 0);
    }
}

void CFunctionTestPage::ShowGauge(SProgress* pGauge, LONG axis) {
    if (pGauge)
        pGauge->SetValue(axis >> 8);
}

void CFunctionTestPage::RumbleWhileHeld(const DIJOYSTATE2& state, int leftStrength,
                                        int rightStrength) {
    // The deflection of lX drives the left motor and lY the right. The motor bytes are computed on
    // every call but sent only while button 0 is down, each time asking for 500 ms.
    const uint8_t left = MotorByte(leftStrength, StickDeflection(state.lX));
    const uint8_t right = MotorByte(rightStrength, StickDeflection(state.lY));
    if (state.rgbButtons[0] != 0)
        g_joystick.StartRumble(left, right, kRumbleMs);
}

void CFunctionTestPage::ShowNotConnected(std::initializer_list<SPovCtrlEx*> hats) {
    ShowConnectStatus(false);
    ShowStick(kCentre, kCentre);
    for (SPovCtrlEx* pHat : hats)
        ShowHat(pHat, kNoDirection);
    ShowLamps(nullptr);
}
