/*
 * Implements the base window. Windows form a tree linked by parent, first and last child, and
 * sibling pointers; they read attributes from XML, dispatch Win32-style messages to virtual
 * handlers, lay out their children, paint, and fire events. One container pointer is shared by the
 * whole subtree through SetContainer, and every invalidation, relayout, focus, capture and event
 * goes through it, so a window without one draws and fires nothing. Layout runs top-down:
 * LayoutChildren places each child from its layout parameters, asks GetDesiredSize when a size
 * comes from content, and recurses through UpdateLayout. PaintTree sends non-client, background
 * and foreground messages in that order, then paints the children, under clip rects.
 */
#include "kit/window/swindow.h"

#include "kit/application/sapp.h"
#include "kit/core/slog.h"
#include "kit/core/strconv.h"
#include "kit/core/strutil.h"
#include "kit/core/xmlutil.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace SOUI {

namespace {

// A DC for measuring text outside a paint.
IRenderTarget* MeasureTarget() {
    // Created once and never freed. A 1x1 target is enough for DT_CALCRECT measuring.
    static IRenderTarget* target = new IRenderTarget(1, 1);
    return target;
}

FontDesc DefaultFont() {
    // Without a UI definition singleton, a fixed face at size 12 is used, normal weight, with no
    // italic, underline or strike.
    if (SUiDef* def = SUiDef::getSingletonPtr())
        return def->DefaultFont();
    FontDesc desc;
    desc.face = L"微软雅黑";
    desc.size = 12;
    desc.weight = FW_NORMAL;
    desc.italic = desc.underline = desc.strike = 0;
    return desc;
}

} // namespace

SWindow::SWindow() {
    // Every window draws a focus rectangle unless a subclass or the style turns it off.
    m_style.m_bDrawFocusRect = TRUE;
}

SWindow::~SWindow() = default;

// ---------------------------------------------------------------- attributes

