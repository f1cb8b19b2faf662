// What the kit's two menus can be built from, checked on the document before either builds
// a window: a skin's copy that fails gives way to the next provider's.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace SOUI {

// The popup menu: a "menuRoot" root, or a lone "menuItem", element names compared exactly;
// at least one "menuItem" entry; an "itemHeight" from 1 to kMaxMenuItemHeight pixels; at
// most kMaxMenuElements elements under the root. Why not, or "" when usable.
std::string PopupMenuDocProblem(const pugi::xml_document& doc);
// The same for a template that code fills with entries: no entry of its own is needed.
std::string PopupMenuTemplateDocProblem(const pugi::xml_document& doc);
// The native menu: a "menu" root with at most kMaxMenuElements elements under it.
std::string NativeMenuDocProblem(const pugi::xml_document& doc);

} // namespace SOUI
