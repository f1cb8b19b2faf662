// Drives the system's modal dialogs of the test's own process the way a person would: while
// the test thread runs a modal call (a message box, an open or save dialog), a helper thread
// finds the dialog window, reads it, types into it and presses its buttons.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace dialogdriver {

// Runs person on a helper thread while modalCall runs on this one; returns when both are done.
// Once modalCall has returned, the waits below give up at once.
// A dialog still open some seconds after person is done (one it did not expect) is cancelled
// so that the test goes on; the result is then false.
bool WhileModal(const std::function<void()>& modalCall, const std::function<void()>& person);

// Closes every visible dialog of this process (Cancel), so that a test that went wrong never
// leaves a modal call waiting.
void CancelAllDialogs();

struct MessageBoxInfo {
    bool found = false;
    std::wstring text;
    std::wstring caption;
    HWND owner = nullptr;
    bool errorIcon = false; // shows the system's error icon
};

// Waits for a message box, reads it and presses its button buttonId (IDOK, IDYES, ...).
MessageBoxInfo AnswerMessageBox(int buttonId = IDOK);

struct FileDialogInfo {
    bool found = false;
    std::wstring caption;
    HWND owner = nullptr;
};

// Waits for an open or save dialog, types path into its file-name field and presses the
// dialog's OK button (Open or Save).
FileDialogInfo ChooseFile(const std::wstring& path);

// Waits for an open or save dialog and presses Cancel.
FileDialogInfo CancelFileDialog();

} // namespace dialogdriver