HRESULT SWindow::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                              BOOL bLoading) {
    // The result defaults to S_FALSE, so attributes that only change state (visible, enable,
    // checked, focusable, trackMouseEvent) get no repaint or relayout from AfterAttribute; their
    // setters repaint where needed.
    HRESULT hr = S_FALSE;
    const SStringW& name = strAttribName;
    if (EqualNoCase(name, L"name")) {
        m_strName = strValue;
        // An explicit "id" wins in either order: read first, it blocks this lookup, and read
        // later, it overwrites it.
        if (m_nID == 0) {
            if (SApplication* app = SApplication::getSingletonPtr())
                m_nID = app->Name2ID(strValue);
        }
    } else if (EqualNoCase(name, L"id")) {
        int id = 0;
        // An id that does not parse keeps the old id and reports E_FAIL.
        if (ParseInt(strValue, id))
            m_nID = id;
        else
            hr = E_FAIL;
    } else if (EqualNoCase(name, L"skin")) {
        // Setting the same skin name again does nothing, unless the earlier lookup found no skin,
        // in which case it is looked up again.
        if (strValue == m_strSkinName && (m_pBgSkin || strValue.IsEmpty())) {
            hr = S_FALSE;
        } else {
            m_strSkinName = strValue;
            m_pBgSkin = strValue.IsEmpty() ? nullptr : GETSKIN(strValue, GetScale());
            hr = S_OK;
        }
    } else if (EqualNoCase(name, L"text")) {
        m_strText = GetStringValue(strValue, false);
        hr = S_OK;
    } else if (EqualNoCase(name, L"visible") || EqualNoCase(name, L"show")) {
        SetVisible(ToBool(strValue) ? TRUE : FALSE, !bLoading);
    } else if (EqualNoCase(name, L"enable")) {
        // The change is drawn only outside loading.
        EnableWindow(ToBool(strValue) ? TRUE : FALSE, !bLoading);
    } else if (EqualNoCase(name, L"checked") || EqualNoCase(name, L"check")) {
        SetChecked(ToBool(strValue) ? TRUE : FALSE);
    } else if (EqualNoCase(name, L"focusable")) {
        m_bFocusable = ToBool(strValue) ? TRUE : FALSE;
    } else if (EqualNoCase(name, L"trackMouseEvent")) {
        m_bTrackMouseEvent = ToBool(strValue) ? TRUE : FALSE;
    } else if (EqualNoCase(name, L"layout")) {
        m_strLayout = strValue;
        // The value is lowercased, so LayoutChildren's comparison with "vbox" ignores case.
        m_strLayout.MakeLower();
        hr = S_OK;
    } else if (EqualNoCase(name, L"trCtx")) {
        m_strTrCtx = strValue;
        hr = S_OK;
    } else if (EqualNoCase(name, L"maxWidth")) {
        SLayoutSize size;
        if (size.parseString(strValue))
            m_nMaxWidth = size;
        else
            hr = E_FAIL;
    } else if (EqualNoCase(name, L"class")) {
        // A class applies the named style's attributes through this same method, so they may set
        // any attribute, another class included. InitFromXml applies the class first, so the
        // element's own attributes override it.
        if (SApplication* app = SApplication::getSingletonPtr()) {
            pugi::xml_node style = app->GetStyle(strValue);
            for (pugi::xml_attribute a = style.first_attribute(); a; a = a.next_attribute())
                SetAttribute(Utf8ToWide(a.name()), Utf8ToWide(a.value()), bLoading);
        }
        hr = S_OK;
    } else if (EqualNoCase(name, L"cache") || EqualNoCase(name, L"tip")) {
        hr = S_FALSE; // accepted, no effect here
    } else if (m_layoutParam.SetAttribute(name, strValue, hr)) {
        // placement
    } else if (m_style.SetAttribute(name, strValue, hr)) {
        // look
    } else {
        // Names that no handler here takes go to SObject and skip AfterAttribute.
        return SObject::SetAttribute(strAttribName, strValue, bLoading);
    }
    return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

HRESULT SWindow::AfterAttribute(const SStringW&, const SStringW&, BOOL bLoading, HRESULT hr) {
    // Only a successful change outside loading repaints. A relayout follows when the window's size
    // can come from its content, or else when its parent has a layout mode set.
    if (!bLoading && hr == S_OK) {
        Invalidate();
        // Only a window whose size comes from its content can change its place.
        if (!m_layoutParam.IsSpecifiedSize(Both) && m_layoutParam.PosCount() != 4)
            RequestRelayout();
        else if (m_pParent && !m_pParent->m_strLayout.IsEmpty())
            RequestRelayout();
    }
    return hr;
}

// The order is: the class style, then the element's own attributes (skipping class), then its
// trimmed text, then the children, then OnInitFinished. Children are therefore created after their
// parent's attributes are set.
BOOL SWindow::InitFromXml(pugi::xml_node xmlNode) {
    if (!xmlNode)
        return FALSE;
    if (pugi::xml_attribute cls = XmlAttributeNoCase(xmlNode, "class"))
        SetAttribute(SStringW(L"class"), Utf8ToWide(cls.value()), TRUE);
    for (pugi::xml_attribute a = xmlNode.first_attribute(); a; a = a.next_attribute()) {
        if (XmlNameIs(a.name(), "class"))
            continue;
        SetAttribute(Utf8ToWide(a.name()), Utf8ToWide(a.value()), TRUE);
    }
    if (pugi::xml_text text = xmlNode.text()) {
        SStringW value = Utf8ToWide(text.get());
        value.Trim();
        // Whitespace-only text leaves any "text" attribute in place, while non-empty element text
        // replaces it.
        if (!value.IsEmpty())
            m_strText = GetStringValue(value, false);
    }
    CreateChildren(xmlNode);
    OnInitFinished(xmlNode);
    return TRUE;
}

// The class is looked up by element name, and unknown names give null. Default attributes are set
// here, before InitFromXml, so the XML overrides them.
SWindow* SWindow::CreateChildFromXml(pugi::xml_node xmlNode) {
    SApplication* app = SApplication::getSingletonPtr();
    if (!app || xmlNode.type() != pugi::node_element)
        return nullptr;
    SObject* obj = app->CreateObject(SObjectInfo(Utf8ToWide(xmlNode.name()), Window));
    if (!obj)
        return nullptr;
    auto* wnd = static_cast<SWindow*>(obj);
    app->SetSwndDefAttr(wnd);
    return wnd;
}

BOOL SWindow::CreateChildren(pugi::xml_node xmlNode) {
    for (pugi::xml_node child = xmlNode.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        // An include element is replaced by the children of the loaded layout's root, inserted
        // here as if written inline. The root's own attributes are not applied, and a failed load
        // is logged and skipped.
        if (XmlNameIs(child.name(), "include")) {
            pugi::xml_document doc;
            SApplication* app = SApplication::getSingletonPtr();
            SStringW src = Utf8ToWide(XmlAttributeNoCase(child, "src").value());
            if (!app || src.IsEmpty() || !app->LoadLayout(doc, src)) {
                SLOGFMTW(L"include [%s] not loaded", src.c_str());
                continue;
            }
            CreateChildren(doc.document_element());
            continue;
        }
        SWindow* wnd = CreateChildFromXml(child);
        if (!wnd) {
            SLOGFMTW(L"window class [%s] is unknown", Utf8ToWide(child.name()).c_str());
            continue;
        }
        // The child is inserted before InitFromXml, so it already has its parent and container
        // (and so its scale for skin lookups) while it reads its attributes.
        InsertChild(wnd);
        wnd->InitFromXml(child);
    }
    return TRUE;
}

// ---------------------------------------------------------------- tree

SWindow* SWindow::GetWindow(int uCode) const {
    // Unknown codes give null.
    switch (uCode) {
    case GSW_FIRSTCHILD:
        return m_pFirstChild;
    case GSW_LASTCHILD:
        return m_pLastChild;
    case GSW_PREVSIBLING:
        return m_pPrevSibling;
    case GSW_NEXTSIBLING:
        return m_pNextSibling;
    case GSW_PARENT:
        return m_pParent;
    }
    return nullptr;
}

SWindow* SWindow::GetTopLevelParent() const {
    const SWindow* wnd = this;
    while (wnd->m_pParent)
        wnd = wnd->m_pParent;
    return const_cast<SWindow*>(wnd);
}

void SWindow::InsertChild(SWindow* pNewChild, SWindow* pInsertAfter) {
    // A window that already has a parent is left where it is and must be removed first.
    if (!pNewChild || pNewChild->m_pParent)
        return;
    pNewChild->m_pParent = this;
    // ICWND_FIRST puts the child first. ICWND_LAST, or an anchor that is not a child of this
    // window, puts it last.
    if (pInsertAfter == ICWND_FIRST) {
        pNewChild->m_pPrevSibling = nullptr;
        pNewChild->m_pNextSibling = m_pFirstChild;
        if (m_pFirstChild)
            m_pFirstChild->m_pPrevSibling = pNewChild;
        else
            m_pLastChild = pNewChild;
        m_pFirstChild = pNewChild;
    } else {
        SWindow* after = (pInsertAfter == ICWND_LAST || pInsertAfter->m_pParent != this)
                             ? m_pLastChild
                             : pInsertAfter;
        pNewChild->m_pPrevSibling = after;
        // With no children, after is null, so the new child becomes both first and last.
        pNewChild->m_pNextSibling = after ? after->m_pNextSibling : m_pFirstChild;
        if (pNewChild->m_pNextSibling)
            pNewChild->m_pNextSibling->m_pPrevSibling = pNewChild;
        else
            m_pLastChild = pNewChild;
        if (after)
            after->m_pNextSibling = pNewChild;
        else
            m_pFirstChild = pNewChild;
    }
    ++m_nChildrenCount;
    // The new child and its whole subtree take this window's container.
    pNewChild->SetContainer(m_pContainer);
    RequestRelayout();
}

namespace {
void ForgetSubtree(ISwndContainer* container, SWindow* wnd) {
    if (!container)
        return;
    // Reports each window of the subtree to the container, depth first, parent before its
    // children.
    container->OnWindowDestroyed(wnd);
    for (SWindow* c = wnd->GetWindow(GSW_FIRSTCHILD); c; c = c->GetWindow(GSW_NEXTSIBLING))
        ForgetSubtree(container, c);
}
void ClearMouseStates(SWindow* wnd) {
    // Hover and pushed-down are cleared without repainting, across the whole subtree.
    wnd->ModifyState(0, WndState_Hover | WndState_PushDown, FALSE);
    for (SWindow* c = wnd->GetWindow(GSW_FIRSTCHILD); c; c = c->GetWindow(GSW_NEXTSIBLING))
        ClearMouseStates(c);
}

// A window that is hidden, itself or with its page, lets go of the mouse: the one under the
// mouse hears it leave, the one holding it is released, and none keeps a hover or pressed
// look for when it shows again.
void LetGoOfTheMouse(ISwndContainer* container, SWindow* wnd) {
    if (container) {
        SWindow* hover = container->GetHover();
        if (hover && (hover == wnd || hover->IsDescendant(wnd)))
            hover->SSendMessage(WM_MOUSELEAVE);
        SWindow* capture = container->GetCapture();
        if (capture && (capture == wnd || capture->IsDescendant(wnd)))
            container->OnReleaseSwndCapture();
    }
    ClearMouseStates(wnd);
}
} // namespace

BOOL SWindow::RemoveChild(SWindow* pChild) {
    if (!pChild || pChild->m_pParent != this)
        return FALSE;
    // The old area is invalidated before the child leaves the container, because InvalidateRect
    // needs one.
    pChild->InvalidateRect(pChild->m_rcWindow);
    ForgetSubtree(m_pContainer, pChild);
    if (pChild->m_pPrevSibling)
        pChild->m_pPrevSibling->m_pNextSibling = pChild->m_pNextSibling;
    else
        m_pFirstChild = pChild->m_pNextSibling;
    if (pChild->m_pNextSibling)
        pChild->m_pNextSibling->m_pPrevSibling = pChild->m_pPrevSibling;
    else
        m_pLastChild = pChild->m_pPrevSibling;
    // RemoveChild does not Release. DestroyChild does that after removing.
    pChild->m_pParent = pChild->m_pNextSibling = pChild->m_pPrevSibling = nullptr;
    --m_nChildrenCount;
    pChild->SetContainer(nullptr);
    RequestRelayout();
    return TRUE;
}

BOOL SWindow::DestroyChild(SWindow* pChild) {
    // m_bDestroyed keeps a window from being destroyed twice.
    if (!pChild || pChild->m_pParent != this || pChild->m_bDestroyed)
        return FALSE;
    pChild->m_bDestroyed = TRUE;
    // The child hears WM_DESTROY first, then its own children are destroyed last first, then it is
    // unlinked and released.
    pChild->SSendMessage(WM_DESTROY);
    pChild->DestroyAllChildren();
    RemoveChild(pChild);
    pChild->Release();
    return TRUE;
}

void SWindow::DestroyAllChildren() {
    // Always takes the last child, because DestroyChild unlinks it.
    while (m_pLastChild)
        DestroyChild(m_pLastChild);
}

BOOL SWindow::DestroyWindow() {
    // A child is destroyed through its parent, so it is unlinked and released. A root only hears
    // WM_DESTROY and loses its children, and it is not released here.
    if (m_pParent)
        return m_pParent->DestroyChild(this);
    if (m_bDestroyed)
        return FALSE;
    m_bDestroyed = TRUE;
    SSendMessage(WM_DESTROY);
    DestroyAllChildren();
    return TRUE;
}

BOOL SWindow::IsDescendant(const SWindow* pAncestor) const {
    // Strict: a window is not its own descendant.
    if (!pAncestor)
        return FALSE;
    for (const SWindow* p = m_pParent; p; p = p->m_pParent) {
        if (p == pAncestor)
            return TRUE;
    }
    return FALSE;
}

namespace {

// Level by level from the direct children, at most nDeep levels (-1: all).
template <class Match> SWindow* FindLevelOrder(const SWindow* root, int nDeep, Match match) {
    // Breadth-first: all direct children are tested before any grandchild, so the shallowest match
    // wins, and at equal depth the earliest in sibling order. The root itself is never tested,
    // nDeep 1 tests only direct children, and 0 tests nothing.
    std::vector<const SWindow*> level{root};
    for (int depth = 0; nDeep < 0 || depth < nDeep; ++depth) {
        std::vector<const SWindow*> next;
        for (const SWindow* parent : level) {
            for (SWindow* c = parent->GetWindow(GSW_FIRSTCHILD); c;
                 c = c->GetWindow(GSW_NEXTSIBLING)) {
                if (match(c))
                    return c;
                next.push_back(c);
            }
        }
        if (next.empty())
            break;
        level.swap(next);
    }
    return nullptr;
}

} // namespace

SWindow* SWindow::FindChildByID(int nID, int nDeep) const {
    return FindLevelOrder(this, nDeep, [nID](SWindow* w) { return w->GetID() == nID; });
}

SWindow* SWindow::FindChildByName(LPCWSTR pszName, int nDeep) const {
    // A null or empty name matches nothing, so windows without a name are never found by name.
    if (!pszName || !*pszName)
        return nullptr;
    return FindLevelOrder(this, nDeep,
                          [pszName](SWindow* w) { return wcscmp(w->GetName(), pszName) == 0; });
}

SWindow* SWindow::FindChildByNameAndClass(LPCWSTR pszName, LPCWSTR pszClass, int nDeep) const {
    if (!pszName || !*pszName)
        return nullptr;
    return FindLevelOrder(this, nDeep, [pszName, pszClass](SWindow* w) {
        return wcscmp(w->GetName(), pszName) == 0 && w->IsClass(pszClass);
    });
}

SWindow* SWindow::FindChildByIDAndClass(int nID, LPCWSTR pszClass, int nDeep) const {
    SWindow* found = FindLevelOrder(this, nDeep, [nID, pszClass](SWindow* w) {
        return w->GetID() == nID && w->IsClass(pszClass);
    });
    // Of the finders, only this one logs a miss.
    if (!found)
        SLOGFMTW(L"FindChildByID2 Failed, no window of class [%s] with id of [%d] was found "
                 L"within [%d] levels",
                 pszClass, nID, nDeep);
    return found;
}

SWindow* SWindow::FindChildByClass(LPCWSTR pszClass, int nDeep) const {
    return FindLevelOrder(this, nDeep, [pszClass](SWindow* w) { return w->IsClass(pszClass); });
}

void SWindow::SetContainer(ISwndContainer* pContainer) {
    // Each window of the subtree takes the new container.
    m_pContainer = pContainer;
    for (SWindow* c = m_pFirstChild; c; c = c->m_pNextSibling)
        c->SetContainer(pContainer);
}

int SWindow::GetScale() const {
    // A window outside any container works at scale 100.
    return m_pContainer ? m_pContainer->GetScale() : 100;
}

// ---------------------------------------------------------------- messages

LRESULT SWindow::SSendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL* pbMsgHandled) {
    LRESULT lResult = 0;
    // A reference is held across the handler, so the window outlives it even if the handler drops
    // the last other reference.
    AddRef();
    BOOL handled = HandleSwndMessage(uMsg, wParam, lParam, lResult);
    Release();
    if (pbMsgHandled)
        *pbMsgHandled = handled;
    return lResult;
}

