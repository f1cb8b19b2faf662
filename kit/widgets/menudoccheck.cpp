#include "kit/widgets/menudoccheck.h"

#include "kit/core/slayoutsize.h"
#include "kit/core/strconv.h"
#include "kit/core/xmlutil.h"
#include "kit/res/skinlimits.h"

#include <cstring>

namespace SOUI {

namespace {

// Counts the elements under a node, at any depth, and stops past the bound.
class ElementCounter : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_element)
            ++m_count;
        return m_count <= kMaxMenuElements;
    }

private:
    int m_count = 0;
};

bool TooManyElements(pugi::xml_node node) {
    ElementCounter counter;
    return !node.traverse(counter);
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
    return std::string();
}

} // namespace

std::string PopupMenuDocProblem(const pugi::xml_document& doc) {
    return MenuRootProblem(doc, true);
}

std::string PopupMenuTemplateDocProblem(const pugi::xml_document& doc) {
    return MenuRootProblem(doc, false);
}

std::string NativeMenuDocProblem(const pugi::xml_document& doc) {
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "menu") != 0)
        return "its root element is not \"menu\"";
    if (TooManyElements(root))
        return TooManyText();
    return std::string();
}

} // namespace SOUI
