/*
 * Fills host attributes from a layout element, one attribute at a time, matching names without
 * regard to case.
 */
#include "kit/host/shostwndattr.h"

#include "kit/core/strconv.h"
#include "kit/core/strutil.h"

namespace SOUI {

// Converts each UTF-8 name and value to wide text for SetAttribute. Unknown names are skipped, and
// attributes the element lacks keep their earlier values.
bool SHostWndAttr::Init(pugi::xml_node xmlNode) {
    if (!xmlNode)
        return false;
    for (pugi::xml_attribute a = xmlNode.first_attribute(); a; a = a.next_attribute())
        SetAttribute(Utf8ToWide(a.name()), Utf8ToWide(a.value()));
    return true;
}

bool SHostWndAttr::SetAttribute(const SStringW& strName, const SStringW& strValue) {
    // Width and height pass their current value to ToInt as the fallback. Any "wndType" other than
    // "appMain" clears m_bAppMain.
    if (EqualNoCase(strName, L"name"))
        m_strName = strValue;
    else if (EqualNoCase(strName, L"title"))
        m_strTitle = strValue;
    else if (EqualNoCase(strName, L"bigIcon"))
        m_strBigIcon = strValue;
    else if (EqualNoCase(strName, L"smallIcon"))
        m_strSmallIcon = strValue;
    else if (EqualNoCase(strName, L"trCtx"))
        m_strTrCtx = strValue;
    else if (EqualNoCase(strName, L"width"))
        m_nWidth = ToInt(strValue, m_nWidth);
    else if (EqualNoCase(strName, L"height"))
        m_nHeight = ToInt(strValue, m_nHeight);
    else if (EqualNoCase(strName, L"resizable"))
        m_bResizable = ToBool(strValue);
    else if (EqualNoCase(strName, L"wndType"))
        m_bAppMain = EqualNoCase(strValue, L"appMain");
    else if (EqualNoCase(strName, L"appWnd"))
        m_bAppWnd = ToBool(strValue);
    else if (EqualNoCase(strName, L"translucent"))
        m_bTranslucent = ToBool(strValue);
    else if (EqualNoCase(strName, L"toolwindow"))
        m_bToolWindow = ToBool(strValue);
    else
        return false;
    return true;
}

} // namespace SOUI
