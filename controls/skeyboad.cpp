/*
 * Runs the on-screen keyboard as a modal dialog that ends at the first key button clicked. Key
 * messages pass through the shared picker rule before the dialog's own handling. Every command
 * event goes to OnKeyButton and never reaches the dialog's default OK and Cancel.
 */
#include "controls/skeyboad.h"

#include "controls/pickerkeys.h"
#include "controls/smybutton.h"
#include "device/keynames.h"

#include <cwchar>

using namespace SOUI;

SKeyboad::SKeyboad() : SHostDialog(L"LAYOUT:SKeyboardDlg") {}

BOOL SKeyboad::ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                  LRESULT& lResult) {
    if (HandlePickerKey(*this, uMsg, wParam, lResult))
        return TRUE;
    return SHostDialog::ProcessHostMessage(hWnd, uMsg, wParam, lParam, lResult);
}

BOOL SKeyboad::HandleEvent(EventArgs* pEvt) {
    if (pEvt->GetID() != EVT_CMD)
        return SHostDialog::HandleEvent(pEvt);
    // Marked not to bubble, so the dialog's own command handling never sees a key's id.
    pEvt->bubbleUp = FALSE;
    OnKeyButton(pEvt);
    return !pEvt->bubbleUp;
}

void SKeyboad::OnKeyButton(EventArgs* pEvt) {
    SObject* sender = pEvt->Sender();
    if (!sender || !sender->IsClass(SmyButton::GetClassName()))
        return;
    if (wcscmp(pEvt->nameFrom, L"bkcose") == 0) {
        EndModal(IDCANCEL);
        return;
    }
    // A button's id is its entry in the key table, counted from 1.
    const int n = pEvt->idFrom - 1;
    // Ids outside the table close as a cancel; for example, an id of 0 gives n = -1.
    if (n < 0 || n >= GetKeyNameCount()) {
        EndModal(IDCANCEL);
        return;
    }
    m_nKeyUsage = g_keyNames[n].usage;
    EndModal(IDOK);
}
