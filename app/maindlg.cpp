#include "app/maindlg.h"

#include "app/dzw8368_8356_8317driv.h"
#include "app/namedids.h"
#include "app/trayicon/sshellnotifyicon.h"
#include "buildsettings.h"
#include "device/auxhiddevice.h"
#include "device/directinputjoystick.h"
#include "device/featurecommand.h"
#include "device/hiddirectinputwnd.h"
#include "device/langfile.h"
#include "device/mainlang.h"
#include "kit/application/sapp.h"
#include "kit/core/folderreader.h"
#include "kit/core/slog.h"
#include "kit/core/strconv.h"
#include "kit/core/xmlutil.h"
#include "kit/res/iresprovider.h"
#include "kit/res/skinlimits.h"
#include "kit/widgets/simagewnd.h"
#include "kit/widgets/stabctrl.h"
#include "models/single/joysetting.h"
#include "models/single/profile.h"
#include "models/single/singletextmodule.h"
#include "models/threemode/joysetting8368.h"
#include "models/threemode/profile8368.h"
#include "models/threemode/textmodule8368.h"

using namespace SOUI;

namespace {

constexpr int kNoJoystickPage = 4;
constexpr int kTrayControlId = 110; // the tray icon control in the main layout
constexpr LPCWSTR kTabDevices = L"tabctrl_devices";
// "background.png"'s bytes, checked before it is read: a 250 MB file was read whole first
// (283 MB).
constexpr size_t kMaxBackgroundFileBytes = SOUI::kMaxPictureFileBytes;

// The caption's four page buttons, in page order.
LPCWSTR PageButton(int page) {
    static const int kIndex[] = {wn::btn_keymapPage, wn::btn_joystickSetting, wn::btn_functionTest,
                                 wn::btn_about};
    return g_widgetNames[kIndex[page]];
}

} // namespace

CMainDlg::CMainDlg() : SHostWnd(L"LAYOUT:XML_MAINWND") {}

CMainDlg::~CMainDlg() {
    m_pHidWnd.Reset();
}

BOOL CMainDlg::ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                  LRESULT& lResult) {
    const BOOL bOldHandled = IsMsgHandled();
    const BOOL bHandled = MessageMap(uMsg, wParam, lParam, lResult);
    SetMsgHandled(bOldHandled);
    if (bHandled)
        return TRUE;
    return SHostWnd::ProcessHostMessage(hWnd, uMsg, wParam, lParam, lResult);
}

// The tray's callback window hands its messages here too, so hWnd is not always this window.
BOOL CMainDlg::MessageMap(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
    SetMsgHandled(TRUE);
    switch (uMsg) {
    case WM_CREATE:
        lResult = OnCreate(reinterpret_cast<LPCREATESTRUCTW>(lParam));
        break;
    case WM_INITDIALOG:
        lResult = OnInitDialog();
        break;
    case WM_CLOSE:
        OnClose();
        lResult = 0;
        break;
    case WM_TIMER:
        OnTimer(wParam);
        break;
    case WM_DEVICE_CHECK:
        lResult = OnDeviceCheck();
        break;
    case WM_POLL_TICK:
        lResult = OnPollTick();
        break;
    case WM_COMMAND:
        OnTrayCommand(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        lResult = 0;
        break;
    default:
        return FALSE;
    }
    return IsMsgHandled();
}

int CMainDlg::OnCreate(LPCREATESTRUCTW) {
    // The host builds the window tree from the layout.
    SetMsgHandled(FALSE);
    return 0;
}

void CMainDlg::OnTimer(UINT_PTR) {
    // The kit's own timers.
    SetMsgHandled(FALSE);
}

BOOL CMainDlg::HandleEvent(EventArgs* pEvt) {
    if (pEvt->GetID() == EVT_CMD) {
        const SStringW name = pEvt->nameFrom;
        void (CMainDlg::*handler)() = nullptr;
        if (name == L"btn_close")
            handler = &CMainDlg::OnClose;
        else if (name == L"btn_min")
            handler = &CMainDlg::OnBtnMin;
        else if (name == PageButton(0))
            handler = &CMainDlg::OnBtnKeymapPage;
        else if (name == PageButton(1))
            handler = &CMainDlg::OnBtnJoystickSetting;
        else if (name == PageButton(2))
            handler = &CMainDlg::OnBtnFunctionTest;
        else if (name == PageButton(3))
            handler = &CMainDlg::OnBtnAbout;
        if (handler) {
            pEvt->bubbleUp = FALSE;
            (this->*handler)();
            return TRUE;
        }
    }
    if (m_handler8368.HandleEvent(pEvt) || m_handler8342.HandleEvent(pEvt) ||
        m_handler8329.HandleEvent(pEvt) || m_handler8317.HandleEvent(pEvt))
        return TRUE;
    return SHostWnd::HandleEvent(pEvt);
}

// A "skin" folder may replace the main layout: a widget it lacks is skipped.
SWindow* CMainDlg::FindWidget(LPCWSTR pszName) const {
    return GetRoot() ? GetRoot()->FindChildByName(pszName) : nullptr;
}

STabCtrl* CMainDlg::FindTabDevices() const {
    return GetRoot() ? GetRoot()->FindChildByName2<STabCtrl>(kTabDevices) : nullptr;
}

void CMainDlg::OnCaptionPage(int page) {
    for (int i = 0; i < 4; ++i) {
        if (SWindow* pBtn = FindWidget(PageButton(i)))
            pBtn->SetCheck(i == page);
    }
    m_handler8368.OnCaptionPage(page);
    m_handler8342.OnCaptionPage(page);
    m_handler8329.OnCaptionPage(page);
    m_handler8317.OnCaptionPage(page);
}

void CMainDlg::SelectDevicePage(int page) {
    if (STabCtrl* pTab = FindTabDevices())
        pTab->SelectPage(page);
    ShowCaptionButtons(page != kNoJoystickPage);
}

void CMainDlg::ShowCaptionButtons(bool bShow) {
    const LPCWSTR names[] = {PageButton(0), PageButton(1), PageButton(2), PageButton(3),
                             g_widgetNames[wn::img_logo]};
    for (LPCWSTR name : names) {
        if (SWindow* pWnd = FindWidget(name))
            pWnd->SetVisible(bShow, TRUE);
    }
}

void CMainDlg::OnClose() {
    ShowWindow(SW_HIDE);
}

void CMainDlg::OnBtnMin() {
    SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
}

void CMainDlg::OnTrayCommand(UINT uNotifyCode, int nID, HWND) {
    if (uNotifyCode != 0)
        return;
    if (nID == ID_CMD_SHOW) {
        if (m_bExitPending)
            return; // an ending copy stays out of sight
        SendMessage(WM_SYSCOMMAND, SC_RESTORE);
        ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_hWnd);
    } else if (nID == ID_CMD_EXIT) {
        OnExit();
    }
}

