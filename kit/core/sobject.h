// The base of every kit object that is built from XML: class identity and attributes.
//
// Class identity has four parts: a static class name (GetClassName), IsClass (true for the
// own name, else the base's answer, so a typed find for a base class also finds derived
// ones), GetObjectClass (the own name) and GetObjectType (the base's unless a class sets one).
#pragma once

#include "kit/core/sobjref.h"
#include "kit/core/sstring.h"

#include <windows.h>
#include <pugixml.hpp>

#include <cwchar>

namespace SOUI {

enum SObjectType {
    Undef = 0,
    Window = 1,
    Skin = 2,
};

class SObject : public IObjRef {
public:
    static LPCWSTR GetClassName() { return L"object"; }
    static int GetClassType() { return Undef; }
    static LPCWSTR BaseClassName() { return nullptr; }

    virtual BOOL IsClass(LPCWSTR lpszName) const {
        return lpszName && wcscmp(lpszName, GetClassName()) == 0;
    }
    virtual LPCWSTR GetObjectClass() const { return GetClassName(); }
    virtual int GetObjectType() const { return GetClassType(); }

    virtual int GetID() const { return 0; }
    virtual LPCWSTR GetName() const { return nullptr; }

    // One attribute. The result says what the handler did: E_FAIL a bad value, S_FALSE
    // handled with nothing more to do, S_OK handled and a redraw or relayout is due,
    // E_NOTIMPL an attribute nobody knows. Handlers end with AfterAttribute(..., hr).
    virtual HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                 BOOL bLoading);
    // Object-level initialisation: the element's attributes in their order, as loading ones.
    virtual BOOL InitFromXml(pugi::xml_node xmlNode);
    // Called when the object has been built from its element.
    virtual void OnInitFinished(pugi::xml_node xmlNode);

    // Attribute set from code (not loading); the name and value are UTF-16.
    HRESULT SetAttribute(LPCWSTR pszName, LPCWSTR pszValue, BOOL bLoading = FALSE) {
        return SetAttribute(SStringW(pszName), SStringW(pszValue), bLoading);
    }

protected:
    ~SObject() override = default;
    // The step after every handled attribute; the base passes the result on.
    virtual HRESULT AfterAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                   BOOL bLoading, HRESULT hr);
};

// The identity shared by both declarations below.
#define SOUI_CLASS_IDENTITY_(baseCls, classname)                                                   \
public:                                                                                            \
    static LPCWSTR GetClassName() {                                                                \
        return classname;                                                                          \
    }                                                                                              \
    static LPCWSTR BaseClassName() {                                                               \
        return baseCls::GetClassName();                                                            \
    }                                                                                              \
    BOOL IsClass(LPCWSTR lpszName) const override {                                                \
        if (lpszName && wcscmp(lpszName, GetClassName()) == 0)                                     \
            return TRUE;                                                                           \
        return baseCls::IsClass(lpszName);                                                         \
    }                                                                                              \
    LPCWSTR GetObjectClass() const override {                                                      \
        return classname;                                                                          \
    }

// Declares the identity of a class derived from baseCls under the XML class name.
#define SOUI_CLASS_NAME(baseCls, classname)                                                        \
    SOUI_CLASS_IDENTITY_(baseCls, classname)                                                       \
    int GetObjectType() const override {                                                           \
        return baseCls::GetObjectType();                                                           \
    }

// The same for a class that starts a new object type.
#define SOUI_CLASS_NAME_EX(baseCls, classname, clsType)                                            \
    SOUI_CLASS_IDENTITY_(baseCls, classname)                                                       \
    static int GetClassType() {                                                                    \
        return clsType;                                                                            \
    }                                                                                              \
    int GetObjectType() const override {                                                           \
        return clsType;                                                                            \
    }

// The object itself when its class test accepts T's class name, else null.
template <class T, class S> T* SObjectCast(S* pObj) {
    if (!pObj || !pObj->IsClass(T::GetClassName()))
        return nullptr;
    return static_cast<T*>(pObj);
}
template <class T, class S> T* sobj_cast(S* pObj) {
    return SObjectCast<T>(pObj);
}

} // namespace SOUI
