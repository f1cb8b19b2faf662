/*
 * Implements the test host window. Open builds the kit window and gives each model's handler its
 * device page. Models, rebuilt on every call, fixes the order in which handlers see events,
 * caption pages and poll ticks. StartDeviceLink creates a link window that notifies this host, and
 * ProcessHostMessage takes the link's poll-tick and device-check messages before the kit sees
 * them. The device check picks the tab whose product ID matches the open joystick, or the
 * no-joystick tab otherwise, and calls the handler's keymap and setting writes while g_quiet is
 * set.
 */
#include "tests/support/pagehost.h"

#include "buildsettings.h"
#include "device/directinputjoystick.h"
#include "device/featurecommand.h"
#include "device/hiddirectinputwnd.h"
#include "kit/widgets/stabctrl.h"
#include "tests/controls/controlsapp.h"
#include "tests/support/messagepump.h"

using namespace SOUI;

namespace zuvtest {

PageHost::PageHost() : SHostWnd(L"LAYOUT:pagehost") {}

PageHost::~PageHost() {
    StopDeviceLink();
    if (IsWindow())
        DestroyWindow();
}

// The entries point at this object's own handlers. Their order, 8368, 8342, 8329, 8317, matches
// the DeviceTab values and sets the order in which handlers are asked.
std::vector<PageHost::Model> PageHost::Models() {
    return {
        {8368, TAB_8368, &m_handler8368,
         [](PageHost& h) { h.m_handler8368.m_testPage.UpdateTestView(); }},
        {8342, TAB_8342, &m_handler8342,
         [](PageHost& h) { h.m_handler8342.m_testPage.UpdateTestView(); }},
        {8329, TAB_8329, &m_handler8329,
         [](PageHost& h) { h.m_handler8329.m_testPage.UpdateTestView(); }},
        {8317, TAB_8317, &m_handler8317,
         [](PageHost& h) { h.m_handler8317.m_testPage.UpdateTestView(); }},
    };
}

bool PageHost::Open() {
    ctltest::App();
    if (!CreateHost(nullptr, 0, 0, 800, 450))
        return false;
    for (const Model& m : Models()) {
        SWindow* page = DevicePage(m.tab);
        if (!page)
            return false;
        // A missing page makes Open fail before any later handler gets Init.
        m.handler->Init(page);
    }
    ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    // Messages are pumped for up to 3 seconds while the window becomes the foreground. If that
    // never happens, the window stays shown but Open returns false.
    const bool foreground = PumpUntil([&] { return ::GetForegroundWindow() == m_hWnd; }, 3000);
    UpdateWindow();
    return foreground;
}

bool PageHost::StartDeviceLink() {
    if (m_pDeviceLink)
        return true;
    // On failure the object is deleted and the pointer reset, so a later call can try again.
    m_pDeviceLink = new CHidDirectInputWnd;
    // The receiver is set before Create, so the link's first messages already reach this host.
    m_pDeviceLink->m_hNotifyWnd = m_hWnd;
    if (!m_pDeviceLink->Create()) {
        delete m_pDeviceLink;
        m_pDeviceLink = nullptr;
        return false;
    }
    // The main window runs the check once itself after creating the link.
    OnDeviceCheck();
    return true;
}

void PageHost::StopDeviceLink() {
    if (!m_pDeviceLink)
        return;
    // The window deletes its object after its last message.
    ::DestroyWindow(m_pDeviceLink->m_hWnd);
    m_pDeviceLink = nullptr;
    PumpPending();
}

void PageHost::OnCaptionPage(int page) {
    for (const Model& m : Models())
        m.handler->OnCaptionPage(page);
}

void PageHost::SelectDeviceTab(int tab) {
    if (auto* tabs = GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices"))
        tabs->SelectPage(tab);
}

int PageHost::CurrentDeviceTab() const {
    auto* tabs = GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices");
    // Returns -1 when no tab control named tabctrl_devices is found.
    return tabs ? tabs->GetCurSel() : -1;
}

SWindow* PageHost::DevicePage(int tab) const {
    // Returns null when there is no root or no device tab control.
    auto* tabs = GetRoot() ? GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices") : nullptr;
    return tabs ? tabs->GetPage(tab) : nullptr;
}

SWindow* PageHost::FunctionPage(int tab, int page) const {
    SWindow* device = DevicePage(tab);
    auto* pages = device ? device->FindChildByName2<STabCtrl>(L"tabctrl_funPages") : nullptr;
    return pages ? pages->GetPage(page) : nullptr;
}

SWindow* PageHost::Widget(int tab, int page, const wchar_t* name) const {
    SWindow* p = FunctionPage(tab, page);
    return p ? p->FindChildByName(name) : nullptr;
}

POINT PageHost::ScreenCentre(const SWindow* pWidget) const {
    const CRect rc = pWidget->GetWindowRect();
    // For a widget from 100,40 to 180,60 the point is 140,50, which is then converted from the
    // host's client area to the screen.
    POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(m_hWnd, &pt);
    return pt;
}

BOOL PageHost::HandleEvent(EventArgs* pEvt) {
    for (const Model& m : Models()) {
        // The first handler that takes the event ends the search; the kit's own handling runs only
        // when no handler took it.
        if (m.handler->HandleEvent(pEvt))
            return TRUE;
    }
    return SHostWnd::HandleEvent(pEvt);
}

BOOL PageHost::ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                  LRESULT& lResult) {
    // Both link messages are answered with 0 here and never reach the kit.
    if (uMsg == WM_POLL_TICK) {
        OnPollTick();
        lResult = 0;
        return TRUE;
    }
    if (uMsg == WM_DEVICE_CHECK) {
        OnDeviceCheck();
        lResult = 0;
        return TRUE;
    }
    return SHostWnd::ProcessHostMessage(hWnd, uMsg, wParam, lParam, lResult);
}

void PageHost::OnPollTick() {
    // The counters let a test confirm that the link actually delivered ticks and checks.
    ++pollTicks;
    for (const Model& m : Models())
        m.updateTestView(*this);
}

void PageHost::OnDeviceCheck() {
    ++deviceChecks;
    // A joystick of another vendor, or of a known vendor but an unlisted product, falls through to
    // the no-joystick tab.
    if (g_joystick.m_pDevice && g_joystick.m_wVid == ZUV_VENDOR_ID) {
        for (const Model& m : Models()) {
            if (g_joystick.m_wPid != m.pid)
                continue;
            SelectDeviceTab(m.tab);
            // g_quiet is set around both writes and cleared after them; the return then stops at
            // the first matching model.
            g_quiet = true;
            m.handler->WriteKeymapToDevice();
            m.handler->WriteJoySettingToDevice();
            g_quiet = false;
            return;
        }
    }
    SelectDeviceTab(TAB_NO_JOYSTICK);
}

} // namespace zuvtest
