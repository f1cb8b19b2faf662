// The key-map page of model 8317 in a host standing in for the main window, with an owner
// that runs the real popups, and a person who works the popups and dialogs by real clicks.
#pragma once

#include "kit/host/shostwnd.h"
#include "models/common/idevicehandler.h"
#include "models/single/keymappage.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>

namespace keymaptest {

// What the page asks of its device handler; the popups are the real ones, owned by hOwner.
class TestOwner : public IDeviceHandler {
public:
    void LoadProfileFromFile() override { Count(loads); }
    void SaveProfileToFile() override { Count(saves); }
    void ApplyKeymap() override { Count(applies); }
    void ApplyJoySetting() override { Count(others); }
    void RestoreKeymapDefaults() override { Count(restores); }
    void SelectFunctionPage(int) override { Count(others); }
    void PopupKeyMenu(int x, int y, int* pValue, int defaultValue) override;
    void PopupAxisMenu(int x, int y, int* pValue, int defaultValue,
                       bool bMouseButtonsOnly) override;
    bool SaveAmplifyToRegistry() override { return Count(others), true; }
    bool WriteKeymapToDevice() override { return Count(others), true; }
    bool WriteJoySettingToDevice() override { return Count(others), true; }

    void Clear();

    HWND hOwner = nullptr;
    // Runs inside load, save, apply and restore.
    std::function<void()> onCall;
    int loads = 0, saves = 0, applies = 0, restores = 0, others = 0;
    int keyPopups = 0, axisPopups = 0;
    bool lastButtonsOnly = false;

private:
    void Count(int& counter);
};

// The size of a popup's top menu and the pitch of its entries and of its sub-menu's.
struct PopupShape {
    int width, height, pitch, subPitch;
};
// Key popup: four entries, each followed by a separator; axis popup: four entries.
constexpr PopupShape kKeyPopup = {101, 2 + 4 * 27, 27, 27};
constexpr PopupShape kAxisPopup = {101, 2 + 4 * 26, 26, 26};

// A person at an open popup (on a helper thread). Each step waits for what it works on.
struct Popup {
    HWND menu;
    DWORD thread;
    PopupShape shape;

    Popup& Entry(int index);
    // Rests on the joystick entry until its sub-menu opens, then clicks one of its entries.
    Popup& SubEntry(int index);
    // The keyboard dialog's key "1".
    Popup& KeyboardKey1();
    Popup& CloseKeyboard();
    Popup& MouseXLeft();
    Popup& MouseMiddle();
    Popup& CloseMouse();
    // The sub-menu's window once it is open, or null.
    HWND WaitSubMenu() const;
};
using Person = std::function<void(Popup&)>;

class KeymapHost : public SOUI::SHostWnd {
public:
    explicit KeymapHost(CKeymapPageCore& page);
    BOOL HandleEvent(SOUI::EventArgs* pEvt) override;

private:
    CKeymapPageCore& m_page;
};

class KeymapPageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Device tab 3 is model 8317's; page 0 of its function pages is the key-map page.
    SOUI::SWindow* FunctionPage(int index) const;
    SOUI::SWindow* OtherModelKeymapPage() const;
    SOUI::SWindow* Widget(const wchar_t* name) const;
    SOUI::SStringW WidgetText(const wchar_t* name) const;
    // False for a missing widget too.
    bool IsShown(const wchar_t* name) const;
    bool IsChecked(const wchar_t* name) const;
    POINT WidgetCentre(const wchar_t* name) const;

    // Clicks a widget of the page and lets the page handle it.
    void ClickWidget(const wchar_t* name);
    // Clicks a widget that opens a popup and lets person work it; returns once every menu
    // and dialog is gone.
    void RunPopup(const wchar_t* name, const PopupShape& shape, const Person& person);
    // The same for a command from a widget that no click can reach (a hidden one).
    void RunPopupByCommand(const wchar_t* name, const PopupShape& shape, const Person& person);

    TestOwner m_owner;
    ZUV8317::CKeymapPage8317Handler m_page;
    std::unique_ptr<KeymapHost> m_host;
};

// Runs person on a helper thread while this thread dispatches its messages (and runs the
// popups and dialogs the person opens); returns when person is done and the thread idle.
void WhilePersonActs(const std::function<void()>& person);

// Writes the screen rectangle to "<name>.bmp" in KIT_SCREENSHOT_DIR, when that is set.
void SaveScreenRect(const RECT& rc, const char* name);

} // namespace keymaptest
