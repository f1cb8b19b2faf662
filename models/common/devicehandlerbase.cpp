/*
 * Carries out the work shared by every model's handler. ApplyAndSave runs the connected test, one
 * upload and the save, with a message box for each outcome. The upload methods group a model's
 * sequences on one HID handle through SendOnOwnHandle. The rest routes page commands, and places
 * mapping popups on the page's host window.
 */
#include "models/common/devicehandlerbase.h"

#include "device/directinputjoystick.h"
#include "device/errorbox.h"
#include "device/mainlang.h"
#include "kit/widgets/stabctrl.h"
#include "kit/window/eventargs.h"
#include "kit/window/swindow.h"
#include "models/common/pageevent.h"

namespace {

void ShowDeviceWarning() {
    MessageBoxW(GetActiveWindow(), g_strDeviceWarning, g_strTitle, MB_ICONERROR);
}

} // namespace

void CDeviceHandlerBase::ApplyKeymapAndSave(const std::function<AppDataWrite()>& save) {
    ApplyAndSave(&CDeviceHandlerBase::WriteKeymapToDevice, save, L"Save Profile error");
}

void CDeviceHandlerBase::ApplyJoySettingAndSave(const std::function<AppDataWrite()>& save) {
    ApplyAndSave(&CDeviceHandlerBase::WriteJoySettingToDevice, save, L"Save JoySetting error");
}

void CDeviceHandlerBase::ApplyAndSave(bool (CDeviceHandlerBase::*write)(),
                                      const std::function<AppDataWrite()>& save,
                                      const wchar_t* pszSaveError) {
    // The || short-circuits, so with no joystick connected the upload is never tried; either
    // failure returns before save runs.
    if (!g_joystick.m_bConnected || !(this->*write)()) {
        ShowDeviceWarning();
        return;
    }
    const AppDataWrite saved = save();
    // The joystick did take the settings, so the confirmation stands either way.
    MessageBoxW(GetActiveWindow(), g_strApplyOk, g_strTitle, MB_ICONINFORMATION);
    if (!saved)
        ShowFileErrorBox(pszSaveError, saved.strPath, saved.dwError);
}

void CDeviceHandlerBase::RestoreDefaultsIfConfirmed(const std::function<void()>& reset) {
    if (MessageBoxW(GetActiveWindow(), g_strRestoreAsk, g_strTitle, MB_YESNO | MB_ICONWARNING) ==
        IDYES)
        reset();
}

bool CDeviceHandlerBase::TakeCommandFromPage(SOUI::EventArgs* pEvt) {
    if (!IsEventForPage(m_pRoot, pEvt) || pEvt->GetID() != SOUI::EVT_CMD)
        return false;
    // bubbleUp is cleared before OnCommand, so a command goes on only if a handler sets it again.
    // With OnCommand as shown, every EVT_CMD from the page is reported as taken.
    pEvt->bubbleUp = FALSE;
    OnCommand(pEvt);
    return !pEvt->bubbleUp;
}

void CDeviceHandlerBase::OnCommand(SOUI::EventArgs*) {}

HWND CDeviceHandlerBase::HostHwnd() const {
    return m_pRoot ? m_pRoot->GetHostHwnd() : nullptr;
}

void CDeviceHandlerBase::PopupKeyMenu(int x, int y, int* pValue, int defaultValue) {
    RunKeyMappingPopup(Popups(), HostHwnd(), x, y, pValue, defaultValue);
}

void CDeviceHandlerBase::PopupAxisMenu(int x, int y, int* pValue, int defaultValue,
                                       bool bMouseButtonsOnly) {
    RunAxisMappingPopup(Popups(), HostHwnd(), x, y, pValue, defaultValue, bMouseButtonsOnly);
}

bool CDeviceHandlerBase::WriteKeymapToDevice() {
    return SendOnOwnHandle([this](HANDLE hHid) {
        // && keeps the sending order and stops at the first failing sequence; all three share the
        // one opened handle.
        return WriteKeymaps(hHid) && WriteAxisMaps(hHid) && WriteFireSpeeds(hHid);
    });
}

bool CDeviceHandlerBase::WriteJoySettingToDevice() {
    if (!SendOnOwnHandle([this](HANDLE hHid) { return WriteVirtualPos(hHid); }))
        return false;
    SaveAmplifyToRegistry();
    return true;
}

SOUI::STabCtrl* CDeviceHandlerBase::FunctionPages() const {
    // Searched on each call, so the result follows the current layout.
    return m_pRoot ? m_pRoot->FindChildByName2<SOUI::STabCtrl>(L"tabctrl_funPages") : nullptr;
}
