/*
 * Runs a host window. CreateHost loads the layout and creates the native window, and WM_CREATE
 * then builds the root tree and a surface the size of the client area before applying the "SOUI"
 * element. Invalidations collect clipped rectangles in m_dirty and post one private redraw
 * message. Redraw lays the tree out if needed, repaints each dirty rectangle into the surface and
 * pushes their union, either as a layered update or as a copy to the window DC. Mouse input is
 * hit-tested against the tree, with capture taking precedence, and keys go to the focused widget.
 * Capture, hover and focus are plain pointers that are cleared when their widget or the native
 * window is destroyed.
 */
#include "kit/host/shostwnd.h"

#include "kit/application/sapp.h"
#include "kit/core/slog.h"
#include "kit/core/strconv.h"
#include "kit/core/xmlutil.h"
#include "kit/res/xmlbounds.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

namespace SOUI {

namespace {

// The id is registered on the first call and kept in a function-local static, so every host
// compares against the same value. It is tested before the switch because it is not a compile-time
// constant.
UINT RedrawMessage() {
    static UINT msg = ::RegisterWindowMessageW(L"SOUI_HOST_REDRAW");
    return msg;
}

// More separate dirty rectangles than this are merged into their union.
constexpr size_t kMaxDirtyRects = 8;

// Reads the surface as rows of width DWORDs, with alpha in the top byte. It stops at the first
// pixel whose alpha is below 0xFF, and an empty rc counts as opaque.
bool IsOpaque(const IRenderTarget& rt, const CRect& rc) {
    const DWORD* pixels = rt.GetPixels();
    const int width = rt.GetSize().cx;
    for (int y = rc.top; y < rc.bottom; ++y) {
        const DWORD* row = pixels + static_cast<size_t>(y) * width;
        for (int x = rc.left; x < rc.right; ++x) {
            if ((row[x] >> 24) != 0xFF)
                return false;
        }
    }
    return true;
}

} // namespace

SHostWnd::SHostWnd(LPCWSTR pszResName) : m_strResName(pszResName) {}

// The native window goes first so that WM_DESTROY can clear the tree's pointers and detach the
// root while the root still exists; only then is the root released.
SHostWnd::~SHostWnd() {
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    if (m_pRoot) {
        m_pRoot->Release();
        m_pRoot = nullptr;
    }
}

// Returns null without doing anything if this object already has a window.
HWND SHostWnd::CreateHost(HWND hWndParent, int x, int y, int cx, int cy) {
    if (m_hWnd)
        return nullptr;
    if (!m_strResName.IsEmpty()) {
        // A named layout that cannot be loaded leaves no window: an empty host would be
        // invisible and unreachable. Its includes are expanded here, within the bounds; a
        // copy that is not one "SOUI" element gives way to the next provider's.
        SApplication* app = SApplication::getSingletonPtr();
        if (!app || !app->LoadLayout(m_xmlLayout, m_strResName,
                                     [](pugi::xml_document& doc, std::string& why) {
                                         return XmlHasOnlyRoot(doc, "SOUI", why);
                                     })) {
            SLOGFMTW(L"layout [%s] not loaded", m_strResName.c_str());
            // Emptying the document leaves nothing half-loaded for OnCreate to apply.
            m_xmlLayout.reset();
            return nullptr;
        }
    }
    // With no resource name the document may have no "SOUI" element. Init then gets an empty node
    // and changes nothing, so the defaults stand, including a size of 0x0.
    m_hostAttr.Init(XmlChildNoCase(m_xmlLayout, "SOUI"));
    DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
    if (m_hostAttr.m_bResizable)
        style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    DWORD exStyle = 0;
    if (m_hostAttr.m_bTranslucent)
        exStyle |= WS_EX_LAYERED;
    if (m_hostAttr.m_bToolWindow)
        exStyle |= WS_EX_TOOLWINDOW;
    if (m_hostAttr.m_bAppWnd)
        exStyle |= WS_EX_APPWINDOW;
    // Both must be zero: cx=0 with cy=300 creates a window 0 pixels wide.
    if (cx == 0 && cy == 0) {
        cx = m_hostAttr.m_nWidth;
        cy = m_hostAttr.m_nHeight;
    }
    // Create sends WM_CREATE, so OnCreate builds the tree before this call returns.
    return Create(m_hostAttr.m_strName, style, exStyle, x, y, cx, cy, hWndParent, nullptr);
}

HWND SHostWnd::CreateEx(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx,
                        int cy) {
    return Create(nullptr, dwStyle, dwExStyle, x, y, cx, cy, hWndParent, nullptr);
}

// Expects m_pRoot, which OnCreate creates. The layout only becomes dirty here and runs at the next
// Redraw, input message or UpdateLayoutNow.
BOOL SHostWnd::InitFromXml(pugi::xml_node xmlNode) {
    if (!xmlNode)
        return FALSE;
    m_hostAttr.Init(xmlNode);
    ApplyHostAttributes();
    if (pugi::xml_node root = XmlChildNoCase(xmlNode, "root"))
        m_pRoot->InitFromXml(root);
    m_bLayoutDirty = true;
    OnRedraw(CRect(0, 0, m_szHost.cx, m_szHost.cy));
    return TRUE;
}

// Does nothing before the window exists, and OnCreate calls it again once it does. The title is
// resolved through GetStringValue and, when an application exists, translated in the trCtx
// context. An icon that fails to load is not sent.
void SHostWnd::ApplyHostAttributes() {
    if (!m_hWnd)
        return;
    SetTranslucent(m_hostAttr.m_bTranslucent);
    if (!m_hostAttr.m_strTitle.IsEmpty()) {
        SStringW title = GetStringValue(m_hostAttr.m_strTitle, true);
        if (SApplication* app = SApplication::getSingletonPtr())
            title = app->tr(title, m_hostAttr.m_strTrCtx);
        ::SetWindowTextW(m_hWnd, title);
    }
    SApplication* app = SApplication::getSingletonPtr();
    if (app && !m_hostAttr.m_strBigIcon.IsEmpty()) {
        m_hBigIcon.Reset(app->LoadIconById(m_hostAttr.m_strBigIcon));
        if (m_hBigIcon)
            SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hBigIcon.Get()));
    }
    if (app && !m_hostAttr.m_strSmallIcon.IsEmpty()) {
        m_hSmallIcon.Reset(app->LoadIconById(m_hostAttr.m_strSmallIcon));
        if (m_hSmallIcon)
            SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hSmallIcon.Get()));
    }
}

