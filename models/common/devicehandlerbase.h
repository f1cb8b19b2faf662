// What the device handler of every model shares: the interface its pages and the main window
// call, the uploads' builders and frame, the boxes of apply, restore and the closing rule of
// its event chain. A model adds its pages, its tables and the files it saves.
#pragma once

#include "device/appdatafile.h"
#include "models/common/featureuploads.h"
#include "models/common/idevicehandler.h"
#include "models/common/mappingpopups.h"
#include "models/common/myhandlerbase.h"

#include <windows.h>

#include <functional>

namespace SOUI {
class EventArgs;
class STabCtrl;
class SWindow;
} // namespace SOUI

// Gives a page handler its function page; a layout without the page leaves the handler
// without a root.
template <class Page> void InitFunctionPage(Page& page, SOUI::SWindow* pPage) {
    if (pPage)
        page.Init(pPage);
}

class CDeviceHandlerBase : public CMyHandlerBase, public IDeviceHandler, public CFeatureUploads {
public:
    // A caption button was pressed: 0 key map, 1 joystick setting, 2 function test, 3 about.
    virtual void OnCaptionPage(int page) = 0;
    // True when the handler took the event; the main window then offers it to nobody else.
    virtual bool HandleEvent(SOUI::EventArgs* pEvt) = 0;

    // IDeviceHandler: what every model does alike.
    void PopupKeyMenu(int x, int y, int* pValue, int defaultValue) override;
    void PopupAxisMenu(int x, int y, int* pValue, int defaultValue,
                       bool bMouseButtonsOnly) override;
    // Both uploads need an open device only: a device check runs before the new device's
    // first poll, while the connected flag still holds the last poll of the one before.
    bool WriteKeymapToDevice() override;
    // The registry values follow only a complete batch, once its handle is closed.
    bool WriteJoySettingToDevice() override;

    // The model's sequences, each one part of its stored settings in sending order; the first
    // failure ends a sequence with false.
    virtual bool WriteKeymaps(HANDLE hHid) = 0;
    virtual bool WriteAxisMaps(HANDLE hHid) = 0;
    virtual bool WriteFireSpeeds(HANDLE hHid) = 0;
    virtual bool WriteVirtualPos(HANDLE hHid) = 0;

protected:
    // What the model's mapping popups list.
    virtual MappingPopupModel Popups() const = 0;

    // The device page's "tabctrl_funPages"; null before Init or when the layout lacks it.
    SOUI::STabCtrl* FunctionPages() const;

    // Apply the key map: the connected test, the upload, then save and confirm. A failure shows
    // the device warning and saves nothing. A save that fails after the joystick took the key
    // map is reported after the confirmation, or the next start would bring back the old file.
    void ApplyKeymapAndSave(const std::function<AppDataWrite()>& save);
    // The same for the joystick setting.
    void ApplyJoySettingAndSave(const std::function<AppDataWrite()>& save);
    // Asks the restore question; only Yes runs reset.
    void RestoreDefaultsIfConfirmed(const std::function<void()>& reset);

    // The end of the event chain once no page handler took the event: a command from inside
    // the device page is taken here, so no other model's handler sees it.
    bool TakeCommandFromPage(SOUI::EventArgs* pEvt);
    // A command nobody else took; it has no effect.
    void OnCommand(SOUI::EventArgs* pEvt);

    // The native window holding the device page, owner of the mapping popups; null before Init.
    HWND HostHwnd() const;

private:
    // The connected test, the upload by write, then save and confirm.
    void ApplyAndSave(bool (CDeviceHandlerBase::*write)(),
                      const std::function<AppDataWrite()>& save, const wchar_t* pszSaveError);
};
