// Owners of Windows handles and COM pointers, so that no path leaks one.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <utility>

// A kernel handle closed with CloseHandle. Both null and INVALID_HANDLE_VALUE count as none.
class ScopedHandle {
public:
    ScopedHandle() = default;
    explicit ScopedHandle(HANDLE h) : m_h(h) {}
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ScopedHandle(ScopedHandle&& other) noexcept : m_h(other.Detach()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept {
        Reset(other.Detach());
        return *this;
    }
    ~ScopedHandle() { Reset(); }

    HANDLE Get() const { return m_h; }
    bool IsValid() const { return m_h && m_h != INVALID_HANDLE_VALUE; }
    HANDLE Detach() { return std::exchange(m_h, nullptr); }
    void Reset(HANDLE h = nullptr) {
        if (IsValid())
            ::CloseHandle(m_h);
        m_h = h;
    }

private:
    HANDLE m_h = nullptr;
};

// A COM interface pointer that holds one reference.
template <typename T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() { Reset(); }

    T* Get() const { return m_p; }
    operator T*() const { return m_p; }
    T* operator->() const { return m_p; }
    // The place where a creating call stores a new reference; drops the one held.
    T** Receive() {
        Reset();
        return &m_p;
    }
    void Reset() {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    // Takes over a reference; drops the one held.
    void Attach(T* p) {
        Reset();
        m_p = p;
    }

private:
    T* m_p = nullptr;
};

// An open registry key, closed with RegCloseKey.
class ScopedHKey {
public:
    ScopedHKey() = default;
    ScopedHKey(const ScopedHKey&) = delete;
    ScopedHKey& operator=(const ScopedHKey&) = delete;
    ~ScopedHKey() { Reset(); }

    HKEY Get() const { return m_h; }
    // The place where an opening call stores the new key; closes the one held.
    HKEY* Receive() {
        Reset();
        return &m_h;
    }
    void Reset() {
        if (HKEY h = std::exchange(m_h, nullptr))
            ::RegCloseKey(h);
    }

private:
    HKEY m_h = nullptr;
};