// The flag is stored even without a window, so creation picks it up. With a window, layering
// switches at once and everything is repainted, and FitLayering may turn an opaque picture back
// into an ordinary window.
void SHostWnd::SetTranslucent(BOOL bTranslucent) {
    m_hostAttr.m_bTranslucent = bTranslucent != FALSE;
    if (!m_hWnd)
        return;
    // Layered until a picture shows it opaque.
    SetLayered(m_hostAttr.m_bTranslucent);
    OnRedraw(CRect(0, 0, m_szHost.cx, m_szHost.cy));
}

void SHostWnd::SetLayered(bool bLayered) {
    // m_bLayered mirrors WS_EX_LAYERED; OnPaint, Push and FitLayering all choose their path from
    // it.
    m_bLayered = bLayered;
    if (bLayered)
        ModifyStyleEx(0, WS_EX_LAYERED);
    else
        ModifyStyleEx(WS_EX_LAYERED, 0);
}

BOOL SHostWnd::HandleNativeMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                   LRESULT& lResult) {
    return ProcessHostMessage(hWnd, uMsg, wParam, lParam, lResult);
}

BOOL SHostWnd::ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                  LRESULT& lResult) {
    // Every message starts with a result of 0. The cases that act and still return FALSE (capture,
    // showing, position, activation) leave the message to default processing as well.
    lResult = 0;
    if (uMsg == RedrawMessage()) {
        Redraw();
        return TRUE;
    }
    switch (uMsg) {
    case WM_CREATE:
        lResult = OnCreate(reinterpret_cast<LPCREATESTRUCTW>(lParam));
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        return TRUE;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), CSize(LOWORD(lParam), HIWORD(lParam)));
        return TRUE;
    case WM_PAINT:
        OnPaint();
        return TRUE;
    case WM_ERASEBKGND:
        // Reports the background as erased: OnPaint covers the whole update area from the surface.
        lResult = 1;
        return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        OnMouseEvent(uMsg, wParam, lParam);
        return TRUE;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return TRUE;
    case WM_SETCURSOR:
        // Handled only when OnSetCursor claims the message, so non-client areas keep their default
        // cursors.
        return OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam))
                   ? (lResult = TRUE, TRUE)
                   : FALSE;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        // Keys the focused widget does not take stay unhandled, which lets SHostDialog turn Esc
        // and Enter into commands.
        return OnKeyEvent(uMsg, wParam, lParam, lResult);
    case WM_CAPTURECHANGED:
        // Another window took the mouse: the tree's capture ends too.
        if (reinterpret_cast<HWND>(lParam) != hWnd)
            m_pCapture = nullptr;
        return FALSE;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam));
        return FALSE;
    case WM_WINDOWPOSCHANGED: {
        // Restored from minimised is coming into sight too, without SWP_SHOWWINDOW.
        const bool bIconic = ::IsIconic(m_hWnd) != FALSE;
        if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) ||
            (m_bIconic && !bIconic))
            OnShown();
        // Updated after the test, so the step from minimised to restored calls OnShown once.
        m_bIconic = bIconic;
        return FALSE;
    }
    case WM_ACTIVATE:
        m_bHostActive = LOWORD(wParam) != WA_INACTIVE;
        return FALSE;
    case UM_MENUEVENT:
        // The event sink's BOOL becomes the message result.
        lResult = HandleEvent(reinterpret_cast<EventArgs*>(lParam));
        return TRUE;
    }
    return FALSE;
}

