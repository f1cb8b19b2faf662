/*
 * Finds elements and attributes by name without regard to case, comparing byte by byte. It walks a
 * node's children or attributes in order and returns the first match or an empty handle.
 */
#include "kit/core/xmlutil.h"

#include <cctype>

namespace SOUI {

bool XmlNameIs(const char* name, const char* expected) {
    for (; *name && *expected; ++name, ++expected) {
        if (tolower(static_cast<unsigned char>(*name)) !=
            tolower(static_cast<unsigned char>(*expected)))
            return false;
    }
    return *name == *expected;
}

pugi::xml_node XmlChildNoCase(pugi::xml_node node, const char* name) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        // Only element nodes are compared, so text and comment children are skipped.
        if (c.type() == pugi::node_element && XmlNameIs(c.name(), name))
            return c;
    }
    return pugi::xml_node();
}

pugi::xml_attribute XmlAttributeNoCase(pugi::xml_node node, const char* name) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (XmlNameIs(a.name(), name))
            return a;
    }
    return pugi::xml_attribute();
}

} // namespace SOUI
