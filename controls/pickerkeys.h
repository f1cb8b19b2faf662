// The keys of the keyboard and mouse dialogs. Their keys 1 and 2 are choices, so Esc and
// Enter must not turn into commands from them as in other dialogs: Esc closes without a
// choice, and Enter only presses the focused button.
#pragma once

#include "kit/host/shostdialog.h"

// True when the message was a key this rule took.
BOOL HandlePickerKey(SOUI::SHostDialog& dlg, UINT uMsg, WPARAM wParam, LRESULT& lResult);