// Reads the layered flag from the real style, since CreateEx may set WS_EX_LAYERED directly. Any
// earlier root is released and a new one built. The surface is sized before the root gets its
// rectangle. The layout then runs immediately, and the full invalidation posts the first redraw.
int SHostWnd::OnCreate(LPCREATESTRUCTW) {
    m_bLayered = (GetExStyle() & WS_EX_LAYERED) != 0;
    if (m_pRoot)
        m_pRoot->Release();
    m_pRoot = new SRootWindow(this);
    m_pRoot->SetContainer(this);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    m_szHost = CSize(rc.right, rc.bottom);
    m_pRT.Attach(new IRenderTarget(m_szHost.cx, m_szHost.cy));
    m_pRoot->SetHostRect(CRect(0, 0, m_szHost.cx, m_szHost.cy));
    if (pugi::xml_node soui = XmlChildNoCase(m_xmlLayout, "SOUI"))
        InitFromXml(soui);
    else
        ApplyHostAttributes();
    // Rectangles are valid as soon as the window exists.
    m_pRoot->UpdateLayout();
    m_bLayoutDirty = false;
    OnRedraw(CRect(0, 0, m_szHost.cx, m_szHost.cy));
    return 0;
}

// Native capture is released only if a widget held it. The pointers are cleared before the tree is
// destroyed. Dropping m_dirty leaves a still-pending redraw message nothing to paint. An "appMain"
// host posts WM_QUIT with code 1, which SMessageLoop::Run returns.
void SHostWnd::OnDestroy() {
    if (m_pCapture)
        ::ReleaseCapture();
    m_pCapture = m_pHover = m_pFocus = nullptr;
    if (m_pRoot) {
        m_pRoot->DestroyWindow();
        m_pRoot->SetContainer(nullptr);
    }
    m_dirty.clear();
    if (m_hostAttr.m_bAppMain)
        ::PostQuitMessage(1);
}

void SHostWnd::OnSize(UINT nType, CSize size) {
    // A minimised window reports 0x0; ignoring that keeps the surface and layout at the restored
    // size.
    if (nType == SIZE_MINIMIZED || !m_pRoot)
        return;
    if (size == m_szHost)
        return;
    m_szHost = size;
    if (m_pRT)
        m_pRT->Resize(size);
    // Older rectangles are dropped because the whole area is invalidated next.
    m_dirty.clear();
    m_pRoot->SetHostRect(CRect(0, 0, size.cx, size.cy));
    m_bLayoutDirty = true;
    OnRedraw(CRect(0, 0, size.cx, size.cy));
}

