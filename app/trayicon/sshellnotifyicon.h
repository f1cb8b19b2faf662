// The program's icon in the notification area, declared in the main layout. It draws
// nothing in the window; it adds the icon through a hidden callback window of its own and
// removes it when the main window's tree is released.
#pragma once

#include "kit/core/scoped.h"
#include "kit/window/swindow.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

namespace SOUI {

// The icon's callback message.
constexpr UINT WM_TRAY_NOTIFY = WM_USER + 1111;
// The shell's id of the one icon.
constexpr UINT kTrayIconId = 100;
// The menu item that ends the program.
constexpr int kTrayExitCommand = 9999;

class CShellNotifyHwnd2;

class SShellNotifyIcon : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"shellnotifyicon")
public:
    // What the "menu" resource is: its first element decides.
    enum MenuKind { MenuNative = 0, MenuPopup = 1, MenuNone = 2 };

    SShellNotifyIcon();

    // "ico", "tip", "menu" and "deficoidx", names in any case; the rest is the window's.
    HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                         BOOL bLoading) override;
    using SWindow::SetAttribute;
    // Creates the callback window and adds the icon; true when the shell took it.
    BOOL CreateChildren(pugi::xml_node xmlNode) override;
    BOOL HandleSwndMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    // The tree lets go of the control: the icon leaves the notification area.
    void OnFinalRelease() override;

    // "name[:size]" items separated by ";"; S_OK when one loaded.
    HRESULT SetIcons(const SStringW& strValue, BOOL bLoading);
    HRESULT SetTip(const SStringW& strValue, BOOL bLoading);
    HRESULT SetMenu(const SStringW& strValue, BOOL bLoading);

    void FillNotifyData(HWND hWnd, HICON hIcon, UINT uFlags, UINT uCallbackMsg, UINT uId);
    BOOL AddIcon();
    BOOL DeleteIcon();
    // The right-button action: the menu at the cursor, owned by the callback window.
    void ShowMenu();

    const NOTIFYICONDATAW& GetNotifyData() const { return m_nid; }
    int GetMenuKind() const { return m_nMenuKind; }
    const SStringW& GetMenu() const { return m_strMenu; }
    const SStringW& GetTip() const { return m_strTip; }
    size_t GetIconCount() const { return m_ArrIcon.size(); }
    int GetDefIconIndex() const { return m_iDefIcon; }
    HWND GetCallbackHwnd() const;
    // The callback window has been destroyed.
    void ForgetCallbackWindow() { m_MsgOnlyWnd = nullptr; }

    // The text of the exit item; empty keeps the menu's own.
    SStringW m_strExitText;

protected:
    ~SShellNotifyIcon() override;

private:
    void CopyTip();

    std::vector<ScopedIcon> m_ArrIcon;
    ScopedIcon m_hDefaultIcon; // shown when no "ico" item loaded
    SStringW m_strTip;
    SStringW m_strMenu;
    int m_nMenuKind = MenuNone;
    NOTIFYICONDATAW m_nid = {};
    CShellNotifyHwnd2* m_MsgOnlyWnd = nullptr;
    int m_iDefIcon = 0;
};

} // namespace SOUI
