/*
 * Keeps one owned factory per type and lower-case name, and creates objects through it.
 */
#include "kit/core/sobjectfactory.h"

namespace SOUI {

SObjectInfo::SObjectInfo(LPCWSTR pszName, int nType) : mName(pszName), mType(nType) {
    // Lookups build their key here too, so element names match without regard to case.
    mName.MakeLower();
}

bool SObjectFactoryMgr::RegisterFactory(const SObjectFactory& factory, bool bReplace) {
    SObjectInfo info = factory.GetObjectInfo();
    auto it = m_factories.find(info);
    if (it != m_factories.end() && !bReplace)
        return false;
    // Storing a clone lets the caller pass a temporary; replacing deletes the previous factory.
    m_factories[info].reset(factory.Clone());
    return true;
}

const SObjectFactory* SObjectFactoryMgr::GetFactory(const SObjectInfo& info) const {
    auto it = m_factories.find(info);
    return it == m_factories.end() ? nullptr : it->second.get();
}

SObject* SObjectFactoryMgr::CreateObject(const SObjectInfo& info) const {
    const SObjectFactory* factory = GetFactory(info);
    // An unregistered key gives null rather than failing.
    return factory ? factory->NewObject() : nullptr;
}

} // namespace SOUI
