// What the kit's two menus can be built from, checked on the document before either builds
// a window: a skin's copy that fails gives way to the next provider's. Each check has the
// form of XmlUsable: false, with the reason, for a copy the menu cannot use.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace SOUI {

// The popup menu: a "menuRoot" root, or a lone "menuItem", element names compared exactly;
// at least one "menuItem" entry; an "itemHeight" from 1 to kMaxMenuItemHeight pixels; every
// other size of the menu and its entries (widths, offsets, margins) within kMaxMenuExtent; at
// most kMaxMenuElements elements under the root.
bool PopupMenuUsable(pugi::xml_document& doc, std::string& why);
// The same for a template that code fills with entries: no entry of its own is needed.
bool PopupMenuTemplateUsable(pugi::xml_document& doc, std::string& why);
// The native menu: a "menu" root with at most kMaxMenuElements elements under it.
bool NativeMenuUsable(pugi::xml_document& doc, std::string& why);

} // namespace SOUI
