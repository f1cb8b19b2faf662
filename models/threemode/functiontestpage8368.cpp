/*
 * Model 8368's test page. Init looks up two hats, three mode lamps and five gauges, and
 * UpdateTestView redraws them from the shared joystick state. SecondHatFromButtons builds the
 * second hat from four buttons, and each motor rumbles at its own stored strength.
 */
#include "models/threemode/functiontestpage8368.h"

#include "controls/slampctrl.h"
#include "device/directinputjoystick.h"
#include "kit/window/swindow.h"
#include "models/threemode/joysetting8368.h"
#include "models/threemode/model8368.h"

#include <cwchar>

namespace ZUV8368 {

namespace {

const int kLampCount = 16;
const int kModeLampCount = 3;
// Button n sits at rgbButtons element n - 1, so mode lamp n reads element kFirstModeButton - 2 +
// n. For example, lamp 1 reads element 20, which is button 21.
const int kFirstModeButton = 21; // buttons 21 to 23 light the mode lamps

// Bit flags combined into one mask of the directions held.
const unsigned UP = 1, RIGHT = 2, DOWN = 4, LEFT = 8;

struct HatDirection {
    unsigned buttons;
    DWORD pov;
};

// Eight directions clockwise from up, 4500 hundredths of a degree apart.
const HatDirection kSecondHat[] = {
    {UP, 0},       {UP | RIGHT, 4500},   {RIGHT, 9000}, {RIGHT | DOWN, 13500},
    {DOWN, 18000}, {DOWN | LEFT, 22500}, {LEFT, 27000}, {LEFT | UP, 31500},
};

} // namespace

DWORD SecondHatFromButtons(const BYTE* pButtons) {
    // rgbButtons elements 16 to 19 are buttons 17 to 20.
    const unsigned pressed = (pButtons[16] ? LEFT : 0) | (pButtons[17] ? RIGHT : 0) |
                             (pButtons[18] ? DOWN : 0) | (pButtons[19] ? UP : 0);
    // The whole mask must match an entry exactly. Left with right, or three buttons, matches
    // nothing.
    for (const HatDirection& d : kSecondHat)
        if (d.buttons == pressed)
            return d.pov;
    return 0xFFFFFFFF;
}

void CFuctionTestHandler8368::Init(SOUI::SWindow* pRoot) {
    CFunctionTestPage::Init(pRoot);
    m_pHat1 = FindHat(L"PovEx1");
    m_pHat2 = FindHat(L"PovEx2");
    for (int n = 1; n <= kModeLampCount; ++n)
        m_modeLamps[n - 1] = FindLamp(L"mode%d", n);
    const LPCWSTR gauges[] = {L"SliderRZ", L"SliderZ", L"SliderRx", L"SliderRy", L"SliderSlider"};
    // Names in the order of m_gauges: RZ, Z, RX, RY, slider.
    for (size_t i = 0; i < 5; ++i)
        m_gauges[i] = FindGauge(gauges[i]);
}

void CFuctionTestHandler8368::UpdateTestView() {
    if (!CanDraw())
        return;
    // The mode lamps and the gauges keep what they last showed.
    if (!IsModelConnected(Model8368::kModelNumber)) {
        ShowNotConnected({m_pHat1, m_pHat2});
        return;
    }
    ShowConnectStatus(true);
    // One copy, so every control in this pass shows the same sample.
    const DIJOYSTATE2 state = g_joystick.m_joyState;
    ShowStick(state.lX, state.lY);
    ShowHat(m_pHat1, state.rgdwPOV[0]);
    // Unlike the single-mode page, the left and right strengths are separate fields.
    RumbleWhileHeld(state, g_joySetting.m_nLeftAmplify, g_joySetting.m_nRightAmplify);
    ShowHat(m_pHat2, SecondHatFromButtons(state.rgbButtons));
    ShowLamps(state.rgbButtons);
    for (int n = 1; n <= kModeLampCount; ++n) {
        // A lamp not found stays null and is skipped.
        if (SOUI::SLampCtrl* pLamp = m_modeLamps[n - 1])
            pLamp->SetState(state.rgbButtons[kFirstModeButton - 2 + n] != 0);
    }
    // The gauge indices follow the name order used in Init.
    ShowGauge(m_gauges[0], state.lRz);
    ShowGauge(m_gauges[1], state.lZ);
    ShowGauge(m_gauges[2], state.lRx);
    ShowGauge(m_gauges[3], state.lRy);
    ShowGauge(m_gauges[4], state.rglSlider[0]);
}

} // namespace ZUV8368
