/*
 * Runs a modal dialog from the "SMouseDlg" layout where the user picks a mouse code. Clicking an
 * SmyButton stores its id as the code and ends the dialog with IDOK. The close button, or any
 * button with a negative id, cancels instead. When m_bButtonsOnly is set, the direction and wheel
 * buttons are hidden at init. Picker keys are tried before the base host handles a message.
 */
#include "controls/smousedialog.h"

#include "controls/pickerkeys.h"
#include "controls/smybutton.h"

#include <cwchar>

using namespace SOUI;

namespace {
// Shown only when the caller asks for more than the mouse buttons.
const wchar_t* const kDirectionButtons[] = {
    L"msdlg_x_left", L"msdlg_x_right", L"msdlg_y_down",
    L"msdlg_y_up",   L"msdlg_wheelup", L"msdlg_wheeldown",
};
} // namespace

SMouseDialog::SMouseDialog() : SHostDialog(L"LAYOUT:SMouseDlg") {}

BOOL SMouseDialog::ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                      LRESULT& lResult) {
    if (uMsg == WM_INITDIALOG) {
        lResult = OnInitDialog();
        return TRUE;
    }
    if (HandlePickerKey(*this, uMsg, wParam, lResult))
        return TRUE;
    return SHostDialog::ProcessHostMessage(hWnd, uMsg, wParam, lParam, lResult);
}

LRESULT SMouseDialog::OnInitDialog() {
    SWindow* root = GetRoot();
    if (!m_bButtonsOnly || !root)
        return 0;
    for (const wchar_t* name : kDirectionButtons) {
        if (SmyButton* button = root->FindChildByName2<SmyButton>(name))
            button->SetVisible(FALSE, TRUE);
    }
    return 0;
}

BOOL SMouseDialog::HandleEvent(EventArgs* pEvt) {
    if (pEvt->GetID() != EVT_CMD)
        return SHostDialog::HandleEvent(pEvt);
    // With bubbleUp cleared and never set again by OnMouseButton, each EVT_CMD is reported as
    // handled.
    pEvt->bubbleUp = FALSE;
    OnMouseButton(pEvt);
    return !pEvt->bubbleUp;
}

void SMouseDialog::OnMouseButton(EventArgs* pEvt) {
    SObject* sender = pEvt->Sender();
    // Commands from other classes are ignored and leave the dialog open.
    if (!sender || !sender->IsClass(SmyButton::GetClassName()))
        return;
    if (wcscmp(pEvt->nameFrom, L"msdlg_close") == 0 || pEvt->idFrom < 0) {
        EndModal(IDCANCEL);
        return;
    }
    // For example, a button with id 3 yields m_nMouseCode 3 and IDOK.
    m_nMouseCode = pEvt->idFrom;
    EndModal(IDOK);
}
