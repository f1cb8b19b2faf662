/*
 * Builds and runs a popup menu of skinned entries in its own popup window, with nested sub-menus.
 * A menu document becomes one SMenuEx2Root holding SMenuEx2Item and SMenuEx2Sep children. An item
 * with menuItem children owns another SMenuEx2 for its sub-menu. TrackPopupMenu shows the menu and
 * runs a private message loop until an entry is chosen, the owner loses the foreground or a click
 * lands outside every open menu. The shared s_MenuData holds the owner, scale, exit code and the
 * stack of visible menus.
 */
#include "controls/smenuex2.h"

#include "kit/application/sapp.h"
#include "kit/core/strconv.h"
#include "kit/core/strutil.h"
#include "kit/res/skinpool.h"
#include "kit/widgets/menudoccheck.h"
#include "kit/widgets/popuploop.h"
#include "kit/widgets/popupplacement.h"
#include "kit/widgets/smenuex.h"

#include <algorithm>
#include <cwctype>

using namespace SOUI;

// Exists only while a TrackPopupMenu call runs; nested calls share it through AddRef.
SMenuEx2RunData* SMenuEx2::s_MenuData = nullptr;

namespace {

const UINT_PTR kHoverTimer = 100;
const UINT kHoverDelay = 500;
const DWORD kIdleWait = 10;
// A y position with this px value marks the icon as centred vertically in its row (see
// OnAttrIconPos).
const int kCentreVertically = -1000;
// An entry at least this wide does not count for the menu's width (a separator is 10000).
const int kIgnoredWidth = 2000;
// Separators ask for this width so the root's width rule skips them; UpdateLayout still stretches
// them across the menu.
const int kSeparatorWidth = 10000;

ISkinObj* NamedSkin(const SStringW& name, int scale) {
    // Before the skin pool exists no lookup is made and null is returned.
    return SSkinPoolMgr::getSingletonPtr() ? GETSKIN(name, scale) : nullptr;
}

ISkinObj* BuiltinSkin(SysSkinId id) {
    return SSkinPoolMgr::getSingletonPtr() ? GETBUILTINSKIN(id) : nullptr;
}

// The same skin fetched again by its name for another scale.
void RefetchSkin(SAutoRefPtr<ISkinObj>& skin, int scale) {
    // A null skin stays null; only skins that already exist are refetched.
    if (skin)
        skin = NamedSkin(skin->GetName(), scale);
}

pugi::xml_attribute AttributeNoCase(pugi::xml_node node, const wchar_t* name) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        // Names are UTF-8 in the document and compared case-insensitively after widening.
        if (EqualNoCase(Utf8ToWide(a.name()), name))
            return a;
    }
    return pugi::xml_attribute();
}

bool HasChildElementNoCase(pugi::xml_node node, const wchar_t* name) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && EqualNoCase(Utf8ToWide(c.name()), name))
            return true;
    }
    return false;
}

pugi::xml_node FirstElement(pugi::xml_node parent) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element)
            return c;
    }
    return pugi::xml_node();
}

} // namespace

// ---------------------------------------------------------------- SMenuEx2Item

SMenuEx2Item::SMenuEx2Item(SMenuEx2* pOwnerMenu, ISkinObj* pItemSkin) : m_pOwnerMenu(pOwnerMenu) {
    SetBkgndSkin(pItemSkin);
    // Entries track mouse enter and leave, which HandleEvent uses for the sub-menu hover timer.
    m_bTrackMouseEvent = TRUE;
    SWindow::SetAttribute(SStringW(L"align"), SStringW(L"left"), TRUE);
}

SMenuEx2Item::~SMenuEx2Item() {
    // The entry owns its sub-menu object, whose destructor also destroys that menu's window.
    delete m_pSubMenu;
}

