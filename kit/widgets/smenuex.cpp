/*
 * Implements a skinned popup menu in its own host window. LoadMenuRes loads the XML and creates a
 * hidden topmost tool window, then gives its root one SMenuExRoot, whose CreateChildren turns
 * "menuItem" and "sep" elements into entries. TrackMenu sizes that root, places and shows the
 * window without activation, and runs RunLoop until EndMenu sets m_bExit or the loop sees a
 * dismissal. Entries reach the shared sizes and skins through RootOf and report a click by calling
 * EndMenu on the menu they were built with.
 */
#include "kit/widgets/smenuex.h"

#include "kit/application/sapp.h"
#include "kit/core/strconv.h"
#include "kit/core/strutil.h"
#include "kit/widgets/menudoccheck.h"
#include "kit/widgets/popuploop.h"
#include "kit/widgets/popupplacement.h"

#include <algorithm>
#include <cstring>

namespace SOUI {

namespace {

// The first child of the top-level window is expected to be the SMenuExRoot. Any other child casts
// to null, and callers then skip the root's sizes and skins.
SMenuExRoot* RootOf(SWindow* item) {
    SWindow* top = item->GetTopLevelParent();
    return top ? SObjectCast<SMenuExRoot>(top->GetWindow(GSW_FIRSTCHILD)) : nullptr;
}

} // namespace

// Disabled wins over checked, pressed or hovered. A hovered entry with a two-frame skin draws
// frame 1. A disabled entry asks for frame 2 and gets 0 because 2 is not below 2.
int MenuItemFrame(DWORD dwState, int nStates) {
    int frame = 0;
    if (dwState & WndState_Disable)
        frame = 2;
    else if (dwState & (WndState_Check | WndState_PushDown | WndState_Hover))
        frame = 1;
    return frame < nStates ? frame : 0;
}

// ---------------------------------------------------------------- items

SMenuExItem::SMenuExItem(SMenuEx* pMenu) : m_pMenu(pMenu) {
    m_style.m_nAlign = DT_LEFT;
    m_style.m_bDrawFocusRect = FALSE;
}

SIZE SMenuExItem::GetDesiredSize(int nParentWid, int nParentHei) {
    if (!IsVisible())
        return {0, 0};
    SIZE sz = SWindow::GetDesiredSize(nParentWid, nParentHei);
    // With no specified width, the text width grows by the icon bar width plus the text offset.
    // With no specified height, every entry takes the root's item height.
    if (SMenuExRoot* root = RootOf(this)) {
        int scale = GetScale();
        if (!m_layoutParam.IsSpecifiedSize(Horz))
            sz.cx +=
                root->m_nIconBarWidth.toPixelSize(scale) + root->m_nTextOffset.toPixelSize(scale);
        if (!m_layoutParam.IsSpecifiedSize(Vert))
            sz.cy = root->m_nItemHeight.toPixelSize(scale);
    }
    return sz;
}

void SMenuExItem::GetTextRect(LPRECT pRect) {
    CRect rc = GetClientRect();
    if (SMenuExRoot* root = RootOf(this)) {
        int scale = GetScale();
        // This is the same offset GetDesiredSize adds, so the text starts just right of the icon
        // bar and the measured width fits it.
        rc.left +=
            root->m_nIconBarWidth.toPixelSize(scale) + root->m_nTextOffset.toPixelSize(scale);
    }
    *pRect = rc;
}

BOOL SMenuExItem::OnEraseBkgnd(IRenderTarget* pRT) {
    SMenuExRoot* root = RootOf(this);
    ISkinObj* skin = root ? static_cast<ISkinObj*>(root->m_pItemSkin) : nullptr;
    if (!skin)
        return FALSE;
    CRect rc = GetClientRect();
    skin->Draw(pRT, &rc, MenuItemFrame(m_dwState, skin->GetStates()));
    return TRUE;
}

void SMenuExItem::OnLButtonUp(UINT nFlags, CPoint pt) {
    // The pressed state is read before the base handler runs. A choice is made only when the press
    // started on this entry, the release lies inside its window rectangle, and the entry is
    // enabled.
    bool pressed = (m_dwState & WndState_PushDown) != 0;
    SWindow::OnLButtonUp(nFlags, pt);
    if (pressed && m_rcWindow.PtInRect(pt) && !m_bDisable && m_pMenu)
        m_pMenu->EndMenu(GetID());
}

SMenuExSep::SMenuExSep(SMenuEx* pMenu) : SMenuExItem(pMenu) {
    // Disabled from the start, so keyboard moves skip it and a click on it never ends the menu.
    EnableWindow(FALSE);
}

SIZE SMenuExSep::GetDesiredSize(int, int) {
    SMenuExRoot* root = RootOf(this);
    ISkinObj* skin = root ? static_cast<ISkinObj*>(root->m_pSepSkin) : nullptr;
    // The height comes from the layout if specified, else from the separator skin's frame height,
    // else 1. A width of 0 is fine because UpdateLayout gives every child the full row width.
    int h = 1;
    if (m_layoutParam.IsSpecifiedSize(Vert))
        h = m_layoutParam.GetSpecifiedSize(Vert).toPixelSize(GetScale());
    else if (skin && skin->GetSkinSize().cy > 0)
        h = skin->GetSkinSize().cy;
    return {0, h};
}

BOOL SMenuExSep::OnEraseBkgnd(IRenderTarget* pRT) {
    SMenuExRoot* root = RootOf(this);
    if (!root || !root->m_pSepSkin)
        return FALSE;
    CRect rc = GetClientRect();
    root->m_pSepSkin->Draw(pRT, &rc, 0);
    return TRUE;
}

// ---------------------------------------------------------------- root

SMenuExRoot::SMenuExRoot(SMenuEx* pMenu) : m_pMenu(pMenu) {
    m_strLayout = L"vbox";
}

HRESULT SMenuExRoot::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                  BOOL bLoading) {
    SLayoutSize size;
    HRESULT hr = S_FALSE;
    // Each size is parsed into a temporary first, so a malformed value gives E_FAIL and leaves the
    // stored size unchanged.
    if (EqualNoCase(strAttribName, L"itemHeight"))
        hr = size.parseString(strValue) ? (m_nItemHeight = size, S_FALSE) : E_FAIL;
    else if (EqualNoCase(strAttribName, L"iconBarWidth"))
        hr = size.parseString(strValue) ? (m_nIconBarWidth = size, S_FALSE) : E_FAIL;
    else if (EqualNoCase(strAttribName, L"textOffset"))
        hr = size.parseString(strValue) ? (m_nTextOffset = size, S_FALSE) : E_FAIL;
    else if (EqualNoCase(strAttribName, L"minWidth"))
        hr = size.parseString(strValue) ? (m_nMinWidth = size, S_FALSE) : E_FAIL;
    else if (EqualNoCase(strAttribName, L"itemSkin"))
        m_pItemSkin = GETSKIN(strValue, GetScale());
    else if (EqualNoCase(strAttribName, L"sepSkin"))
        m_pSepSkin = GETSKIN(strValue, GetScale());
    else
        return SWindow::SetAttribute(strAttribName, strValue, bLoading);
    return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

BOOL SMenuExRoot::CreateChildren(pugi::xml_node xmlNode) {
    for (pugi::xml_node child = xmlNode.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        SMenuExItem* item = nullptr;
        if (strcmp(child.name(), "menuItem") == 0)
            item = new SMenuExItem(m_pMenu);
        else if (strcmp(child.name(), "sep") == 0)
            item = new SMenuExSep(m_pMenu);
        else
            continue;
        // Default attributes are set before the element's XML is read, so the element's own
        // attributes override them. Insertion comes first so the entry already has its parent, and
        // with it a root, while its XML is read.
        if (SApplication* app = SApplication::getSingletonPtr())
            app->SetSwndDefAttr(item);
        InsertChild(item);
        item->InitFromXml(child);
    }
    return TRUE;
}

SIZE SMenuExRoot::GetDesiredSize(int nParentWid, int nParentHei) {
    int scale = GetScale();
    SIZE sz = {0, 0};
    // The width is the widest entry and the height is the sum of all entries. For example, entries
    // of 120×26 and 90×1 give 120×27 before the margin. The max width then caps the result and the
    // min width floors it, so the minimum wins if the two conflict.
    for (SWindow* c = GetWindow(GSW_FIRSTCHILD); c; c = c->GetWindow(GSW_NEXTSIBLING)) {
        SIZE item = c->GetDesiredSize(nParentWid, nParentHei);
        sz.cx = std::max(sz.cx, item.cx);
        sz.cy += item.cy;
    }
    CRect margin = m_style.GetMargin(scale);
    sz.cx += margin.left + margin.right;
    sz.cy += margin.top + margin.bottom;
    if (m_nMaxWidth.isValid() && sz.cx > m_nMaxWidth.toPixelSize(scale))
        sz.cx = m_nMaxWidth.toPixelSize(scale);
    if (sz.cx < m_nMinWidth.toPixelSize(scale))
        sz.cx = m_nMinWidth.toPixelSize(scale);
    return sz;
}

// Rows are stacked from the top, each taking the full width and its own desired height, matching
// the sum taken in GetDesiredSize.
void SMenuExRoot::UpdateLayout() {
    CRect rc = GetChildrenLayoutRect();
    int y = rc.top;
    for (SWindow* c = GetWindow(GSW_FIRSTCHILD); c; c = c->GetWindow(GSW_NEXTSIBLING)) {
        SIZE sz = c->GetDesiredSize(rc.Width(), rc.Height());
        c->LayoutTo(CRect(rc.left, y, rc.right, y + sz.cy));
        y += sz.cy;
    }
}

// ---------------------------------------------------------------- menu window

SMenuEx::SMenuEx() : SHostWnd(nullptr) {}

SMenuEx::~SMenuEx() {
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL SMenuEx::LoadMenuRes(LPCWSTR pszResId) {
    // A menu window can be built only once; a second call returns FALSE.
    if (m_hWnd || !pszResId)
        return FALSE;
    SApplication* app = SApplication::getSingletonPtr();
    if (!app)
        return FALSE;
    SStringW type, name;
    SplitResId(pszResId, L"SMENUEX", type, name);
    pugi::xml_document doc;
    // Its includes are expanded and counted before any entry is built.
    if (!app->LoadLayout(doc, type + L":" + name, PopupMenuUsable))
        return FALSE;
    pugi::xml_node node = doc.document_element();
    bool single = strcmp(node.name(), "menuItem") == 0;
    if (!CreateEx(nullptr, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 0, 0, 0, 0))
        return FALSE;
    // The host window gets its own small document, so only translucency and the translation
    // context come from the menu's XML.
    pugi::xml_document host;
    pugi::xml_node soui = host.append_child("SOUI");
    soui.append_attribute("translucent") = "1";
    if (pugi::xml_attribute ctx = node.attribute("trCtx"))
        soui.append_attribute("trCtx") = ctx.value();
    InitFromXml(soui);
    m_pMenuRoot = new SMenuExRoot(this);
    GetRoot()->InsertChild(m_pMenuRoot);
    if (single) {
        // A lone item is a menu of one entry.
        pugi::xml_document wrap;
        wrap.append_child("menuRoot").append_copy(node);
        m_pMenuRoot->InitFromXml(wrap.document_element());
    } else {
        m_pMenuRoot->InitFromXml(node);
    }
    m_pMenuRoot->GetLayoutParam()->SetWrapContent(Both);
    return TRUE;
}

SWindow* SMenuEx::GetMenuItem(int nId) {
    if (!m_pMenuRoot)
        return nullptr;
    for (SWindow* c = m_pMenuRoot->GetWindow(GSW_FIRSTCHILD); c;
         c = c->GetWindow(GSW_NEXTSIBLING)) {
        // Separators are skipped even when their id matches; with repeated ids the first entry
        // wins.
        if (c->GetID() == nId && !c->IsClass(SMenuExSep::GetClassName()))
            return c;
    }
    return nullptr;
}

void SMenuEx::EndMenu(int nCmdId) {
    // Only flags are set here; RunLoop notices them, and the posted WM_NULL gives it a message to
    // wake on.
    m_nCmd = nCmdId;
    m_bExit = true;
    if (m_hWnd)
        PostMessage(WM_NULL);
}

BOOL SMenuEx::ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                 LRESULT& lResult) {
    // Clicks never activate the menu window, so the owner keeps the foreground.
    if (uMsg == WM_MOUSEACTIVATE) {
        lResult = MA_NOACTIVATE;
        return TRUE;
    }
    if (uMsg == WM_KEYDOWN) {
        switch (wParam) {
        case VK_ESCAPE:
            EndMenu(0);
            return TRUE;
        case VK_UP:
        case VK_DOWN:
            MoveHighlight(wParam == VK_DOWN);
            return TRUE;
        case VK_RETURN:
            if (m_pKeyItem)
                EndMenu(m_pKeyItem->GetID());
            return TRUE;
        }
    }
    return SHostWnd::ProcessHostMessage(hWnd, uMsg, wParam, lParam, lResult);
}

void SMenuEx::MoveHighlight(bool bDown) {
    if (!m_pMenuRoot || m_pMenuRoot->GetChildrenCount() == 0)
        return;
    SWindow* from = m_pKeyItem;
    // The keyboard highlight uses the check state, which MenuItemFrame draws as frame 1; it is
    // cleared from the old entry before moving.
    if (from)
        from->ModifyState(0, WndState_Check, TRUE);
    SWindow* next = from;
    // The walk is at most one pass over the children, wrapping from last to first or first to
    // last, and it stops at the first enabled, visible entry. Moving down from the last entry
    // lands on the first. When every entry is disabled, nothing stays highlighted.
    for (UINT i = 0; i < m_pMenuRoot->GetChildrenCount(); ++i) {
        SWindow* step = next ? next->GetWindow(bDown ? GSW_NEXTSIBLING : GSW_PREVSIBLING) : nullptr;
        if (!step)
            step = m_pMenuRoot->GetWindow(bDown ? GSW_FIRSTCHILD : GSW_LASTCHILD);
        next = step;
        if (!next->IsDisabled() && next->IsVisible())
            break;
    }
    m_pKeyItem = next && !next->IsDisabled() ? next : nullptr;
    if (m_pKeyItem)
        m_pKeyItem->ModifyState(WndState_Check, 0, TRUE);
}

UINT SMenuEx::TrackMenu(UINT uFlag, int x, int y, HWND hOwner, int nScale) {
    if (!m_hWnd || !m_pMenuRoot)
        return 0;
    m_nScale = nScale > 0 ? nScale : 100;
    m_nCmd = 0;
    m_bExit = false;
    m_pKeyItem = nullptr;
    GetRoot()->BroadcastMessage(UM_SETSCALE, static_cast<WPARAM>(m_nScale));
    // The large parent size means no parent limit applies, so the root alone decides its size.
    SIZE sz = m_pMenuRoot->GetDesiredSize(10000, 10000);
    m_pMenuRoot->MoveTo(CRect(0, 0, sz.cx, sz.cy));
    const POINT aligned = AlignPopup(uFlag, {x, y}, sz);
    // Keep the menu on the monitor of the point; a menu that opens to the left or above
    // stops at the monitor's edge.
    const RECT rcMonitor = MonitorRect(::MonitorFromPoint(aligned, MONITOR_DEFAULTTONEAREST));
    const POINT at = OpenPopupAwayFromEdges(aligned, sz, rcMonitor);
    // Only a coordinate moved by the edge rule is floored at the monitor's left or top. On a
    // monitor 300 wide at left 0, a 250-wide menu at x=100 would end at 350, so it flips to -150
    // and is then raised to 0.
    x = at.x == aligned.x ? at.x : std::max<int>(rcMonitor.left, at.x);
    y = at.y == aligned.y ? at.y : std::max<int>(rcMonitor.top, at.y);
    if (hOwner)
        ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hOwner));
    // The window is shown without activation, so key input arrives elsewhere and RunLoop redirects
    // it to this window.
    SetWindowPos(HWND_TOPMOST, x, y, sz.cx, sz.cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    UpdateWindow();
    RunLoop();
    // The window may have been destroyed during the loop, hence the check before hiding it.
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (uFlag & TPM_RETURNCMD)
        return static_cast<UINT>(m_nCmd);
    if (hOwner && ::IsWindow(hOwner))
        ::SendMessageW(hOwner, WM_COMMAND, MAKEWPARAM(m_nCmd, 0), 0);
    return 1;
}

