// The device handler of model 8368: the owner of its device page and of the handlers of two
// key-map pages, the setting page and the test page. The four caption buttons map onto five
// function pages; the key-map caption returns to whichever key-map page was shown last. Every
// upload sends all three modes.
#pragma once

#include "device/mappingvalue.h"
#include "models/common/modeldevicehandler.h"
#include "models/threemode/functiontestpage8368.h"
#include "models/threemode/keymappages8368.h"
#include "models/threemode/profile8368.h"
#include "models/threemode/settingpage8368.h"

#include <cstdint>
#include <iterator>

namespace ZUV8368 {

class CDevicePages8368 {
public:
    CDevicePages8368() : m_nLastKeymapPage(-1) {}

    int m_nLastKeymapPage; // PAGE_KEYMAP_A or PAGE_KEYMAP_B once Init has run
    CFuctionTestHandler8368 m_testPage;
    CKeymapPage8368Handler m_keymapPage;
    CKeymapPage8368HandlerB m_keymapPageB;
    CSettingPage8368Handler m_settingPage;

    void RefreshPages();

protected:
    void SetOwner(IDeviceHandler* pOwner);
    void InitPages(SOUI::STabCtrl& pages);
    bool OfferEvent(SOUI::EventArgs* pEvt);
    int FunctionPageOfCaption(int caption) const;
    void OnPageSelected(int page);
};

struct HandlerTraits8368 {
    using Model = Model8368;
    using Pages = CDevicePages8368;
    using SettingPage = SettingPage8368;
    using Record = CFileJoySetting8368;
    static CProfile8368& Profile() { return g_profile; }

    // Keys 21 and 22 get neither a key map nor a fire speed.
    static constexpr uint8_t kKeymapKeys[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                              13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 26};
    static constexpr const uint8_t (&kFireKeys)[std::size(kKeymapKeys)] = kKeymapKeys;
    // The codes rise in sending order; Z is stored after RX and RY but goes fifth.
    static constexpr CFeatureUploads::AxisSend kAxisMaps[] = {
        {33, ModeKeymapRecord::X_Left},   {34, ModeKeymapRecord::X_Right},
        {35, ModeKeymapRecord::Y_Up},     {36, ModeKeymapRecord::Y_Down},
        {37, ModeKeymapRecord::Z},        {38, ModeKeymapRecord::RZ_Left},
        {39, ModeKeymapRecord::RZ_Right}, {40, ModeKeymapRecord::RX},
        {41, ModeKeymapRecord::RY},       {42, ModeKeymapRecord::Slider},
    };
    // The wire sends RZ before RX and RY, unlike the file.
    static constexpr CFeatureUploads::DeadZoneSend<Record> kDeadZones[] = {
        {33, &Record::m_nVirtualPosX},      {35, &Record::m_nVirtualPosY},
        {37, &Record::m_nVirtualPosZ},      {38, &Record::m_nVirtualPosRZ},
        {40, &Record::m_nVirtualPosRX},     {41, &Record::m_nVirtualPosRY},
        {42, &Record::m_nVirtualPosSlider},
    };

    static constexpr int kPopupJoyButtons = 16;
    static constexpr AxisMenuEntry kPopupAxes[] = {
        {AXIS_CODE_X_NEG, MENU_TEXT_JOY_X_AXIS},  {AXIS_CODE_Y_NEG, MENU_TEXT_JOY_Y_AXIS},
        {AXIS_CODE_Z, MENU_TEXT_JOY_Z},           {AXIS_CODE_RZ_NEG, MENU_TEXT_JOY_RZ_AXIS},
        {AXIS_CODE_RX, MENU_TEXT_JOY_RX},         {AXIS_CODE_RY, MENU_TEXT_JOY_RY},
        {AXIS_CODE_SLIDER, MENU_TEXT_JOY_SLIDER},
    };
};

using CDeviceHandler8368 = TModelDeviceHandler<HandlerTraits8368>;

} // namespace ZUV8368

extern template class TModelDeviceHandler<ZUV8368::HandlerTraits8368>;
