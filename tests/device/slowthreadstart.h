// Slows the start of every thread the test process begins: a TLS callback of the test
// executable sleeps in its thread-attach notification, where the thread holds the loader lock,
// as a slow library start on a busy machine does. Off unless a test switches it on.
#pragma once

#include <windows.h>

namespace zuvtest {

// On for the scope: each thread started meanwhile spends delayMs in its start.
class SlowThreadStart {
public:
    explicit SlowThreadStart(DWORD delayMs);
    ~SlowThreadStart();
    SlowThreadStart(const SlowThreadStart&) = delete;
    SlowThreadStart& operator=(const SlowThreadStart&) = delete;

    // Threads that entered their slow start so far.
    static int Started();
};

} // namespace zuvtest
