// Test entry point: no error box of the run-time or the system may wait for a person, and a
// run that does not reach its end never counts as passed.
#include <gtest/gtest.h>

#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <crtdbg.h>

namespace {

// Wine ends a process whose exception nobody handled with exit code 0 once its debugger
// gives up, so a crash would look like a pass: end it here with a code of our own.
LONG WINAPI EndOnUnhandledException(EXCEPTION_POINTERS* pInfo) {
    std::fprintf(stderr, "unhandled exception 0x%08lx at %p\n",
                 static_cast<unsigned long>(pInfo->ExceptionRecord->ExceptionCode),
                 pInfo->ExceptionRecord->ExceptionAddress);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

int main(int argc, char** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndOnUnhandledException);
    _set_error_mode(_OUT_TO_STDERR);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // ctest looks for this line (zuv_test): an exit code alone cannot tell a clean end, and a
    // filter that matches nothing proves nothing.
    if (result == 0 && testing::UnitTest::GetInstance()->test_to_run_count() > 0) {
        std::printf("ZUV_TESTS_COMPLETE\n");
    }
    std::fflush(stdout);
    return result;
}
