// A modal host dialog. RunModal disables the owner, creates the dialog, sends it
// WM_INITDIALOG before showing it and runs a nested loop (which keeps dispatching every
// other window's messages) until EndModal.
#pragma once

#include "kit/host/shostwnd.h"

namespace SOUI {

class SHostDialog : public SHostWnd {
public:
    explicit SHostDialog(LPCWSTR pszXmlName = nullptr);
    ~SHostDialog() override;

    // The value given to EndModal; 0 when the window cannot be created.
    INT_PTR RunModal(HWND hParent = nullptr);
    void EndModal(INT_PTR nResult);

    // A command from the widget with id 1 is OK, from id 2 Cancel.
    BOOL HandleEvent(EventArgs* pEvt) override;
    // WM_CLOSE ends the run with 2; Esc and Enter that no focused widget took become a
    // command from the widget with id 2 or 1 (Esc without one cancels).
    BOOL ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                            LRESULT& lResult) override;

protected:
    virtual void OnOK() { EndModal(IDOK); }
    virtual void OnCancel() { EndModal(IDCANCEL); }

private:
    INT_PTR m_nRetCode = 0;
    bool m_bExitModal = false;
    bool m_bRunning = false;
};

} // namespace SOUI
