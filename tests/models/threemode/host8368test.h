// Model 8368's device page in the host standing in for the main window, with a simulated
// model-8368 joystick open as after start-up, the model's files at their defaults, and a
// person at the screen who clicks, answers boxes and works popups.
#pragma once

#include "kit/widgets/stabctrl.h"
#include "models/threemode/devicehandler8368.h"
#include "tests/models/single/keymappagetest.h"
#include "tests/models/single/uploadtest.h"
#include "tests/support/pagehost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host8368 {

using uploadtest::Box;

Box Warning();
Box ApplyOk();
// The builders' style: the system's default title and the error icon.
Box PlainError(const wchar_t* text);

std::wstring DataFile(const wchar_t* name);

class Host8368Test : public uploadtest::UploadTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ZUV8368::CDeviceHandler8368& Handler() { return m_host->m_handler8368; }
    int ShownFunctionPage() const;
    SOUI::SWindow* Widget(int page, const wchar_t* name) const;
    std::wstring WidgetText(int page, const wchar_t* name) const;
    bool IsChecked(int page, const wchar_t* name) const;

    // A real click on a widget of a function page; the host handles it before this returns.
    void Click(int page, const wchar_t* name);
    // Clicks a widget that opens a popup and lets person work it; returns once every menu
    // and dialog is gone.
    void RunPopup(int page, const wchar_t* name, const keymaptest::PopupShape& shape,
                  const keymaptest::Person& person);

    // One poll of the open joystick, as the poll tick makes it.
    void Poll();

    std::unique_ptr<zuvtest::PageHost> m_host;
};

} // namespace host8368
