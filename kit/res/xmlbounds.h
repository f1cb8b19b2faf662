// Whether a parsed skin document stays within the bounds of skinlimits.h. The walks do not
// recurse, so a document of any depth is measured safely.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace SOUI {

// What a reader needs of a document besides its bounds (it may change the document): false,
// with the reason, for a copy it cannot use.
using XmlUsable = std::function<bool(pugi::xml_document&, std::string& why)>;

// Elements of the tree under root (root included), how deep it nests (root alone: 1) and
// the bytes of its names, attribute values and texts.
struct XmlExtent {
    int elements = 0;
    int depth = 0;
    int64_t bytes = 0;
};

// The bytes of one element's name, attributes and texts (not its child elements).
int64_t ContentBytes(pugi::xml_node node);

// Whether an element of that name is a menu's root ("menuRoot", "menuItem" or "menu",
// without regard to case).
bool IsMenuRoot(const char* name);

// The numbers the kit takes from a size attribute of a widget, a host or a menu ("pos",
// "size", "width", "height", "margin", "padding", "maxWidth", "minWidth", "itemHeight",
// "iconBarWidth", "textOffset", "subMenuOffset", "iconPos"), read by the kit's own parsers;
// signedOk for the offsets, which may point either way. False for any other attribute; a
// value the kit does not read gives no numbers.
bool SizeNumbers(const char* name, const char* value, std::vector<double>& numbers, bool& signedOk);
// False, with the reason, when a number the kit takes from the attribute is negative (an
// offset: of a larger magnitude), not finite or past bound.
bool SizeWithinBound(const char* name, const char* value, int bound, std::string& why);

// Every element under root in document order, with its depth (root: 1); visit returns false
// to stop.
template <class Visit> void WalkElements(pugi::xml_node root, Visit visit) {
    if (root.type() != pugi::node_element)
        return;
    pugi::xml_node node = root;
    int depth = 1;
    for (;;) {
        if (node.type() == pugi::node_element && !visit(node, depth))
            return;
        pugi::xml_node child =
            node.type() == pugi::node_element ? node.first_child() : pugi::xml_node();
        if (child) {
            node = child;
            ++depth;
            continue;
        }
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == root)
            return;
        node = node.next_sibling();
    }
}

// The tree's extent; the walk stops once either bound is passed.
XmlExtent MeasureXml(pugi::xml_node root);
// False, with the reason, when the tree nests deeper or holds more elements than allowed.
bool XmlWithinBounds(pugi::xml_node root, std::string& why);
// The same, and the sizes of a layout: a host ("SOUI") as wide and high as a usable window
// may be, and every size of a widget within the widget bound (SizeWithinBound).
bool LayoutWithinBounds(pugi::xml_node root, std::string& why);
// The document holds one top-level element, named rootName (a host is built from nothing
// else): false, with the reason, otherwise.
bool XmlHasOnlyRoot(const pugi::xml_document& doc, const char* rootName, std::string& why);

} // namespace SOUI
