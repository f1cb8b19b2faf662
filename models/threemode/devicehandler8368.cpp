#include "models/threemode/devicehandler8368.h"

#include "device/amplifyregistry.h"
#include "device/directinputjoystick.h"
#include "kit/widgets/stabctrl.h"
#include "kit/window/swindow.h"
#include "models/common/mappingpopups.h"
#include "models/threemode/joysetting8368.h"
#include "models/threemode/model8368.h"
#include "models/threemode/profile8368.h"
#include "models/threemode/textmodule8368.h"

namespace ZUV8368 {

namespace {

// Keys 21 and 22 get neither a key map nor a fire speed.
const uint8_t kKeys[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                         13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 26};

// The codes rise in sending order; Z is stored after RX and RY but goes fifth.
const CFeatureUploads::AxisSend kAxisMaps[] = {
    {33, ModeKeymapRecord::X_Left},   {34, ModeKeymapRecord::X_Right},
    {35, ModeKeymapRecord::Y_Up},     {36, ModeKeymapRecord::Y_Down},
    {37, ModeKeymapRecord::Z},        {38, ModeKeymapRecord::RZ_Left},
    {39, ModeKeymapRecord::RZ_Right}, {40, ModeKeymapRecord::RX},
    {41, ModeKeymapRecord::RY},       {42, ModeKeymapRecord::Slider},
};

// The wire sends RZ before RX and RY, unlike the file. The dead zones are not kept per mode:
// every mode gets the same seven.
const CFeatureUploads::DeadZoneSend<CFileJoySetting8368> kDeadZones[] = {
    {33, &CFileJoySetting8368::m_nVirtualPosX},      {35, &CFileJoySetting8368::m_nVirtualPosY},
    {37, &CFileJoySetting8368::m_nVirtualPosZ},      {38, &CFileJoySetting8368::m_nVirtualPosRZ},
    {40, &CFileJoySetting8368::m_nVirtualPosRX},     {41, &CFileJoySetting8368::m_nVirtualPosRY},
    {42, &CFileJoySetting8368::m_nVirtualPosSlider},
};

// The mode is the outer loop of every sequence.
template <class SendMode> bool InEveryMode(SendMode sendMode) {
    for (int mode = 0; mode < Model8368::kModeCount; ++mode)
        if (!sendMode(static_cast<uint8_t>(mode), g_profile.m_modes[mode]))
            return false;
    return true;
}

} // namespace

CDeviceHandler8368::CDeviceHandler8368() : m_nLastKeymapPage(-1) {
    m_keymapPage.m_pOwner = this;
    m_keymapPageB.m_pOwner = this;
    m_settingPage.m_pOwner = this;
}

void CDeviceHandler8368::Init(SOUI::SWindow* pRoot) {
    CMyHandlerBase::Init(pRoot);
    if (SOUI::STabCtrl* pPages = FunctionPages()) {
        InitPage(m_keymapPage, pPages->GetPage(PAGE_KEYMAP_A));
        InitPage(m_keymapPageB, pPages->GetPage(PAGE_KEYMAP_B));
        InitPage(m_settingPage, pPages->GetPage(PAGE_SETTING));
        InitPage(m_testPage, pPages->GetPage(PAGE_TEST));
    }
    SelectFunctionPage(PAGE_KEYMAP_A);
}

void CDeviceHandler8368::OnCaptionPage(int page) {
    if (!m_pRoot)
        return;
    switch (page) {
    case 0:
        SelectFunctionPage(m_nLastKeymapPage == PAGE_KEYMAP_B ? PAGE_KEYMAP_B : PAGE_KEYMAP_A);
        break;
    case 1:
        SelectFunctionPage(PAGE_SETTING);
        break;
    case 2:
        SelectFunctionPage(PAGE_TEST);
        break;
    case 3:
        SelectFunctionPage(PAGE_ABOUT);
        break;
    default:
        break;
    }
}

bool CDeviceHandler8368::HandleEvent(SOUI::EventArgs* pEvt) {
    if (m_keymapPage.HandleEvent(pEvt) || m_keymapPageB.HandleEvent(pEvt) ||
        m_testPage.HandleEvent(pEvt) || m_settingPage.HandleEvent(pEvt))
        return true;
    return TakeCommandFromPage(pEvt);
}

void CDeviceHandler8368::RefreshPages() {
    m_keymapPage.Refresh();
    m_keymapPageB.Refresh();
    m_settingPage.Refresh();
}

void CDeviceHandler8368::LoadProfileFromFile() {
    g_profile.ImportFromFile();
    RefreshPages();
}

void CDeviceHandler8368::SaveProfileToFile() {
    g_profile.ExportToFile();
}

void CDeviceHandler8368::ApplyKeymap() {
    ApplyKeymapAndSave([] { return g_profile.WriteToAppPath(); });
}

void CDeviceHandler8368::ApplyJoySetting() {
    ApplyJoySettingAndSave([] { return g_joySetting.WriteToAppPath(); });
}

// All three modes go back to their defaults; the current mode stays.
void CDeviceHandler8368::RestoreKeymapDefaults() {
    RestoreDefaultsIfConfirmed([this] {
        g_profile.ResetDefaults();
        RefreshPages();
    });
}

void CDeviceHandler8368::SelectFunctionPage(int page) {
    if (SOUI::STabCtrl* pPages = FunctionPages())
        pPages->SelectPage(page);
    if (page == PAGE_KEYMAP_A || page == PAGE_KEYMAP_B)
        m_nLastKeymapPage = page;
    m_testPage.m_bActive = page == PAGE_TEST;
    RefreshPages();
}

bool CDeviceHandler8368::SaveAmplifyToRegistry() {
    WriteAmplifyToRegistry(g_joySetting.m_nLeftAmplify, g_joySetting.m_nRightAmplify);
    return true;
}

bool CDeviceHandler8368::WriteKeymaps(HANDLE hHid) {
    return InEveryMode([hHid](uint8_t mode, const ModeKeymapRecord& record) {
        return SendKeymaps(hHid, mode, record.keyMap, kKeys);
    });
}

bool CDeviceHandler8368::WriteAxisMaps(HANDLE hHid) {
    return InEveryMode([hHid](uint8_t mode, const ModeKeymapRecord& record) {
        return SendAxisMaps(hHid, mode, record.axisMap, kAxisMaps);
    });
}

bool CDeviceHandler8368::WriteFireSpeeds(HANDLE hHid) {
    return InEveryMode([hHid](uint8_t mode, const ModeKeymapRecord& record) {
        return SendFireSpeeds(hHid, mode, record.fireSpeed, kKeys);
    });
}

bool CDeviceHandler8368::WriteVirtualPos(HANDLE hHid) {
    return InEveryMode([hHid](uint8_t mode, const ModeKeymapRecord&) {
        return SendVirtualPos(hHid, mode, g_joySetting, kDeadZones);
    });
}

MappingPopupModel CDeviceHandler8368::Popups() const {
    return ThreeModePopups(g_menuTexts, g_mappingNames);
}

} // namespace ZUV8368