void SWindow::BroadcastMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    AddRef();
    SSendMessage(uMsg, wParam, lParam);
    for (SWindow* c = m_pFirstChild; c;) {
        // The next sibling is read before recursing, so a child that removes itself does not end
        // the walk.
        SWindow* next = c->m_pNextSibling;
        c->BroadcastMessage(uMsg, wParam, lParam);
        c = next;
    }
    Release();
}

BOOL SWindow::HandleSwndMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
    // wParam carries the render target for the paint messages. lParam packs the point as signed
    // 16-bit coordinates, so negative positions survive.
    auto* pRT = reinterpret_cast<IRenderTarget*>(wParam);
    CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    lResult = 0;
    switch (uMsg) {
    case WM_PAINT:
        OnPaint(pRT);
        return TRUE;
    case WM_ERASEBKGND:
        lResult = OnEraseBkgnd(pRT);
        return TRUE;
    case WM_NCPAINT:
        OnNcPaint(pRT);
        return TRUE;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), pt);
        return TRUE;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), pt);
        return TRUE;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), pt);
        return TRUE;
    case WM_MOUSEHOVER:
        OnMouseHover(wParam, pt);
        return TRUE;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return TRUE;
    case WM_SETFOCUS:
        OnSetFocus();
        return TRUE;
    case WM_KILLFOCUS:
        OnKillFocus();
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        return TRUE;
    case WM_SIZE:
        // The new width and height arrive unsigned in the low and high words.
        OnSize(static_cast<UINT>(wParam), CSize(LOWORD(lParam), HIWORD(lParam)));
        return TRUE;
    case UM_SETSCALE:
        OnScaleChanged(static_cast<int>(wParam));
        return TRUE;
    }
    // FALSE reports that no handler here took the message.
    return FALSE;
}

