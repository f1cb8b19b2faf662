// Element and attribute names compared without regard to case (pugixml compares exactly).
#pragma once

#include <pugixml.hpp>

namespace SOUI {

bool XmlNameIs(const char* name, const char* expected);
// The first child element of that name, or an empty node.
pugi::xml_node XmlChildNoCase(pugi::xml_node node, const char* name);
pugi::xml_attribute XmlAttributeNoCase(pugi::xml_node node, const char* name);

} // namespace SOUI
