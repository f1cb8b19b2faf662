// The allocations a test program holds: a program that links liveallocations.cpp counts
// every operator new and delete, so that a test sees an object left behind.
#pragma once

namespace zuvtest {

long LiveAllocations();

// How many allocations f leaves behind.
template <class F> long AllocationsLeftBy(F f) {
    const long before = LiveAllocations();
    f();
    return LiveAllocations() - before;
}

} // namespace zuvtest
