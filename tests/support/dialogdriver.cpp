/*
 * Runs on the helper thread and finds dialogs by polling this process's visible top-level windows.
 * A message box is recognised by its text control and a file dialog by its file-name field. The
 * code reads a dialog's caption, owner and text, then types into it and presses buttons by
 * message. WhileModal clears g_bModalDone before starting the helper and sets it once the modal
 * call returns; from then on, every wait makes one last look and gives up. Sent messages carry a
 * timeout, so a dialog that stops answering cannot hold the helper for more than a few seconds per
 * message.
 */
#include "tests/support/dialogdriver.h"

#include <atomic>
#include <thread>
#include <vector>

namespace dialogdriver {

namespace {

// All four values are in milliseconds: the poll interval, how long a wait looks for its dialog,
// how long a dialog may stay open after person returns, and the limit on each sent message.
const DWORD kPollMs = 50;
const DWORD kWaitMs = 20000;
const DWORD kLeftOpenMs = 5000;
const UINT kSendTimeoutMs = 5000;
// Set while no modal call of WhileModal runs any more: nothing is waited for then.
std::atomic<bool> g_bModalDone(false);

// A dialog that has a child with kMessageBoxTextId counts as a message box; the two file-name IDs
// are tried in the order FileNameEdit gives.
const int kMessageBoxTextId = 0xFFFF;
const int kFileNameComboId = 0x47C; // cmb13
const int kFileNameEditId = 0x480;  // edt1

std::wstring ClassOf(HWND hWnd) {
    wchar_t szClass[64] = {};
    GetClassNameW(hWnd, szClass, 64);
    return szClass;
}

std::wstring TextOf(HWND hWnd) {
    // If the send times out, the buffer stays zeroed and the result is empty; longer text is cut
    // at 1023 characters.
    wchar_t szText[1024] = {};
    SendMessageTimeoutW(hWnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(szText), SMTO_BLOCK,
                        kSendTimeoutMs, nullptr);
    return szText;
}

BOOL CALLBACK CollectWindow(HWND hWnd, LPARAM lParam) {
    // Returning TRUE keeps the enumeration going, so every window is collected.
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    return TRUE;
}

// Every descendant of hParent, or every top-level window for null.
std::vector<HWND> WindowsBelow(HWND hParent) {
    std::vector<HWND> windows;
    if (hParent)
        EnumChildWindows(hParent, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    else
        EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> VisibleDialogs() {
    std::vector<HWND> dialogs;
    for (HWND hWnd : WindowsBelow(nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(hWnd, &pid);
        // Hidden dialogs, dialogs of other processes and windows of any other class are skipped.
        if (pid == GetCurrentProcessId() && IsWindowVisible(hWnd) && ClassOf(hWnd) == L"#32770")
            dialogs.push_back(hWnd);
    }
    return dialogs;
}

HWND FirstChildOfClass(HWND hParent, const wchar_t* pszClass) {
    for (HWND hWnd : WindowsBelow(hParent))
        if (ClassOf(hWnd) == pszClass)
            return hWnd;
    return nullptr;
}

// The file-name field: the edit inside the "File name" combo box, or a plain edit.
HWND FileNameEdit(HWND hDialog) {
    if (HWND hCombo = GetDlgItem(hDialog, kFileNameComboId))
        if (HWND hEdit = FirstChildOfClass(hCombo, L"Edit"))
            return hEdit;
    return GetDlgItem(hDialog, kFileNameEditId);
}

bool IsMessageBox(HWND hDialog) {
    return GetDlgItem(hDialog, kMessageBoxTextId) != nullptr;
}
bool IsFileDialog(HWND hDialog) {
    return FileNameEdit(hDialog) != nullptr;
}

// Returns the first visible dialog that pfnIsWanted accepts, or null after kWaitMs or once the
// modal call has ended.
HWND WaitForDialog(bool (*pfnIsWanted)(HWND)) {
    DWORD start = GetTickCount();
    for (;;) {
        // The flag is read before the scan, so one full look is still made after the modal call
        // has returned, and only then does the wait give up.
        bool bLastLook = g_bModalDone;
        for (HWND hWnd : VisibleDialogs())
            if (pfnIsWanted(hWnd))
                return hWnd;
        // The unsigned subtraction stays correct when GetTickCount wraps.
        if (bLastLook || GetTickCount() - start > kWaitMs)
            return nullptr;
        Sleep(kPollMs);
    }
}

bool ShowsErrorIcon(HWND hBox) {
    // Each Static child's icon handle is compared with the shared system error icon; a match sets
    // errorIcon.
    HICON hErrorIcon = LoadIconW(nullptr, IDI_HAND);
    for (HWND hWnd : WindowsBelow(hBox))
        if (ClassOf(hWnd) == L"Static" &&
            reinterpret_cast<HICON>(SendMessageW(hWnd, STM_GETICON, 0, 0)) == hErrorIcon)
            return true;
    return false;
}

// Presses the button as a click would.
void PressButton(HWND hDialog, int buttonId) {
    HWND hButton = GetDlgItem(hDialog, buttonId);
    // When the button is missing or disabled, BN_CLICKED is posted straight to the dialog, so its
    // command still arrives; lParam is null if no button exists.
    if (hButton && IsWindowEnabled(hButton))
        SendMessageTimeoutW(hButton, BM_CLICK, 0, 0, SMTO_BLOCK, kSendTimeoutMs, nullptr);
    else
        PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(hButton));
}

FileDialogInfo DescribeFileDialog(HWND hDialog) {
    FileDialogInfo info;
    info.found = true;
    info.caption = TextOf(hDialog);
    info.owner = GetWindow(hDialog, GW_OWNER);
    return info;
}

} // namespace

// The flag is reset on each call. The helper runs person and then watches until the modal call
// ends, cancelling every dialog once kLeftOpenMs has passed with one still visible.
bool WhileModal(const std::function<void()>& modalCall, const std::function<void()>& person) {
    g_bModalDone = false;
    bool bLeftOpen = false;
    // The lambda captures locals by reference, so the helper must be joined before this function
    // returns.
    std::thread helper([&] {
        person();
        DWORD start = GetTickCount();
        while (!g_bModalDone) {
            // The limit counts from the moment person returned. CancelAllDialogs is repeated on
            // each poll while dialogs remain and the modal call runs.
            if (GetTickCount() - start > kLeftOpenMs && !VisibleDialogs().empty()) {
                bLeftOpen = true;
                CancelAllDialogs();
            }
            Sleep(kPollMs);
        }
    });
    modalCall();
    // Setting the flag ends the helper's loop and makes any wait still inside person give up after
    // one more look.
    g_bModalDone = true;
    // The join orders the helper's write to bLeftOpen before it is read here.
    helper.join();
    return !bLeftOpen;
}

void CancelAllDialogs() {
    // The IDCANCEL command is posted, so a dialog that does not answer never blocks the caller.
    for (HWND hWnd : VisibleDialogs())
        PostMessageW(hWnd, WM_COMMAND, IDCANCEL, 0);
}

MessageBoxInfo AnswerMessageBox(int buttonId) {
    MessageBoxInfo info;
    // With no box found, the result has found false and empty fields.
    HWND hBox = WaitForDialog(IsMessageBox);
    if (!hBox)
        return info;
    info.found = true;
    info.text = TextOf(GetDlgItem(hBox, kMessageBoxTextId));
    info.caption = TextOf(hBox);
    info.owner = GetWindow(hBox, GW_OWNER);
    // Everything is read before the button is pressed, because the box closes afterwards.
    info.errorIcon = ShowsErrorIcon(hBox);
    PressButton(hBox, buttonId);
    return info;
}

FileDialogInfo ChooseFile(const std::wstring& path) {
    HWND hDialog = WaitForDialog(IsFileDialog);
    if (!hDialog)
        return FileDialogInfo();
    FileDialogInfo info = DescribeFileDialog(hDialog);
    // The name is placed in the field and then OK is pressed, so the dialog takes the path as if
    // it had been typed.
    SendMessageTimeoutW(FileNameEdit(hDialog), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(path.c_str()), SMTO_BLOCK, kSendTimeoutMs,
                        nullptr);
    PressButton(hDialog, IDOK);
    return info;
}

FileDialogInfo CancelFileDialog() {
    HWND hDialog = WaitForDialog(IsFileDialog);
    if (!hDialog)
        return FileDialogInfo();
    FileDialogInfo info = DescribeFileDialog(hDialog);
    PressButton(hDialog, IDCANCEL);
    return info;
}

} // namespace dialogdriver
