// The joystick-setting and function-test pages of the three single-mode models in a kit host
// that stands in for the main window: the device pages 8342, 8329 and 8317 as tabs, events
// offered to the models in that order (test page before setting page, as the device handler
// does), and a recording owner in place of each device handler.
#pragma once

#include "buildsettings.h"
#include "device/directinputjoystick.h"
#include "kit/host/shostwnd.h"
#include "kit/widgets/stabctrl.h"
#include "models/common/idevicehandler.h"
#include "models/single/singlesettingpage.h"
#include "models/single/singletestpage.h"
#include "tests/support/simjoystick.h"

#include <gtest/gtest.h>

#include <memory>

// Counts what the pages ask of their device handler.
class RecordingOwner : public IDeviceHandler {
public:
    void LoadProfileFromFile() override { ++others; }
    void SaveProfileToFile() override { ++others; }
    void ApplyKeymap() override { ++applyKeymap; }
    void ApplyJoySetting() override { ++applyJoySetting; }
    void RestoreKeymapDefaults() override { ++others; }
    void SelectFunctionPage(int) override { ++others; }
    void PopupKeyMenu(int, int, int*, int) override { ++others; }
    void PopupAxisMenu(int, int, int*, int, bool) override { ++others; }
    bool SaveAmplifyToRegistry() override { return ++others, true; }
    bool WriteKeymapToDevice() override { return ++others, true; }
    bool WriteJoySettingToDevice() override { return ++others, true; }

    int applyKeymap = 0;
    int applyJoySetting = 0;
    int others = 0;
};

template <class Model> struct ModelPages {
    RecordingOwner owner;
    SingleSettingPageHandler<Model> setting;
    CSingleFunctionTestHandler<Model> test;
};

class PagesHost : public SOUI::SHostWnd {
public:
    PagesHost();
    BOOL HandleEvent(SOUI::EventArgs* pEvt) override;
    // The function pages of a model's device page (device tab 0 8342, 1 8329, 2 8317).
    SOUI::STabCtrl* FunctionPages(int deviceTab) const;
    // Shows the model's device tab and its function page, with the test page active
    // exactly when that page is the test page.
    void Select(int deviceTab, int functionPage);

    ModelPages<SingleModel8342> p8342;
    ModelPages<SingleModel8329> p8329;
    ModelPages<SingleModel8317> p8317;
};

// A shown, foreground host with its pages given out, and the simulated joystick world
// with model 8317 attached but not yet polled.
class PagesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One poll of the open joystick, as the poll tick makes it, and m_bConnected as it sets.
    void Poll();
    // Polls, then updates the three test pages in the main window's order.
    void Tick();
    // Waits for the rumble thread started last to end by itself.
    bool WaitRumbleEnd(DWORD timeoutMs = 3000);
    // The motors of the first report of the last rumble (-1, -1 when none arrived).
    std::pair<int, int> FirstRumble(DWORD timeoutMs = 3000);
    SOUI::SWindow* Widget(int deviceTab, int functionPage, const wchar_t* name) const;
    HWND hwnd() const { return m_host->m_hWnd; }

    zuvtest::SimJoystick sim;
    int m_joystick = 0;
    std::unique_ptr<PagesHost> m_host;
};
