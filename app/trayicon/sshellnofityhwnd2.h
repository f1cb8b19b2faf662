// The tray icon's callback window: a top-level window that is never shown, so that it gets
// both the icon's mouse messages and the shell's "TaskbarCreated" broadcast. It hands the
// icon messages and commands to the main window first and deletes itself after its last
// message.
#pragma once

#include "kit/host/csimplewnd.h"
#include "kit/host/shostwnd.h"

namespace SOUI {

class SShellNotifyIcon;

class CShellNotifyHwnd2 : public CSimpleWnd {
public:
    CShellNotifyHwnd2(SHostWnd* pHostWnd, SShellNotifyIcon* pIcon);

    BOOL HandleNativeMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                             LRESULT& lResult) override;
    void ReleaseThunk() override;

    // The icon control is going away; messages after this no longer reach it.
    void DetachIcon() { m_pIcon = nullptr; }
    UINT GetTaskbarCreatedMessage() const { return m_uTaskbarCreated; }

protected:
    ~CShellNotifyHwnd2() override = default;

private:
    BOOL MessageMap(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    LRESULT OnTaskbarCreated();
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);

    SHostWnd* m_pHostWnd;
    SShellNotifyIcon* m_pIcon;
    UINT m_uTaskbarCreated;
};

} // namespace SOUI
