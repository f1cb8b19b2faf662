// A Windows critical section, initialised with the object and deleted with it.
#pragma once

#include <windows.h>

class CCritSec {
public:
    CCritSec() { ::InitializeCriticalSection(&m_cs); }
    ~CCritSec() { ::DeleteCriticalSection(&m_cs); }
    CCritSec(const CCritSec&) = delete;
    CCritSec& operator=(const CCritSec&) = delete;

    void Enter() { ::EnterCriticalSection(&m_cs); }
    void Leave() { ::LeaveCriticalSection(&m_cs); }

private:
    CRITICAL_SECTION m_cs;
};

// Holds a CCritSec for one scope.
class CAutoLock {
public:
    explicit CAutoLock(CCritSec& cs) : m_cs(cs) { m_cs.Enter(); }
    ~CAutoLock() { m_cs.Leave(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    CCritSec& m_cs;
};
