#include "tests/models/threemode/host8368test.h"

#include "device/mainlang.h"
#include "models/threemode/joysetting8368.h"
#include "models/threemode/profile8368.h"
#include "models/threemode/textmodule8368.h"
#include "tests/controls/guidriver.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/messagepump.h"
#include "tests/support/testfiles.h"

#include <atomic>

using namespace SOUI;

namespace host8368 {

// Expected box built from the shared warning and title strings, with the flag set; ApplyOk is the
// same shape with the flag clear.
Box Warning() {
    return {g_strDeviceWarning.c_str(), g_strTitle.c_str(), true};
}

Box ApplyOk() {
    return {g_strApplyOk.c_str(), g_strTitle.c_str(), false};
}

Box PlainError(const wchar_t* text) {
    return {text, L"Error", true};
}

// Files of model 8368 live in the 8368 subfolder of the test data folder.
std::wstring DataFile(const wchar_t* name) {
    return testfiles::ZuvDataFolder() + L"\\8368\\" + name;
}

namespace {

// ResetDefaults keeps the current mode, so mode 0 is selected separately to start every test in
// mode 0.
void ResetModel() {
    ZUV8368::g_profile.ResetDefaults();
    ZUV8368::g_profile.SelectMode(0);
    ZUV8368::g_joySetting.ResetDefaults();
}

} // namespace

void Host8368Test::SetUp() {
    UploadTest::SetUp();
    ResetModel();
    OpenModel(8368);
    // Removed after OpenModel so each test starts with no saved profile or joystick settings on
    // disk.
    testfiles::Remove(DataFile(L"Profile.vyj"));
    testfiles::Remove(DataFile(L"JoySetting.vyj"));
    // The static initialiser runs once per process, so the mapping names are filled only on the
    // first SetUp.
    static const bool namesFilled = [] {
        ZUV8368::g_mappingNames.FillMouseNames();
        ZUV8368::g_mappingNames.FillJoyNames();
        return true;
    }();
    (void)namesFilled;
    m_host = std::make_unique<zuvtest::PageHost>();
    // A fatal failure here makes gtest skip the test body.
    ASSERT_TRUE(m_host->Open());
    m_host->SelectDeviceTab(zuvtest::PageHost::TAB_8368);
    m_host->UpdateWindow();
}

void Host8368Test::TearDown() {
    // Any dialog still open is cancelled before the host it belongs to is destroyed.
    dialogdriver::CancelAllDialogs();
    m_host.reset();
    testfiles::Remove(DataFile(L"Profile.vyj"));
    testfiles::Remove(DataFile(L"JoySetting.vyj"));
    UploadTest::TearDown();
    // Reset again after the base teardown so the next fixture finds the model globals at their
    // defaults.
    ResetModel();
}

int Host8368Test::ShownFunctionPage() const {
    auto* pages = m_host->DevicePage(zuvtest::PageHost::TAB_8368)
                      ->FindChildByName2<STabCtrl>(L"tabctrl_funPages");
    // -1 when the function-page tab control cannot be found.
    return pages ? pages->GetCurSel() : -1;
}

SWindow* Host8368Test::Widget(int page, const wchar_t* name) const {
    SWindow* w = m_host->Widget(zuvtest::PageHost::TAB_8368, page, name);
    // Non-fatal, so the missing name is logged and null goes back for the caller to check.
    EXPECT_NE(nullptr, w) << "no widget " << testing::PrintToString(std::wstring(name));
    return w;
}

std::wstring Host8368Test::WidgetText(int page, const wchar_t* name) const {
    SWindow* w = Widget(page, name);
    // The marker text makes a comparison fail visibly instead of dereferencing null.
    return w ? std::wstring(w->GetWindowText().c_str()) : L"<missing>";
}

bool Host8368Test::IsChecked(int page, const wchar_t* name) const {
    SWindow* w = Widget(page, name);
    return w && w->IsChecked();
}

void Host8368Test::Click(int page, const wchar_t* name) {
    SWindow* w = Widget(page, name);
    // The failure is already recorded by Widget.
    if (!w)
        return;
    const POINT pt = m_host->ScreenCentre(w);
    std::atomic<bool> done{false};
    // The first part pumps this thread's messages until done is set or 20000 ms pass, so the host
    // can handle the click while it is made. PumpFor then gives it 150 ms more.
    ctltest::WhileRunning([&] { zuvtest::PumpUntil([&] { return done.load(); }, 20000); },
                          [&] {
                              ctltest::Click(pt);
                              done = true;
                          });
    zuvtest::PumpFor(150);
}

void Host8368Test::RunPopup(int page, const wchar_t* name, const keymaptest::PopupShape& shape,
                            const keymaptest::Person& person) {
    SWindow* w = Widget(page, name);
    if (!w)
        return;
    const POINT pt = m_host->ScreenCentre(w);
    // The popup is looked up among this thread's windows by its size.
    const DWORD thread = ::GetCurrentThreadId();
    const HWND host = m_host->m_hWnd;
    std::atomic<bool> done{false};
    ctltest::WhileRunning([&] { zuvtest::PumpUntil([&] { return done.load(); }, 30000); },
                          [&] {
                              ctltest::Click(pt);
                              keymaptest::Popup popup{
                                  ctltest::WaitForHostOfSize(thread, shape.width, shape.height),
                                  thread, shape};
                              // When the popup never appears, person is not called, but done is
                              // still set below so the pump ends.
                              EXPECT_NE(popup.menu, nullptr) << "the popup never showed";
                              if (popup.menu)
                                  person(popup);
                              // Waits up to 5 s until the page host is this thread's only visible
                              // host window, meaning every menu and dialog has closed. It goes on
                              // after the timeout anyway.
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

void Host8368Test::Poll() {
    // Polls a second time only if the first poll fails. The joystick counts as connected if either
    // poll returns 0.
    g_joystick.SetupDevice(g_joystick.m_pDevice, m_host->m_hWnd);
    g_joystick.m_bConnected =
        g_joystick.Poll(g_joystick.m_pDevice) == 0 || g_joystick.Poll(g_joystick.m_pDevice) == 0;
}

} // namespace host8368