void SHostWnd::OnPaint() {
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    // Only an ordinary window copies here, after painting any pending work so the copy is current;
    // a layered window's picture comes from Push. BeginPaint and EndPaint always run, so the
    // update region is validated and WM_PAINT stops.
    if (!m_bLayered && m_pRT) {
        if (m_bRedrawPosted || m_bLayoutDirty)
            Redraw();
        CRect rc(ps.rcPaint);
        ::BitBlt(hdc, rc.left, rc.top, rc.Width(), rc.Height(), m_pRT->GetSurfaceDC(), rc.left,
                 rc.top, SRCCOPY);
    }
    ::EndPaint(m_hWnd, &ps);
}

void SHostWnd::OnShowWindow(BOOL bShow) {
    if (!bShow)
        return;
    // A layered window shows nothing until its first update.
    OnRedraw(CRect(0, 0, m_szHost.cx, m_szHost.cy));
    // Paints synchronously so a layered window has a picture on its first appearance.
    Redraw();
}

// The loop would serve the input that showing brings before the first WM_PAINT (under Wine
// the X input method starts up then): an ordinary window shows its first frame at once.
// What was painted or pushed while the window was still coming into sight (a first paint that
// waited long for its pictures, or changed the window's layering) may never reach the screen,
// and nothing else would bring it there while the window stays unchanged: it goes out again
// now, the whole frame, or with what is still to draw when something is.
void SHostWnd::OnShown() {
    // An ordinary window is invalidated and painted now through WM_PAINT. A layered one re-pushes
    // the existing surface whole when nothing is pending, and otherwise paints and pushes what is
    // pending.
    if (!m_bLayered) {
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return;
    }
    if (m_bFramePainted && m_dirty.empty() && !m_bLayoutDirty)
        Push(CRect(0, 0, m_szHost.cx, m_szHost.cy));
    else
        UpdateWindow();
}

// Clips to the client area first. A rectangle already covered is dropped, and one that covers an
// existing rectangle replaces the first such. Example on 100x100 with dirty (0,0,50,50):
// (10,10,20,20) returns at once, while (0,0,80,80) turns the entry into (0,0,80,80). A ninth
// separate rectangle collapses all nine into their bounding union.
void SHostWnd::OnRedraw(const CRect& rc) {
    CRect r = rc & CRect(0, 0, m_szHost.cx, m_szHost.cy);
    if (r.IsRectEmpty() || !m_hWnd)
        return;
    for (CRect& d : m_dirty) {
        CRect inter = d & r;
        if (inter == r)
            return; // already covered
        if (inter == d) {
            d = r;
            ScheduleRedraw();
            return;
        }
    }
    m_dirty.push_back(r);
    if (m_dirty.size() > kMaxDirtyRects) {
        CRect all = m_dirty[0];
        for (const CRect& d : m_dirty)
            all = all | d;
        m_dirty.assign(1, all);
    }
    ScheduleRedraw();
}

void SHostWnd::OnRelayout() {
    // Layout only becomes dirty here; it runs at the next Redraw, mouse message or cursor query.
    m_bLayoutDirty = true;
    ScheduleRedraw();
}

void SHostWnd::ScheduleRedraw() {
    // At most one redraw message is pending. Redraw clears the flag, so any number of
    // invalidations between messages cost one paint.
    if (m_bRedrawPosted || !m_hWnd)
        return;
    m_bRedrawPosted = true;
    ::PostMessageW(m_hWnd, RedrawMessage(), 0, 0);
}

void SHostWnd::UpdateLayoutNow() {
    if (!m_bLayoutDirty || !m_pRoot)
        return;
    // Cleared before UpdateLayout, so a relayout requested during layout sets it again and
    // schedules another pass instead of being lost.
    m_bLayoutDirty = false;
    m_pRoot->UpdateLayout();
}

void SHostWnd::UpdateWindow() {
    if (m_bRedrawPosted || m_bLayoutDirty || !m_dirty.empty())
        Redraw();
}

