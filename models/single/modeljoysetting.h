// The joystick-setting record of a single-mode model, reached from its traits.
#pragma once

#include "models/single/joysetting.h"

template <class Model> SingleJoySettingRecord<Model>& JoySettingOf();

template <> inline SingleJoySettingRecord<SingleModel8317>& JoySettingOf<SingleModel8317>() {
    return ZUV8317::g_joySetting;
}
template <> inline SingleJoySettingRecord<SingleModel8329>& JoySettingOf<SingleModel8329>() {
    return ZUV8329::g_joySetting;
}
template <> inline SingleJoySettingRecord<SingleModel8342>& JoySettingOf<SingleModel8342>() {
    return ZUV8342::g_joySetting;
}
