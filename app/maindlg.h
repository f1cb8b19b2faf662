// The main window: the tab of the connected model or the picture that asks for one, the
// caption with its page buttons, the four device handlers, and the commands of the tray and
// of a second start.
#pragma once

#include "kit/core/scoped.h"
#include "kit/host/shostwnd.h"
#include "models/single/devicehandler.h"
#include "models/threemode/devicehandler8368.h"

class CHidDirectInputWnd;
namespace SOUI {
class STabCtrl;
}

class CMainDlg : public SOUI::SHostWnd {
public:
    CMainDlg();
    // The device window goes first (it reports to the handlers), then the handlers
    // (members, in reverse order), then the host part.
    ~CMainDlg() override;

    BOOL ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                            LRESULT& lResult) override;
    BOOL HandleEvent(SOUI::EventArgs* pEvt) override;

    void OnCaptionPage(int page);
    void SelectDevicePage(int page);
    void ShowCaptionButtons(bool bShow);
    // Marks the window as the running copy's (the instance property), once the start-up has
    // shown or hidden it: a second start finds it by that mark.
    void TakeCommands();

    SOUI::ScopedSelfDeletingWnd<CHidDirectInputWnd> m_pHidWnd;
    bool m_bExitPending = false; // the exit command came; the loop is yet to end
    ZUV8368::CDeviceHandler8368 m_handler8368;
    ZUV8342::CDeviceHandler8342 m_handler8342;
    ZUV8329::CDeviceHandler8329 m_handler8329;
    ZUV8317::CDeviceHandler8317 m_handler8317;

protected:
    BOOL MessageMap(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    int OnCreate(LPCREATESTRUCTW lpCreateStruct);
    BOOL OnInitDialog();
    void OnClose();
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnDeviceCheck();
    LRESULT OnPollTick();
    void OnTrayCommand(UINT uNotifyCode, int nID, HWND hCtrl);

    void OnBtnMin();
    void OnBtnKeymapPage() { OnCaptionPage(0); }
    void OnBtnJoystickSetting() { OnCaptionPage(1); }
    void OnBtnFunctionTest() { OnCaptionPage(2); }
    void OnBtnAbout() { OnCaptionPage(3); }
    void OnExit();

    void LoadCustomBackground();
    void ApplyMainLangTexts();
    // Whatever the skin's layout says: the window tree shows, and a tray icon is there.
    void KeepReachable();

private:
    SOUI::SWindow* FindWidget(LPCWSTR pszName) const;
    SOUI::STabCtrl* FindTabDevices() const;
};
