#include "kit/widgets/menudoccheck.h"

#include "kit/core/slayoutsize.h"
#include "kit/core/strconv.h"
#include "kit/core/xmlutil.h"
#include "kit/res/skinlimits.h"
#include "kit/res/xmlbounds.h"

#include <cstring>
#include <vector>

namespace SOUI {

namespace {

// Every element under the root becomes a window of the menu.
bool TooManyElements(pugi::xml_node root) {
    return MeasureXml(root).elements - 1 > kMaxMenuElements;
}

std::string TooManyText() {
    return "it has more than " + std::to_string(kMaxMenuElements) + " elements";
}

// A value the root would take (one that does not parse is ignored there) must give an
// entry of a sane height.
bool ItemHeightUsable(const char* value) {
    SLayoutSize size;
    if (!size.parseString(Utf8ToWide(value)))
        return true;
    if (!(size.fSize > 0.0f && size.fSize <= static_cast<float>(kMaxMenuItemHeight)))
        return false;
    return size.toPixelSize(100) >= 1;
}

// Every width, offset and margin of the menu and its entries: each entry is laid out and
// painted at that size before the menu shows.
std::string MenuSizeProblem(pugi::xml_node root) {
    std::vector<pugi::xml_node> pending{root};
    std::string why;
    while (!pending.empty()) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            if (!XmlNameIs(a.name(), "itemHeight") &&
                !SizeWithinBound(a.name(), a.value(), kMaxMenuExtent, why))
                return "its " + why;
        }
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element)
                pending.push_back(c);
        }
    }
    return std::string();
}

std::string MenuRootProblem(const pugi::xml_document& doc, bool needEntry) {
    const pugi::xml_node root = doc.document_element();
    const bool single = std::strcmp(root.name(), "menuItem") == 0;
    if (!single && std::strcmp(root.name(), "menuRoot") != 0)
        return "its root element is not \"menuRoot\" or \"menuItem\"";
    if (needEntry && !single && !root.child("menuItem"))
        return "it has no \"menuItem\" entry";
    if (TooManyElements(root))
        return TooManyText();
    if (!single) {
        for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
            if (XmlNameIs(a.name(), "itemHeight") && !ItemHeightUsable(a.value()))
                return "its itemHeight is not from 1 to " + std::to_string(kMaxMenuItemHeight) +
                       " pixels";
        }
    }
    return MenuSizeProblem(root);
}

} // namespace

bool PopupMenuUsable(pugi::xml_document& doc, std::string& why) {
    why = MenuRootProblem(doc, true);
    return why.empty();
}

bool PopupMenuTemplateUsable(pugi::xml_document& doc, std::string& why) {
    why = MenuRootProblem(doc, false);
    return why.empty();
}

bool NativeMenuUsable(pugi::xml_document& doc, std::string& why) {
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "menu") != 0)
        why = "its root element is not \"menu\"";
    else if (TooManyElements(root))
        why = TooManyText();
    return why.empty();
}

} // namespace SOUI