void SWindow::OnLButtonDown(UINT, CPoint pt) {
    // A press focuses the window if it is focusable, takes the capture, shows the pushed-down
    // look, then fires EventLButtonDown.
    if (m_bFocusable)
        SetFocus();
    SetCapture();
    ModifyState(WndState_PushDown, 0, TRUE);
    EventLButtonDown evt(this);
    evt.pt = pt;
    FireEvent(evt);
}

void SWindow::OnLButtonUp(UINT, CPoint pt) {
    ReleaseCapture();
    // A release without a press on this window fires nothing.
    if (!(m_dwState & WndState_PushDown))
        return;
    ModifyState(0, WndState_PushDown, TRUE);
    EventLButtonUp evt(this);
    evt.pt = pt;
    FireEvent(evt);
    // A click is a release inside the window after a press on it. EventCmd is skipped if an
    // EventLButtonUp handler destroyed the window.
    if (m_rcWindow.PtInRect(pt) && !m_bDestroyed)
        FireCommand();
}

void SWindow::OnMouseMove(UINT, CPoint) {}

// A window as large as the host under a resting mouse would otherwise be drawn whole again,
// as costly as the first frame, with nothing changed.
bool SWindow::DrawsHover() const {
    // Compares the style's look and the background skin's state with and without the hover bit,
    // and reports whether they differ.
    const DWORD over = m_dwState | WndState_Hover;
    const DWORD away = m_dwState & ~WndState_Hover;
    if (m_style.LooksDifferent(SwndStyle::StateIndex(over), SwndStyle::StateIndex(away)))
        return true;
    return m_pBgSkin && m_pBgSkin->StateIndexOf(over) != m_pBgSkin->StateIndexOf(away);
}

void SWindow::OnMouseHover(WPARAM, CPoint) {
    // Hover is always recorded, but it repaints only when it changes the look.
    ModifyState(WndState_Hover, 0, DrawsHover());
    if (m_bTrackMouseEvent) {
        EventSwndMouseHover evt(this);
        FireEvent(evt);
    }
}

void SWindow::OnMouseLeave() {
    ModifyState(0, WndState_Hover, DrawsHover());
    if (m_bTrackMouseEvent) {
        EventSwndMouseLeave evt(this);
        FireEvent(evt);
    }
}

void SWindow::OnDestroy() {
    if (m_pContainer)
        m_pContainer->OnWindowDestroyed(this);
}

void SWindow::OnSize(UINT, CSize) {}

BOOL SWindow::OnSetCursor(const CPoint&) {
    // FALSE, so the caller sets its own cursor, when no cursor is named or the named one fails to
    // load.
    if (m_style.m_strCursor.IsEmpty())
        return FALSE;
    SApplication* app = SApplication::getSingletonPtr();
    HCURSOR hCursor = app ? app->LoadCursor(m_style.m_strCursor) : nullptr;
    if (!hCursor)
        return FALSE;
    ::SetCursor(hCursor);
    return TRUE;
}

