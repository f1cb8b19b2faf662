// The ways the program could end without a word: a quit that no exit asked for, posted before
// the main loop or from elsewhere while it runs, and a main window that cannot be made while
// such a quit waits in the queue. The program either goes on or says why it ends.
#include "app/dzw8368_8356_8317driv.h"
#include "tests/e2e/shellharness.h"
#include "tests/kit/support/refusecreation.h"
#include "tests/support/dialogdriver.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

struct StrayQuitCase {
    const char* name;
    bool postedBeforeTheStart; // else from another thread once the window shows
};

class StrayQuit : public testing::TestWithParam<StrayQuitCase> {};

} // namespace

// A WM_QUIT the program did not post for its exit leaves it running: its window stays, and
// the exit command still ends it with 1.
TEST_P(StrayQuit, LeavesTheProgramRunning) {
    if (GetParam().postedBeforeTheStart)
        ::PostQuitMessage(2);
    RunResult run = RunProgram(L"", [&](Person& p) {
        ASSERT_TRUE(p.WaitForMain(true)) << "the program ended before its window showed";
        if (!GetParam().postedBeforeTheStart)
            ::PostThreadMessageW(p.UiThread(), WM_QUIT, 2, 0);
        ::Sleep(1000);
        ASSERT_TRUE(::IsWindow(p.Main())) << "the program ended on a quit it did not ask for";
        EXPECT_TRUE(::IsWindowVisible(p.Main()));
        p.Command(ID_CMD_EXIT);
    });
    EXPECT_EQ(1, run.exitCode);
    EXPECT_FALSE(run.endedByHarness);
}

INSTANTIATE_TEST_SUITE_P(Exit, StrayQuit,
                         testing::Values(StrayQuitCase{"PostedBeforeTheStart", true},
                                         StrayQuitCase{"PostedFromElsewhere", false}),
                         [](const testing::TestParamInfo<StrayQuitCase>& info) {
                             return info.param.name;
                         });

// A main window that cannot be made is said in a box, even with a quit already queued (which
// would end the box's own loop before it showed).
TEST(Exit, NoMainWindowIsSaidInABoxWhateverTheQueueHolds) {
    RefuseWindowCreation refuse(L"mainWindow");
    ASSERT_TRUE(refuse.Installed());
    ::PostQuitMessage(1);
    RunResult run = RunProgram(L"", [&](Person&) {
        const dialogdriver::MessageBoxInfo box = dialogdriver::AnswerMessageBox(IDOK);
        EXPECT_TRUE(box.found) << "the program ended without a word";
        EXPECT_NE(std::wstring::npos, box.text.find(L"XML_MAINWND")) << Utf8(box.text);
    });
    EXPECT_EQ(kExitNoMainWindow, run.exitCode);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}