HRESULT SMenuEx2Item::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                   BOOL bLoading) {
    HRESULT hr;
    if (EqualNoCase(strAttribName, L"icon")) {
        m_nIcon = ToInt(strValue);
        hr = S_OK;
    } else if (EqualNoCase(strAttribName, L"check")) {
        m_nCheck = ToInt(strValue);
        hr = S_OK;
    } else if (EqualNoCase(strAttribName, L"radio")) {
        m_nRadio = ToInt(strValue);
        hr = S_OK;
    } else if (EqualNoCase(strAttribName, L"hotKey")) {
        // Only the first character counts; OnMenuKeyDown compares it case-insensitively.
        m_chHotKey = strValue.IsEmpty() ? 0 : strValue[0];
        hr = S_FALSE;
    } else {
        return SWindow::SetAttribute(strAttribName, strValue, bLoading);
    }
    return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

BOOL SMenuEx2Item::CreateChildren(pugi::xml_node xmlNode) {
    SWindow::CreateChildren(xmlNode);
    // The sub-menu is built from this entry's own node, so its nested menuItem elements become the
    // sub-menu's entries; an entry already given one by InsertMenu keeps it.
    if (!m_pSubMenu && HasChildElementNoCase(xmlNode, L"menuItem")) {
        m_pSubMenu = new SMenuEx2(this);
        m_pSubMenu->InitMenu(xmlNode);
    }
    return TRUE;
}

SMenuEx2Root* SMenuEx2Item::GetMenuRoot() const {
    SWindow* top = GetTopLevelParent();
    // The menu root is the first child of the host's root window, where InitMenu inserts it.
    return top ? SObjectCast<SMenuEx2Root>(top->GetWindow(GSW_FIRSTCHILD)) : nullptr;
}

SIZE SMenuEx2Item::GetDesiredSize(int nParentWid, int nParentHei) {
    // Hidden entries take no room in the root's sum.
    if (!m_bVisible)
        return {0, 0};
    SIZE sz = SWindow::GetDesiredSize(nParentWid, nParentHei);
    SMenuEx2Root* root = GetMenuRoot();
    if (!root)
        return sz;
    if (!m_layoutParam.IsSpecifiedSize(Horz)) {
        // Without an explicit width, the text is widened by the icon column, the text offset and,
        // for sub-menu entries, the arrow; for example, a 60-pixel text with a 24-pixel column and
        // no offset asks for 84.
        sz.cx += root->Pixels(root->m_nIconBarWidth) + root->Pixels(root->m_nTextOffset);
        if (m_pSubMenu && root->m_pArrowSkin)
            sz.cx += root->m_pArrowSkin->GetSkinSize().cx;
    }
    if (!m_layoutParam.IsSpecifiedSize(Vert))
        sz.cy = root->Pixels(root->m_nItemHeight);
    return sz;
}

void SMenuEx2Item::GetTextRect(LPRECT pRect) {
    CRect rc = GetClientRect();
    if (SMenuEx2Root* root = GetMenuRoot()) {
        // Uses the same widths as GetDesiredSize, so the text starts after the icon column and
        // stops before the arrow.
        rc.left += root->Pixels(root->m_nIconBarWidth) + root->Pixels(root->m_nTextOffset);
        if (m_pSubMenu && root->m_pArrowSkin)
            rc.right -= root->m_pArrowSkin->GetSkinSize().cx;
    }
    *pRect = rc;
}

BOOL SMenuEx2Item::OnEraseBkgnd(IRenderTarget* pRT) {
    ISkinObj* skin = GetBkgndSkin();
    if (!skin)
        return FALSE;
    CRect rc = GetClientRect();
    // MenuItemFrame chooses the frame from the entry's state and the skin's frame count.
    skin->Draw(pRT, &rc, MenuItemFrame(m_dwState, skin->GetStates()));
    return TRUE;
}

void SMenuEx2Item::OnPaint(IRenderTarget* pRT) {
    PaintDefault(pRT);
    SMenuEx2Root* root = GetMenuRoot();
    if (!root)
        return;
    CRect rcIcon = GetClientRect();
    rcIcon.right = rcIcon.left + root->Pixels(root->m_nIconBarWidth);
    rcIcon.left += root->Pixels(root->m_nIconX);
    // Only a px value of exactly kCentreVertically means centred; any other y is an offset from
    // the row's top.
    const bool centred = root->m_nIconY.unit == SLayoutSize::px &&
                         static_cast<int>(root->m_nIconY.fSize) == kCentreVertically;
    const int iconY = centred ? kCentreVertically : root->Pixels(root->m_nIconY);

    // A mark or an icon, one frame big, at the icon column's top-left plus y.
    auto drawAt = [&](ISkinObj* skin, int frame) {
        SIZE sz = skin->GetSkinSize();
        int y = iconY == kCentreVertically ? (rcIcon.Height() - sz.cy) / 2 : iconY;
        CRect rc(rcIcon.left, rcIcon.top + y, rcIcon.left + sz.cx, rcIcon.top + y + sz.cy);
        skin->Draw(pRT, &rc, frame);
    };
    // A check or radio mark replaces the icon; the icon skin is used only when neither is set.
    if (m_nCheck || m_nRadio) {
        if (root->m_pCheckSkin)
            drawAt(root->m_pCheckSkin, m_nRadio ? (m_nCheck ? 1 : 2) : 0);
    } else if (root->m_pIconSkin) {
        drawAt(root->m_pIconSkin, m_nIcon);
    }

    if (m_pSubMenu && root->m_pArrowSkin) {
        SIZE sz = root->m_pArrowSkin->GetSkinSize();
        CRect rc = GetClientRect();
        rc.left = rc.right - sz.cx;
        // The arrow is centred by trimming equal amounts from top and bottom; for example, a
        // 26-high row and a 10-high arrow lose 8 each.
        int shrink = (rc.Height() - sz.cy) / 2;
        rc.top += shrink;
        rc.bottom -= shrink;
        root->m_pArrowSkin->Draw(pRT, &rc, (m_dwState & WndState_Hover) ? 1 : 0);
    }
}

void SMenuEx2Item::ShowSubMenu(BOOL bCheckFirstItem) {
    if (m_pSubMenu && m_pOwnerMenu)
        m_pOwnerMenu->ShowSubMenu(this, bCheckFirstItem);
}

void SMenuEx2Item::HideSubMenu() {
    if (m_pSubMenu)
        m_pSubMenu->HideMenu(FALSE);
}

void SMenuEx2Item::OnSubMenuHidden(BOOL bKeepHighlight) {
    if (m_pOwnerMenu)
        m_pOwnerMenu->OnSubMenuHidden(bKeepHighlight);
}

// ---------------------------------------------------------------- SMenuEx2Sep

SMenuEx2Sep::SMenuEx2Sep(SMenuEx2* pOwnerMenu, ISkinObj* pSepSkin)
    : SMenuEx2Item(pOwnerMenu, pSepSkin) {
    // Separators are disabled, so FindNextItem skips them and HandleEvent never takes them as a
    // choice.
    m_dwState |= WndState_Disable;
    m_bDisable = TRUE;
}

SIZE SMenuEx2Sep::GetDesiredSize(int, int) {
    // The large width keeps the separator out of the menu's width (see kIgnoredWidth).
    SIZE sz = {kSeparatorWidth, 0};
    const int scale = GetScale();
    if (m_layoutParam.IsSpecifiedSize(Vert))
        sz.cy = m_layoutParam.GetSpecifiedSize(Vert).toPixelSize(scale);
    else if (ISkinObj* skin = GetBkgndSkin())
        sz.cy = std::max(1, static_cast<int>(skin->GetSkinSize().cy));
    CRect margin = m_style.GetMargin(scale);
    sz.cy += margin.top + margin.bottom;
    return sz;
}

BOOL SMenuEx2Sep::OnEraseBkgnd(IRenderTarget* pRT) {
    ISkinObj* skin = GetBkgndSkin();
    if (!skin)
        return FALSE;
    CRect rc = GetClientRect();
    skin->Draw(pRT, &rc, 0);
    return TRUE;
}

// ---------------------------------------------------------------- SMenuEx2Root

SMenuEx2Root::SMenuEx2Root(SMenuEx2* pMenu)
    : m_pMenu(pMenu), m_nItemHeight(26, SLayoutSize::dp), m_nIconBarWidth(24, SLayoutSize::dp),
      m_nMinWidth(100, SLayoutSize::dp) {
    // Built-in system skins are the defaults; attributes in the menu document may replace them.
    m_pItemSkin = BuiltinSkin(SKIN_SYS_MENU_SKIN);
    m_pCheckSkin = BuiltinSkin(SKIN_SYS_MENU_CHECK);
    m_pArrowSkin = BuiltinSkin(SKIN_SYS_MENU_ARROW);
    m_pSepSkin = BuiltinSkin(SKIN_SYS_MENU_SEP);
    SetLayout(L"vbox");
}

HRESULT SMenuEx2Root::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                   BOOL bLoading) {
    struct SkinAttr {
        const wchar_t* name;
        SAutoRefPtr<ISkinObj> SMenuEx2Root::*member;
    };
    static const SkinAttr kSkins[] = {
        {L"itemSkin", &SMenuEx2Root::m_pItemSkin}, {L"checkSkin", &SMenuEx2Root::m_pCheckSkin},
        {L"sepSkin", &SMenuEx2Root::m_pSepSkin},   {L"arrowSkin", &SMenuEx2Root::m_pArrowSkin},
        {L"iconSkin", &SMenuEx2Root::m_pIconSkin},
    };
    struct SizeAttr {
        const wchar_t* name;
        SLayoutSize SMenuEx2Root::*member;
    };
    static const SizeAttr kSizes[] = {
        {L"itemHeight", &SMenuEx2Root::m_nItemHeight},
        {L"iconBarWidth", &SMenuEx2Root::m_nIconBarWidth},
        {L"textOffset", &SMenuEx2Root::m_nTextOffset},
        {L"minWidth", &SMenuEx2Root::m_nMinWidth},
        {L"subMenuOffset", &SMenuEx2Root::m_nSubMenuOffset},
    };

    // E_NOTIMPL marks a name no table claimed, so the window's own attributes receive it.
    HRESULT hr = E_NOTIMPL;
    for (const SkinAttr& a : kSkins) {
        if (EqualNoCase(strAttribName, a.name)) {
            // Skins are looked up at the current scale; OnScaleChanged fetches them again by name.
            this->*a.member = NamedSkin(strValue, GetScale());
            hr = S_FALSE;
        }
    }
    for (const SizeAttr& a : kSizes) {
        if (EqualNoCase(strAttribName, a.name)) {
            SLayoutSize size;
            // A size that does not parse leaves the member unchanged and reports E_FAIL.
            hr = size.parseString(strValue) ? S_FALSE : E_FAIL;
            if (hr == S_FALSE)
                this->*a.member = size;
        }
    }
    if (EqualNoCase(strAttribName, L"iconPos")) {
        hr = OnAttrIconPos(strValue);
    } else if (EqualNoCase(strAttribName, L"contextHelpId")) {
        hr = ParseInt(strValue, m_nContextHelpId) ? S_FALSE : E_FAIL;
    }
    if (hr == E_NOTIMPL)
        return SWindow::SetAttribute(strAttribName, strValue, bLoading);
    return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

HRESULT SMenuEx2Root::OnAttrIconPos(const SStringW& strValue) {
    std::vector<SStringW> parts = SplitString(strValue, L',', true);
    // Without a second part, y stays at the centring marker.
    SLayoutSize x, y(static_cast<float>(kCentreVertically), SLayoutSize::px);
    // One or two comma parts: "4" sets x to 4 with y centred, and "4,3" puts the icon 3 below the
    // row's top; three parts are refused.
    if (parts.empty() || parts.size() > 2 || !x.parseString(parts[0]) ||
        (parts.size() == 2 && !y.parseString(parts[1])))
        return E_INVALIDARG;
    m_nIconX = x;
    m_nIconY = y;
    return S_OK;
}

BOOL SMenuEx2Root::InitFromXml(pugi::xml_node xmlNode) {
    // A sub-menu's root first takes the attributes of the document's top element, so it inherits
    // the top menu's skins and sizes; the node's own attributes then override them.
    pugi::xml_node top = FirstElement(xmlNode.root());
    if (top && top != xmlNode)
        SObject::InitFromXml(top);
    BOOL result = SWindow::InitFromXml(xmlNode);
    // Without this the node's text would show as the root's caption; for a sub-menu built from an
    // entry, that text is the entry's label.
    m_strText.Empty();
    return result;
}

BOOL SMenuEx2Root::CreateChildren(pugi::xml_node xmlNode) {
    // Only menuItem and sep elements become entries; other elements are skipped.
    for (pugi::xml_node child = xmlNode.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        SMenuEx2Item* item = CreateMenuItem(Utf8ToWide(child.name()));
        if (!item)
            continue;
        // Inserted before being initialised, so the entry already has its parent while it is
        // built.
        InsertChild(item);
        item->InitFromXml(child);
    }
    return TRUE;
}

SMenuEx2Item* SMenuEx2Root::CreateMenuItem(const SStringW& strName) {
    SMenuEx2Item* item = nullptr;
    if (strName == SMenuEx2Item::GetClassName())
        item = new SMenuEx2Item(m_pMenu, m_pItemSkin);
    else if (strName == SMenuEx2Sep::GetClassName())
        item = new SMenuEx2Sep(m_pMenu, m_pSepSkin);
    if (item) {
        // The application's class defaults are applied before the document's own attributes
        // override them.
        if (SApplication* app = SApplication::getSingletonPtr())
            app->SetSwndDefAttr(item);
    }
    return item;
}

void SMenuEx2Root::UpdateLayout() {
    // Stacks the children top to bottom at full width, each at its desired height.
    CRect rc = GetChildrenLayoutRect();
    int y = rc.top;
    for (SWindow* c = GetWindow(GSW_FIRSTCHILD); c; c = c->GetWindow(GSW_NEXTSIBLING)) {
        SIZE sz = c->GetDesiredSize(rc.Width(), rc.Height());
        c->MoveTo(CRect(rc.left, y, rc.right, y + sz.cy));
        y += sz.cy;
    }
}

SIZE SMenuEx2Root::GetDesiredSize(int nParentWid, int nParentHei) {
    SIZE sz = {0, 0};
    for (SWindow* c = GetWindow(GSW_FIRSTCHILD); c; c = c->GetWindow(GSW_NEXTSIBLING)) {
        SIZE item = c->GetDesiredSize(nParentWid, nParentHei);
        // The width is the widest entry under kIgnoredWidth, and the heights add up; for example,
        // entries 84 and 120 plus a separator of 10000 give 120 before margins.
        if (item.cx < kIgnoredWidth)
            sz.cx = std::max(sz.cx, item.cx);
        sz.cy += item.cy;
    }
    CRect margin = m_style.GetMargin(GetScale());
    sz.cx += margin.left + margin.right;
    sz.cy += margin.top + margin.bottom;
    // Clamped to maxWidth first and then raised to minWidth, so minWidth wins when they conflict;
    // for example, 80 wide becomes 100 at the default 100dp and 100% scale.
    if (GetMaxWidth().isValid()) {
        int maxWidth = Pixels(GetMaxWidth());
        if (sz.cx > maxWidth)
            sz.cx = maxWidth;
    }
    sz.cx = std::max(static_cast<int>(sz.cx), Pixels(m_nMinWidth));
    return sz;
}

SIZE SMenuEx2Root::CalcMenuSize() {
    // The parent size passed is only a large bound; the entries' own sizes decide.
    return GetDesiredSize(10000, 10000);
}

SMenuEx2Item* SMenuEx2Root::FindNextItem(SMenuEx2Item* pFrom, BOOL bForward, int nCount) {
    SWindow* cur = pFrom;
    // Counts from nCount up to the child count, so starting at 0 each child is tried once and a
    // menu of only disabled entries gives null.
    for (int count = nCount; count != static_cast<int>(GetChildrenCount()); ++count) {
        SWindow* next =
            cur ? cur->GetWindow(bForward ? GSW_NEXTSIBLING : GSW_PREVSIBLING) : nullptr;
        // Past either end the search wraps to the other; a null start begins at the first child
        // going forward or the last going backward.
        if (!next)
            next = GetWindow(bForward ? GSW_FIRSTCHILD : GSW_LASTCHILD);
        if (!next)
            return nullptr;
        // Disabled entries, separators included, are passed over.
        if (!(next->GetState() & WndState_Disable))
            return SObjectCast<SMenuEx2Item>(next);
        cur = next;
    }
    return nullptr;
}

void SMenuEx2Root::OnScaleChanged(int nScale) {
    // The base class rescales the layout; the skins are fetched again by name for the new scale.
    SWindow::OnScaleChanged(nScale);
    RefetchSkin(m_pItemSkin, nScale);
    RefetchSkin(m_pIconSkin, nScale);
    RefetchSkin(m_pCheckSkin, nScale);
    RefetchSkin(m_pArrowSkin, nScale);
    RefetchSkin(m_pSepSkin, nScale);
}

// ---------------------------------------------------------------- SMenuEx2RunData

void SMenuEx2RunData::PushMenu(SMenuEx2* pMenu) {
    // A menu already in the stack is not pushed twice, so showing it again needs only one PopMenu.
    if (std::find(m_lstMenuEx.begin(), m_lstMenuEx.end(), pMenu) == m_lstMenuEx.end())
        m_lstMenuEx.push_back(pMenu);
}

void SMenuEx2RunData::PopMenu() {
    // HideMenu hides sub-menus before their parent, so the newest entry is the menu being hidden.
    if (!m_lstMenuEx.empty())
        m_lstMenuEx.pop_back();
}

SMenuEx2* SMenuEx2RunData::FindMenu(HWND hWnd) const {
    for (SMenuEx2* menu : m_lstMenuEx) {
        // RunMenuLoop uses this to tell whether a click landed on an open menu.
        if (menu->m_hWnd == hWnd)
            return menu;
    }
    return nullptr;
}

// ---------------------------------------------------------------- SMenuEx2

SMenuEx2::SMenuEx2() {
    SetTranslucent(TRUE);
}

SMenuEx2::SMenuEx2(SMenuEx2Item* pParentItem) : m_pParentItem(pParentItem) {}

SMenuEx2::~SMenuEx2() {
    // A sub-menu's window lives until the owning entry deletes this object.
    if (IsWindow())
        DestroyWindow();
}

SMenuEx2Root* SMenuEx2::GetMenuRoot() const {
    SWindow* root = GetRoot();
    return root ? SObjectCast<SMenuEx2Root>(root->GetWindow(GSW_FIRSTCHILD)) : nullptr;
}

BOOL SMenuEx2::LoadMenu(const SStringW& strResId) {
    std::vector<SStringW> parts = SplitString(strResId, L':', true);
    if (parts.empty())
        return FALSE;
    // A bare name is looked up as an SMENUEX resource: "tray" loads SMENUEX:tray, while
    // "LAYOUT:tray" uses the type given.
    SStringW type = parts.size() == 1 ? SStringW(L"SMENUEX") : parts[0];
    SStringW name = parts.size() == 1 ? parts[0] : parts[1];
    SApplication* app = SApplication::getSingletonPtr();
    pugi::xml_document doc;
    // A skin's copy the menu cannot be built from gives way to the embedded one. Its includes
    // are expanded and counted here, before any entry is built.
    if (!app || !app->LoadLayout(doc, type + L":" + name, PopupMenuTemplateUsable))
        return FALSE;
    return InitMenu(FirstElement(doc));
}

BOOL SMenuEx2::InitMenu(pugi::xml_node xmlNode) {
    // Each object gets one window; a second call fails rather than building twice.
    if (IsWindow())
        return FALSE;
    const SStringW name = Utf8ToWide(xmlNode.name());
    // A menuItem node is accepted too; that is how a sub-menu is built from its parent's entry.
    if (name != SMenuEx2Root::GetClassName() && name != SMenuEx2Item::GetClassName())
        return FALSE;
    // A hidden, zero-sized, top-most tool window; ShowMenu sizes and places it.
    if (!CreateEx(nullptr, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 0, 0, 0, 0))
        return FALSE;

    // The host is set up from a small generated document rather than the menu's: always
    // translucent, with the translation context only for a top menu.
    pugi::xml_document doc;
    pugi::xml_node host = doc.append_child("SOUI");
    host.append_attribute("translucent") = "1";
    if (!m_pParentItem)
        host.append_attribute("trCtx") = AttributeNoCase(xmlNode, L"trCtx").value();
    SHostWnd::InitFromXml(host);

    SWindow* hostRoot = GetRoot();
    if (!hostRoot)
        return FALSE;
    SMenuEx2Root* root = new SMenuEx2Root(this);
    hostRoot->InsertChild(root);
    root->InitFromXml(xmlNode);
    // Wrap-content in both directions lets the root size itself from its entries.
    root->GetLayoutParam()->SetWrapContent(Both);
    return TRUE;
}

BOOL SMenuEx2::InsertMenu(UINT uPosition, UINT uFlags, int nIDNewItem, LPCWSTR strText) {
    SMenuEx2Root* root = GetMenuRoot();
    if (!root)
        return FALSE;
    SWindow* ref = nullptr;
    // By position, the new entry goes before the entry at that index; past the end nothing is
    // found and it is appended. Position 0 inserts first.
    if (uFlags & MF_BYPOSITION) {
        ref = root->GetWindow(GSW_FIRSTCHILD);
        for (UINT i = 0; i < uPosition && ref; ++i)
            ref = ref->GetWindow(GSW_NEXTSIBLING);
    } else {
        // By command, the new entry goes before the entry with that id; an unknown id fails.
        ref = FindItemByID(static_cast<int>(uPosition));
        if (!ref)
            return FALSE;
    }
    SMenuEx2Item* item =
        root->CreateMenuItem(SStringW((uFlags & MF_SEPARATOR) ? L"sep" : L"menuItem"));
    if (!item)
        return FALSE;
    if (ref) {
        SWindow* prev = ref->GetWindow(GSW_PREVSIBLING);
        // InsertChild places the entry after the given sibling, so the entry before ref is used,
        // or the front when ref is first.
        root->InsertChild(item, prev ? prev : ICWND_FIRST);
    } else {
        root->InsertChild(item);
    }
    if (!(uFlags & MF_SEPARATOR)) {
        item->SetWindowText(strText ? strText : L"");
        if (uFlags & MF_POPUP)
            item->m_pSubMenu = new SMenuEx2(item);
        // The id goes through the attribute path, so the entry stores it like one read from a
        // document.
        item->SetAttribute(SStringW(L"ID"), SStringW::Formatted(L"%d", nIDNewItem), FALSE);
    }
    return TRUE;
}

SMenuEx2Item* SMenuEx2::FindItemByID(int nId) const {
    SWindow* root = GetRoot();
    return root ? root->FindChildByID2<SMenuEx2Item>(nId) : nullptr;
}

SMenuEx2* SMenuEx2::GetSubMenu(int nId) const {
    SMenuEx2Item* item = FindItemByID(nId);
    return item ? item->GetSubMenu() : nullptr;
}

int SMenuEx2::GetScale() const {
    // Outside a tracking run, menus are laid out at 100.
    return s_MenuData ? s_MenuData->GetScale() : 100;
}

int SMenuEx2::TrackPopupMenu(UINT uFlags, int x, int y, HWND hOwner, int nScale) {
    if (!IsWindow())
        return -1;
    // The outermost call creates the shared data with its owner and scale; a nested call only adds
    // a reference and keeps the first owner and scale.
    if (!s_MenuData)
        s_MenuData = new SMenuEx2RunData(hOwner, nScale);
    else
        s_MenuData->AddRef();

    HWND hNotify = hOwner ? hOwner : ::GetActiveWindow();
    // Owning the popup ties it to the owner window's z-order and lifetime.
    if (::IsWindow(hOwner))
        ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hOwner));
    HWND hTop = hOwner;
    // Walks up to the owner's top-level ancestor; RunMenuLoop ends once that window loses the
    // foreground, so it is made foreground first.
    while (HWND hParent = hTop ? ::GetParent(hTop) : nullptr)
        hTop = hParent;
    if (hTop)
        ::SetForegroundWindow(hTop);

    ShowMenu(uFlags, x, y);
    RunMenuLoop(hOwner);
    // Hiding also closes open sub-menus and pops this menu from the stack.
    HideMenu(FALSE);

    // A synthetic mouse move lets the owner refresh the hover state under the cursor, which the
    // menu covered while it ran.
    if (hNotify) {
        POINT pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(hNotify, &pt);
        ::PostMessageW(hNotify, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    }

    // The code is read before Release, which frees the data on the outermost call.
    const int code = s_MenuData->GetExitCode();
    if (s_MenuData->Release() == 0)
        s_MenuData = nullptr;
    // With TPM_RETURNCMD the chosen id is returned (0 when cancelled); otherwise it is sent to the
    // owner as WM_COMMAND and 1 is returned.
    if (uFlags & TPM_RETURNCMD)
        return code;
    ::SendMessageW(hOwner, WM_COMMAND, LOWORD(code), 0);
    return 1;
}