void SWindow::OnScaleChanged(int nScale) {
    // The skin is looked up again at the new scale, then size and paint follow.
    if (!m_strSkinName.IsEmpty())
        m_pBgSkin = GETSKIN(m_strSkinName, nScale);
    RequestRelayout();
    Invalidate();
}

// ---------------------------------------------------------------- text and state

SStringW SWindow::GetWindowText(BOOL bRawText) const {
    // Raw or empty text is returned as it is. Otherwise it is translated in the context GetTrCtx
    // finds.
    if (bRawText || m_strText.IsEmpty())
        return m_strText;
    SApplication* app = SApplication::getSingletonPtr();
    return app ? app->tr(m_strText, GetTrCtx()) : m_strText;
}

SStringW SWindow::GetTrCtx() const {
    // The nearest window with trCtx wins, this one first, then the container's context, else
    // empty.
    for (const SWindow* w = this; w; w = w->m_pParent) {
        if (!w->m_strTrCtx.IsEmpty())
            return w->m_strTrCtx;
    }
    if (m_pContainer && m_pContainer->GetTranslatorContext())
        return m_pContainer->GetTranslatorContext();
    return SStringW();
}

void SWindow::SetWindowText(LPCWSTR lpszText) {
    SStringW text(lpszText);
    // Setting the same text again returns early, with no repaint.
    if (text == m_strText)
        return;
    m_strText = text;
    Invalidate();
    // The same rule as AfterAttribute: only a window whose size comes from its content relayouts.
    if (!m_layoutParam.IsSpecifiedSize(Both) && m_layoutParam.PosCount() != 4)
        RequestRelayout();
}

DWORD SWindow::ModifyState(DWORD dwStateAdd, DWORD dwStateRemove, BOOL bUpdate) {
    DWORD old = m_dwState;
    // Remove is applied before add, so a bit given in both ends up set. The old state is returned,
    // and the window repaints only when bUpdate is set and something changed.
    m_dwState = (m_dwState & ~dwStateRemove) | dwStateAdd;
    if (bUpdate && old != m_dwState)
        Invalidate();
    return old;
}

void SWindow::SetChecked(BOOL bChecked) {
    if (bChecked)
        ModifyState(WndState_Check, 0, TRUE);
    else
        ModifyState(0, WndState_Check, TRUE);
}

BOOL SWindow::IsDisabled(BOOL bCheckParent) const {
    // With bCheckParent, a disabled ancestor disables this window too; otherwise only its own bit
    // counts.
    for (const SWindow* w = this; w; w = bCheckParent ? w->m_pParent : nullptr) {
        if (w->m_dwState & WndState_Disable)
            return TRUE;
    }
    return FALSE;
}

void SWindow::EnableWindow(BOOL bEnable, BOOL bUpdate) {
    // Disabling also drops hover and pressed, so the window does not look active when it is
    // enabled again.
    m_bDisable = !bEnable;
    if (bEnable)
        ModifyState(0, WndState_Disable, bUpdate);
    else
        ModifyState(WndState_Disable, WndState_Hover | WndState_PushDown, bUpdate);
}

BOOL SWindow::IsVisible(BOOL bCheckParent) const {
    for (const SWindow* w = this; w; w = bCheckParent ? w->m_pParent : nullptr) {
        if (!w->m_bVisible)
            return FALSE;
    }
    return TRUE;
}

void SWindow::SetVisible(BOOL bVisible, BOOL) {
    // Compared as booleans, so any non-zero value counts as visible.
    if (!m_bVisible == !bVisible)
        return;
    if (!bVisible)
        InvalidateRect(m_rcWindow);
    m_bVisible = bVisible ? TRUE : FALSE;
    if (bVisible)
        ModifyState(0, WndState_Invisible);
    else
        ModifyState(WndState_Invisible, WndState_Hover | WndState_PushDown);
    if (!bVisible) {
        // After letting go of the mouse, the subtree is also reported to the container through
        // OnWindowDestroyed, as RemoveChild does.
        LetGoOfTheMouse(m_pContainer, this);
        if (m_pContainer)
            ForgetSubtree(m_pContainer, this);
    } else {
        InvalidateRect(m_rcWindow);
    }
    // Only a parent with a layout mode relayouts, since in vbox a hidden child takes no room,
    // while other layouts keep hidden windows in their places.
    if (m_pParent && !m_pParent->m_strLayout.IsEmpty())
        m_pParent->RequestRelayout();
}

BOOL SWindow::IsFocused() const {
    return m_pContainer && m_pContainer->GetFocus() == this;
}

void SWindow::SetFocus() {
    if (m_pContainer)
        m_pContainer->OnSetSwndFocus(this);
}

void SWindow::SetCapture() {
    if (m_pContainer)
        m_pContainer->OnSetSwndCapture(this);
}

void SWindow::ReleaseCapture() {
    // The capture is released only if this window holds it.
    if (m_pContainer && m_pContainer->GetCapture() == this)
        m_pContainer->OnReleaseSwndCapture();
}

// ---------------------------------------------------------------- layout

CRect SWindow::GetClientRect() const {
    CRect rc = m_rcWindow;
    // The client rect is the window rect minus the style's margin, never inverted: a margin larger
    // than the window leaves an empty rect at the left or top edge.
    rc.DeflateRect(m_style.GetMargin(GetScale()));
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    return rc;
}

void SWindow::SetWindowRect(const CRect& rc) {
    // The same rect does nothing. Otherwise both the old and new areas are repainted,
    // OnRectChanged runs, and WM_SIZE is sent only when the size changed, not for a move alone.
    if (rc == m_rcWindow)
        return;
    CSize oldSize = m_rcWindow.Size();
    InvalidateRect(m_rcWindow);
    m_rcWindow = rc;
    InvalidateRect(m_rcWindow);
    OnRectChanged();
    if (oldSize != rc.Size())
        SSendMessage(WM_SIZE, 0, MAKELPARAM(rc.Width(), rc.Height()));
}