void CMainDlg::TakeCommands() {
    ::SetPropW(m_hWnd, kInstanceName, reinterpret_cast<HANDLE>(1));
}

// The command may arrive inside a nested loop (the tray menu, a popup, a dialog, a message
// box): the window tree must outlive the code that runs after that loop returns. So the
// window only goes out of sight here; the loops end on WM_QUIT and the start-up destroys
// the window after the main loop.
void CMainDlg::OnExit() {
    m_bExitPending = true;
    ::RemovePropW(m_hWnd, kInstanceName);
    ShowWindow(SW_HIDE);
    // The motors keep the last strengths they were sent: the rumble ends with its off report
    // now, while waiting is still safe (not in a destructor at the process's end).
    g_joystick.StopRumble();
    ::PostQuitMessage(1);
}

void CMainDlg::LoadCustomBackground() {
    SImageWnd* pImg =
        GetRoot() ? GetRoot()->FindChildByName2<SImageWnd>(L"img_background") : nullptr;
    if (!pImg)
        return;
    // Read once, its size checked first; the decoder measures those bytes before it decodes.
    SFolderReader folder;
    FileBytesPtr bytes;
    std::string why;
    if (!folder.Open(GetAppDir()))
        return;
    const FolderRead read = folder.Read(L"background.png", kMaxBackgroundFileBytes, bytes, why);
    if (read == FolderRead::Missing)
        return;
    if (read == FolderRead::Read) {
        IRenderFactory* factory = SApplication::getSingleton().GetRenderFactory();
        if (IBitmap* pBitmap =
                factory ? factory->DecodeImage(bytes->data(), bytes->size()) : nullptr) {
            pImg->SetImage(pBitmap);
            pBitmap->Release();
            return;
        }
        why = "it is not a picture the program decodes within its bounds";
    }
    SLOGFMTW(L"background.png is not used: %s", Utf8ToWide(why.c_str()).c_str());
}