void SMenuEx2::RunMenuLoop(HWND hOwner) {
    if (!s_MenuData)
        return;
    // The watched window is the owner's top-level ancestor; the menu stays open only while that
    // window is foreground.
    HWND hWatched = hOwner;
    while (HWND hParent = hWatched ? ::GetParent(hWatched) : nullptr)
        hWatched = hParent;
    HWND hLastMouse = nullptr;
    for (;;) {
        if (s_MenuData->IsExiting())
            break;
        if (::GetForegroundWindow() != hWatched)
            break;
        MSG msg;
        // When no message is reported, the loop goes back to the exit and foreground checks.
        if (!PeekPopupMessage(msg, kIdleWait))
            continue;
        // A button press is examined before it is removed. One outside every open menu ends the
        // run with code 0; one on a menu closes that menu's open sub-menu.
        if (IsPopupButtonPress(msg.message)) {
            SMenuEx2* menu = s_MenuData->FindMenu(msg.hwnd);
            if (!menu) {
                s_MenuData->ExitMenu(0);
                break;
            }
            menu->HideSubMenu();
        }
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        // WM_QUIT is posted again so the application's main loop also sees it and ends.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (IsPopupKeyMessage(msg.message)) {
            // Keys go to the newest open menu, whichever window had focus.
            if (SMenuEx2* top = s_MenuData->GetTopMenu())
                msg.hwnd = top->m_hWnd;
        }
        // When the mouse reaches another window, the last menu window gets WM_MOUSELEAVE so its
        // hover clears; only menu windows are remembered.
        if (msg.message == WM_MOUSEMOVE && msg.hwnd != hLastMouse) {
            if (hLastMouse)
                ::SendMessageW(hLastMouse, WM_MOUSELEAVE, 0, 0);
            hLastMouse = s_MenuData->IsMenuWindow(msg.hwnd) ? msg.hwnd : nullptr;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void SMenuEx2::ShowMenu(UINT uFlags, int x, int y) {
    SMenuEx2Root* root = GetMenuRoot();
    if (!root)
        return;
    // Entries are rescaled to the run's scale before measuring.
    root->BroadcastMessage(UM_SETSCALE, static_cast<WPARAM>(GetScale()), 0);
    SIZE sz = root->CalcMenuSize();
    root->MoveTo(CRect(0, 0, sz.cx, sz.cy));

    const POINT aligned = AlignPopup(uFlags, {x, y}, sz);
    x = aligned.x;
    y = aligned.y;

    // The monitor the window lies on before it moves.
    const CRect rcMonitor(MonitorRect(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY)));
    CRect rc(x, y, x + sz.cx, y + sz.cy);
    // Only sub-menus use subMenuOffset.
    const int offset = m_pParentItem ? root->GetSubMenuOffset() : 0;
    const bool inside = rc.left >= rcMonitor.left && rc.top >= rcMonitor.top &&
                        rc.right <= rcMonitor.right && rc.bottom <= rcMonitor.bottom;
    // A menu that fits is placed at x plus the offset, with no monitor adjustment.
    if (inside) {
        rc.MoveToXY(x + offset, rc.top);
    } else if (m_pParentItem) {
        CRect rcParent;
        if (SMenuEx2* parent = m_pParentItem->GetOwnerMenu()) {
            ::GetClientRect(parent->m_hWnd, &rcParent);
            ::MapWindowPoints(parent->m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcParent), 2);
        }
        // A sub-menu that overflows on the right opens to the left, its right edge at the parent's
        // left edge minus the offset: x 900, width 200 and parent 150 give left 550.
        if (rc.right > rcMonitor.right)
            rc.MoveToXY(x - sz.cx - rcParent.Width() - offset, rc.top);
        else
            rc.MoveToXY(x + offset, rc.top);
        // It is then shifted back inside the monitor on each axis, the left and top edges taking
        // priority.
        int dx = 0, dy = 0;
        if (rc.left < rcMonitor.left)
            dx = rcMonitor.left - rc.left;
        else if (rc.right > rcMonitor.right)
            dx = rcMonitor.right - rc.right;
        if (rc.top < rcMonitor.top)
            dy = rcMonitor.top - rc.top;
        else if (rc.bottom > rcMonitor.bottom)
            dy = rcMonitor.bottom - rc.bottom;
        rc.OffsetRect(dx, dy);
    } else {
        rc = CRect(OpenPopupAwayFromEdges(aligned, sz, rcMonitor), sz);
    }
    // Shown without activation, so the owner keeps the foreground that the loop watches.
    SetWindowPos(HWND_TOPMOST, rc.left, rc.top, sz.cx, sz.cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // The menu joins the stack only when shown during a tracking run.
    if (s_MenuData)
        s_MenuData->PushMenu(this);
}

void SMenuEx2::ShowSubMenu(SMenuEx2Item* pItem, BOOL bCheckFirstItem) {
    // A pending hover timer is cancelled so it cannot open a second sub-menu.
    KillTimer(kHoverTimer);
    SMenuEx2* sub = pItem ? pItem->GetSubMenu() : nullptr;
    // A sub-menu that never got its window has nothing to show.
    if (!sub || !sub->IsWindow())
        return;
    if (!sub->m_bPopupNotified) {
        int index = 0;
        // The index sent with WM_INITMENUPOPUP counts all earlier siblings, separators included.
        for (SWindow* c = pItem->GetWindow(GSW_PREVSIBLING); c; c = c->GetWindow(GSW_PREVSIBLING))
            ++index;
        sub->SendInitMenuPopup(index);
    }
    CRect rc = pItem->GetWindowRect();
    if (SWindow* hostRoot = GetRoot()) {
        CRect rcRoot = hostRoot->GetWindowRect();
        // The sub-menu's x comes from the whole menu's right edge, not the entry's.
        rc.left = rcRoot.left;
        rc.right = rcRoot.right;
    }
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);

    // The entry stays highlighted while its sub-menu is open; HideSubMenu and OnSubMenuHidden find
    // it through m_pCheckItem.
    m_pCheckItem = pItem;
    pItem->SetChecked(TRUE);
    ::SetWindowLongPtrW(sub->m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_hWnd));
    sub->ShowMenu(0, rc.right, rc.top);

    // Opened by keyboard, the sub-menu highlights its first enabled entry.
    if (bCheckFirstItem) {
        SMenuEx2Root* subRoot = sub->GetMenuRoot();
        SMenuEx2Item* first = subRoot ? subRoot->FindNextItem(nullptr, TRUE, 0) : nullptr;
        if (first) {
            sub->m_pCheckItem = first;
            first->SetChecked(TRUE);
        }
    }
}

