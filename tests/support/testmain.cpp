// Test entry point: no error box of the run-time or the system may wait for a person.
#include <gtest/gtest.h>

#include <windows.h>
#include <cstdlib>
#include <crtdbg.h>

int main(int argc, char** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    _set_error_mode(_OUT_TO_STDERR);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