// A skin's layout may hide the root or leave the tray icon out: the window would show nothing
// and, hidden ("-boot", or closed), could never be brought back. The icon then comes from the
// program's own layout.
void CMainDlg::KeepReachable() {
    SWindow* root = GetRoot();
    if (!root)
        return;
    if (!root->IsVisible(FALSE)) {
        SLOG("the main layout's root is hidden; it is shown");
        root->SetVisible(TRUE, TRUE);
    }
    // Any tray icon of the tree, whatever its id.
    if (root->FindChildByClass2<SShellNotifyIcon>())
        return;
    SLOG("the main layout has no tray icon; the program's own is added");
    SAutoRefPtr<IResProvider> own;
    std::vector<BYTE> bytes;
    pugi::xml_document doc;
    if (!CreateResProvider(RES_PE, &own) ||
        !own->Init(reinterpret_cast<WPARAM>(SApplication::getSingleton().GetInstance()), 0) ||
        !own->GetRawBuffer(L"LAYOUT", L"XML_MAINWND", bytes) ||
        !doc.load_buffer(bytes.data(), bytes.size()))
        return;
    // Only the icon's element: the rest of the tree stays the skin's.
    pugi::xml_document icon;
    pugi::xml_node holder = icon.append_child("root");
    for (pugi::xml_node c = XmlChildNoCase(XmlChildNoCase(doc, "SOUI"), "root").first_child(); c;
         c = c.next_sibling()) {
        if (XmlNameIs(c.name(), "shellnotifyicon"))
            holder.append_copy(c);
    }
    root->CreateChildren(holder);
}

void CMainDlg::ApplyMainLangTexts() {
    if (!g_mainLang.m_bLoaded)
        return;
    ::SetWindowTextW(m_hWnd, g_strTitle.c_str());
    if (auto* pTray =
            GetRoot() ? GetRoot()->FindChildByID2<SShellNotifyIcon>(kTrayControlId) : nullptr)
        pTray->m_strExitText = g_strExit;
}

BOOL CMainDlg::OnInitDialog() {
    KeepReachable();
    LoadCustomBackground();

    ZUV8368::g_profile.LoadFromAppPath();
    ZUV8342::g_profile.LoadFromAppPath();
    ZUV8329::g_profile.LoadFromAppPath();
    ZUV8317::g_profile.LoadFromAppPath();
    ZUV8368::g_joySetting.LoadFromAppPath();
    ZUV8342::g_joySetting.LoadFromAppPath();
    ZUV8329::g_joySetting.LoadFromAppPath();
    ZUV8317::g_joySetting.LoadFromAppPath();

    g_mainLang.Load();
    ZUV8342::g_modelLang.Load();
    ZUV8329::g_modelLang.Load();
    ZUV8317::g_modelLang.Load();
    ZUV8368::g_modelLang.Load();
    ApplyMainLangTexts();

    for (CMappingNames* names : {&ZUV8368::g_mappingNames, &ZUV8342::g_mappingNames,
                                 &ZUV8329::g_mappingNames, &ZUV8317::g_mappingNames}) {
        names->FillMouseNames();
        names->FillJoyNames();
    }

    if (STabCtrl* pTab = FindTabDevices()) {
        CMyHandlerBase* handlers[] = {&m_handler8368, &m_handler8342, &m_handler8329,
                                      &m_handler8317};
        for (int i = 0; i < 4; ++i) {
            if (SWindow* pPage = pTab->GetPage(i))
                handlers[i]->Init(pPage);
        }
    }
    OnCaptionPage(0);

    m_pHidWnd.Reset(new CHidDirectInputWnd());
    m_pHidWnd->m_hNotifyWnd = m_hWnd;
    m_pHidWnd->Create();
    g_auxHidDevice.FindAuxDevice();
    OnDeviceCheck();
    return 0;
}

LRESULT CMainDlg::OnDeviceCheck() {
    if (!g_joystick.m_pDevice) {
        SelectDevicePage(kNoJoystickPage);
        return 0;
    }
    IDeviceHandler* handler = nullptr;
    int page = kNoJoystickPage;
    if (g_joystick.m_wVid == ZUV_VENDOR_ID) {
        switch (g_joystick.m_wPid) {
        case 8368:
            handler = &m_handler8368, page = 0;
            break;
        case 8342:
            handler = &m_handler8342, page = 1;
            break;
        case 8329:
            handler = &m_handler8329, page = 2;
            break;
        case 8317:
            handler = &m_handler8317, page = 3;
            break;
        }
    }
    SelectDevicePage(page);
    if (handler) {
        // A plugged-in joystick gets what the program holds, without a word.
        g_quiet = true;
        handler->WriteKeymapToDevice();
        handler->WriteJoySettingToDevice();
        g_quiet = false;
    }
    return 0;
}

LRESULT CMainDlg::OnPollTick() {
    // A loop that swallowed WM_QUIT (the system's move loop of a caption drag does) must not
    // keep the program alive: every tick asks again until the main loop ends.
    if (m_bExitPending) {
        ::PostQuitMessage(1);
        return 0;
    }
    m_handler8368.m_testPage.UpdateTestView();
    m_handler8342.m_testPage.UpdateTestView();
    m_handler8329.m_testPage.UpdateTestView();
    m_handler8317.m_testPage.UpdateTestView();
    return 0;
}
