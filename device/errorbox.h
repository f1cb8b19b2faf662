// The error message box of the operations a user starts: owned by the active window, with
// the system's default title and the error icon.
#pragma once

void ShowErrorBox(const wchar_t* pszText);
