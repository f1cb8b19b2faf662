#include "kit/res/xmlbounds.h"

#include "kit/core/xmlutil.h"
#include "kit/res/skinlimits.h"

#include <cctype>
#include <cstdlib>

namespace SOUI {

namespace {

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

bool IsSizeAttribute(const char* name) {
    return XmlNameIs(name, "pos") || XmlNameIs(name, "size") || XmlNameIs(name, "width") ||
           XmlNameIs(name, "height");
}

// The largest magnitude of the numbers written in a value ("10,-20,30%" gives 30).
long long LargestNumber(const char* value) {
    long long largest = 0;
    for (const char* p = value; *p;) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
            continue;
        }
        long long n = 0;
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
            n = n < (1LL << 40) ? n * 10 + (*p - '0') : n;
        if (n > largest)
            largest = n;
    }
    return largest;
}

bool HostSizeUsable(pugi::xml_node host, std::string& why) {
    for (const char* name : {"width", "height"}) {
        const long long v = LargestNumber(XmlAttributeNoCase(host, name).value());
        if (v < kMinHostExtent || v > kMaxHostExtent) {
            why = std::string("the window's ") + name + " of " + std::to_string(v) +
                  " is outside " + std::to_string(kMinHostExtent) + " to " +
                  std::to_string(kMaxHostExtent);
            return false;
        }
    }
    return true;
}

} // namespace

XmlExtent MeasureXml(pugi::xml_node root) {
    XmlExtent extent;
    WalkElements(root, [&](pugi::xml_node, int depth) {
        ++extent.elements;
        if (depth > extent.depth)
            extent.depth = depth;
        return extent.elements <= kMaxXmlElements && extent.depth <= kMaxXmlDepth;
    });
    return extent;
}

bool XmlWithinBounds(pugi::xml_node root, std::string& why) {
    const XmlExtent extent = MeasureXml(root);
    if (extent.depth > kMaxXmlDepth) {
        why = "elements nest deeper than " + std::to_string(kMaxXmlDepth);
        return false;
    }
    if (extent.elements > kMaxXmlElements) {
        why = "more than " + std::to_string(kMaxXmlElements) + " elements";
        return false;
    }
    return true;
}

bool LayoutWithinBounds(pugi::xml_node root, std::string& why) {
    if (!XmlWithinBounds(root, why))
        return false;
    if (XmlNameIs(root.name(), "SOUI") && !HostSizeUsable(root, why))
        return false;
    bool ok = true;
    WalkElements(root, [&](pugi::xml_node node, int depth) {
        if (depth == 1)
            return true;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            if (!IsSizeAttribute(a.name()))
                continue;
            const long long v = LargestNumber(a.value());
            if (v > kMaxWidgetExtent) {
                why = std::string("a widget's ") + a.name() + " of " + std::to_string(v) +
                      " is over " + std::to_string(kMaxWidgetExtent);
                ok = false;
                return false;
            }
        }
        return true;
    });
    return ok;
}

} // namespace SOUI
