// The attributes of a host window, from its layout's root element "SOUI": "name",
// "title" (a named string or the text itself), "bigIcon" and "smallIcon" ("name:size"),
// "width", "height", "resizable", "wndType" ("appMain" ends the message loop
// when the window is destroyed), "appWnd", "translucent" (a layered window shaped by the
// alpha of what it draws), "toolwindow" (no taskbar button) and "trCtx".
#pragma once

#include "kit/core/sstring.h"

#include <pugixml.hpp>

namespace SOUI {

struct SHostWndAttr {
    // Applies the element's attributes that it names; false for an empty node.
    bool Init(pugi::xml_node xmlNode);
    // One attribute; false for a name that is not a host attribute.
    bool SetAttribute(const SStringW& strName, const SStringW& strValue);

    SStringW m_strName;
    SStringW m_strTitle;
    SStringW m_strBigIcon;
    SStringW m_strSmallIcon;
    SStringW m_strTrCtx;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bResizable = false;
    bool m_bAppMain = false;
    bool m_bAppWnd = false;
    bool m_bTranslucent = false;
    bool m_bToolWindow = false;
};

} // namespace SOUI
