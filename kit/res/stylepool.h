// Style classes of the UI definition: a named set of attributes a window takes through
// its "class" attribute (<style><class name="cls_custombox" colorText="#ffffffa0"/></style>).
// The same form holds per-class default attributes, keyed by the XML class name.
#pragma once

#include "kit/core/sstring.h"

#include <pugixml.hpp>

#include <map>

namespace SOUI {

class SStylePool {
public:
    SStylePool();
    // Every child element of the table; its "name" attribute (or, with bByElementName,
    // its element name) is the key.
    void Load(pugi::xml_node xmlTable, bool bByElementName = false);
    // The element holding the attributes, or an empty node.
    pugi::xml_node Get(const SStringW& name) const;
    void Clear();

private:
    pugi::xml_document m_doc;
    std::map<SStringW, pugi::xml_node> m_styles;
};

} // namespace SOUI