void SMenuEx2::SendInitMenuPopup(int nIndex) {
    // The owner hears once per object, the first time it opens; WPARAM carries this menu object.
    if (m_bPopupNotified)
        return;
    HWND hOwner = s_MenuData ? s_MenuData->GetOwner() : nullptr;
    if (::IsWindow(hOwner))
        ::SendMessageW(hOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(this), nIndex);
    m_bPopupNotified = TRUE;
}

void SMenuEx2::HideMenu(BOOL bKeepParentHighlight) {
    // Hiding an already hidden menu does nothing, so the stack is popped once per show.
    if (!IsWindow() || !IsWindowVisible())
        return;
    // Sub-menus are hidden first, so they leave the stack before this menu.
    HideSubMenu();
    ShowWindow(SW_HIDE);
    if (m_pCheckItem) {
        m_pCheckItem->SetChecked(FALSE);
        m_pCheckItem = nullptr;
    }
    if (s_MenuData)
        s_MenuData->PopMenu();
    // The parent drops its entry's highlight unless bKeepParentHighlight is set, as it is for Esc
    // and Left.
    if (m_pParentItem)
        m_pParentItem->OnSubMenuHidden(bKeepParentHighlight);
}

void SMenuEx2::HideSubMenu() {
    if (m_pCheckItem)
        m_pCheckItem->HideSubMenu();
}