void SWindow::Move(LPCRECT prect) {
    if (!prect)
        return;
    // A floating window keeps this rect, and LayoutChildren only updates its children.
    m_bFloat = TRUE;
    SetWindowRect(*prect);
    UpdateLayout();
}

void SWindow::LayoutTo(const CRect& rc) {
    SetWindowRect(rc);
    UpdateLayout();
}

void SWindow::UpdateLayout() {
    // The base window just lays out its children.
    LayoutChildren();
}

void SWindow::RequestRelayout() {
    if (m_pContainer)
        m_pContainer->OnRelayout();
}

namespace {

// prevEdge: the previous sibling's far edge on this axis (the start when there is none).
int ResolvePos(const SLayoutParam::PosItem& item, int start, int end, int prevEdge, int scale) {
    // "[N" gives prevEdge + v, "-N" gives end - v, and anything else gives start + v. In a parent
    // from 0 to 200, "-10" gives 190, and "[5" after a sibling ending at 60 gives 65.
    int v = item.value.toPixelSize(scale);
    if (item.fromPrevious)
        return prevEdge + v;
    return item.fromEnd ? end - v : start + v;
}

} // namespace

void SWindow::LayoutChildren() {
    CRect rcParent = GetChildrenLayoutRect();
    int scale = GetScale();
    // Exactly "vbox", lowercased when parsed, stacks children top to bottom. Anything else
    // positions each child on its own.
    bool vbox = m_strLayout == L"vbox";
    int cursor = rcParent.top;
    for (SWindow* c = m_pFirstChild; c; c = c->m_pNextSibling) {
        if (c->m_bFloat) {
            c->UpdateLayout();
            continue;
        }
        const SLayoutParam& lp = c->m_layoutParam;
        // Siblings are placed in order, so the previous one already has its place.
        CPoint prevFar(rcParent.left, rcParent.top);
        // For the first child, the previous edge is the parent's start.
        if (const SWindow* prev = c->m_pPrevSibling)
            prevFar = CPoint(prev->m_rcWindow.right, prev->m_rcWindow.bottom);
        CRect rc;
        // Four positions fix every edge and ignore width and height; vbox ignores them.
        if (!vbox && lp.PosCount() == 4) {
            rc.left = ResolvePos(lp.Pos(0), rcParent.left, rcParent.right, prevFar.x, scale);
            rc.top = ResolvePos(lp.Pos(1), rcParent.top, rcParent.bottom, prevFar.y, scale);
            rc.right = ResolvePos(lp.Pos(2), rcParent.left, rcParent.right, prevFar.x, scale);
            rc.bottom = ResolvePos(lp.Pos(3), rcParent.top, rcParent.bottom, prevFar.y, scale);
        } else {
            int x = rcParent.left, y = rcParent.top;
            // Two or more positions give the top-left corner; with none the child sits at the
            // parent's top-left.
            if (lp.PosCount() >= 2) {
                x = ResolvePos(lp.Pos(0), rcParent.left, rcParent.right, prevFar.x, scale);
                y = ResolvePos(lp.Pos(1), rcParent.top, rcParent.bottom, prevFar.y, scale);
            }
            // In vbox the child goes right below the previous one, while its x still comes from
            // pos.
            if (vbox)
                y = cursor;
            SIZE desired = {0, 0};
            // The desired size is asked only when some axis is neither specified nor full.
            bool needDesired = !lp.IsSpecifiedSize(Both) && !lp.IsMatchParent(Both);
            // A hidden window keeps its size where it takes no room from its siblings, so
            // that it shows whole when it is shown again without a new layout.
            if (needDesired && (c->m_bVisible || !vbox))
                desired = c->GetDesiredSize(rcParent.Width(), rcParent.Height());
            // Each axis takes its specified size, else full, else desired. Full runs from x to the
            // parent's far edge, so it shrinks with the offset: x = 20 in a parent ending at 200
            // gives a width of 180.
            int w, h;
            if (lp.IsSpecifiedSize(Horz))
                w = lp.GetSpecifiedSize(Horz).toPixelSize(scale);
            else if (lp.IsMatchParent(Horz))
                w = rcParent.right - x;
            else
                w = desired.cx;
            if (lp.IsSpecifiedSize(Vert))
                h = lp.GetSpecifiedSize(Vert).toPixelSize(scale);
            else if (lp.IsMatchParent(Vert))
                h = rcParent.bottom - y;
            else
                h = desired.cy;
            // A hidden child in vbox gets an empty rect at the cursor and adds no height.
            if (vbox && !c->m_bVisible)
                w = h = 0;
            rc.SetRect(x, y, x + w, y + h);
            if (vbox)
                cursor += h;
        }
        // A far edge before the near one collapses to zero size.
        if (rc.right < rc.left)
            rc.right = rc.left;
        if (rc.bottom < rc.top)
            rc.bottom = rc.top;
        // Each child's rect is set before the next one is placed, which "[N" positions rely on.
        c->SetWindowRect(rc);
        c->UpdateLayout();
    }
}

