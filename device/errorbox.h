// The error message box of the operations a user starts: owned by the active window, with
// the system's default title and the error icon.
#pragma once

#include <windows.h>

void ShowErrorBox(const wchar_t* pszText);

// The same box for a file the system failed on (one that could not be written, a library
// that did not load): the text, then the file's path and the system's reason for the error,
// each on a line of its own.
void ShowFileErrorBox(const wchar_t* pszText, const wchar_t* pszPath, DWORD dwError);
