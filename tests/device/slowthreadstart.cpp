#include "tests/device/slowthreadstart.h"

#include <atomic>

namespace zuvtest {

namespace {

std::atomic<DWORD> g_delayMs{0};
std::atomic<int> g_started{0};

void NTAPI SlowStartCallback(PVOID, DWORD reason, PVOID) {
    if (reason != DLL_THREAD_ATTACH)
        return;
    if (const DWORD delay = g_delayMs.load()) {
        ++g_started;
        ::Sleep(delay);
    }
}

} // namespace

} // namespace zuvtest

// Listed among the executable's TLS callbacks: the runtime's TLS directory takes every pointer
// placed between its .CRT$XLA and .CRT$XLZ markers.
extern "C" __attribute__((section(".CRT$XLY"), used))
const PIMAGE_TLS_CALLBACK zuvSlowStartTlsCallback = zuvtest::SlowStartCallback;

namespace zuvtest {

SlowThreadStart::SlowThreadStart(DWORD delayMs) {
    g_delayMs = delayMs;
}

SlowThreadStart::~SlowThreadStart() {
    g_delayMs = 0;
}

int SlowThreadStart::Started() {
    return g_started.load();
}

} // namespace zuvtest
