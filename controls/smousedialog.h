// The mouse-action dialog: five mouse buttons and six pointer and wheel directions.
// RunModal returns 1 when one was clicked (m_nMouseCode then holds its id, the mouse code)
// and 2 when the dialog was closed without a choice.
#pragma once

#include "kit/host/shostdialog.h"

class SMouseDialog : public SOUI::SHostDialog {
public:
    SMouseDialog();
    ~SMouseDialog() override = default;

    BOOL ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                            LRESULT& lResult) override;
    // Takes every command of the dialog, so buttons 1 and 2 are never OK or Cancel.
    BOOL HandleEvent(SOUI::EventArgs* pEvt) override;

    int m_nMouseCode = 0;
    // Set before the run: true hides the six direction buttons.
    bool m_bButtonsOnly = false;

protected:
    LRESULT OnInitDialog();
    void OnMouseButton(SOUI::EventArgs* pEvt);
};
