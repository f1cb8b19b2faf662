// The device handler of a single-mode model: the owner of its device page and of the three
// function pages' handlers, and the model's operations behind IDeviceHandler. One design,
// instantiated per model over its traits, profile and joystick-setting record.
#pragma once

#include "device/amplifyregistry.h"
#include "device/directinputjoystick.h"
#include "kit/widgets/stabctrl.h"
#include "kit/window/swindow.h"
#include "models/common/devicehandlerbase.h"
#include "models/common/mappingpopups.h"
#include "models/single/joysetting.h"
#include "models/single/keymappage.h"
#include "models/single/profile.h"
#include "models/single/singlesettingpage.h"
#include "models/single/singletestpage.h"
#include "models/single/singletextmodule.h"

#include <type_traits>

// What a single-mode upload sends, in sending order; every report carries mode 0.
namespace SingleModeUploads {
// Keys 21 and 22 get no key map.
inline constexpr uint8_t kKeymapKeys[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                          13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 26};
// Z is stored last but sent fifth, so that the codes rise.
inline constexpr CFeatureUploads::AxisSend kAxisMaps[] = {
    {33, KeymapRecord::X_Left},  {34, KeymapRecord::X_Right}, {35, KeymapRecord::Y_Up},
    {36, KeymapRecord::Y_Down},  {37, KeymapRecord::Z},       {38, KeymapRecord::RZ_Left},
    {39, KeymapRecord::RZ_Right}};
// Every key gets a fire speed, 21 and 22 included.
inline constexpr uint8_t kFireKeys[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                        14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
} // namespace SingleModeUploads

template <class Model, auto& kProfile, auto& kJoySetting>
class CSingleDeviceHandler : public CDeviceHandlerBase {
public:
    enum FunctionPage { PAGE_KEYMAP, PAGE_SETTING, PAGE_TEST, PAGE_ABOUT, PAGE_COUNT };

    CSingleDeviceHandler() {
        m_keymapPage.m_pOwner = this;
        m_settingPage.m_pOwner = this;
    }

    void Init(SOUI::SWindow* pRoot) override {
        CMyHandlerBase::Init(pRoot);
        if (SOUI::STabCtrl* pPages = FunctionPages()) {
            InitPage(m_keymapPage, pPages->GetPage(PAGE_KEYMAP));
            InitPage(m_settingPage, pPages->GetPage(PAGE_SETTING));
            InitPage(m_testPage, pPages->GetPage(PAGE_TEST));
        }
        SelectFunctionPage(PAGE_KEYMAP);
    }

    // Caption and function pages coincide in this family.
    void OnCaptionPage(int page) override {
        if (m_pRoot && page >= 0 && page < PAGE_COUNT)
            SelectFunctionPage(page);
    }

    bool HandleEvent(SOUI::EventArgs* pEvt) override {
        if (m_keymapPage.HandleEvent(pEvt) || m_testPage.HandleEvent(pEvt) ||
            m_settingPage.HandleEvent(pEvt))
            return true;
        return TakeCommandFromPage(pEvt);
    }

    // Key-map and setting pages show the current profile and setting; the test page draws
    // on its own ticks.
    void RefreshPages() {
        m_keymapPage.Refresh();
        m_settingPage.Refresh();
    }

    // IDeviceHandler
    void LoadProfileFromFile() override {
        kProfile.ImportFromFile();
        RefreshPages();
    }
    void SaveProfileToFile() override { kProfile.ExportToFile(); }
    void ApplyKeymap() override {
        ApplyKeymapAndSave([] { return kProfile.WriteToAppPath(); });
    }
    void ApplyJoySetting() override {
        ApplyJoySettingAndSave([] { return kJoySetting.WriteToAppPath(); });
    }
    // Neither saved nor sent here: that waits for the next apply or device check.
    void RestoreKeymapDefaults() override {
        RestoreDefaultsIfConfirmed([this] {
            kProfile.ResetDefaults();
            RefreshPages();
        });
    }
    // The tab control does nothing for the page already shown; the flag and the refresh
    // follow every call.
    void SelectFunctionPage(int page) override {
        if (SOUI::STabCtrl* pPages = FunctionPages())
            pPages->SelectPage(page);
        m_testPage.m_bActive = page == PAGE_TEST;
        RefreshPages();
    }
    bool SaveAmplifyToRegistry() override {
        WriteAmplifyToRegistry(kJoySetting.amplify, kJoySetting.amplify);
        return true;
    }
    // The sequences read record 0 whatever the current mode.
    bool WriteKeymaps(HANDLE hHid) override {
        return SendKeymaps(hHid, 0, kProfile.m_modes[0].keyMap, SingleModeUploads::kKeymapKeys);
    }
    bool WriteAxisMaps(HANDLE hHid) override {
        return SendAxisMaps(hHid, 0, kProfile.m_modes[0].axisMap, SingleModeUploads::kAxisMaps);
    }
    bool WriteFireSpeeds(HANDLE hHid) override {
        return SendFireSpeeds(hHid, 0, kProfile.m_modes[0].fireSpeed, SingleModeUploads::kFireKeys);
    }
    bool WriteVirtualPos(HANDLE hHid) override {
        return SendVirtualPos(hHid, 0, kJoySetting, kDeadZones);
    }

    CSingleFunctionTestHandler<Model> m_testPage;
    TKeymapPageHandler<Model, kProfile> m_keymapPage;
    SingleSettingPageHandler<Model> m_settingPage;

private:
    using JoySetting = std::remove_reference_t<decltype(kJoySetting)>;
    static constexpr DeadZoneSend<JoySetting> kDeadZones[] = {{33, &JoySetting::virtualPosX},
                                                              {35, &JoySetting::virtualPosY},
                                                              {37, &JoySetting::virtualPosZ},
                                                              {38, &JoySetting::virtualPosRZ}};

    MappingPopupModel Popups() const override {
        return SingleModePopups(TModelTextModule<Model>::s_menuTexts,
                                TModelTextModule<Model>::s_mappingNames);
    }
};

extern template class CSingleDeviceHandler<SingleModel8317, ZUV8317::g_profile,
                                           ZUV8317::g_joySetting>;
extern template class CSingleDeviceHandler<SingleModel8329, ZUV8329::g_profile,
                                           ZUV8329::g_joySetting>;
extern template class CSingleDeviceHandler<SingleModel8342, ZUV8342::g_profile,
                                           ZUV8342::g_joySetting>;

namespace ZUV8317 {
using CDeviceHandler8317 = CSingleDeviceHandler<SingleModel8317, g_profile, g_joySetting>;
}
namespace ZUV8329 {
using CDeviceHandler8329 = CSingleDeviceHandler<SingleModel8329, g_profile, g_joySetting>;
}
namespace ZUV8342 {
using CDeviceHandler8342 = CSingleDeviceHandler<SingleModel8342, g_profile, g_joySetting>;
}
