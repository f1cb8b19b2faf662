#include "tests/models/single/pagestest.h"

#include "tests/controls/controlsapp.h"
#include "tests/support/messagepump.h"
#include "tests/support/endrumble.h"

using namespace SOUI;

// The owners are wired at construction, so the setting handlers already have them when SetUp calls
// Init.
PagesHost::PagesHost() : SHostWnd(L"LAYOUT:b2_pages_host") {
    p8342.setting.m_pOwner = &p8342.owner;
    p8329.setting.m_pOwner = &p8329.owner;
    p8317.setting.m_pOwner = &p8317.owner;
}

BOOL PagesHost::HandleEvent(EventArgs* pEvt) {
    // The first handler that takes the event ends the chain. Within each model, the test page is
    // asked before the setting page.
    if (p8342.test.HandleEvent(pEvt) || p8342.setting.HandleEvent(pEvt) ||
        p8329.test.HandleEvent(pEvt) || p8329.setting.HandleEvent(pEvt) ||
        p8317.test.HandleEvent(pEvt) || p8317.setting.HandleEvent(pEvt))
        return TRUE;
    return SHostWnd::HandleEvent(pEvt);
}

STabCtrl* PagesHost::FunctionPages(int deviceTab) const {
    STabCtrl* devices = GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices");
    // Null when the devices tab control or the requested page is absent.
    if (!devices || !devices->GetPage(deviceTab))
        return nullptr;
    return devices->GetPage(deviceTab)->FindChildByName2<STabCtrl>(L"tabctrl_funPages");
}

void PagesHost::Select(int deviceTab, int functionPage) {
    GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices")->SelectPage(deviceTab);
    for (int tab = 0; tab < 3; ++tab)
        FunctionPages(tab)->SelectPage(functionPage);
    // All three test handlers share one flag: they are active only when the chosen function page
    // is index 2, whichever device tab is shown.
    p8342.test.m_bActive = p8329.test.m_bActive = p8317.test.m_bActive = functionPage == 2;
    UpdateWindow();
}

void PagesTest::SetUp() {
    ctltest::App();
    g_joystick.m_bConnected = false;
    g_joystick.m_joyState = {};
    m_joystick = sim.Attach(zuvtest::SimJoystick::Model(8317));
    ASSERT_TRUE(g_joystick.Open(ZUV_VENDOR_ID, 8317));

    m_host = std::make_unique<PagesHost>();
    ASSERT_NE(nullptr, m_host->CreateHost(nullptr, 0, 0, 800, 450));
    m_host->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_host->m_hWnd);
    ASSERT_TRUE(
        zuvtest::PumpUntil([&] { return ::GetForegroundWindow() == m_host->m_hWnd; }, 3000));
    ASSERT_TRUE(g_joystick.SetupDevice(g_joystick.m_pDevice, m_host->m_hWnd));

    ModelPages<SingleModel8342>& a = m_host->p8342;
    ModelPages<SingleModel8329>& b = m_host->p8329;
    ModelPages<SingleModel8317>& c = m_host->p8317;
    a.setting.Init(m_host->FunctionPages(0)->GetPage(1));
    a.test.Init(m_host->FunctionPages(0)->GetPage(2));
    b.setting.Init(m_host->FunctionPages(1)->GetPage(1));
    b.test.Init(m_host->FunctionPages(1)->GetPage(2));
    c.setting.Init(m_host->FunctionPages(2)->GetPage(1));
    c.test.Init(m_host->FunctionPages(2)->GetPage(2));
    m_host->Select(2, 2);
}

void PagesTest::TearDown() {
    g_joystick.Close();
    zuvtest::EndRumble();
    g_joystick.m_bConnected = false;
    if (m_host && m_host->IsWindow())
        m_host->DestroyWindow();
    m_host.reset();
}

void PagesTest::Poll() {
    // The second poll runs only when the first returns nonzero; the joystick counts as connected
    // when either returns 0.
    g_joystick.m_bConnected =
        g_joystick.Poll(g_joystick.m_pDevice) == 0 || g_joystick.Poll(g_joystick.m_pDevice) == 0;
}

void PagesTest::Tick() {
    Poll();
    m_host->p8342.test.UpdateTestView();
    m_host->p8329.test.UpdateTestView();
    m_host->p8317.test.UpdateTestView();
}

bool PagesTest::WaitRumbleEnd(DWORD timeoutMs) {
    // False when no rumble thread exists or it has not ended within the timeout.
    return g_joystick.RumbleThread() &&
           ::WaitForSingleObject(g_joystick.RumbleThread(), timeoutMs) == WAIT_OBJECT_0;
}

std::pair<int, int> PagesTest::FirstRumble(DWORD timeoutMs) {
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    for (;;) {
        std::vector<zuvtest::SimOutputReport> reports = sim.OutputReports();
        if (!reports.empty()) {
            // The reports of the handle opened last: the rumble started last.
            int last = reports.back().open;
            for (const zuvtest::SimOutputReport& r : reports)
                if (r.open == last)
                    return {r.bytes[3], r.bytes[4]};
        }
        if (::GetTickCount64() > end)
            return {-1, -1};
        ::Sleep(2);
    }
}

SWindow* PagesTest::Widget(int deviceTab, int functionPage, const wchar_t* name) const {
    SWindow* page = m_host->FunctionPages(deviceTab)->GetPage(functionPage);
    return page ? page->FindChildByName(name) : nullptr;
}
