/*
 * Builds a native popup menu from XML. Fill walks the element children recursively and appends
 * separators, sub-menus for items that contain items, and plain items with an id and disable/check
 * flags. ItemText takes the "text" attribute, or else the element's own text, trimmed and passed
 * through GetStringValue. LoadMenuRes finds the document through the application and hands its
 * root to LoadMenu. LoadMenu replaces any menu already held, and the destructor frees the last
 * one.
 */
#include "kit/widgets/smenu.h"

#include "kit/application/sapp.h"
#include "kit/core/strconv.h"
#include "kit/core/strutil.h"
#include "kit/widgets/menudoccheck.h"

#include <cstring>

namespace SOUI {

namespace {

SStringW ItemText(pugi::xml_node item) {
    pugi::xml_attribute text = item.attribute("text");
    SStringW value = Utf8ToWide(text ? text.value() : item.text().get());
    value.Trim();
    return GetStringValue(value, false);
}

void Fill(HMENU hMenu, pugi::xml_node parent) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        if (strcmp(c.name(), "sep") == 0) {
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        } else if (strcmp(c.name(), "item") == 0) {
            // An item with any "item" child becomes a sub-menu; its own "id", "disable" and
            // "check" attributes are not read.
            if (c.child("item")) {
                HMENU sub = ::CreatePopupMenu();
                Fill(sub, c);
                // The parent owns the sub-menu only once it holds it.
                if (!::AppendMenuW(hMenu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub),
                                   ItemText(c)))
                    ::DestroyMenu(sub);
            } else {
                UINT id = static_cast<UINT>(ToInt(Utf8ToWide(c.attribute("id").value()), 0));
                UINT flags = MF_STRING;
                if (ToBool(Utf8ToWide(c.attribute("disable").value())))
                    flags |= MF_GRAYED;
                if (ToBool(Utf8ToWide(c.attribute("check").value())))
                    flags |= MF_CHECKED;
                ::AppendMenuW(hMenu, flags, id, ItemText(c));
            }
        }
    }
}

} // namespace

SMenu::~SMenu() {
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
}

BOOL SMenu::LoadMenuRes(LPCWSTR pszResId) {
    SApplication* app = SApplication::getSingletonPtr();
    if (!app || !pszResId)
        return FALSE;
    SStringW type, name;
    SplitResId(pszResId, L"SMENU", type, name);
    pugi::xml_document doc;
    if (!app->LoadXmlDocument(doc, name, type, NativeMenuUsable))
        return FALSE;
    return LoadMenu(doc.document_element());
}

BOOL SMenu::LoadMenu(pugi::xml_node xmlMenu) {
    if (!xmlMenu || strcmp(xmlMenu.name(), "menu") != 0)
        return FALSE;
    // Loading again replaces the whole menu: the old handle, and with it every sub-menu it holds,
    // is destroyed first.
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
    m_hMenu = ::CreatePopupMenu();
    Fill(m_hMenu, xmlMenu);
    return m_hMenu != nullptr;
}

UINT SMenu::TrackMenu(UINT uFlags, int x, int y, HWND hOwner, LPCRECT prcRect, int) {
    if (!m_hMenu)
        return 0;
    // TrackPopupMenu's result, a BOOL or a command id depending on the flags, is returned
    // unchanged. With no menu loaded the answer is 0.
    return static_cast<UINT>(::TrackPopupMenu(m_hMenu, uFlags, x, y, 0, hOwner, prcRect));
}

} // namespace SOUI
