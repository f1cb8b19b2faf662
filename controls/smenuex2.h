// The program's popup menu: each level is a translucent host window whose tree holds one
// SMenuEx2Root ("menuRoot") with its entries, SMenuEx2Item ("menuItem") and SMenuEx2Sep
// ("sep"). TrackPopupMenu runs a nested loop that ends with the chosen entry's id and keeps
// dispatching every other window's messages.
#pragma once

#include "kit/host/shostwnd.h"
#include "kit/window/swindow.h"

#include <vector>

class SMenuEx2;
class SMenuEx2Root;

// One selectable entry; it owns the sub-menu it opens, if any. Its checked state bit is the
// menu's highlight.
class SMenuEx2Item : public SOUI::SWindow {
    SOUI_CLASS_NAME(SOUI::SWindow, L"menuItem")
    friend class SMenuEx2;

public:
    SMenuEx2Item(SMenuEx2* pOwnerMenu, SOUI::ISkinObj* pItemSkin);

    // "icon", "check", "radio" (integers) and "hotKey" (its first character).
    HRESULT SetAttribute(const SOUI::SStringW& strAttribName, const SOUI::SStringW& strValue,
                         BOOL bLoading) override;
    using SOUI::SWindow::SetAttribute;
    // The kit's children, then a sub-menu when the element holds "menuItem" elements.
    BOOL CreateChildren(pugi::xml_node xmlNode) override;
    SIZE GetDesiredSize(int nParentWid, int nParentHei) override;
    void GetTextRect(LPRECT pRect) override;

    SMenuEx2* GetSubMenu() const { return m_pSubMenu; }
    SMenuEx2* GetOwnerMenu() const { return m_pOwnerMenu; }
    wchar_t GetHotKey() const { return m_chHotKey; }

    // Asks the owner menu to open the sub-menu (nothing for a plain entry).
    void ShowSubMenu(BOOL bCheckFirstItem);
    // Hides the sub-menu without keeping the owner's highlight.
    void HideSubMenu();
    void OnSubMenuHidden(BOOL bKeepHighlight);

    // The root of the menu window this entry lives in, or null.
    SMenuEx2Root* GetMenuRoot() const;

protected:
    ~SMenuEx2Item() override;
    BOOL OnEraseBkgnd(SOUI::IRenderTarget* pRT) override;
    void OnPaint(SOUI::IRenderTarget* pRT) override;
    bool DrawsHover() const override { return true; } // the highlight and the arrow

    SMenuEx2* m_pSubMenu = nullptr;
    SMenuEx2* m_pOwnerMenu;
    int m_nIcon = -1;
    int m_nCheck = 0;
    int m_nRadio = 0;
    wchar_t m_chHotKey = 0;
};

// A separator: a disabled entry, so it is never highlighted and never chosen.
class SMenuEx2Sep : public SMenuEx2Item {
    SOUI_CLASS_NAME(SMenuEx2Item, L"sep")
public:
    SMenuEx2Sep(SMenuEx2* pOwnerMenu, SOUI::ISkinObj* pSepSkin);

    SIZE GetDesiredSize(int nParentWid, int nParentHei) override;

protected:
    ~SMenuEx2Sep() override = default;
    BOOL OnEraseBkgnd(SOUI::IRenderTarget* pRT) override;
    void OnPaint(SOUI::IRenderTarget*) override {}
};

// What all entries of one menu share; lays them out top-down and sizes the menu.
class SMenuEx2Root : public SOUI::SWindow {
    SOUI_CLASS_NAME(SOUI::SWindow, L"menuRoot")
    friend class SMenuEx2Item;

public:
    explicit SMenuEx2Root(SMenuEx2* pMenu);

    HRESULT SetAttribute(const SOUI::SStringW& strAttribName, const SOUI::SStringW& strValue,
                         BOOL bLoading) override;
    using SOUI::SWindow::SetAttribute;
    // A sub-menu built from a "menuItem" element first takes the template's own attributes.
    BOOL InitFromXml(pugi::xml_node xmlNode) override;
    BOOL CreateChildren(pugi::xml_node xmlNode) override;
    void UpdateLayout() override;
    SOUI::CRect GetChildrenLayoutRect() const override { return GetClientRect(); }
    SIZE GetDesiredSize(int nParentWid, int nParentHei) override;
    void OnScaleChanged(int nScale) override;

    // A new entry for "menuItem" or "sep" (not yet inserted), null for any other name.
    SMenuEx2Item* CreateMenuItem(const SOUI::SStringW& strName);
    SIZE CalcMenuSize();
    // The next entry that is not disabled after pFrom (or from an end), wrapping around;
    // null when a whole round finds none.
    SMenuEx2Item* FindNextItem(SMenuEx2Item* pFrom, BOOL bForward, int nCount);

    int GetSubMenuOffset() const { return Pixels(m_nSubMenuOffset); }

protected:
    ~SMenuEx2Root() override = default;
    HRESULT OnAttrIconPos(const SOUI::SStringW& strValue);
    int Pixels(const SOUI::SLayoutSize& size) const { return size.toPixelSize(GetScale()); }