// The content size for wrapping: in vbox, the widest child and the sum of the heights; otherwise
// the furthest right and bottom edges of the children.
SIZE SWindow::ChildrenContentSize(int nParentWid, int nParentHei) {
    int scale = GetScale();
    bool vbox = m_strLayout == L"vbox";
    SIZE total = {0, 0};
    POINT prevFar = {0, 0}; // far edges of the last sibling counted, for "[N" positions
    for (SWindow* c = m_pFirstChild; c; c = c->m_pNextSibling) {
        // Hidden children take no room.
        if (!c->m_bVisible)
            continue;
        const SLayoutParam& lp = c->m_layoutParam;
        SIZE sz = {0, 0};
        if (lp.PosCount() == 4 && !vbox)
            continue; // sized by its parent
        SIZE desired = c->GetDesiredSize(nParentWid, nParentHei);
        sz.cx =
            lp.IsSpecifiedSize(Horz) ? lp.GetSpecifiedSize(Horz).toPixelSize(scale) : desired.cx;
        sz.cy =
            lp.IsSpecifiedSize(Vert) ? lp.GetSpecifiedSize(Vert).toPixelSize(scale) : desired.cy;
        if (vbox) {
            total.cx = std::max(total.cx, sz.cx);
            total.cy += sz.cy;
        } else {
            int x = 0, y = 0;
            // Positions from the far edge depend on the parent's size, so those children count as
            // placed at the origin.
            if (lp.PosCount() >= 2 && !lp.Pos(0).fromEnd && !lp.Pos(1).fromEnd) {
                x = lp.Pos(0).value.toPixelSize(scale) + (lp.Pos(0).fromPrevious ? prevFar.x : 0);
                y = lp.Pos(1).value.toPixelSize(scale) + (lp.Pos(1).fromPrevious ? prevFar.y : 0);
            }
            // "[N" adds to the far edges of the last sibling counted: "[10,0" after one 50 wide
            // starting at 0 puts x at 60.
            prevFar = {x + sz.cx, y + sz.cy};
            // Each counted child widens the total to its far edge, e.g. a child at x 60 and 30
            // wide makes it at least 90.
            total.cx = std::max<LONG>(total.cx, x + sz.cx);
            total.cy = std::max<LONG>(total.cy, y + sz.cy);
        }
    }
    return total;
}

// Specified axes are taken as given, and if both are specified nothing is measured. Otherwise
// content is the text size, or else the children's size, plus the margins, and at least the
// background skin's size; a full axis takes the parent's size.
SIZE SWindow::GetDesiredSize(int nParentWid, int nParentHei) {
    int scale = GetScale();
    SIZE result = {0, 0};
    bool specW = m_layoutParam.IsSpecifiedSize(Horz);
    bool specH = m_layoutParam.IsSpecifiedSize(Vert);
    if (specW)
        result.cx = m_layoutParam.GetSpecifiedSize(Horz).toPixelSize(scale);
    if (specH)
        result.cy = m_layoutParam.GetSpecifiedSize(Vert).toPixelSize(scale);
    if (specW && specH)
        return result;
    CRect margin = m_style.GetMargin(scale);
    SIZE content = {0, 0};
    SStringW text = GetWindowText();
    if (!text.IsEmpty()) {
        IRenderTarget* rt = MeasureTarget();
        SAutoRefPtr<IRenderObj> oldFont;
        rt->SelectObject(GetStateFont(), &oldFont);
        // A specified width wraps the text to the client width, and otherwise 10000 stands in for
        // no limit. max(1, …) keeps the rect non-empty when the margins exceed the width.
        int maxWidth = specW ? result.cx - margin.left - margin.right : 10000;
        CRect rc(0, 0, std::max(1, maxWidth), 10000);
        // Measured from the top: a vertical alignment would move the text down the 10000
        // pixels and the height with it.
        UINT format = (m_style.GetTextAlign() & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT;
        rt->DrawText(text, text.GetLength(), &rc, format);
        rt->SelectObject(oldFont);
        content.cx = rc.Width();
        content.cy = rc.Height();
    } else if (m_pFirstChild) {
        // Text wins: a window with text ignores its children's size.
        content = ChildrenContentSize(nParentWid, nParentHei);
    }
    content.cx += margin.left + margin.right;
    content.cy += margin.top + margin.bottom;
    if (m_pBgSkin) {
        SIZE skin = m_pBgSkin->GetSkinSize();
        // The background skin's size is the least content size.
        content.cx = std::max(content.cx, skin.cx);
        content.cy = std::max(content.cy, skin.cy);
    }
    if (!specW)
        result.cx = m_layoutParam.IsMatchParent(Horz) ? nParentWid : content.cx;
    if (!specH)
        result.cy = m_layoutParam.IsMatchParent(Vert) ? nParentHei : content.cy;
    return result;
}

// ---------------------------------------------------------------- painting

void SWindow::Invalidate() {
    InvalidateRect(m_rcWindow);
}

void SWindow::InvalidateRect(LPCRECT prect) {
    // Nothing is redrawn without a container or while this window or any ancestor is hidden, and
    // empty rects are dropped.
    if (!prect || !m_pContainer || !IsVisible(TRUE))
        return;
    CRect rc(*prect);
    if (rc.IsRectEmpty())
        return;
    m_pContainer->OnRedraw(rc);
}

void SWindow::GetTextRect(LPRECT pRect) {
    *pRect = GetClientRect();
}

void SWindow::DrawText(IRenderTarget* pRT, LPCWSTR pszBuf, int cchText, LPRECT pRect,
                       UINT uFormat) {
    pRT->DrawText(pszBuf, cchText, pRect, uFormat);
}

void SWindow::DrawFocus(IRenderTarget* pRT) {
    CRect rc = GetClientRect();
    // A 1-pixel dotted grey rectangle, inset 2 pixels from the client rect.
    rc.DeflateRect(2, 2);
    SAutoRefPtr<IPen> pen;
    pRT->CreatePen(PS_DOT, RGBA(88, 88, 88, 255), 1, &pen);
    SAutoRefPtr<IRenderObj> oldPen;
    pRT->SelectObject(pen, &oldPen);
    pRT->DrawRectangle(&rc);
    pRT->SelectObject(oldPen);
}

IFont* SWindow::GetStateFont() const {
    // The font is inherited: each window lays its own descriptor over its parent's.
    std::vector<const SWindow*> chain;
    for (const SWindow* w = this; w; w = w->m_pParent)
        chain.push_back(w);
    FontDesc desc = DefaultFont();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // The root is applied first, so nearer windows override. Only this window's own state
        // picks a state font; ancestors contribute their normal-state font.
        int state = (*it == this) ? SwndStyle::StateIndex(m_dwState) : 0;
        desc = (*it)->m_style.GetFont(state, desc);
    }
    SApplication* app = SApplication::getSingletonPtr();
    static IRenderFactory* fallback = new IRenderFactory();
    // Without an application or its render factory, one shared factory created on first use
    // serves.
    IRenderFactory* factory = app && app->GetRenderFactory() ? app->GetRenderFactory() : fallback;
    return factory->GetFont(desc, GetScale());
}

