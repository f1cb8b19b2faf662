/*
 * Decides which key-down messages a picker dialog consumes: Esc ends the dialog with IDCANCEL, and
 * Enter is swallowed when nothing has focus.
 */
#include "controls/pickerkeys.h"

BOOL HandlePickerKey(SOUI::SHostDialog& dlg, UINT uMsg, WPARAM wParam, LRESULT& lResult) {
    if (uMsg != WM_KEYDOWN)
        return FALSE;
    if (wParam == VK_ESCAPE) {
        dlg.EndModal(IDCANCEL);
        lResult = 0;
        return TRUE;
    }
    if (wParam == VK_RETURN && !dlg.GetFocus()) {
        lResult = 0;
        return TRUE;
    }
    return FALSE;
}
