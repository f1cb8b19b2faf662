#include "models/single/singletestpage.h"

#include "device/directinputjoystick.h"
#include "models/single/modeljoysetting.h"

template <class Model> void CSingleFunctionTestHandler<Model>::UpdateTestView() {
    if (!CanDraw())
        return;
    if (!IsModelConnected(Model::kModelNumber)) {
        ShowNotConnected(12, {L"PovEx1"});
        return;
    }
    ShowConnectStatus(true);
    const DIJOYSTATE2 state = g_joystick.m_joyState;
    ShowStick(state.lX, state.lY);
    ShowHat(L"PovEx1", state.rgdwPOV[0]);
    const int amplify = JoySettingOf<Model>().amplify;
    RumbleWhileHeld(state, amplify, amplify);
    ShowLamps(12, state.rgbButtons);
    ShowGauge(L"Twist", state.lRz);
    ShowGauge(L"SliderThrottle", state.lZ);
}

template class CSingleFunctionTestHandler<SingleModel8317>;
template class CSingleFunctionTestHandler<SingleModel8329>;
template class CSingleFunctionTestHandler<SingleModel8342>;
