/*
 * Builds the one kit application the controls' tests run in and the one owner window they open
 * menus and dialogs over. App makes the application on its first call through MakeApp. MakeApp
 * starts OLE, makes the GDI render factory with an image decoder, registers the own control
 * classes and adds this executable's resources under the uidef:xml_init entry. OwnerWindow::Get
 * makes the window once. On every call it then clears the counters, enables the window again,
 * brings it to the front and pumps messages for 50 ms. WndProc counts what the window receives
 * into those atomic fields.
 */
#include "tests/controls/controlsapp.h"

#include "controls/saixsctrl.h"
#include "controls/slampctrl.h"
#include "controls/slink2.h"
#include "controls/smybutton.h"
#include "controls/spovctrl.h"
#include "controls/spovctrlex2.h"
#include "controls/sprogressexv.h"
#include "kit/application/scomponentmgr.h"
#include "kit/res/resproviderpe.h"
#include "tests/support/messagepump.h"

#include <ole2.h>

using namespace SOUI;

namespace ctltest {

namespace {

SApplication* MakeApp() {
    ::OleInitialize(nullptr);
    // Static, so it stays alive for the whole process, like the application, which is never
    // deleted.
    static SComponentMgr components;
    SAutoRefPtr<IRenderFactory> render;
    components.CreateRenderFactoryGdi(&render);
    SAutoRefPtr<IImgDecoderFactory> decoder;
    components.CreateImageDecoderFactory(&decoder);
    // The decoder is hooked into the renderer before the application is made on it.
    render->SetImgDecoderFactory(decoder);
    HINSTANCE hInst = ::GetModuleHandleW(nullptr);
    auto* app = new SApplication(render, hInst);
    // Each own control class is registered so the layouts loaded later can create it by its class
    // name.
    app->RegisterControlClass<SLampCtrl>();
    app->RegisterControlClass<SPovCtrl>();
    app->RegisterControlClass<SAixsCtrl>();
    app->RegisterControlClass<SPovCtrlEx>();
    app->RegisterControlClass<SmyButton>();
    app->RegisterControlClass<SPovCtrlEx2>();
    app->RegisterControlClass<SProgressExV>();
    app->RegisterControlClass<SLink2>();
    SAutoRefPtr<SResProviderPE> provider;
    // Attach takes over the reference of the new object without adding one.
    provider.Attach(new SResProviderPE());
    provider->Init(hInst);
    app->AddResProvider(provider, L"uidef:xml_init");
    return app;
}

// The class of the owner window, registered by the first OwnerWindow constructor.
const wchar_t kOwnerClass[] = L"ZuvControlsTestOwner";

} // namespace

SApplication& App() {
    // A function-local static: MakeApp runs on the first call only, and the application is never
    // destroyed.
    static SApplication* app = MakeApp();
    return *app;
}

OwnerWindow::OwnerWindow() {
    // The lambda runs only on the first construction, so the class is registered once per process.
    static ATOM atom = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = kOwnerClass;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        return ::RegisterClassW(&wc);
    }();
    (void)atom;
    // this goes in as the create parameter, which WndProc stores at WM_NCCREATE so later messages
    // find the object.
    m_hWnd = ::CreateWindowExW(0, kOwnerClass, L"owner", WS_OVERLAPPEDWINDOW, 40, 40, 900, 700,
                               nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    ::UpdateWindow(m_hWnd);
}

OwnerWindow& OwnerWindow::Get() {
    static OwnerWindow* owner = new OwnerWindow();
    // Each call clears the counters, so a test sees only what it caused itself.
    owner->appMessages = 0;
    owner->buttonPresses = 0;
    owner->initMenuPopups = 0;
    owner->lastPopupIndex = -1;
    owner->lastCommand = 0;
    ::EnableWindow(owner->m_hWnd, TRUE);
    ::SetForegroundWindow(owner->m_hWnd);
    zuvtest::PumpFor(50);
    return *owner;
}

LRESULT CALLBACK OwnerWindow::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before WM_NCCREATE find no object and go straight to the default
    // procedure.
    if (uMsg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<OwnerWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (self) {
        switch (uMsg) {
        case WM_APP:
            ++self->appMessages;
            return 0;
        case WM_LBUTTONDOWN:
            ++self->buttonPresses;
            // Counted, then still passed to the default procedure.
            break;
        case WM_COMMAND:
            self->lastCommand = wParam;
            // Kept as the last id and not passed on.
            return 0;
        case WM_INITMENUPOPUP:
            ++self->initMenuPopups;
            // The whole lParam is stored: the item's position in the low word and the window-menu
            // flag in the high word.
            self->lastPopupIndex = lParam;
            break;
        }
    }
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

} // namespace ctltest
