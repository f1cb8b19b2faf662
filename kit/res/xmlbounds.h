// Whether a parsed skin document stays within the bounds of skinlimits.h. The walks do not
// recurse, so a document of any depth is measured safely.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace SOUI {

// Elements of the tree under root (root included) and how deep it nests (root alone: 1).
struct XmlExtent {
    int elements = 0;
    int depth = 0;
};

// The tree's extent; the walk stops once either bound is passed.
XmlExtent MeasureXml(pugi::xml_node root);
// False, with the reason, when the tree nests deeper or holds more elements than allowed.
bool XmlWithinBounds(pugi::xml_node root, std::string& why);
// The same, and the sizes of a layout: a host ("SOUI") as wide and high as a usable window
// may be, and every number of a widget's "pos", "size", "width" and "height" within the
// widget bound.
bool LayoutWithinBounds(pugi::xml_node root, std::string& why);

} // namespace SOUI
