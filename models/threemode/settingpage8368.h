// Model 8368's joystick-setting page: seven dead zones and a slider per rumble motor.
#pragma once

#include "models/common/settingpage.h"
#include "models/threemode/joysetting8368.h"

namespace ZUV8368 {

// Bundles what CSettingPageHandler needs for this model: the record it edits, where that record
// lives, and the rows tying widgets to fields.
struct SettingPage8368 {
    using Record = CFileJoySetting8368;
    static Record& GetRecord() { return g_joySetting; }
    // Each row pairs a slider with the text showing its percentage and the int32 field of the
    // record it edits; the order runs X, Y, Z, RZ, RX, RY and slider, then the two motors.
    static constexpr SettingRow<Record> kRows[] = {
        {L"slider_Xaix", L"text_VP_pcent_value_X", &Record::m_nVirtualPosX},
        {L"slider_Yaix", L"text_VP_pcent_value_Y", &Record::m_nVirtualPosY},
        {L"slider_Zaix", L"text_VP_pcent_value_Z", &Record::m_nVirtualPosZ},
        {L"slider_RZaix", L"text_VP_pcent_value_RZ", &Record::m_nVirtualPosRZ},
        {L"slider_RXaix", L"text_VP_pcent_value_RX", &Record::m_nVirtualPosRX},
        {L"slider_RYaix", L"text_VP_pcent_value_RY", &Record::m_nVirtualPosRY},
        {L"slider_slider", L"text_VP_pcent_value_thrrot", &Record::m_nVirtualPosSlider},
        {L"slider_md1", L"text_pcent_value_Lmotor", &Record::m_nLeftAmplify},
        {L"slider_md2", L"text_pcent_value_Rmotor", &Record::m_nRightAmplify},
    };
    // The two motor rows of kRows, named again by slider and by field.
    static constexpr const wchar_t* kMotorSliders[] = {L"slider_md1", L"slider_md2"};
    static constexpr int32_t Record::*kLeftMotor = &Record::m_nLeftAmplify;
    static constexpr int32_t Record::*kRightMotor = &Record::m_nRightAmplify;
};

using CSettingPage8368Handler = CSettingPageHandler<SettingPage8368>;

} // namespace ZUV8368
