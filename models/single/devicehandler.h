// The device handler of a single-mode model: the owner of its device page and of the three
// function pages' handlers. Caption and function pages coincide in this family, and every
// upload carries mode 0.
#pragma once

#include "device/mappingvalue.h"
#include "kit/widgets/stabctrl.h"
#include "models/common/modeldevicehandler.h"
#include "models/single/keymappage.h"
#include "models/single/singlesettingpage.h"
#include "models/single/singletestpage.h"

#include <cstdint>

template <class Model, auto& kProfile> class CSingleModePages {
public:
    enum FunctionPage { PAGE_KEYMAP, PAGE_SETTING, PAGE_TEST, PAGE_ABOUT, PAGE_COUNT };

    CSingleFunctionTestHandler<Model> m_testPage;
    TKeymapPageHandler<Model, kProfile> m_keymapPage;
    SingleSettingPageHandler<Model> m_settingPage;

    // Key-map and setting pages show the current profile and setting; the test page draws
    // on its own ticks.
    void RefreshPages() {
        m_keymapPage.Refresh();
        m_settingPage.Refresh();
    }

protected:
    void SetOwner(IDeviceHandler* pOwner) {
        m_keymapPage.m_pOwner = pOwner;
        m_settingPage.m_pOwner = pOwner;
    }
    void InitPages(SOUI::STabCtrl& pages) {
        InitFunctionPage(m_keymapPage, pages.GetPage(PAGE_KEYMAP));
        InitFunctionPage(m_settingPage, pages.GetPage(PAGE_SETTING));
        InitFunctionPage(m_testPage, pages.GetPage(PAGE_TEST));
    }
    bool OfferEvent(SOUI::EventArgs* pEvt) {
        return m_keymapPage.HandleEvent(pEvt) || m_testPage.HandleEvent(pEvt) ||
               m_settingPage.HandleEvent(pEvt);
    }
    int FunctionPageOfCaption(int caption) const {
        return caption >= 0 && caption < PAGE_COUNT ? caption : -1;
    }
    void OnPageSelected(int page) { m_testPage.m_bActive = page == PAGE_TEST; }
};

template <class ModelTraits, auto& kProfile> struct SingleModeHandlerTraits {
    using Model = ModelTraits;
    using Pages = CSingleModePages<Model, kProfile>;
    using SettingPage = SingleSettingPage<Model>;
    using Record = typename SettingPage::Record;
    static auto& Profile() { return kProfile; }

    // Keys 21 and 22 get no key map.
    static constexpr uint8_t kKeymapKeys[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                              13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 26};
    // Every key gets a fire speed, 21 and 22 included.
    static constexpr uint8_t kFireKeys[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                            14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
    // Z is stored last but sent fifth, so that the codes rise.
    static constexpr CFeatureUploads::AxisSend kAxisMaps[] = {
        {33, KeymapRecord::X_Left},  {34, KeymapRecord::X_Right}, {35, KeymapRecord::Y_Up},
        {36, KeymapRecord::Y_Down},  {37, KeymapRecord::Z},       {38, KeymapRecord::RZ_Left},
        {39, KeymapRecord::RZ_Right}};
    static constexpr CFeatureUploads::DeadZoneSend<Record> kDeadZones[] = {
        {33, &Record::virtualPosX},
        {35, &Record::virtualPosY},
        {37, &Record::virtualPosZ},
        {38, &Record::virtualPosRZ}};

    static constexpr int kPopupJoyButtons = 12;
    static constexpr AxisMenuEntry kPopupAxes[] = {
        {AXIS_CODE_X_NEG, MENU_TEXT_JOY_X_AXIS},
        {AXIS_CODE_Y_NEG, MENU_TEXT_JOY_Y_AXIS},
        {AXIS_CODE_Z, MENU_TEXT_JOY_Z},
        {AXIS_CODE_RZ_NEG, MENU_TEXT_JOY_RZ_AXIS},
    };
};

template <class Model, auto& kProfile>
using CSingleDeviceHandler = TModelDeviceHandler<SingleModeHandlerTraits<Model, kProfile>>;

extern template class TModelDeviceHandler<
    SingleModeHandlerTraits<SingleModel8317, ZUV8317::g_profile>>;
extern template class TModelDeviceHandler<
    SingleModeHandlerTraits<SingleModel8329, ZUV8329::g_profile>>;
extern template class TModelDeviceHandler<
    SingleModeHandlerTraits<SingleModel8342, ZUV8342::g_profile>>;

namespace ZUV8317 {
using CDeviceHandler8317 = CSingleDeviceHandler<SingleModel8317, g_profile>;
}
namespace ZUV8329 {
using CDeviceHandler8329 = CSingleDeviceHandler<SingleModel8329, g_profile>;
}
namespace ZUV8342 {
using CDeviceHandler8342 = CSingleDeviceHandler<SingleModel8342, g_profile>;
}
