// One model's device page in the host standing in for the main window, with a simulated
// joystick of that model open as after start-up, the model's files at their defaults, and a
// person at the screen who clicks, answers boxes and works popups. Typed over the model:
// what differs between the families is in On8342 and On8368.
#pragma once

#include "kit/widgets/stabctrl.h"
#include "models/single/devicehandler.h"
#include "models/single/singletextmodule.h"
#include "models/threemode/devicehandler8368.h"
#include "models/threemode/textmodule8368.h"
#include "tests/models/single/keymappagetest.h"
#include "tests/models/single/uploadtest.h"
#include "tests/support/pagehost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace handlertest {

using uploadtest::Box;
using uploadtest::Bytes;

Box Warning();
Box ApplyOk();
// The builders' and the profile's style: the system's default title and the error icon.
Box PlainError(const wchar_t* text);

// A refused report of an apply and the text it shows.
struct Refusal {
    int report;
    const wchar_t* text;
};

// Model 8342 for the single-mode family: one mode, four function pages.
struct On8342 {
    static constexpr int kTab = zuvtest::PageHost::TAB_8342;
    static constexpr int kOtherTab = zuvtest::PageHost::TAB_8329; // and its handler
    static constexpr uint16_t kModel = 8342;
    static constexpr const wchar_t* kFolder = L"8342";
    static constexpr int kKeymapPage = 0, kSettingPage = 1, kAboutPage = 3;
    static constexpr int kShownMode = 0;
    // What a complete apply sends and saves.
    static constexpr size_t kKeymapReports = 57, kSettingReports = 4;
    static constexpr size_t kProfileBytes = 388, kSettingBytes = 24;
    static constexpr Refusal kRefusedKey = {2, L"下发按键3映射指令失败,请检查设备连接是否正常!"};
    static constexpr Refusal kRefusedZone = {1, L"下发虚位35指令失败,请检查设备连接是否正常!"};
    // One strength drives both motors.
    static void SetStrengths() { ZUV8342::g_joySetting.amplify = 100; }
    static inline const Bytes kLeftAmplify = {0x64, 0, 0, 0};
    static inline const Bytes kRightAmplify = {0x64, 0, 0, 0};

    static ZUV8342::CDeviceHandler8342& Handler(zuvtest::PageHost& host) {
        return host.m_handler8342;
    }
    static CDeviceHandlerBase& OtherHandler(zuvtest::PageHost& host) { return host.m_handler8329; }
    static ZUV8342::CProfile8342& Profile() { return ZUV8342::g_profile; }
    static CMappingNames& Names() { return ZUV8342::g_mappingNames; }
    static void Reset();
};

// Model 8368: three modes, two key-map pages among five function pages.
struct On8368 {
    static constexpr int kTab = zuvtest::PageHost::TAB_8368;
    static constexpr int kOtherTab = zuvtest::PageHost::TAB_8342; // and its handler
    static constexpr uint16_t kModel = 8368;
    static constexpr const wchar_t* kFolder = L"8368";
    static constexpr int kKeymapPage = 0, kSettingPage = 2, kAboutPage = 4;
    static constexpr int kShownMode = 1;
    static constexpr size_t kKeymapReports = 174, kSettingReports = 21;
    static constexpr size_t kProfileBytes = 864, kSettingBytes = 44;
    // Both in mode 2.
    static constexpr Refusal kRefusedKey = {2 * 24 + 3,
                                            L"下发按键4映射指令失败,请检查设备连接是否正常!"};
    static constexpr Refusal kRefusedZone = {2 * 7 + 2,
                                             L"下发虚位37指令失败,请检查设备连接是否正常!"};
    static void SetStrengths() {
        ZUV8368::g_joySetting.m_nLeftAmplify = 100;
        ZUV8368::g_joySetting.m_nRightAmplify = 0;
    }
    static inline const Bytes kLeftAmplify = {0x64, 0, 0, 0};
    static inline const Bytes kRightAmplify = {0, 0, 0, 0};

    static ZUV8368::CDeviceHandler8368& Handler(zuvtest::PageHost& host) {
        return host.m_handler8368;
    }
    static CDeviceHandlerBase& OtherHandler(zuvtest::PageHost& host) { return host.m_handler8342; }
    static ZUV8368::CProfile8368& Profile() { return ZUV8368::g_profile; }
    static CMappingNames& Names() { return ZUV8368::g_mappingNames; }
    static void Reset();
};

template <class Model> class HandlerHostTest : public uploadtest::UploadTest {
protected:
    void SetUp() override;
    void TearDown() override;

    auto& Handler() { return Model::Handler(*m_host); }
    // A file of the model's data folder.
    static std::wstring DataFile(const wchar_t* name);
    int ShownFunctionPage() const;
    SOUI::SWindow* Widget(int page, const wchar_t* name) const;
    std::wstring WidgetText(int page, const wchar_t* name) const;
    bool IsChecked(int page, const wchar_t* name) const;

    // A real click on a widget of a function page; the host handles it before this returns.
    void Click(int page, const wchar_t* name);
    // A real click that shows boxes, each answered with OK; returns what they showed.
    std::vector<Box> ClickWithBoxes(int page, const wchar_t* name, size_t boxCount);
    // Clicks a widget that opens a popup and lets person work it; returns once every menu
    // and dialog is gone.
    void RunPopup(int page, const wchar_t* name, const keymaptest::PopupShape& shape,
                  const keymaptest::Person& person);

    // One poll of the open joystick, as the poll tick makes it.
    void Poll();

    std::unique_ptr<zuvtest::PageHost> m_host;
};

extern template class HandlerHostTest<On8342>;
extern template class HandlerHostTest<On8368>;

} // namespace handlertest
