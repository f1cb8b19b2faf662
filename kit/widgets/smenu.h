// A native popup menu built from XML: a "menu" element whose "item" children carry "id" and
// a text (or a "text" attribute), "sep" children separate them, and an "item" with "item"
// children opens a sub-menu.
#pragma once

#include "kit/core/sstring.h"

#include <windows.h>
#include <pugixml.hpp>

namespace SOUI {

class SMenu {
public:
    SMenu() = default;
    ~SMenu();
    SMenu(const SMenu&) = delete;
    SMenu& operator=(const SMenu&) = delete;

    // "TYPE:name", or a name of type "SMENU". False when no provider has a copy this menu can
    // use (NativeMenuUsable): a copy that fails gives way to the next provider's.
    BOOL LoadMenuRes(LPCWSTR pszResId);
    BOOL LoadMenu(pugi::xml_node xmlMenu);
    // TrackPopupMenu on the owner; the result is the system's.
    UINT TrackMenu(UINT uFlags, int x, int y, HWND hOwner, LPCRECT prcRect = nullptr,
                   int nScale = 100);
    HMENU GetHMenu() const { return m_hMenu; }

private:
    HMENU m_hMenu = nullptr;
};

} // namespace SOUI
