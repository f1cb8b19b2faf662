// The kit's window: a node of a host's window tree with its own rectangle, state, style,
// skin, text and message map. Windows are reference-counted; a parent holds one reference
// to each child and releases it when the child is destroyed.
#pragma once

#include "kit/core/sobject.h"
#include "kit/core/srect.h"
#include "kit/render/rendertarget.h"
#include "kit/res/skinobj.h"
#include "kit/window/eventargs.h"
#include "kit/window/layoutparam.h"
#include "kit/window/swndcontainer.h"
#include "kit/window/swndstyle.h"
#include "kit/window/wndstate.h"

#include <pugixml.hpp>

namespace SOUI {

// The kit's scale message: wParam is the new scale in percent.
constexpr UINT UM_SETSCALE = WM_USER + 1000;

// Links of GetWindow / GetRelatedWindow.
enum { GSW_FIRSTCHILD = 0, GSW_LASTCHILD, GSW_PREVSIBLING, GSW_NEXTSIBLING, GSW_PARENT };

class SWindow;
// InsertChild positions: as the last child (the default) or as the first.
#define ICWND_LAST (static_cast<::SOUI::SWindow*>(nullptr))
#define ICWND_FIRST (reinterpret_cast<::SOUI::SWindow*>(static_cast<intptr_t>(-1)))

// What BeforePaint put into the render target and AfterPaint puts back.
struct SPainter {
    SAutoRefPtr<IRenderObj> oldFont;
    COLORREF oldTextColor = CR_INVALID;
};

class SWindow : public TObjRefImpl<SObject> {
    SOUI_CLASS_NAME_EX(SObject, L"window", Window)
public:
    SWindow();

    // --- identity ---
    int GetID() const override { return m_nID; }
    LPCWSTR GetName() const override { return m_strName.c_str(); }
    void SetName(LPCWSTR pszName) { m_strName = pszName; }

    // --- building from XML ---
    HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                         BOOL bLoading) override;
    using SObject::SetAttribute;
    // Window initialisation from an element: the "class" style first, then the element's
    // attributes in order (loading), its text, CreateChildren, OnInitFinished.
    BOOL InitFromXml(pugi::xml_node xmlNode) override;
    // Builds a child for every element through the object factories ("include" inserts
    // the children of another layout resource named by "src"). A false result leaves the
    // window as it is.
    virtual BOOL CreateChildren(pugi::xml_node xmlNode);
    // A child window from one element (not yet inserted), or null for an unknown class.
    static SWindow* CreateChildFromXml(pugi::xml_node xmlNode);

    // --- tree ---
    SWindow* GetParent() const { return m_pParent; }
    SWindow* GetWindow(int uCode) const;
    SWindow* GetRelatedWindow(int uCode) const { return GetWindow(uCode); }
    // The top of the tree this window is in (the host root window).
    SWindow* GetTopLevelParent() const;
    UINT GetChildrenCount() const { return m_nChildrenCount; }
    // Takes over the caller's reference. pInsertAfter: a child of this window, ICWND_LAST
    // or ICWND_FIRST.
    void InsertChild(SWindow* pNewChild, SWindow* pInsertAfter = ICWND_LAST);
    // Unlinks a child without releasing it.
    BOOL RemoveChild(SWindow* pChild);
    // Unlinks, destroys and releases a child and its subtree.
    BOOL DestroyChild(SWindow* pChild);
    void DestroyAllChildren();
    // Destroys this window through its parent (a window without parent is only torn down).
    BOOL DestroyWindow();
    // True when pAncestor is this window's parent, grand-parent and so on.
    BOOL IsDescendant(const SWindow* pAncestor) const;

