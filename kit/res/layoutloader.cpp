/*
 * Loads a layout and replaces each include element by the children of the layout it names, with
 * Expand and ExpandIncludes calling each other. m_open holds the ids on the current expansion
 * chain, so meeting one of them again means a cycle. m_done keeps each loaded or missing result by
 * lower-case id, so a layout included many times is fetched and expanded once per loader. Sizes
 * and include depth are added up from the expanded results before anything is copied.
 */
#include "kit/res/layoutloader.h"

#include "kit/core/slog.h"
#include "kit/core/strconv.h"
#include "kit/core/xmlutil.h"
#include "kit/res/iresprovider.h"
#include "kit/res/resprovidermgr.h"
#include "kit/res/skinlimits.h"
#include "kit/res/xmlbounds.h"

#include <algorithm>

namespace SOUI {

namespace {

// Ids are lower-cased so "LAYOUT:Main" and "layout:main" meet in m_open and m_done.
SStringW LowerId(const SStringW& strType, const SStringW& strName) {
    SStringW id = strType + L":" + strName;
    id.MakeLower();
    return id;
}

// The include elements of a document, outside other includes (whose children are ignored).
std::vector<pugi::xml_node> IncludesOf(pugi::xml_node root) {
    std::vector<pugi::xml_node> includes;
    // Uses an explicit stack instead of recursion; an include's children are never pushed, so
    // includes inside an include are not listed.
    std::vector<pugi::xml_node> pending{root};
    while (!pending.empty()) {
        pugi::xml_node node = pending.back();
        pending.pop_back();
        for (pugi::xml_node c = node.last_child(); c; c = c.previous_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            if (XmlNameIs(c.name(), "include"))
                includes.push_back(c);
            else
                pending.push_back(c);
        }
    }
    return includes;
}

} // namespace

bool SLayoutLoader::Load(pugi::xml_document& doc, const SStringW& strType,
                         const SStringW& strName) {
    // Emptied first so that every failure returns an empty document.
    doc.reset();
    const Expanded expanded = Expand(strType, strName);
    if (expanded.outcome != Outcome::Loaded)
        return false;
    // reset with a document copies it, leaving the cached expansion untouched.
    doc.reset(*expanded.doc);
    return true;
}

SLayoutLoader::Expanded SLayoutLoader::Expand(const SStringW& strType, const SStringW& strName) {
    const SStringW id = LowerId(strType, strName);
    // Only loaded or missing results are cached; rejections are retried from each include site.
    auto done = m_done.find(id);
    if (done != m_done.end())
        return done->second;
    Expanded result;
    auto doc = std::make_shared<pugi::xml_document>();
    // The id stays open while its candidates are checked, which is when nested Expand calls can
    // find it and report a cycle.
    m_open.push_back(id);
    const XmlCopy copy = m_mgr.LoadUsableXml(
        *doc, strName, strType, [&](pugi::xml_document& candidate, std::string& why) {
            int includeDepth = 0;
            if (!XmlWithinBounds(candidate.document_element(), why) ||
                !ExpandIncludes(candidate, includeDepth, why) ||
                !LayoutWithinBounds(candidate.document_element(), why))
                return false;
            // Only the top layout, the sole open id, gets the caller's usable check.
            if (m_open.size() == 1 && m_usable && !m_usable(candidate, why))
                return false;
            // Each candidate starts its own depth count, so only the accepted copy's depth is
            // kept.
            result.includeDepth = includeDepth;
            return true;
        });
    m_open.pop_back();
    result.outcome = copy == XmlCopy::Loaded    ? Outcome::Loaded
                     : copy == XmlCopy::Missing ? Outcome::Missing
                                                : Outcome::Rejected;
    if (result.outcome == Outcome::Loaded) {
        // Measured after expansion, so an includer adds in everything this layout pulled in.
        const XmlExtent extent = MeasureXml(doc->document_element());
        result.elements = extent.elements;
        result.bytes = extent.bytes;
        result.doc = doc;
    }
    // A rejection may come of where the layout was included from; the others hold anywhere.
    if (result.outcome != Outcome::Rejected)
        m_done[id] = result;
    return result;
}

bool SLayoutLoader::ExpandIncludes(pugi::xml_document& doc, int& includeDepth, std::string& why) {
    const XmlExtent extent = MeasureXml(doc.document_element());
    int elements = extent.elements;
    int64_t bytes = extent.bytes;
    // The chain length is the depth of what this document includes. For example, with top layout A
    // including B, m_open is [a, b] while B expands, so B's includes sit at depth 2.
    const int depthBelow = static_cast<int>(m_open.size()); // include depth of what it includes
    for (pugi::xml_node include : IncludesOf(doc.document_element())) {
        const SStringW src = Utf8ToWide(XmlAttributeNoCase(include, "src").value());
        SStringW type, name;
        // An include with no src or no colon is dropped with a log line, like one naming nothing.
        if (src.IsEmpty() || !SplitResId(src, type, name)) {
            SLOGFMTW(L"include [%s] not loaded", src.c_str());
            include.parent().remove_child(include);
            continue;
        }
        const std::string what = "include [" + WideToUtf8(src.c_str()) + "]";
        if (std::find(m_open.begin(), m_open.end(), LowerId(type, name)) != m_open.end()) {
            why = what + " includes a layout that includes it";
            return false;
        }
        // Checked before Expand so that the recursion itself stops at the bound.
        if (depthBelow > kMaxIncludeDepth) {
            why = "includes nest deeper than " + std::to_string(kMaxIncludeDepth);
            return false;
        }
        const Expanded sub = Expand(type, name);
        if (sub.outcome == Outcome::Missing) {
            SLOGFMTW(L"include [%s] not loaded", src.c_str());
            include.parent().remove_child(include);
            continue;
        }
        if (sub.outcome == Outcome::Rejected) {
            why = what + " has no usable copy";
            return false;
        }
        // For example, depthBelow 3 plus a sub layout with includeDepth 2 reaches depth 5.
        if (depthBelow + sub.includeDepth > kMaxIncludeDepth) {
            why = "includes nest deeper than " + std::to_string(kMaxIncludeDepth);
            return false;
        }
        // The included layout's root stands for the include, so its children replace it.
        elements += sub.elements - 2;
        // For example, 10 elements including a 5-element layout gives 10 + 5 - 2 = 13, since both
        // the include and the included root are gone.
        if (elements > kMaxXmlElements) {
            why = "more than " + std::to_string(kMaxXmlElements) + " elements with its includes";
            return false;
        }
        // Checked before the copy: a large layout included many times would take gigabytes.
        bytes += sub.bytes;
        if (bytes > kMaxSkinBytes) {
            why = "more than " + std::to_string(kMaxSkinBytes) + " bytes with its includes";
            return false;
        }
        // The deepest chain below this document is one more than the deepest below any layout it
        // includes.
        includeDepth = std::max(includeDepth, sub.includeDepth + 1);
        pugi::xml_node parent = include.parent();
        // Copies every child node, text included, from the shared cached document, in order before
        // the include.
        for (pugi::xml_node c = sub.doc->document_element().first_child(); c; c = c.next_sibling())
            parent.insert_copy_before(c, include);
        // Removed only afterwards, since the include is the insertion point.
        parent.remove_child(include);
    }
    return true;
}

} // namespace SOUI
