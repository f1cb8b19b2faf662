// The kit's popup menu: a translucent host window built from a "menuRoot" element whose
// "menuItem" children (with "id" and a text) and "sep" children are stacked top-down.
// Root attributes: "itemHeight", "iconBarWidth", "textOffset", "minWidth", "itemSkin",
// "sepSkin", and the window ones ("maxWidth", "margin", "font", colours). A "menuItem"
// element may also be the document element (a one-item menu).
#pragma once

#include "kit/host/shostwnd.h"

namespace SOUI {

class SMenuEx;

// The skin frame a menu entry in that state draws: 2 disabled, 1 highlighted, pressed or
// hovered, 0 otherwise, and 0 when the skin has no such frame.
int MenuItemFrame(DWORD dwState, int nStates);

class SMenuExItem : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"menuItem")
public:
    explicit SMenuExItem(SMenuEx* pMenu);
    SIZE GetDesiredSize(int nParentWid, int nParentHei) override;
    void GetTextRect(LPRECT pRect) override;

protected:
    BOOL OnEraseBkgnd(IRenderTarget* pRT) override;
    bool DrawsHover() const override { return true; } // the highlight
    void OnLButtonUp(UINT nFlags, CPoint pt) override;

    SMenuEx* m_pMenu;
};

class SMenuExSep : public SMenuExItem {
    SOUI_CLASS_NAME(SMenuExItem, L"sep")
public:
    explicit SMenuExSep(SMenuEx* pMenu);
    SIZE GetDesiredSize(int nParentWid, int nParentHei) override;

protected:
    BOOL OnEraseBkgnd(IRenderTarget* pRT) override;
    void OnPaint(IRenderTarget*) override {}
};

class SMenuExRoot : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"menuRoot")
public:
    explicit SMenuExRoot(SMenuEx* pMenu);
    HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                         BOOL bLoading) override;
    using SWindow::SetAttribute;
    BOOL CreateChildren(pugi::xml_node xmlNode) override;
    SIZE GetDesiredSize(int nParentWid, int nParentHei) override;
    void UpdateLayout() override;

    SLayoutSize m_nItemHeight = SLayoutSize(26.0f, SLayoutSize::dp);
    SLayoutSize m_nIconBarWidth = SLayoutSize(24.0f, SLayoutSize::dp);
    SLayoutSize m_nTextOffset;
    SLayoutSize m_nMinWidth = SLayoutSize(100.0f, SLayoutSize::dp);
    SAutoRefPtr<ISkinObj> m_pItemSkin;
    SAutoRefPtr<ISkinObj> m_pSepSkin;

private:
    SMenuEx* m_pMenu;
};

class SMenuEx : public SHostWnd {
public:
    SMenuEx();
    ~SMenuEx() override;

    // Builds the menu window from an XML resource: "TYPE:name", or a name of type SMENUEX. A
    // provider's copy this menu cannot use (PopupMenuUsable) gives way to the next one's.
    BOOL LoadMenuRes(LPCWSTR pszResId);
    // The item with that command id, or null.
    SWindow* GetMenuItem(int nId);
    // Shows the menu at a screen point and runs until an item is chosen or the menu is
    // dismissed (Esc, a press outside it, the application losing the foreground, WM_QUIT).
    // Without TPM_RETURNCMD the owner is then sent WM_COMMAND with the id (0 for none) and
    // the result is 1; with it the id is returned.
    UINT TrackMenu(UINT uFlag, int x, int y, HWND hOwner, int nScale = 100);
    void EndMenu(int nCmdId);

    int GetScale() const override { return m_nScale; }
    BOOL ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                            LRESULT& lResult) override;
    SMenuExRoot* GetMenuRoot() const { return m_pMenuRoot; }

private:
    void RunLoop();
    void MoveHighlight(bool bDown);

    SMenuExRoot* m_pMenuRoot = nullptr;
    int m_nScale = 100;
    int m_nCmd = 0;
    bool m_bExit = false;
    SWindow* m_pKeyItem = nullptr;
};

} // namespace SOUI