void SHostWnd::Redraw() {
    // Cleared first so that invalidations made while painting post a new message.
    m_bRedrawPosted = false;
    if (!m_hWnd || !m_pRoot || !m_pRT)
        return;
    // Layout runs before the emptiness check because it may add dirty rectangles.
    UpdateLayoutNow();
    if (m_dirty.empty())
        return;
    std::vector<CRect> dirty;
    // Swapping the list out sends invalidations made during PaintTree to the next pass.
    dirty.swap(m_dirty);
    CRect all = dirty[0];
    m_pRT->SetViewportOrg({0, 0});
    for (const CRect& rc : dirty) {
        all = all | rc;
        m_pRT->PushClipRect(&rc, RGN_COPY);
        // Each rectangle is cleared to transparent black before the tree paints over it.
        m_pRT->ClearRect(&rc, 0);
        m_pRoot->PaintTree(m_pRT, rc);
        m_pRT->PopClip();
    }
    if (FitLayering(dirty))
        all = CRect(0, 0, m_szHost.cx, m_szHost.cy);
    // Pushes the bounding union: dirty (0,0,10,10) and (90,90,100,100) push (0,0,100,100).
    Push(all);
    if (!m_bFramePainted) {
        m_bFramePainted = true;
        // The pictures decoded ahead were for the first frame; what it did not take goes.
        if (SApplication* app = SApplication::getSingletonPtr())
            app->DropPicturesNotTaken();
    }
}

bool SHostWnd::FitLayering(const std::vector<CRect>& dirty) {
    // Only translucent hosts switch, and the result is true only when the layering changed.
    if (!m_hostAttr.m_bTranslucent)
        return false;
    // An ordinary window's picture was opaque, so only the new pixels can change that; a
    // layered one may have become opaque anywhere.
    bool opaque = true;
    if (m_bLayered) {
        opaque = IsOpaque(*m_pRT, CRect(0, 0, m_szHost.cx, m_szHost.cy));
    } else {
        for (const CRect& rc : dirty)
            opaque = opaque && IsOpaque(*m_pRT, rc);
    }
    // A consistent state has opaque differing from m_bLayered. Example: an ordinary window that
    // paints a pixel of alpha 0x80 gives opaque false and m_bLayered false, so it becomes layered.
    if (opaque != m_bLayered)
        return false;
    SetLayered(!opaque);
    // An ordinary window paints itself again from the surface.
    if (opaque)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return true;
}

void SHostWnd::Push(const CRect& rcDirty) {
    // An empty host pushes nothing. GdiFlush completes batched GDI drawing on the surface before
    // it is read.
    if (m_szHost.cx <= 0 || m_szHost.cy <= 0)
        return;
    ::GdiFlush();
    if (m_bLayered) {
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        POINT ptSrc = {0, 0};
        SIZE size = m_szHost;
        UPDATELAYEREDWINDOWINFO info = {};
        info.cbSize = sizeof(info);
        info.psize = &size;
        info.hdcSrc = m_pRT->GetSurfaceDC();
        info.pptSrc = &ptSrc;
        info.pblend = &bf;
        info.dwFlags = ULW_ALPHA;
        info.prcDirty = &rcDirty;
        // A refused dirty rectangle is retried as an update of the whole surface.
        if (!::UpdateLayeredWindowIndirect(m_hWnd, &info)) {
            info.prcDirty = nullptr;
            ::UpdateLayeredWindowIndirect(m_hWnd, &info);
        }
    } else if (::IsWindowVisible(m_hWnd)) {
        // Out of sight there is nothing to copy to: the showing paints the surface.
        ScopedWindowDC hdc(m_hWnd);
        ::BitBlt(hdc, rcDirty.left, rcDirty.top, rcDirty.Width(), rcDirty.Height(),
                 m_pRT->GetSurfaceDC(), rcDirty.left, rcDirty.top, SRCCOPY);
    }
}

// ---------------------------------------------------------------- input

void SHostWnd::SetHover(SWindow* pWnd, WPARAM wParam, LPARAM lParam) {
    // Hover is stored before either message, so the handlers see the new state. AddRef and Release
    // keep each widget alive while its handler runs.
    if (pWnd == m_pHover)
        return;
    SWindow* old = m_pHover;
    m_pHover = pWnd;
    if (old) {
        old->AddRef();
        old->SSendMessage(WM_MOUSELEAVE);
        old->Release();
    }
    // Rechecks m_pHover because the leave handler may already have moved hover elsewhere.
    if (pWnd && pWnd == m_pHover) {
        pWnd->AddRef();
        pWnd->SSendMessage(WM_MOUSEHOVER, wParam, lParam);
        pWnd->Release();
    }
}

