// Helpers of the profile import and export tests of every model.
#pragma once

#include "tests/support/dialogdriver.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

namespace transfertest {

// The program's window, shown and active as when the user clicks its buttons: the owner the
// dialogs and boxes must take.
inline HWND OpenActiveMainWindow() {
    HWND hMain = CreateWindowExW(0, L"Static", L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                 200, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(hMain);
    SetActiveWindow(hMain);
    return hMain;
}

// Runs the import with the file at path chosen; the message box it showed, if any.
inline dialogdriver::MessageBoxInfo ImportAnswering(const std::function<void()>& import,
                                                    const std::wstring& path) {
    dialogdriver::MessageBoxInfo box;
    EXPECT_TRUE(dialogdriver::WhileModal(import, [&] {
        EXPECT_TRUE(dialogdriver::ChooseFile(path).found);
        box = dialogdriver::AnswerMessageBox();
    }));
    return box;
}

} // namespace transfertest
