// A layout with its includes expanded in place, for building a window tree from it. Every
// document, the layout's and each included one's, is the first provider's copy that parses
// and stays within the bounds of skinlimits.h with its own includes expanded; a copy past
// them is logged and the next provider's is taken. A layout that includes itself, at any
// remove, has no usable copy; an include that names nothing any provider has is left out.
#pragma once

#include "kit/core/sstring.h"
#include "kit/res/xmlbounds.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SOUI {

class SResProviderMgr;

class SLayoutLoader {
public:
    // usable is checked on the layout with its includes expanded.
    explicit SLayoutLoader(const SResProviderMgr& mgr, XmlUsable usable = XmlUsable())
        : m_mgr(mgr), m_usable(std::move(usable)) {}

    // False, with an empty document, when no provider has a usable copy.
    bool Load(pugi::xml_document& doc, const SStringW& strType, const SStringW& strName);

private:
    enum class Outcome { Loaded, Missing, Rejected };
    // An expanded document, kept for the other includes of the same name in this load.
    struct Expanded {
        Outcome outcome = Outcome::Missing;
        std::shared_ptr<pugi::xml_document> doc;
        int elements = 0;
        int64_t bytes = 0;    // of its names, attribute values and texts (XmlExtent)
        int includeDepth = 0; // includes within includes below it
    };

    Expanded Expand(const SStringW& strType, const SStringW& strName);
    // Replaces every include of the document by the children of the layout it names.
    bool ExpandIncludes(pugi::xml_document& doc, int& includeDepth, std::string& why);

    const SResProviderMgr& m_mgr;
    XmlUsable m_usable;           // of the layout loaded, not of what it includes
    std::vector<SStringW> m_open; // the layouts being expanded, by lower-case id
    std::map<SStringW, Expanded> m_done;
};

} // namespace SOUI
