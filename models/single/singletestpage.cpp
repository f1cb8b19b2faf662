/*
 * Drives the single-mode function-test page from the shared joystick state. Init finds the model's
 * extra controls: one hat and two gauges. UpdateTestView redraws everything from g_joystick on
 * each call.
 */
#include "models/single/singletestpage.h"

#include "device/directinputjoystick.h"
#include "models/single/modeljoysetting.h"

template <class Model> void CSingleFunctionTestHandler<Model>::Init(SOUI::SWindow* pRoot) {
    CFunctionTestPage::Init(pRoot);
    m_pHat = FindHat(L"PovEx1");
    m_pTwist = FindGauge(L"Twist");
    m_pThrottle = FindGauge(L"SliderThrottle");
}

template <class Model> void CSingleFunctionTestHandler<Model>::UpdateTestView() {
    if (!CanDraw())
        return;
    // Checked by model number, so a connected joystick of another model counts as not connected.
    if (!IsModelConnected(Model::kModelNumber)) {
        ShowNotConnected({m_pHat});
        return;
    }
    ShowConnectStatus(true);
    // One copy of the state, so every control in this pass shows the same sample.
    const DIJOYSTATE2 state = g_joystick.m_joyState;
    ShowStick(state.lX, state.lY);
    ShowHat(m_pHat, state.rgdwPOV[0]);
    // The single stored strength serves as both the left and the right motor strength.
    const int amplify = JoySettingOf<Model>().amplify;
    RumbleWhileHeld(state, amplify, amplify);
    ShowLamps(state.rgbButtons);
    // Twist comes from lRz and throttle from lZ.
    ShowGauge(m_pTwist, state.lRz);
    ShowGauge(m_pThrottle, state.lZ);
}

template class CSingleFunctionTestHandler<SingleModel8317>;
template class CSingleFunctionTestHandler<SingleModel8329>;
template class CSingleFunctionTestHandler<SingleModel8342>;