    SWindow* FindChildByID(int nID, int nDeep = -1) const;
    SWindow* FindChildByName(LPCWSTR pszName, int nDeep = -1) const;
    SWindow* FindChildByNameDepth(LPCWSTR pszName, int nDeep = -1) const {
        return FindChildByName(pszName, nDeep);
    }
    // The first window (nearest levels first) with that name whose class test accepts
    // T's class name; nDeep -1 searches every level.
    template <class T> T* FindChildByName2(LPCWSTR pszName, int nDeep = -1) const {
        return static_cast<T*>(FindChildByNameAndClass(pszName, T::GetClassName(), nDeep));
    }
    template <class T> T* FindChildByID2(int nID, int nDeep = -1) const {
        return static_cast<T*>(FindChildByIDAndClass(nID, T::GetClassName(), nDeep));
    }
    template <class T> T* FindChildByClass2(int nDeep = -1) const {
        return static_cast<T*>(FindChildByClass(T::GetClassName(), nDeep));
    }
    SWindow* FindChildByNameAndClass(LPCWSTR pszName, LPCWSTR pszClass, int nDeep) const;
    SWindow* FindChildByIDAndClass(int nID, LPCWSTR pszClass, int nDeep) const;
    // The first window (nearest levels first) whose class test accepts pszClass.
    SWindow* FindChildByClass(LPCWSTR pszClass, int nDeep = -1) const;

    // --- host ---
    ISwndContainer* GetHostContainer() const { return m_pContainer; }
    HWND GetHostHwnd() const { return m_pContainer ? m_pContainer->GetHostHwnd() : nullptr; }
    // Attaches the window and its subtree to a host.
    void SetContainer(ISwndContainer* pContainer);
    virtual int GetScale() const;

    // --- messages ---
    // The window's message map; true when the message was handled.
    virtual BOOL HandleSwndMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    LRESULT SSendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0,
                         BOOL* pbMsgHandled = nullptr);
    // The message to this window and every descendant.
    void BroadcastMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);

    // --- text ---
    // The text as shown (translated in the host's context), or as written (bRawText).
    SStringW GetWindowText(BOOL bRawText = FALSE) const;
    // The translation context: the nearest "trCtx" up the tree, else the host's.
    SStringW GetTrCtx() const;
    void SetWindowText(LPCWSTR lpszText);

    // --- state ---
    DWORD GetState() const { return m_dwState; }
    DWORD ModifyState(DWORD dwStateAdd, DWORD dwStateRemove, BOOL bUpdate = FALSE);
    BOOL IsChecked() const { return (m_dwState & WndState_Check) != 0; }
    void SetChecked(BOOL bChecked);
    void SetCheck(BOOL bChecked) { SetChecked(bChecked); }
    BOOL IsDisabled(BOOL bCheckParent = FALSE) const;
    void EnableWindow(BOOL bEnable, BOOL bUpdate = FALSE);
    BOOL IsVisible(BOOL bCheckParent = FALSE) const;
    void SetVisible(BOOL bVisible, BOOL bUpdate = FALSE);
    BOOL IsFocused() const;
    void SetFocus();
    void SetCapture();
    void ReleaseCapture();

    // --- placement, in host client coordinates ---
    void GetWindowRect(LPRECT prect) const { *prect = m_rcWindow; }
    CRect GetWindowRect() const { return m_rcWindow; }
    void GetClientRect(LPRECT prect) const { *prect = GetClientRect(); }
    CRect GetClientRect() const;
    // Places the window; it then keeps this place when its parent lays out.
    void Move(LPCRECT prect);
    void MoveTo(const CRect& rc) { Move(&rc); }
    // Places the window for its parent's layout (later layouts place it again) and lays
    // out its children.
    void LayoutTo(const CRect& rc);
    SLayoutParam* GetLayoutParam() { return &m_layoutParam; }
    const SLayoutParam* GetLayoutParam() const { return &m_layoutParam; }
    // The children's layout: "" places them by their pos, "vbox" stacks them.
    void SetLayout(LPCWSTR pszLayout) { m_strLayout = pszLayout; }
    // Lays out the children in GetChildrenLayoutRect, then theirs.
    virtual void UpdateLayout();
    virtual CRect GetChildrenLayoutRect() const { return GetClientRect(); }
    // Content size: the text with the border, at least the skin's frame; a specified
    // width or height is taken as it is.
    virtual SIZE GetDesiredSize(int nParentWid, int nParentHei);
    void RequestRelayout();

    // --- painting ---
    void Invalidate();
    void InvalidateRect(LPCRECT prect);
    virtual void GetTextRect(LPRECT pRect);
    virtual void DrawText(IRenderTarget* pRT, LPCWSTR pszBuf, int cchText, LPRECT pRect,
                          UINT uFormat);
    virtual void DrawFocus(IRenderTarget* pRT);
    // The state's font and text colour into the render target, and back.
    void BeforePaint(IRenderTarget* pRT, SPainter& painter);
    void AfterPaint(IRenderTarget* pRT, SPainter& painter);
    // The default paint: the text in GetTextRect with the state's font and colour, and a
    // focus rectangle unless drawFocusRect is off.
    void PaintDefault(IRenderTarget* pRT);
    // Paints this window and its subtree where it meets rcDirty (host coordinates).
    void PaintTree(IRenderTarget* pRT, const CRect& rcDirty);
    // The deepest visible window under the point (later siblings first).
    SWindow* SwndFromPoint(POINT pt);

    // --- style and skin ---
    SwndStyle& GetStyle() { return m_style; }
    const SwndStyle& GetStyle() const { return m_style; }
    ISkinObj* GetBkgndSkin() const { return m_pBgSkin; }
    void SetBkgndSkin(ISkinObj* pSkin) { m_pBgSkin = pSkin; }
    // The font for the current state at the current scale; fonts and text colours are
    // inherited from the parents where a window sets none.
    IFont* GetStateFont() const;
    COLORREF GetStateTextColor() const;
    // "maxWidth"; invalid (isValid() false) while unset.
    const SLayoutSize& GetMaxWidth() const { return m_nMaxWidth; }

    // --- events ---
    // Fires an event: it goes to the host's event sink unless consumed. True when handled.
    BOOL FireEvent(EventArgs& evt);
    BOOL FireCommand();

    // --- scale ---
    virtual void OnScaleChanged(int nScale);
    virtual BOOL OnSetCursor(const CPoint& pt);

