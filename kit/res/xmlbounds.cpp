/*
 * Measures parsed XML against fixed bounds: element count, nesting depth, content bytes, and the
 * numbers the kit's own parsers take from size attributes. The walks go through WalkElements,
 * which does not recurse, and MeasureXml stops once a bound is passed. LayoutWithinBounds chains
 * the tree check, the host's window size and each widget's sizes; every failing check fills why
 * with a reason and returns false.
 */
#include "kit/res/xmlbounds.h"

#include "kit/core/slayoutsize.h"
#include "kit/core/strconv.h"
#include "kit/core/strutil.h"
#include "kit/core/xmlutil.h"
#include "kit/host/shostwndattr.h"
#include "kit/res/skinlimits.h"
#include "kit/window/layoutparam.h"

#include <cmath>
#include <cstring>

namespace SOUI {

namespace {

// A value within bound as a number the kit uses: finite, never negative (offsets: of a
// magnitude within bound).
bool NumberWithin(double v, int bound, bool signedOk) {
    // Offsets are judged by magnitude: -10 becomes 10; any other negative fails the v >= 0 test.
    if (signedOk)
        v = std::fabs(v);
    return v >= 0.0 && v <= bound; // false for NaN too
}

bool HostSizeUsable(pugi::xml_node host, std::string& why) {
    // The sizes the host will take, read by the host's own attribute parser.
    SHostWndAttr attr;
    attr.Init(host);
    const std::pair<const char*, int> sizes[] = {{"width", attr.m_nWidth},
                                                 {"height", attr.m_nHeight}};
    for (const auto& [name, v] : sizes) {
        // Both ends are inclusive: a width of kMaxHostExtent passes, one more fails.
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

bool IsMenuRoot(const char* name) {
    return XmlNameIs(name, "menuRoot") || XmlNameIs(name, "menuItem") || XmlNameIs(name, "menu");
}

int64_t ContentBytes(pugi::xml_node node) {
    // Example: <a b="cd">ef</a> counts 1 + 1 + 2 + 2 = 6 bytes; child elements add only through
    // their own call.
    int64_t bytes = std::strlen(node.name());
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        bytes += std::strlen(a.name()) + std::strlen(a.value());
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            bytes += std::strlen(c.value());
    }
    return bytes;
}

bool SizeNumbers(const char* name, const char* value, std::vector<double>& numbers,
                 bool& signedOk) {
    numbers.clear();
    signedOk = false;
    const SStringW strName = Utf8ToWide(name), strValue = Utf8ToWide(value);
    auto parseLength = [&](const SStringW& text) {
        SLayoutSize size;
        if (size.parseString(text))
            numbers.push_back(size.fSize);
    };
    if (XmlNameIs(name, "pos") || XmlNameIs(name, "size") || XmlNameIs(name, "width") ||
        XmlNameIs(name, "height")) {
        SLayoutParam param;
        HRESULT hr = E_FAIL;
        // A value SLayoutParam rejects returns false, which SizeWithinBound treats as nothing to
        // check.
        if (!param.SetAttribute(strName, strValue, hr) || hr != S_OK)
            return false;
        // An offset from the previous sibling may go back ("[-10"); every other number of a
        // position counts from an edge and is never negative.
        for (int i = 0; i < param.PosCount(); ++i) {
            const SLayoutParam::PosItem& item = param.Pos(i);
            numbers.push_back(item.fromPrevious ? std::fabs(item.value.fSize) : item.value.fSize);
        }
        for (ORIENTATION o : {Horz, Vert}) {
            if (param.IsSpecifiedSize(o))
                numbers.push_back(param.GetSpecifiedSize(o).fSize);
        }
        return true;
    }
    if (XmlNameIs(name, "margin") || XmlNameIs(name, "padding")) {
        CRect margin;
        if (!ParseMargin(strValue, margin))
            return false;
        // All four sides count, and none may be negative since signedOk stays false.
        for (LONG v : {margin.left, margin.top, margin.right, margin.bottom})
            numbers.push_back(v);
        return true;
    }
    if (XmlNameIs(name, "maxWidth") || XmlNameIs(name, "minWidth") ||
        XmlNameIs(name, "itemHeight") || XmlNameIs(name, "iconBarWidth")) {
        // A value that does not parse adds no number but still returns true, so it passes.
        parseLength(strValue);
        return true;
    }
    if (XmlNameIs(name, "textOffset") || XmlNameIs(name, "subMenuOffset") ||
        XmlNameIs(name, "iconPos")) {
        signedOk = true;
        // Each comma-separated part is parsed on its own, giving one number per part that parses.
        for (const SStringW& part : SplitString(strValue, L',', true))
            parseLength(part);
        return true;
    }
    return false;
}

bool SizeWithinBound(const char* name, const char* value, int bound, std::string& why) {
    std::vector<double> numbers;
    bool signedOk = false;
    if (!SizeNumbers(name, value, numbers, signedOk))
        return true;
    for (double v : numbers) {
        if (!NumberWithin(v, bound, signedOk)) {
            why = std::string(name) + " of \"" + value + "\" is " +
                  (signedOk ? "not within " + std::to_string(bound) + " either way"
                            : "not from 0 to " + std::to_string(bound));
            return false;
        }
    }
    return true;
}

XmlExtent MeasureXml(pugi::xml_node root) {
    XmlExtent extent;
    WalkElements(root, [&](pugi::xml_node node, int depth) {
        ++extent.elements;
        extent.bytes += ContentBytes(node);
        if (depth > extent.depth)
            extent.depth = depth;
        // Returning false once a bound is passed stops the walk, so elements or depth end at most
        // one past its bound, which is enough for XmlWithinBounds to see.
        return extent.elements <= kMaxXmlElements && extent.depth <= kMaxXmlDepth;
    });
    return extent;
}

bool XmlWithinBounds(pugi::xml_node root, std::string& why) {
    const XmlExtent extent = MeasureXml(root);
    // Depth is tested first, so a tree past both bounds reports its depth.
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
    // Only a "SOUI" root is a host with a window size of its own.
    if (XmlNameIs(root.name(), "SOUI") && !HostSizeUsable(root, why))
        return false;
    bool ok = true;
    WalkElements(root, [&](pugi::xml_node node, int depth) {
        // The root's own attributes are skipped here; for a host they were checked as window sizes
        // above.
        if (depth == 1)
            return true;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            if (!SizeWithinBound(a.name(), a.value(), kMaxWidgetExtent, why)) {
                // The first failing attribute ends the walk, and its reason gets the widget
                // prefix.
                why = "a widget's " + why;
                ok = false;
                return false;
            }
        }
        return true;
    });
    return ok;
}

bool XmlHasOnlyRoot(const pugi::xml_document& doc, const char* rootName, std::string& why) {
    int roots = 0;
    for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling()) {
        // Comments, the declaration and other non-element nodes are not roots.
        if (c.type() != pugi::node_element)
            continue;
        if (++roots > 1) {
            why = "more than one root element";
            return false;
        }
        // A wrongly named first root is reported before any second root is seen.
        if (!XmlNameIs(c.name(), rootName)) {
            why = std::string("its root element is not ") + rootName;
            return false;
        }
    }
    if (roots == 0)
        why = "no root element";
    return roots == 1;
}

} // namespace SOUI
