// The joystick-setting page of the single-mode models: four dead zones and one strength
// that drives both motors.
#pragma once

#include "models/common/settingpage.h"
#include "models/single/joysetting.h"
#include "models/single/modeljoysetting.h"

// Traits for CSettingPageHandler. They name the record the page edits and map each slider and
// value text onto a record field.
template <class Model> struct SingleSettingPage {
    using Record = SingleJoySettingRecord<Model>;
    // Goes through JoySettingOf, so each model's page edits its own global g_joySetting.
    static Record& GetRecord() { return JoySettingOf<Model>(); }
    // Each row pairs a slider, its percentage text and the int32 field it edits. The fifth row
    // edits amplify beside the left motor's text.
    static constexpr SettingRow<Record> kRows[] = {
        {L"slider_Xaix", L"text_VP_pcent_value_X", &Record::virtualPosX},
        {L"slider_Yaix", L"text_VP_pcent_value_Y", &Record::virtualPosY},
        {L"slider_Zaix", L"text_VP_pcent_value_Z", &Record::virtualPosZ},
        {L"slider_RZaix", L"text_VP_pcent_value_RZ", &Record::virtualPosRZ},
        {L"slider_md1", L"text_pcent_value_Lmotor", &Record::amplify},
    };
    // Only one motor slider, since both motors share one strength.
    static constexpr const wchar_t* kMotorSliders[] = {L"slider_md1"};
    // Both motor members point at amplify, so left and right strengths always read the same value.
    static constexpr int32_t Record::*kLeftMotor = &Record::amplify;
    static constexpr int32_t Record::*kRightMotor = &Record::amplify;
};

template <class Model>
using SingleSettingPageHandler = CSettingPageHandler<SingleSettingPage<Model>>;

namespace ZUV8317 {
using CSettingPage8317Handler = SingleSettingPageHandler<SingleModel8317>;
}
namespace ZUV8329 {
using CSettingPage8329Handler = SingleSettingPageHandler<SingleModel8329>;
}
namespace ZUV8342 {
using CSettingPage8342Handler = SingleSettingPageHandler<SingleModel8342>;
}