COLORREF SWindow::GetStateTextColor() const {
    int state = SwndStyle::StateIndex(m_dwState);
    COLORREF cr = m_style.GetTextColor(state);
    // The window's own state colour is used, else the nearest ancestor's normal colour, else
    // opaque black.
    for (const SWindow* w = m_pParent; cr == CR_INVALID && w; w = w->m_pParent)
        cr = w->m_style.GetTextColor(0);
    return cr == CR_INVALID ? RGBA(0, 0, 0, 255) : cr;
}

void SWindow::BeforePaint(IRenderTarget* pRT, SPainter& painter) {
    IRenderObj* oldFont = nullptr;
    pRT->SelectObject(GetStateFont(), &oldFont);
    // The old font is attached to the painter, so AfterPaint can put it back.
    painter.oldFont.Attach(oldFont);
    painter.oldTextColor = pRT->SetTextColor(GetStateTextColor());
}

void SWindow::AfterPaint(IRenderTarget* pRT, SPainter& painter) {
    if (painter.oldFont)
        pRT->SelectObject(painter.oldFont);
    // The text colour is restored only if BeforePaint recorded a valid one.
    if (painter.oldTextColor != CR_INVALID)
        pRT->SetTextColor(painter.oldTextColor);
}

void SWindow::PaintDefault(IRenderTarget* pRT) {
    SPainter painter;
    BeforePaint(pRT, painter);
    SStringW text = GetWindowText();
    if (!text.IsEmpty()) {
        CRect rc;
        GetTextRect(&rc);
        DrawText(pRT, text, text.GetLength(), &rc, m_style.GetTextAlign());
    }
    // The focus rectangle is drawn only while this window holds the focus and its style allows it.
    if (IsFocused() && m_style.m_bDrawFocusRect)
        DrawFocus(pRT);
    AfterPaint(pRT, painter);
}

void SWindow::FillBkgndColor(IRenderTarget* pRT, int iState) {
    CRect rc = GetClientRect();
    COLORREF cr = m_style.GetBkgndColor(iState);
    // CR_INVALID means no fill.
    if (cr != CR_INVALID)
        pRT->FillSolidRect(&rc, cr);
}

BOOL SWindow::OnEraseBkgnd(IRenderTarget* pRT) {
    // Both the fill colour and the skin follow the current state.
    FillBkgndColor(pRT, SwndStyle::StateIndex(m_dwState));
    if (m_pBgSkin) {
        CRect rc = GetClientRect();
        m_pBgSkin->DrawByState(pRT, &rc, m_dwState);
    }
    return TRUE;
}

void SWindow::OnNcPaint(IRenderTarget* pRT) {
    // The margin doubles as the border. Its four strips are filled with the border colour: top and
    // bottom across the full width, the sides between them.
    if (m_style.m_crBorder == CR_INVALID)
        return;
    CRect m = m_style.GetMargin(GetScale());
    if (m.IsRectNull())
        return;
    const CRect& w = m_rcWindow;
    CRect strips[4] = {
        CRect(w.left, w.top, w.right, w.top + m.top),
        CRect(w.left, w.bottom - m.bottom, w.right, w.bottom),
        CRect(w.left, w.top + m.top, w.left + m.left, w.bottom - m.bottom),
        CRect(w.right - m.right, w.top + m.top, w.right, w.bottom - m.bottom),
    };
    for (const CRect& rc : strips)
        pRT->FillSolidRect(&rc, m_style.m_crBorder);
}

void SWindow::PaintTree(IRenderTarget* pRT, const CRect& rcDirty) {
    if (!m_bVisible)
        return;
    // Hidden windows and windows outside the dirty area are skipped, their descendants with them.
    CRect rcInter = m_rcWindow & rcDirty;
    if (rcInter.IsRectEmpty())
        return;
    AddRef();
    // Non-client painting is clipped to the dirty part of the window. Background, foreground and
    // children are then painted under the client rect clip as well.
    pRT->PushClipRect(&rcInter);
    SSendMessage(WM_NCPAINT, reinterpret_cast<WPARAM>(pRT));
    CRect rcClient = GetClientRect();
    pRT->PushClipRect(&rcClient);
    SSendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pRT));
    SSendMessage(WM_PAINT, reinterpret_cast<WPARAM>(pRT));
    // Children paint in sibling order, so later siblings draw over earlier ones, and SwndFromPoint
    // tests the last first to match.
    for (SWindow* c = m_pFirstChild; c; c = c->m_pNextSibling)
        c->PaintTree(pRT, rcInter);
    pRT->PopClip();
    pRT->PopClip();
    Release();
}

SWindow* SWindow::SwndFromPoint(POINT pt) {
    // Hidden windows and their subtrees are never hit.
    if (!m_bVisible || !m_rcWindow.PtInRect(pt))
        return nullptr;
    // Children are tested only inside the client rect, so a point on the margin hits this window.
    if (GetClientRect().PtInRect(pt)) {
        for (SWindow* c = m_pLastChild; c; c = c->m_pPrevSibling) {
            if (SWindow* hit = c->SwndFromPoint(pt))
                return hit;
        }
    }
    return this;
}

// ---------------------------------------------------------------- events

BOOL SWindow::FireEvent(EventArgs& evt) {
    // Without a container the event goes nowhere and counts as unhandled.
    if (!m_pContainer)
        return FALSE;
    AddRef();
    BOOL handled = m_pContainer->OnFireEvent(evt);
    // The handled count records how many firings some handler took.
    if (handled)
        ++evt.handled;
    Release();
    return handled;
}

BOOL SWindow::FireCommand() {
    // A command carries only the sender's id and name.
    EventCmd evt(this);
    return FireEvent(evt);
}

} // namespace SOUI