    SOUI::SAutoRefPtr<SOUI::ISkinObj> m_pItemSkin;
    SOUI::SAutoRefPtr<SOUI::ISkinObj> m_pIconSkin;
    SOUI::SAutoRefPtr<SOUI::ISkinObj> m_pCheckSkin;
    SOUI::SAutoRefPtr<SOUI::ISkinObj> m_pArrowSkin;
    SOUI::SAutoRefPtr<SOUI::ISkinObj> m_pSepSkin;
    SMenuEx2* m_pMenu;
    SOUI::SLayoutSize m_nItemHeight;
    SOUI::SLayoutSize m_nIconBarWidth;
    SOUI::SLayoutSize m_nTextOffset;
    SOUI::SLayoutSize m_nIconX;
    SOUI::SLayoutSize m_nIconY;
    SOUI::SLayoutSize m_nMinWidth;
    SOUI::SLayoutSize m_nSubMenuOffset;
    int m_nContextHelpId = 0;
};

// What the menus of one run share: the shown menus (oldest first), the exit flag and code,
// the owner window and the scale.
class SMenuEx2RunData : public SOUI::TObjRefImpl<SOUI::IObjRef> {
public:
    SMenuEx2RunData(HWND hOwner, int nScale) : m_hOwner(hOwner), m_nScale(nScale) {}

    void PushMenu(SMenuEx2* pMenu);
    void PopMenu();
    SMenuEx2* GetTopMenu() const { return m_lstMenuEx.empty() ? nullptr : m_lstMenuEx.back(); }
    BOOL IsMenuWindow(HWND hWnd) const { return FindMenu(hWnd) != nullptr; }
    SMenuEx2* FindMenu(HWND hWnd) const;
    BOOL IsExiting() const { return m_bExiting; }
    void ExitMenu(int nCode) {
        m_bExiting = TRUE;
        m_nExitCode = nCode;
    }
    int GetExitCode() const { return m_nExitCode; }
    HWND GetOwner() const { return m_hOwner; }
    int GetScale() const { return m_nScale; }

protected:
    ~SMenuEx2RunData() override = default;

private:
    std::vector<SMenuEx2*> m_lstMenuEx;
    BOOL m_bExiting = FALSE;
    int m_nExitCode = -1;
    HWND m_hOwner;
    int m_nScale;
};

class SMenuEx2 : public SOUI::SHostWnd {
public:
    SMenuEx2();
    explicit SMenuEx2(SMenuEx2Item* pParentItem);
    ~SMenuEx2() override;
    SMenuEx2(const SMenuEx2&) = delete;
    SMenuEx2& operator=(const SMenuEx2&) = delete;

    // "type:name" or a name of type "SMENUEX"; false when it is missing, does not parse or
    // the menu already has its window.
    BOOL LoadMenu(const SOUI::SStringW& strResId);
    // Builds the menu window from a "menuRoot" or "menuItem" element.
    BOOL InitMenu(pugi::xml_node xmlNode);
    // MF_BYPOSITION: uPosition counts entries, else it is an entry's id to insert before;
    // MF_SEPARATOR: a separator; MF_POPUP: an entry with an empty sub-menu.
    BOOL InsertMenu(UINT uPosition, UINT uFlags, int nIDNewItem, LPCWSTR strText);
    SMenuEx2Item* FindItemByID(int nId) const;
    SMenuEx2* GetSubMenu(int nId) const;
    // Shows the menu at (x, y) and runs it. With TPM_RETURNCMD: the chosen id, 0 when the
    // menu was dismissed, -1 when it has no window, the owner lost the foreground or
    // WM_QUIT arrived. Otherwise that code goes to the owner as WM_COMMAND and 1 returns.
    int TrackPopupMenu(UINT uFlags, int x, int y, HWND hOwner, int nScale = 100);

    SMenuEx2Root* GetMenuRoot() const;

    // Between the menus of a run.
    void ShowMenu(UINT uFlags, int x, int y);
    void HideMenu(BOOL bKeepParentHighlight);
    void HideSubMenu();
    void ShowSubMenu(SMenuEx2Item* pItem, BOOL bCheckFirstItem);
    void OnSubMenuHidden(BOOL bKeepHighlight);
    void SendInitMenuPopup(int nIndex);
    void RunMenuLoop(HWND hOwner);

    // The run's scale, 100 between runs.
    int GetScale() const override;
    BOOL HandleEvent(SOUI::EventArgs* pEvt) override;
    BOOL ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                            LRESULT& lResult) override;

    // The run in progress, null between runs.
    static SMenuEx2RunData* s_MenuData;

protected:
    BOOL OnTimer(UINT_PTR nId);
    BOOL OnMenuKeyDown(UINT nVirtKey);

    SMenuEx2Item* m_pParentItem = nullptr;
    SMenuEx2Item* m_pTimerItem = nullptr;
    SMenuEx2Item* m_pCheckItem = nullptr;
    BOOL m_bPopupNotified = FALSE;
};
