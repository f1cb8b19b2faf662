#include "kit/res/drawncost.h"

#include "kit/core/strconv.h"
#include "kit/core/strutil.h"
#include "kit/core/xmlutil.h"
#include "kit/host/shostwndattr.h"
#include "kit/res/skinlimits.h"
#include "kit/res/xmlbounds.h"
#include "kit/window/layoutparam.h"

#include <algorithm>
#include <vector>

namespace SOUI {

namespace {

struct Box {
    double extent[2] = {0.0, 0.0}; // width, height
};

bool IsTextAttribute(const char* name) {
    return XmlNameIs(name, "text") || XmlNameIs(name, "title") || XmlNameIs(name, "value");
}

// Characters of an element's texts between its tags.
int64_t ElementTextOf(pugi::xml_node node) {
    int64_t n = 0;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            n += Utf8Length(c.value());
    }
    return n;
}

// Characters of the texts an element draws itself.
int64_t OwnTextOf(pugi::xml_node node) {
    return Utf8Length(XmlAttributeNoCase(node, "text").value()) + ElementTextOf(node);
}

int64_t TextOf(pugi::xml_node node) {
    int64_t n = ElementTextOf(node);
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (IsTextAttribute(a.name()))
            n += Utf8Length(a.value());
    }
    return n;
}

// The placement a window takes from its attributes, read by the window's own parser.
SLayoutParam PlacementOf(pugi::xml_node node) {
    SLayoutParam param;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        HRESULT hr = E_FAIL;
        param.SetAttribute(Utf8ToWide(a.name()), Utf8ToWide(a.value()), hr);
    }
    return param;
}

// An edge of a four-number position, from the parent's start; false when it depends on a
// sibling.
bool EdgeOf(const SLayoutParam::PosItem& item, double parent, double& edge) {
    if (item.fromPrevious)
        return false;
    edge = item.fromEnd ? parent - item.value.fSize : item.value.fSize;
    return true;
}

// How far a window sized by its content may reach: a text of n characters spans at most n
// glyphs of the largest font either way; children, a skin or a class may take any size up to
// the parent's; a window with none of these has nothing to size it and covers nothing.
double ContentExtent(pugi::xml_node node) {
    if (XmlAttributeNoCase(node, "skin") || XmlAttributeNoCase(node, "class"))
        return 1.0e12;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element)
            return 1.0e12;
    }
    return static_cast<double>(OwnTextOf(node)) * kMaxFontSize;
}

double ExtentOf(const SLayoutParam& param, ORIENTATION o, double parent, double content) {
    double extent = parent;
    if (param.IsSpecifiedSize(o)) {
        extent = param.GetSpecifiedSize(o).fSize;
    } else if (param.PosCount() == 4) {
        double from = 0.0, to = 0.0;
        if (EdgeOf(param.Pos(o), parent, from) && EdgeOf(param.Pos(o + 2), parent, to))
            extent = to - from;
    } else if (!param.IsMatchParent(o)) {
        extent = content;
    }
    // NaN and negative sizes cover nothing; nothing shows beyond the parent.
    return extent > 0.0 ? std::min(extent, parent) : 0.0;
}

Box RootBox(pugi::xml_node root) {
    Box box;
    if (XmlNameIs(root.name(), "SOUI")) {
        SHostWndAttr attr;
        attr.Init(root);
        box.extent[0] = std::clamp(attr.m_nWidth, 0, kMaxHostExtent);
        box.extent[1] = std::clamp(attr.m_nHeight, 0, kMaxHostExtent);
    } else if (IsMenuRoot(root.name())) {
        box.extent[0] = kMaxMenuExtent;
        box.extent[1] = kMaxMenuItemHeight;
    } else {
        const SLayoutParam param = PlacementOf(root);
        for (ORIENTATION o : {Horz, Vert})
            box.extent[o] = param.IsSpecifiedSize(o)
                                ? ExtentOf(param, o, kMaxHostExtent, kMaxHostExtent)
                                : kMaxHostExtent;
    }
    return box;
}

} // namespace

int64_t TextCharactersOf(pugi::xml_node root) {
    int64_t characters = 0;
    WalkElements(root, [&](pugi::xml_node node, int) {
        characters += TextOf(node);
        return true;
    });
    return characters;
}

int64_t CoveredPixelsOf(pugi::xml_node root) {
    int64_t pixels = 0;
    std::vector<Box> boxes; // by depth: the box of the element last seen there
    WalkElements(root, [&](pugi::xml_node node, int depth) {
        boxes.resize(depth);
        if (depth == 1) {
            boxes[0] = RootBox(node);
            return true;
        }
        const Box parent = boxes[depth - 2];
        const SLayoutParam param = PlacementOf(node);
        Box& box = boxes[depth - 1];
        // A hidden window draws nothing, nor does anything inside it.
        const pugi::xml_attribute visible = XmlAttributeNoCase(node, "visible");
        if (visible && !ToBool(Utf8ToWide(visible.value()))) {
            box = Box();
            return true;
        }
        const double content = ContentExtent(node);
        for (ORIENTATION o : {Horz, Vert})
            box.extent[o] = ExtentOf(param, o, parent.extent[o], content);
        pixels += static_cast<int64_t>(box.extent[0]) * static_cast<int64_t>(box.extent[1]);
        return true;
    });
    return pixels;
}

} // namespace SOUI
