#include "device/errorbox.h"

#include <windows.h>

void ShowErrorBox(const wchar_t* pszText) {
    MessageBoxW(GetActiveWindow(), pszText, nullptr, MB_ICONERROR);
}
