/*
 * Gives every XML-built object default attribute handling: the base knows no attribute, and
 * InitFromXml feeds each element attribute through the virtual SetAttribute.
 */
#include "kit/core/sobject.h"

#include "kit/core/strconv.h"

namespace SOUI {

HRESULT SObject::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                              BOOL bLoading) {
    // The base reports E_NOTIMPL, still through AfterAttribute so derived steps run.
    return AfterAttribute(strAttribName, strValue, bLoading, E_NOTIMPL);
}

HRESULT SObject::AfterAttribute(const SStringW&, const SStringW&, BOOL, HRESULT hr) {
    return hr;
}

BOOL SObject::InitFromXml(pugi::xml_node xmlNode) {
    if (!xmlNode)
        return FALSE;
    for (pugi::xml_attribute attr = xmlNode.first_attribute(); attr; attr = attr.next_attribute())
        SetAttribute(Utf8ToWide(attr.name()), Utf8ToWide(attr.value()), TRUE);
    return TRUE;
}

void SObject::OnInitFinished(pugi::xml_node) {}

} // namespace SOUI
