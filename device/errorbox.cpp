/*
 * Shows error message boxes; for system failures the box adds the file path and the system's text
 * for the error code.
 */
#include "device/errorbox.h"

#include <string>

namespace {

// The system's own words for the error, without the line break it ends with.
std::wstring SystemReason(DWORD dwError) {
    wchar_t* pszReason = nullptr;
    const DWORD cch = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, dwError, 0, reinterpret_cast<LPWSTR>(&pszReason), 0, nullptr);
    // With ALLOCATE_BUFFER the system allocates the text, which is why LocalFree follows; a failed
    // lookup returns 0 and leaves the reason empty.
    std::wstring reason = cch && pszReason ? std::wstring(pszReason, cch) : std::wstring();
    if (pszReason)
        LocalFree(pszReason);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r'))
        reason.pop_back();
    // A code with no system text, say 12345, shows as "Error 12345".
    if (reason.empty())
        reason = L"Error " + std::to_wstring(dwError);
    return reason;
}

} // namespace

void ShowErrorBox(const wchar_t* pszText) {
    MessageBoxW(GetActiveWindow(), pszText, nullptr, MB_ICONERROR);
}

void ShowFileErrorBox(const wchar_t* pszText, const wchar_t* pszPath, DWORD dwError) {
    const std::wstring text =
        std::wstring(pszText) + L"\n" + (pszPath ? pszPath : L"") + L"\n" + SystemReason(dwError);
    ShowErrorBox(text.c_str());
}
