/*
 * Implements the shared fixture for the device-handler tests: the expected message boxes,
 * per-model resets, set-up and tear-down around a page host, widget lookups, and real clicks on
 * the screen. SetUp resets the model's globals, opens the model, deletes both data files and opens
 * a PageHost on the model's tab. TearDown closes dialogs before destroying the host and resets the
 * globals last, so the next test starts clean. Click, ClickWithBoxes and RunPopup each take the
 * widget's screen centre first. The test thread then pumps messages while a second callback clicks
 * and sets an atomic flag that ends the pump.
 */
#include "tests/models/common/handlerhosttest.h"

#include "device/mainlang.h"
#include "tests/controls/guidriver.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/messagepump.h"
#include "tests/support/testfiles.h"

#include <atomic>

using namespace SOUI;

namespace handlertest {

// The device warning carries the error icon; the apply confirmation does not.
Box Warning() {
    return {g_strDeviceWarning.c_str(), g_strTitle.c_str(), true};
}

Box ApplyOk() {
    return {g_strApplyOk.c_str(), g_strTitle.c_str(), false};
}

Box PlainError(const wchar_t* text) {
    return {text, L"Error", true};
}

void On8342::Reset() {
    ZUV8342::g_profile.ResetDefaults();
    ZUV8342::g_joySetting.ResetDefaults();
}

// Model 8368 also selects mode 0 after its defaults, so each test starts in the first of its three
// modes.
void On8368::Reset() {
    ZUV8368::g_profile.ResetDefaults();
    ZUV8368::g_profile.SelectMode(0);
    ZUV8368::g_joySetting.ResetDefaults();
}

// For On8368 and Profile.vyj this gives the data folder followed by \8368\Profile.vyj.
template <class Model> std::wstring HandlerHostTest<Model>::DataFile(const wchar_t* name) {
    return testfiles::ZuvDataFolder() + L"\\" + Model::kFolder + L"\\" + name;
}

// The base fixture is set up first, and the globals are reset before the model is opened and the
// host built, so the pages show the defaults.
template <class Model> void HandlerHostTest<Model>::SetUp() {
    UploadTest::SetUp();
    Model::Reset();
    OpenModel(Model::kModel);
    testfiles::Remove(DataFile(L"Profile.vyj"));
    testfiles::Remove(DataFile(L"JoySetting.vyj"));
    Model::Names().FillMouseNames();
    Model::Names().FillJoyNames();
    m_host = std::make_unique<zuvtest::PageHost>();
    // A host that fails to open ends the test here, before any widget lookup.
    ASSERT_TRUE(m_host->Open());
    m_host->SelectDeviceTab(Model::kTab);
    m_host->UpdateWindow();
}

template <class Model> void HandlerHostTest<Model>::TearDown() {
    // Open dialogs are cancelled before the host is destroyed, so no modal loop outlives its
    // window.
    dialogdriver::CancelAllDialogs();
    m_host.reset();
    testfiles::Remove(DataFile(L"Profile.vyj"));
    testfiles::Remove(DataFile(L"JoySetting.vyj"));
    UploadTest::TearDown();
    Model::Reset();
}

template <class Model> int HandlerHostTest<Model>::ShownFunctionPage() const {
    auto* pages =
        m_host->DevicePage(Model::kTab)->template FindChildByName2<STabCtrl>(L"tabctrl_funPages");
    // Returns -1 when the page has no tab control of that name.
    return pages ? pages->GetCurSel() : -1;
}

template <class Model>
SWindow* HandlerHostTest<Model>::Widget(int page, const wchar_t* name) const {
    SWindow* w = m_host->Widget(Model::kTab, page, name);
    // A missing widget records a failure naming it but still returns null, so every caller checks
    // before use.
    EXPECT_NE(nullptr, w) << "no widget " << testing::PrintToString(std::wstring(name));
    return w;
}

template <class Model>
std::wstring HandlerHostTest<Model>::WidgetText(int page, const wchar_t* name) const {
    SWindow* w = Widget(page, name);
    // A missing widget reads as "<missing>", so a comparison fails instead of crashing.
    return w ? std::wstring(w->GetWindowText().c_str()) : L"<missing>";
}

template <class Model> bool HandlerHostTest<Model>::IsChecked(int page, const wchar_t* name) const {
    SWindow* w = Widget(page, name);
    return w && w->IsChecked();
}

template <class Model> void HandlerHostTest<Model>::Click(int page, const wchar_t* name) {
    SWindow* w = Widget(page, name);
    if (!w)
        return;
    const POINT pt = m_host->ScreenCentre(w);
    std::atomic<bool> done{false};
    // The test thread pumps for up to 20 s until the click has been made; the further 150 ms pump
    // lets the host finish handling it.
    ctltest::WhileRunning([&] { zuvtest::PumpUntil([&] { return done.load(); }, 20000); },
                          [&] {
                              ctltest::Click(pt);
                              done = true;
                          });
    zuvtest::PumpFor(150);
}

template <class Model>
std::vector<Box> HandlerHostTest<Model>::ClickWithBoxes(int page, const wchar_t* name,
                                                        size_t boxCount) {
    SWindow* w = Widget(page, name);
    if (!w)
        return {};
    const POINT pt = m_host->ScreenCentre(w);
    std::atomic<bool> answered{false};
    std::vector<Box> boxes;
    // The click happens inside the modal run while the other callback answers boxCount boxes with
    // IDOK. A box that never appears is skipped, so fewer boxes return and the test's comparison
    // fails.
    EXPECT_TRUE(dialogdriver::WhileModal(
        [&] {
            ctltest::Click(pt);
            zuvtest::PumpUntil([&] { return answered.load(); }, 20000);
            // Handles whatever the last answer left queued before the boxes are returned.
            zuvtest::PumpPending();
        },
        [&] {
            for (size_t i = 0; i < boxCount; ++i) {
                dialogdriver::MessageBoxInfo info = dialogdriver::AnswerMessageBox(IDOK);
                if (info.found)
                    boxes.push_back({info.text, info.caption, info.errorIcon});
            }
            answered = true;
        }));
    return boxes;
}

template <class Model>
void HandlerHostTest<Model>::RunPopup(int page, const wchar_t* name,
                                      const keymaptest::PopupShape& shape,
                                      const keymaptest::Person& person) {
    SWindow* w = Widget(page, name);
    if (!w)
        return;
    const POINT pt = m_host->ScreenCentre(w);
    const DWORD thread = ::GetCurrentThreadId();
    const HWND host = m_host->m_hWnd;
    std::atomic<bool> done{false};
    // After the person is done, the helper waits up to 5 s, checking every 20 ms, until the main
    // host is the only visible window on this thread, so the test never continues while a menu is
    // still open.
    ctltest::WhileRunning([&] { zuvtest::PumpUntil([&] { return done.load(); }, 30000); },
                          [&] {
                              ctltest::Click(pt);
                              keymaptest::Popup popup{
                                  ctltest::WaitForHostOfSize(thread, shape.width, shape.height),
                                  thread, shape};
                              EXPECT_NE(popup.menu, nullptr) << "the popup never showed";
                              if (popup.menu)
                                  person(popup);
                              const ULONGLONG end = ::GetTickCount64() + 5000;
                              while (::GetTickCount64() < end) {
                                  std::vector<HWND> hosts = ctltest::VisibleHosts(thread);
                                  if (hosts.size() == 1 && hosts[0] == host)
                                      break;
                                  ::Sleep(20);
                              }
                              done = true;
                          });
    zuvtest::PumpFor(50);
}

template <class Model> void HandlerHostTest<Model>::Poll() {
    g_joystick.SetupDevice(g_joystick.m_pDevice, m_host->m_hWnd);
    // The second poll runs only if the first fails, so one failed poll does not mark the joystick
    // disconnected.
    g_joystick.m_bConnected =
        g_joystick.Poll(g_joystick.m_pDevice) == 0 || g_joystick.Poll(g_joystick.m_pDevice) == 0;
}

// These match the extern declarations in the header, so the members defined here are compiled once
// for each model.
template class HandlerHostTest<On8342>;
template class HandlerHostTest<On8368>;

} // namespace handlertest