void SMenuEx2::OnSubMenuHidden(BOOL bKeepHighlight) {
    if (!bKeepHighlight && m_pCheckItem) {
        m_pCheckItem->SetChecked(FALSE);
        m_pCheckItem = nullptr;
    }
}

BOOL SMenuEx2::HandleEvent(EventArgs* pEvt) {
    SMenuEx2Item* item = SObjectCast<SMenuEx2Item>(pEvt->Sender());
    // Events from anything other than an entry go to the owner as UM_MENUEVENT, and its answer is
    // returned.
    if (!item) {
        HWND hOwner = s_MenuData ? s_MenuData->GetOwner() : nullptr;
        if (!::IsWindow(hOwner))
            return FALSE;
        return static_cast<BOOL>(
            ::SendMessageW(hOwner, UM_MENUEVENT, 0, reinterpret_cast<LPARAM>(pEvt)));
    }
    switch (pEvt->GetID()) {
    case EVT_MOUSE_HOVER:
        if (item->GetSubMenu()) {
            // Hovering an entry with a sub-menu opens it after kHoverDelay ms through OnTimer;
            // hovering any entry closes the sub-menu already open.
            SetTimer(kHoverTimer, kHoverDelay);
            m_pTimerItem = item;
        }
        HideSubMenu();
        return FALSE;
    case EVT_MOUSE_LEAVE:
        if (item->GetSubMenu()) {
            // Leaving before the delay cancels the opening.
            KillTimer(kHoverTimer);
            m_pTimerItem = nullptr;
        }
        return FALSE;
    case EVT_CMD:
        if (item->GetSubMenu()) {
            // Clicking an entry with a sub-menu opens it at once and is not a choice.
            ShowSubMenu(item, FALSE);
            return FALSE;
        }
        // A separator or any other disabled entry is never a choice.
        if (item->GetID() == 0 || item->IsDisabled())
            return FALSE;
        if (s_MenuData)
            s_MenuData->ExitMenu(item->GetID());
        return TRUE;
    }
    return FALSE;
}