void SHostWnd::OnMouseEvent(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!m_pRoot)
        return;
    // TME_LEAVE fires once, so tracking is re-armed on the first mouse message after each leave.
    if (!m_bTrackingLeave) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        m_bTrackingLeave = ::TrackMouseEvent(&tme) != FALSE;
    }
    UpdateLayoutNow();
    CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    SWindow* hit = m_pRoot->SwndFromPoint(pt);
    // Under capture, hover is the captured widget only while the cursor is over it. Input still
    // goes to the captured widget, so a dragged slider keeps getting moves outside itself.
    SWindow* hover = m_pCapture ? (hit == m_pCapture ? m_pCapture : nullptr) : hit;
    if (hover && hover->IsDisabled(TRUE))
        hover = nullptr;
    SetHover(hover, wParam, lParam);
    SWindow* target = m_pCapture ? m_pCapture : hit;
    if (!target || target->IsDisabled(TRUE))
        return;
    if (uMsg == WM_LBUTTONDBLCLK)
        uMsg = WM_LBUTTONDOWN;
    target->AddRef();
    target->SSendMessage(uMsg, wParam, lParam);
    target->Release();
}

void SHostWnd::OnMouseLeave() {
    m_bTrackingLeave = false;
    if (m_pCapture)
        return; // the captured window keeps the mouse until it lets go
    SetHover(nullptr, 0, 0);
}

// Only client-area queries for this window are answered. The widget under the cursor, or the
// captured one, may set its own cursor; otherwise the arrow is used. TRUE stops default processing
// from overriding it.
BOOL SHostWnd::OnSetCursor(HWND hWnd, UINT nHitTest, UINT) {
    if (hWnd != m_hWnd || nHitTest != HTCLIENT || !m_pRoot)
        return FALSE;
    UpdateLayoutNow();
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    SWindow* wnd = m_pCapture ? m_pCapture : m_pRoot->SwndFromPoint(pt);
    if (wnd && wnd->OnSetCursor(pt))
        return TRUE;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL SHostWnd::OnKeyEvent(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
    if (!m_pFocus)
        return FALSE;
    BOOL handled = FALSE;
    SWindow* focus = m_pFocus;
    focus->AddRef();
    // The widget decides whether the key counts as handled, and its return value becomes the
    // message result.
    lResult = focus->SSendMessage(uMsg, wParam, lParam, &handled);
    focus->Release();
    return handled;
}

void SHostWnd::OnSetSwndCapture(SWindow* pWnd) {
    m_pCapture = pWnd;
    // Native capture keeps mouse messages arriving outside the window. Passing null clears the
    // pointer without releasing native capture.
    if (pWnd && ::GetCapture() != m_hWnd)
        ::SetCapture(m_hWnd);
}

void SHostWnd::OnReleaseSwndCapture() {
    m_pCapture = nullptr;
    // Releases only this window's capture, never another window's.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void SHostWnd::OnSetSwndFocus(SWindow* pWnd) {
    if (pWnd == m_pFocus)
        return;
    SWindow* old = m_pFocus;
    m_pFocus = pWnd;
    if (old)
        old->SSendMessage(WM_KILLFOCUS);
    // As in SetHover, WM_SETFOCUS is skipped if the kill-focus handler already moved focus.
    if (pWnd && pWnd == m_pFocus)
        pWnd->SSendMessage(WM_SETFOCUS);
}

void SHostWnd::OnWindowDestroyed(SWindow* pWnd) {
    // Clears every pointer that names the dying widget, so no later message reaches it.
    if (m_pCapture == pWnd) {
        m_pCapture = nullptr;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    if (m_pHover == pWnd)
        m_pHover = nullptr;
    if (m_pFocus == pWnd)
        m_pFocus = nullptr;
}

// ---------------------------------------------------------------- events

BOOL SHostWnd::OnFireEvent(EventArgs& evt) {
    // Every tree event ends at HandleEvent, which SHostDialog overrides to turn ids 1 and 2 into
    // OK and Cancel.
    return HandleEvent(&evt);
}

BOOL SHostWnd::HandleEvent(EventArgs*) {
    return FALSE;
}

} // namespace SOUI
