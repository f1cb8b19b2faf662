// Reference counting of kit objects: the count starts at 1 and the object ends itself
// (OnFinalRelease) when a release brings it to 0.
#pragma once

#include <utility>

namespace SOUI {

struct IObjRef {
    virtual long AddRef() = 0;
    virtual long Release() = 0;
    virtual void OnFinalRelease() = 0;

protected:
    virtual ~IObjRef() = default;
};

template <class T> class TObjRefImpl : public T {
public:
    TObjRefImpl() = default;
    TObjRefImpl(const TObjRefImpl&) = delete;
    TObjRefImpl& operator=(const TObjRefImpl&) = delete;

    long AddRef() override { return ++m_cRef; }
    long Release() override {
        long count = --m_cRef;
        if (count == 0)
            OnFinalRelease();
        return count;
    }
    void OnFinalRelease() override { delete this; }

protected:
    ~TObjRefImpl() override = default;

private:
    long m_cRef = 1;
};

// A reference-holding pointer: it adds a reference when it takes a raw pointer, except
// through Attach, which takes over one the caller already holds.
template <class T> class SAutoRefPtr {
public:
    SAutoRefPtr() = default;
    SAutoRefPtr(T* p) : m_p(p) {
        if (m_p)
            m_p->AddRef();
    }
    SAutoRefPtr(const SAutoRefPtr& other) : SAutoRefPtr(other.m_p) {}
    SAutoRefPtr(SAutoRefPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    ~SAutoRefPtr() {
        if (m_p)
            m_p->Release();
    }
    SAutoRefPtr& operator=(T* p) {
        if (p)
            p->AddRef();
        if (m_p)
            m_p->Release();
        m_p = p;
        return *this;
    }
    SAutoRefPtr& operator=(const SAutoRefPtr& other) { return *this = other.m_p; }
    SAutoRefPtr& operator=(SAutoRefPtr&& other) noexcept {
        std::swap(m_p, other.m_p);
        return *this;
    }
    void Attach(T* p) {
        if (m_p)
            m_p->Release();
        m_p = p;
    }
    T* Detach() {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    operator T*() const { return m_p; }
    T* get() const { return m_p; }
    T** operator&() { return &m_p; }

private:
    T* m_p = nullptr;
};

} // namespace SOUI
