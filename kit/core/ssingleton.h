// At most one instance of T exists; it registers itself on construction.
#pragma once

#include "kit/core/slog.h"

namespace SOUI {

template <class T> class SSingleton {
public:
    SSingleton() {
        SASSERT(ms_Singleton == nullptr);
        ms_Singleton = static_cast<T*>(this);
    }
    virtual ~SSingleton() { ms_Singleton = nullptr; }
    SSingleton(const SSingleton&) = delete;
    SSingleton& operator=(const SSingleton&) = delete;

    static T& getSingleton() { return *ms_Singleton; }
    static T* getSingletonPtr() { return ms_Singleton; }

private:
    static inline T* ms_Singleton = nullptr;
};

} // namespace SOUI
