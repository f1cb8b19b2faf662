/*
 * Replaces global operator new and both deletes with malloc and free, keeping the number of live
 * blocks in an atomic counter that any thread updates and LiveAllocations reads.
 */
#include "tests/support/liveallocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_live{0};
}

long zuvtest::LiveAllocations() {
    return g_live;
}

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    ++g_live;
    return p;
}

void operator delete(void* p) noexcept {
    if (p)
        --g_live;
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    if (p)
        --g_live;
    std::free(p);
}
