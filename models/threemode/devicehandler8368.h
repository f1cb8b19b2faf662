// The device handler of model 8368: the owner of its device page and of the handlers of two
// key-map pages, the setting page and the test page. The four caption buttons map onto five
// function pages; the key-map caption returns to whichever key-map page was shown last.
#pragma once

#include "models/common/devicehandlerbase.h"
#include "models/threemode/functiontestpage8368.h"
#include "models/threemode/keymappages8368.h"
#include "models/threemode/settingpage8368.h"

#include <windows.h>

namespace ZUV8368 {

class CDeviceHandler8368 : public CDeviceHandlerBase {
public:
    CDeviceHandler8368();

    void Init(SOUI::SWindow* pRoot) override;
    void OnCaptionPage(int page) override;
    bool HandleEvent(SOUI::EventArgs* pEvt) override;
    void RefreshPages();

    // IDeviceHandler
    void LoadProfileFromFile() override;
    void SaveProfileToFile() override;
    void ApplyKeymap() override;
    void ApplyJoySetting() override;
    void RestoreKeymapDefaults() override;
    void SelectFunctionPage(int page) override;
    bool SaveAmplifyToRegistry() override;

    // Every sequence sends all of mode 0, then mode 1, then mode 2, whatever mode the pages
    // show; the first failure ends it.
    bool WriteKeymaps(HANDLE hHid) override;
    bool WriteAxisMaps(HANDLE hHid) override;
    bool WriteFireSpeeds(HANDLE hHid) override;
    bool WriteVirtualPos(HANDLE hHid) override;

    int m_nLastKeymapPage; // PAGE_KEYMAP_A or PAGE_KEYMAP_B once Init has run
    CFuctionTestHandler8368 m_testPage;
    CKeymapPage8368Handler m_keymapPage;
    CKeymapPage8368HandlerB m_keymapPageB;
    CSettingPage8368Handler m_settingPage;

private:
    MappingPopupModel Popups() const override;
};

} // namespace ZUV8368
