// The on-screen keyboard: a modal dialog of 103 key buttons. RunModal returns 1 when a key
// was clicked (m_nKeyUsage then holds its HID keyboard usage) and 2 when the dialog was
// closed without one.
#pragma once

#include "kit/host/shostdialog.h"

class SKeyboad : public SOUI::SHostDialog {
public:
    SKeyboad();
    ~SKeyboad() override = default;

    // Takes every command of the dialog, so keys 1 and 2 are never OK or Cancel.
    BOOL HandleEvent(SOUI::EventArgs* pEvt) override;
    // Esc closes without a key; Enter presses only a focused key.
    BOOL ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                            LRESULT& lResult) override;

    int m_nKeyUsage = 0;

protected:
    void OnKeyButton(SOUI::EventArgs* pEvt);
};