void SMenuEx::RunLoop() {
    HWND hOver = nullptr;
    // The starting foreground window is remembered, so only a change to another process's window
    // ends the menu.
    HWND fgStart = ::GetForegroundWindow();
    while (!m_bExit && IsWindow()) {
        // The menu ends when another application comes to the front during the run.
        HWND fg = ::GetForegroundWindow();
        DWORD pid = 0;
        if (fg && fg != fgStart)
            ::GetWindowThreadProcessId(fg, &pid);
        if (pid && pid != ::GetCurrentProcessId()) {
            m_nCmd = 0;
            break;
        }
        MSG msg;
        if (!PeekPopupMessage(msg, 10))
            continue;
        if (msg.message == WM_QUIT) {
            m_nCmd = 0;
            break; // left in the queue for the outer loop
        }
        if ((IsPopupButtonPress(msg.message) || msg.message == WM_MBUTTONDOWN) &&
            msg.hwnd != m_hWnd) {
            // Pressed outside: dismissed, and the press stays for the window under it.
            m_nCmd = 0;
            break;
        }
        // The message is removed only after the dismissal checks; if it is gone by then, the loop
        // simply goes round again.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        // Key messages are retargeted to the menu window so ProcessHostMessage sees Esc, the
        // arrows and Enter.
        if (IsPopupKeyMessage(msg.message))
            msg.hwnd = m_hWnd;
        // hOver remembers which window got the last mouse move. When the pointer leaves the menu,
        // the menu is sent WM_MOUSELEAVE so its hover states clear.
        if (msg.message == WM_MOUSEMOVE && msg.hwnd != hOver) {
            if (hOver == m_hWnd)
                ::SendMessageW(m_hWnd, WM_MOUSELEAVE, 0, 0);
            hOver = msg.hwnd;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace SOUI
