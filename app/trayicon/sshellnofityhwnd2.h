// The tray icon's callback window: a top-level window that is never shown, so that it gets
// both the icon's mouse messages and the shell's "TaskbarCreated" broadcast. It hands the
// icon messages and commands to the main window first and deletes itself after its last
// message; one whose window could not be created goes at once.
#pragma once

#include "kit/host/csimplewnd.h"
#include "kit/host/shostwnd.h"

namespace SOUI {

class SShellNotifyIcon;

class CShellNotifyHwnd2 : public CSimpleWnd {
public:
    // The icon's callback window, or null when the window could not be created.
    static CShellNotifyHwnd2* Open(SHostWnd* pHostWnd, SShellNotifyIcon* pIcon);

    BOOL HandleNativeMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                             LRESULT& lResult) override;
    void ReleaseThunk() override;

    // The icon control is going away; messages after this no longer reach it.
    void DetachIcon() { m_pIcon = nullptr; }
    UINT GetTaskbarCreatedMessage() const { return m_uTaskbarCreated; }

protected:
    ~CShellNotifyHwnd2() override = default;

private:
    // Creates the window; the object deletes itself after the window's last message.
    CShellNotifyHwnd2(SHostWnd* pHostWnd, SShellNotifyIcon* pIcon);

    BOOL MessageMap(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    LRESULT OnTaskbarCreated();
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);

    SHostWnd* m_pHostWnd;
    SShellNotifyIcon* m_pIcon;
    UINT m_uTaskbarCreated;
};

} // namespace SOUI
