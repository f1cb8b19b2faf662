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

#include <ole2.h>

using namespace SOUI;

namespace ctltest {

namespace {

SApplication* MakeApp() {
    ::OleInitialize(nullptr);
    static SComponentMgr components;
    SAutoRefPtr<IRenderFactory> render;
    components.CreateRenderFactoryGdi(&render);
    SAutoRefPtr<IImgDecoderFactory> decoder;
    components.CreateImageDecoderFactory(&decoder);
    render->SetImgDecoderFactory(decoder);
    HINSTANCE hInst = ::GetModuleHandleW(nullptr);
    auto* app = new SApplication(render, hInst);
    app->RegisterControlClass<SLampCtrl>();
    app->RegisterControlClass<SPovCtrl>();
    app->RegisterControlClass<SAixsCtrl>();
    app->RegisterControlClass<SPovCtrlEx>();
    app->RegisterControlClass<SmyButton>();
    app->RegisterControlClass<SPovCtrlEx2>();
    app->RegisterControlClass<SProgressExV>();
    app->RegisterControlClass<SLink2>();
    SAutoRefPtr<SResProviderPE> provider;
    provider.Attach(new SResProviderPE());
    provider->Init(hInst);
    app->AddResProvider(provider, L"uidef:xml_init");
    return app;
}

const wchar_t kOwnerClass[] = L"ZuvControlsTestOwner";

} // namespace

SApplication& App() {
    static SApplication* app = MakeApp();
    return *app;
}

OwnerWindow::OwnerWindow() {
    static ATOM atom = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = kOwnerClass;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        return ::RegisterClassW(&wc);
    }();
    (void)atom;
    m_hWnd = ::CreateWindowExW(0, kOwnerClass, L"owner", WS_OVERLAPPEDWINDOW, 40, 40, 900, 700,
                               nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    ::UpdateWindow(m_hWnd);
}

OwnerWindow::~OwnerWindow() { ::DestroyWindow(m_hWnd); }

LRESULT CALLBACK OwnerWindow::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<OwnerWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (self && uMsg == WM_APP) {
        ++self->m_nAppMessages;
        return 0;
    }
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

} // namespace ctltest
