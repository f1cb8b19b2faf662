// Stands in for the main window in the pages' tests: an 800 by 450 kit host, shown and in
// the foreground, whose tab control "tabctrl_devices" holds the device pages (0: model 8368,
// 1: 8342, 2: 8329, 3: 8317, 4: no joystick). It owns the models' device handlers, gives
// each its page, offers them every event in the main window's order, passes a caption page
// to all, and takes the device link's messages as the main window does: a poll tick updates
// every test page, a device check selects the model's tab and uploads quietly.
#pragma once

#include "kit/host/shostwnd.h"
#include "models/single/devicehandler.h"
#include "models/threemode/devicehandler8368.h"

#include <windows.h>

#include <cstdint>
#include <vector>

class CHidDirectInputWnd;

namespace zuvtest {

class PageHost : public SOUI::SHostWnd {
public:
    enum DeviceTab { TAB_8368, TAB_8342, TAB_8329, TAB_8317, TAB_NO_JOYSTICK };

    PageHost();
    ~PageHost() override;
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // Creates the window, shows it in the foreground and gives every handler its page;
    // false when any step failed.
    bool Open();
    // The real device link with this host as its receiver: it opens the first known
    // joystick, runs the device check and ticks every 33 ms until StopDeviceLink.
    bool StartDeviceLink();
    void StopDeviceLink();

    // What a caption button does: the same function page in every handler.
    void OnCaptionPage(int page);
    void SelectDeviceTab(int tab);
    int CurrentDeviceTab() const;

    SOUI::SWindow* DevicePage(int tab) const;
    SOUI::SWindow* FunctionPage(int tab, int page) const;
    // A widget of a function page by name (any depth), or null.
    SOUI::SWindow* Widget(int tab, int page, const wchar_t* name) const;
    // The middle of a widget on the screen.
    POINT ScreenCentre(const SOUI::SWindow* pWidget) const;

    BOOL HandleEvent(SOUI::EventArgs* pEvt) override;
    BOOL ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                            LRESULT& lResult) override;

    ZUV8368::CDeviceHandler8368 m_handler8368;
    ZUV8342::CDeviceHandler8342 m_handler8342;
    ZUV8329::CDeviceHandler8329 m_handler8329;
    ZUV8317::CDeviceHandler8317 m_handler8317;

    // What the device link delivered.
    int pollTicks = 0;
    int deviceChecks = 0;

private:
    // One model as the host routes it, in the main window's order.
    struct Model {
        uint16_t pid;
        int tab;
        CDeviceHandlerBase* handler;
        void (*updateTestView)(PageHost&);
    };
    std::vector<Model> Models();
    void OnPollTick();
    void OnDeviceCheck();

    CHidDirectInputWnd* m_pDeviceLink = nullptr;
};

} // namespace zuvtest
