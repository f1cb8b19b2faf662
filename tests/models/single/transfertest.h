// Helpers of the profile import and export tests of every model.
#pragma once

#include "tests/support/dialogdriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace transfertest {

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
