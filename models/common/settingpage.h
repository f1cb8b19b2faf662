// The joystick-setting page: one slider and one percent text per value of the model's
// setting record, a default and an apply button, and motor sliders that try the rumble at
// once. Written once over a page description, so every model only lists its rows.
#pragma once

#include "device/directinputjoystick.h"
#include "kit/widgets/ssliderbar.h"
#include "kit/window/swindow.h"
#include "models/common/idevicehandler.h"
#include "models/common/motorstrength.h"
#include "models/common/myhandlerbase.h"
#include "models/common/pageevent.h"

#include <cstdint>
#include <cwchar>
#include <iterator>

// One value of the page: the slider that edits it and the text that shows it.
template <class Record> struct SettingRow {
    const wchar_t* slider;
    const wchar_t* text;
    int32_t Record::*value;
};

// Page describes the page as data:
//   using Record;                    the setting record
//   static Record& GetRecord();
//   static constexpr SettingRow<Record> kRows[];          in the order the values are shown
//   static constexpr const wchar_t* kMotorSliders[];      [0] left (or only), [1] right
//   static constexpr int32_t Record::*kLeftMotor, kRightMotor;
template <class Page> class CSettingPageHandler : public CMyHandlerBase {
public:
    using Record = typename Page::Record;

    CSettingPageHandler() : m_pOwner(nullptr) {}

    void Init(SOUI::SWindow* pRoot) override {
        CMyHandlerBase::Init(pRoot);
        Refresh();
    }

    virtual bool HandleEvent(SOUI::EventArgs* pEvt) {
        if (!IsEventForPage(m_pRoot, pEvt))
            return false;
        const wchar_t* name = pEvt->nameFrom ? pEvt->nameFrom : L"";
        if (pEvt->GetID() == SOUI::EVT_CMD) {
            if (wcscmp(name, L"btn_Applay") == 0) {
                OnApply();
                return true;
            }
            if (wcscmp(name, L"btn_default") == 0) {
                OnDefault();
                return true;
            }
            return false;
        }
        if (pEvt->GetID() != SOUI::EVT_SLIDER_POS)
            return false;
        const size_t motor = MotorSliderIndex(name);
        if (motor == 0)
            OnMotorSliderPos();
        else if (motor == 1)
            OnRightMotorSliderPos();
        else
            OnSliderPos();
        return true;
    }

    // Texts first, then the sliders, which clamp to their range and fire nothing: a value
    // above 100 read from a file shows its number while its slider stands at 100.
    void Refresh() {
        if (!m_pRoot)
            return;
        Record& record = Page::GetRecord();
        for (const auto& row : Page::kRows) {
            if (SOUI::SWindow* pText = m_pRoot->FindChildByName(row.text)) {
                wchar_t text[16];
                swprintf(text, std::size(text), L"%d%%", static_cast<int>(record.*row.value));
                pText->SetWindowText(text);
            }
        }
        for (const auto& row : Page::kRows) {
            if (SOUI::SSliderBar* pSlider = FindSlider(row.slider))
                pSlider->SetValue(record.*row.value);
        }
    }

    void OnApply() {
        if (m_pOwner)
            m_pOwner->ApplyJoySetting();
    }

    // Nothing is sent or stored until apply.
    void OnDefault() {
        Page::GetRecord().ResetDefaults();
        Refresh();
    }

    void OnSliderPos() {
        if (!m_pRoot)
            return;
        Record& record = Page::GetRecord();
        for (const auto& row : Page::kRows) {
            if (SOUI::SSliderBar* pSlider = FindSlider(row.slider))
                record.*row.value = pSlider->GetValue();
        }
        Refresh();
    }

    // Either motor slider runs both motors, each at its own strength.
    void OnMotorSliderPos() {
        OnSliderPos();
        const Record& record = Page::GetRecord();
        g_joystick.StartRumble(MotorByte(record.*Page::kLeftMotor, kFullDeflection),
                               MotorByte(record.*Page::kRightMotor, kFullDeflection), 500);
    }
    void OnRightMotorSliderPos() { OnMotorSliderPos(); }

    IDeviceHandler* m_pOwner;

private:
    // Which motor slider sent the event; kNotAMotor for any other slider.
    static constexpr size_t kNotAMotor = static_cast<size_t>(-1);
    static size_t MotorSliderIndex(const wchar_t* name) {
        for (size_t i = 0; i < std::size(Page::kMotorSliders); ++i) {
            if (wcscmp(name, Page::kMotorSliders[i]) == 0)
                return i;
        }
        return kNotAMotor;
    }
    SOUI::SSliderBar* FindSlider(const wchar_t* name) const {
        return m_pRoot->FindChildByName2<SOUI::SSliderBar>(name);
    }
};
