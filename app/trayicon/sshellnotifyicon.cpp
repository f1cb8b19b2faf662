/*
 * Keeps the tray icon's settings from layout attributes and talks to the shell through the one
 * NOTIFYICONDATAW in m_nid. SetAttribute routes ico, tip, menu and deficoidx to loaders that fill
 * the icon list, tip, menu kind and default index. CreateChildren opens the callback window, fills
 * m_nid with the chosen icon and adds it. The callback window calls AddIcon again after a taskbar
 * restart, and ShowMenu on a right click. OnFinalRelease removes the icon and destroys that
 * window, detaching it first so it no longer calls back.
 */
#include "app/trayicon/sshellnotifyicon.h"

#include "app/trayicon/sshellnofityhwnd2.h"
#include "kit/application/sapp.h"
#include "kit/core/strutil.h"
#include "kit/host/srootwindow.h"
#include "kit/widgets/menudoccheck.h"
#include "kit/widgets/smenu.h"
#include "kit/widgets/smenuex.h"

#include <cstring>
#include <string>

namespace SOUI {

namespace {

// The size the shell is told: the structure up to and including guidItem.
constexpr DWORD kNotifyDataSize = NOTIFYICONDATAW_V3_SIZE;
#ifndef _WIN64
// Checked only for 32-bit builds, where the structure's size is fixed.
static_assert(kNotifyDataSize == 952, "the 32-bit notify data ends after guidItem");
#endif

// Message, icon and tip are set on every add; SetTip sets NIF_TIP again when it modifies.
constexpr UINT kTrayFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;

// The root's name, compared exactly, says which menu a document is for.
bool TrayMenuUsable(pugi::xml_document& doc, std::string& why) {
    // A document without a root element matches none of the names and is refused.
    const char* root = doc.document_element().name();
    if (std::strcmp(root, "menu") == 0)
        return NativeMenuUsable(doc, why);
    if (std::strcmp(root, "menuRoot") == 0 || std::strcmp(root, "menuItem") == 0)
        return PopupMenuUsable(doc, why);
    why = "its root element is not \"menu\", \"menuRoot\" or \"menuItem\"";
    return false;
}

} // namespace

SShellNotifyIcon::SShellNotifyIcon() = default;

SShellNotifyIcon::~SShellNotifyIcon() = default;

HRESULT SShellNotifyIcon::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                       BOOL bLoading) {
    HRESULT hr;
    if (EqualNoCase(strAttribName, L"ico")) {
        hr = SetIcons(strValue, bLoading);
    } else if (EqualNoCase(strAttribName, L"tip")) {
        hr = SetTip(strValue, bLoading);
    } else if (EqualNoCase(strAttribName, L"menu")) {
        hr = SetMenu(strValue, bLoading);
    } else if (EqualNoCase(strAttribName, L"deficoidx")) {
        int index = 0;
        // A value that does not parse, or a negative one, falls back to 0; an index past the icon
        // list is clamped later in CreateChildren.
        m_iDefIcon = ParseInt(strValue, index) && index >= 0 ? index : 0;
        hr = S_FALSE;
    } else {
        return SWindow::SetAttribute(strAttribName, strValue, bLoading);
    }
    return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

HRESULT SShellNotifyIcon::SetIcons(const SStringW& strValue, BOOL) {
    // Clearing first means a value with no loadable item leaves no icons, so CreateChildren falls
    // back to the logo.
    m_ArrIcon.clear();
    SApplication* app = SApplication::getSingletonPtr();
    if (!app)
        return S_FALSE;
    // Items that fail to load are skipped, so "a;b" with only a found yields one icon and S_OK.
    for (const SStringW& item : SplitString(strValue, L';', true)) {
        HICON hIcon = app->LoadIconById(item);
        if (hIcon)
            m_ArrIcon.emplace_back(hIcon);
    }
    return m_ArrIcon.empty() ? S_FALSE : S_OK;
}

HRESULT SShellNotifyIcon::SetTip(const SStringW& strValue, BOOL bLoading) {
    // An empty value is ignored and the old tip kept.
    if (strValue.IsEmpty())
        return S_FALSE;
    m_strTip = strValue;
    // While loading, the tip is only stored; FillNotifyData copies it when the icon is first
    // added.
    if (!bLoading) {
        // A tip change must not resend a balloon, so NIF_INFO is cleared while NIF_TIP is set.
        m_nid.uFlags = (m_nid.uFlags | NIF_TIP) & ~NIF_INFO;
        CopyTip();
        ::Shell_NotifyIconW(NIM_MODIFY, &m_nid);
    }
    return S_OK;
}

HRESULT SShellNotifyIcon::SetMenu(const SStringW& strValue, BOOL) {
    SApplication* app = SApplication::getSingletonPtr();
    pugi::xml_document doc;
    // A copy neither menu can use (a skin's, say) gives way to the next provider's, so the
    // kind is decided on the copy that ShowMenu will build from.
    if (!app || !app->LoadXmlDocByResId(doc, strValue, TrayMenuUsable)) {
        // A failed load clears the kind, so ShowMenu shows nothing, while m_strMenu keeps its
        // previous value.
        m_nMenuKind = MenuNone;
        return S_FALSE;
    }
    // TrayMenuUsable accepted the document, so its root is "menu" or one of the two popup names.
    m_nMenuKind = std::strcmp(doc.document_element().name(), "menu") == 0 ? MenuNative : MenuPopup;
    m_strMenu = strValue;
    return S_OK;
}

BOOL SShellNotifyIcon::CreateChildren(pugi::xml_node) {
    SHostWnd* pHost = nullptr;
    // Without a root window the host stays null, and the callback window handles tray messages on
    // its own.
    if (auto* root = sobj_cast<SRootWindow>(GetTopLevelParent()))
        pHost = root->GetHostWnd();
    m_MsgOnlyWnd = CShellNotifyHwnd2::Open(pHost, this);
    if (!m_MsgOnlyWnd)
        return FALSE;

    // deficoidx may exceed the loaded icons; for example, 3 with two icons becomes 0.
    if (m_iDefIcon < 0 || m_iDefIcon >= static_cast<int>(m_ArrIcon.size()))
        m_iDefIcon = 0;
    HICON hIcon = nullptr;
    if (m_ArrIcon.empty()) {
        // The logo handle is held in m_hDefaultIcon, which OnFinalRelease resets only after the
        // icon is deleted.
        if (SApplication* app = SApplication::getSingletonPtr())
            m_hDefaultIcon.Reset(app->LoadIconById(SStringW(L"ICON_LOGO:16")));
        hIcon = m_hDefaultIcon;
    } else {
        hIcon = m_ArrIcon[m_iDefIcon];
    }
    FillNotifyData(*m_MsgOnlyWnd, hIcon, kTrayFlags, WM_TRAY_NOTIFY, kTrayIconId);
    // The shell's answer is returned; on failure the callback window stays open and adds the icon
    // again on TaskbarCreated.
    return AddIcon();
}

void SShellNotifyIcon::FillNotifyData(HWND hWnd, HICON hIcon, UINT uFlags, UINT uCallbackMsg,
                                      UINT uId) {
    // Zeroing first clears any flags and balloon fields from an earlier fill.
    m_nid = NOTIFYICONDATAW{};
    m_nid.cbSize = kNotifyDataSize;
    m_nid.hWnd = hWnd;
    m_nid.uID = uId;
    m_nid.uFlags = uFlags;
    m_nid.uCallbackMessage = uCallbackMsg;
    m_nid.hIcon = hIcon;
    CopyTip();
}

// szTip holds 127 characters and the terminator; a longer tip is cut, never a character
// pair split in two.
void SShellNotifyIcon::CopyTip() {
    // One less than the buffer's length leaves room for the terminator.
    constexpr int kMax = static_cast<int>(sizeof(m_nid.szTip) / sizeof(m_nid.szTip[0])) - 1;
    int len = m_strTip.GetLength();
    if (len > kMax) {
        len = kMax;
        // A cut that would keep a high surrogate without its low half drops that character too;
        // for example, a long tip whose 127th character is a high surrogate keeps 126.
        if (IS_HIGH_SURROGATE(m_strTip[len - 1]))
            --len;
    }
    // The zero fill supplies the terminator and clears what a longer earlier tip left behind.
    std::memset(m_nid.szTip, 0, sizeof(m_nid.szTip));
    std::memcpy(m_nid.szTip, m_strTip.c_str(), len * sizeof(wchar_t));
}

BOOL SShellNotifyIcon::AddIcon() {
    // cbSize is set only by FillNotifyData, so an add before CreateChildren filled m_nid fails
    // instead of sending an empty structure.
    if (m_nid.cbSize != kNotifyDataSize)
        return FALSE;
    return ::Shell_NotifyIconW(NIM_ADD, &m_nid);
}

BOOL SShellNotifyIcon::DeleteIcon() {
    return ::Shell_NotifyIconW(NIM_DELETE, &m_nid);
}

HWND SShellNotifyIcon::GetCallbackHwnd() const {
    return m_MsgOnlyWnd ? m_MsgOnlyWnd->m_hWnd : nullptr;
}

void SShellNotifyIcon::ShowMenu() {
    HWND hOwner = GetCallbackHwnd();
    // Without a callback window the menu would have no owner for its commands.
    if (!hOwner)
        return;
    if (m_nMenuKind == MenuPopup) {
        SMenuEx menu;
        if (!menu.LoadMenuRes(m_strMenu.c_str()))
            return;
        // Only the exit entry's text can be replaced at run time; the other entries keep their
        // resource text.
        if (SWindow* item = menu.GetMenuItem(kTrayExitCommand)) {
            if (!m_strExitText.IsEmpty())
                item->SetWindowText(m_strExitText.c_str());
        }
        POINT pt = {};
        ::GetCursorPos(&pt);
        ::SetForegroundWindow(hOwner);
        menu.TrackMenu(0, pt.x, pt.y, hOwner, 100);
    } else if (m_nMenuKind == MenuNative) {
        SMenu menu;
        if (!menu.LoadMenuRes(m_strMenu.c_str()))
            return;
        POINT pt = {};
        ::GetCursorPos(&pt);
        ::SetForegroundWindow(hOwner);
        menu.TrackMenu(0, pt.x, pt.y, hOwner, nullptr, 100);
    }
}

BOOL SShellNotifyIcon::HandleSwndMessage(UINT uMsg, WPARAM wParam, LPARAM lParam,
                                         LRESULT& lResult) {
    switch (uMsg) {
    // Paint messages draw nothing, so the control stays invisible in the layout; erase returns 1
    // to report the background done.
    case WM_PAINT:
    case WM_NCPAINT:
        lResult = 0;
        return TRUE;
    case WM_ERASEBKGND:
        lResult = 1;
        return TRUE;
    }
    return SWindow::HandleSwndMessage(uMsg, wParam, lParam, lResult);
}

// The callback window goes at once rather than through a posted WM_CLOSE: the tree may be
// released after the message loop has ended, when nothing would deliver it.
void SShellNotifyIcon::OnFinalRelease() {
    if (m_MsgOnlyWnd) {
        // DeleteIcon sends m_nid, so it runs before the icon handles it refers to are freed.
        DeleteIcon();
        m_ArrIcon.clear();
        m_hDefaultIcon.Reset();
        // Detaching before destroying stops the window's last messages from calling back into this
        // control.
        m_MsgOnlyWnd->DetachIcon();
        m_MsgOnlyWnd->DestroyWindow();
        // The window deletes its own object; only the pointer is dropped here.
        m_MsgOnlyWnd = nullptr;
    }
    SWindow::OnFinalRelease();
}

} // namespace SOUI