protected:
    ~SWindow() override;

    HRESULT AfterAttribute(const SStringW& strAttribName, const SStringW& strValue, BOOL bLoading,
                           HRESULT hr) override;

    // Message handlers of the base map.
    virtual BOOL OnEraseBkgnd(IRenderTarget* pRT);
    // Fills the client rectangle with the background colour of style state iState, if any.
    void FillBkgndColor(IRenderTarget* pRT, int iState);
    virtual void OnPaint(IRenderTarget* pRT) { PaintDefault(pRT); }
    virtual void OnNcPaint(IRenderTarget* pRT);
    virtual void OnLButtonDown(UINT nFlags, CPoint pt);
    virtual void OnLButtonUp(UINT nFlags, CPoint pt);
    virtual void OnMouseMove(UINT nFlags, CPoint pt);
    virtual void OnMouseHover(WPARAM wParam, CPoint pt);
    virtual void OnMouseLeave();
    // Whether the mouse coming or going changes how this window is drawn: only then is it
    // drawn again. A window that draws its own hover says so.
    virtual bool DrawsHover() const;
    virtual void OnSetFocus() { Invalidate(); }
    virtual void OnKillFocus() { Invalidate(); }
    virtual void OnDestroy();
    virtual void OnSize(UINT nType, CSize size);
    // Called after the window's rectangle changed.
    virtual void OnRectChanged() {}

    // Sets the rectangle (invalidating the old and new places) without fixing it.
    void SetWindowRect(const CRect& rc);
    void LayoutChildren();
    SIZE ChildrenContentSize(int nParentWid, int nParentHei);

    int m_nID = 0;
    SStringW m_strName;
    SStringW m_strText;
    SWindow* m_pParent = nullptr;
    SWindow* m_pFirstChild = nullptr;
    SWindow* m_pLastChild = nullptr;
    SWindow* m_pNextSibling = nullptr;
    SWindow* m_pPrevSibling = nullptr;
    UINT m_nChildrenCount = 0;
    ISwndContainer* m_pContainer = nullptr;

    CRect m_rcWindow;
    DWORD m_dwState = WndState_Normal;
    BOOL m_bVisible = TRUE;
    BOOL m_bDisable = FALSE;
    BOOL m_bFocusable = FALSE;
    BOOL m_bFloat = FALSE;
    BOOL m_bTrackMouseEvent = FALSE;
    BOOL m_bDestroyed = FALSE;
    SwndStyle m_style;
    SAutoRefPtr<ISkinObj> m_pBgSkin;
    SLayoutParam m_layoutParam;
    SStringW m_strLayout;
    SStringW m_strSkinName;
    SStringW m_strTrCtx;
    SLayoutSize m_nMaxWidth = InvalidSize();

private:
    static SLayoutSize InvalidSize() {
        SLayoutSize size;
        size.setInvalid();
        return size;
    }
};

} // namespace SOUI
