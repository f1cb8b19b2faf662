// Object factories: the registry that turns an XML element name into a kit object.
#pragma once

#include "kit/core/sobject.h"

#include <map>
#include <memory>

namespace SOUI {

// The registry key: the class name, kept lower-case so that element names match without
// regard to case, and the object type.
class SObjectInfo {
public:
    SObjectInfo(LPCWSTR pszName = nullptr, int nType = Undef);
    const SStringW& Name() const { return mName; }
    int Type() const { return mType; }
    bool IsValid() const { return !mName.IsEmpty() && mType != Undef; }
    bool operator<(const SObjectInfo& o) const {
        return mType != o.mType ? mType < o.mType : mName < o.mName;
    }
    bool operator==(const SObjectInfo& o) const { return mType == o.mType && mName == o.mName; }

    SStringW mName;
    int mType;
};

class SObjectFactory {
public:
    virtual ~SObjectFactory() = default;
    // A new object, with its one reference handed to the caller.
    virtual SObject* NewObject() const = 0;
    virtual LPCWSTR BaseClassName() const = 0;
    virtual SObjectInfo GetObjectInfo() const = 0;
    // A new factory of the same class, owned by the caller.
    virtual SObjectFactory* Clone() const = 0;
};

template <class T> class TplSObjectFactory : public SObjectFactory {
public:
    SObject* NewObject() const override { return new T; }
    LPCWSTR BaseClassName() const override { return T::BaseClassName(); }
    SObjectInfo GetObjectInfo() const override {
        return SObjectInfo(T::GetClassName(), T::GetClassType());
    }
    SObjectFactory* Clone() const override { return new TplSObjectFactory<T>(); }
};

class SObjectFactoryMgr {
public:
    SObjectFactoryMgr() = default;
    virtual ~SObjectFactoryMgr() = default;
    SObjectFactoryMgr(const SObjectFactoryMgr&) = delete;
    SObjectFactoryMgr& operator=(const SObjectFactoryMgr&) = delete;

    // Stores a clone of the factory under its key. An existing key is kept (false) unless
    // bReplace.
    bool RegisterFactory(const SObjectFactory& factory, bool bReplace = false);
    template <class T> bool RegisterFactoryOf(bool bReplace = false) {
        TplSObjectFactory<T> factory;
        return RegisterFactory(factory, bReplace);
    }
    const SObjectFactory* GetFactory(const SObjectInfo& info) const;
    // A new object of that class and type, or null.
    SObject* CreateObject(const SObjectInfo& info) const;

private:
    std::map<SObjectInfo, std::unique_ptr<SObjectFactory>> m_factories;
};

} // namespace SOUI