BOOL SMenuEx2::ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                  LRESULT& lResult) {
    switch (uMsg) {
    case WM_MOUSEACTIVATE:
        // Clicks never activate the menu, so the owner stays foreground.
        lResult = MA_NOACTIVATE;
        return TRUE;
    case WM_TIMER:
        if (OnTimer(wParam)) {
            lResult = 0;
            return TRUE;
        }
        break;
    case WM_KEYDOWN:
        if (OnMenuKeyDown(static_cast<UINT>(wParam))) {
            lResult = 0;
            return TRUE;
        }
        break;
    }
    return SHostWnd::ProcessHostMessage(hWnd, uMsg, wParam, lParam, lResult);
}

BOOL SMenuEx2::OnTimer(UINT_PTR nId) {
    if (nId != kHoverTimer)
        return FALSE;
    KillTimer(kHoverTimer);
    // Leaving the hovered entry clears m_pTimerItem, so a timer that fires afterwards opens
    // nothing.
    if (m_pTimerItem)
        ShowSubMenu(m_pTimerItem, FALSE);
    return TRUE;
}

BOOL SMenuEx2::OnMenuKeyDown(UINT nVirtKey) {
    SMenuEx2Root* root = GetMenuRoot();
    switch (nVirtKey) {
    case VK_RETURN:
        // Enter acts as a click on the highlighted entry, through the same EVT_CMD path.
        if (m_pCheckItem)
            m_pCheckItem->FireCommand();
        return TRUE;
    case VK_ESCAPE:
    case VK_LEFT:
        // In a sub-menu these keys close only it and keep the parent's entry highlighted; in the
        // top menu they end the run with code 0.
        if (m_pParentItem)
            HideMenu(TRUE);
        else if (s_MenuData)
            s_MenuData->ExitMenu(0);
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        if (m_pCheckItem)
            m_pCheckItem->SetChecked(FALSE);
        // Up and Down move to the next enabled entry and wrap at the ends; with nothing
        // highlighted, Down starts at the first entry and Up at the last.
        m_pCheckItem = root ? root->FindNextItem(m_pCheckItem, nVirtKey == VK_DOWN, 0) : nullptr;
        if (m_pCheckItem) {
            m_pCheckItem->SetChecked(TRUE);
            m_pCheckItem->Invalidate();
        }
        return TRUE;
    case VK_RIGHT:
        if (m_pCheckItem && m_pCheckItem->GetSubMenu())
            m_pCheckItem->ShowSubMenu(TRUE);
        return TRUE;
    }
    // Other keys count only as printable ASCII virtual-key codes; the rest fall through to the
    // host.
    if (nVirtKey < 0x20 || nVirtKey > 0x7E)
        return FALSE;
    // Letter key codes equal the upper-case ASCII values, so both sides are lowered: key F matches
    // hotKey "f".
    const wchar_t ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(nVirtKey)));
    for (SWindow* c = root ? root->GetWindow(GSW_FIRSTCHILD) : nullptr; c;
         c = c->GetWindow(GSW_NEXTSIBLING)) {
        SMenuEx2Item* item = SObjectCast<SMenuEx2Item>(c);
        // The first entry with a matching hot key fires; HandleEvent still refuses disabled
        // entries.
        if (item && std::towlower(static_cast<wint_t>(item->GetHotKey())) == ch) {
            item->FireCommand();
            break;
        }
    }
    // Printable keys are consumed even when no entry's hot key matches.
    return TRUE;
}
