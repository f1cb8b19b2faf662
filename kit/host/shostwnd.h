// A host window: a native window of class "SOUIHOST" that carries a window tree built from
// a layout, routes mouse and keyboard input into it and paints it into a 32-bit surface.
// Only what was invalidated is redrawn and pushed. A translucent host is a layered window
// updated with UpdateLayeredWindow while its picture has a pixel that is not opaque; with a
// fully opaque picture it is an ordinary window that copies the dirty rectangles, which
// Wine does far faster than it pushes a layered window (always whole).
#pragma once

#include "kit/core/scoped.h"
#include "kit/host/csimplewnd.h"
#include "kit/host/shostwndattr.h"
#include "kit/host/srootwindow.h"
#include "kit/render/rendertarget.h"
#include "kit/window/swndcontainer.h"

#include <pugixml.hpp>

#include <vector>

namespace SOUI {

// The menu-event message: lParam is an EventArgs* handed to the host's event sink; the
// sink's answer is the result.
constexpr UINT UM_MENUEVENT = 11226;

class SHostWnd : public CSimpleWnd, public ISwndContainer {
public:
    // pszResName: the layout resource ("LAYOUT:XML_MAINWND"), or null for a host without one.
    explicit SHostWnd(LPCWSTR pszResName = nullptr);
    ~SHostWnd() override;

    // Creates the native window from the layout's "SOUI" element: its size unless cx and
    // cy are given, layered when "translucent", a tool window when "toolwindow". Null, and no
    // window, when a named layout cannot be loaded or has no "SOUI" element.
    HWND CreateHost(HWND hWndParent = nullptr, int x = 0, int y = 0, int cx = 0, int cy = 0);
    // Creates the native window with explicit styles.
    HWND CreateEx(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx, int cy);
    // Applies a "SOUI" element: host attributes, then the root window from its "root" child.
    BOOL InitFromXml(pugi::xml_node xmlNode);

    SRootWindow* GetRoot() const { return m_pRoot; }
    // Translucent: the picture may carry per-pixel alpha.
    BOOL IsTranslucent() const { return m_hostAttr.m_bTranslucent; }
    void SetTranslucent(BOOL bTranslucent);
    // Shown as a layered window now: translucent, and the last picture was not opaque.
    BOOL IsLayered() const { return m_bLayered; }

    // CSimpleWnd: runs ProcessHostMessage.
    BOOL HandleNativeMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                             LRESULT& lResult) override;
    // The host's native message map. Messages it does not know come back unhandled.
    virtual BOOL ProcessHostMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                    LRESULT& lResult);
    // The last stop of every event of the tree that no handler consumed; the base takes
    // nothing.
    virtual BOOL HandleEvent(EventArgs* pEvt);

    // Redraws and pushes what is invalid now instead of at the next message.
    void UpdateWindow();
    // Lays the tree out now if a change asked for it (input and painting do this first).
    void UpdateLayoutNow();
    // The surface the tree is painted into (for reading pixels back).
    IRenderTarget* GetRenderTarget() const { return m_pRT; }

    // ISwndContainer
    HWND GetHostHwnd() override { return m_hWnd; }
    // Kept from WM_ACTIVATE, so asking costs no trip to the window server.
    BOOL IsHostActive() override { return m_bHostActive; }
    BOOL OnFireEvent(EventArgs& evt) override;
    void OnRedraw(const CRect& rc) override;
    void OnRelayout() override;
    SWindow* GetCapture() override { return m_pCapture; }
    void OnSetSwndCapture(SWindow* pWnd) override;
    void OnReleaseSwndCapture() override;
    SWindow* GetHover() override { return m_pHover; }
    SWindow* GetFocus() override { return m_pFocus; }
    void OnSetSwndFocus(SWindow* pWnd) override;
    void OnWindowDestroyed(SWindow* pWnd) override;
    int GetScale() const override { return 100; }
    LPCWSTR GetTranslatorContext() const override { return m_hostAttr.m_strTrCtx.c_str(); }

protected:
    int OnCreate(LPCREATESTRUCTW lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, CSize size);
    void OnPaint();
    void OnMouseEvent(UINT uMsg, WPARAM wParam, LPARAM lParam);
    void OnMouseLeave();
    BOOL OnSetCursor(HWND hWnd, UINT nHitTest, UINT message);
    BOOL OnKeyEvent(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    void OnShowWindow(BOOL bShow);
    void OnShown();
    void SetHover(SWindow* pWnd, WPARAM wParam, LPARAM lParam);

    SStringW m_strResName;
    pugi::xml_document m_xmlLayout;
    SHostWndAttr m_hostAttr;

private:
    void ApplyHostAttributes();
    void ScheduleRedraw();
    void Redraw();
    // Layered while the picture of a translucent host is not opaque; true when that changed.
    bool FitLayering(const std::vector<CRect>& dirty);
    void SetLayered(bool bLayered);
    void Push(const CRect& rcDirty);

    SRootWindow* m_pRoot = nullptr;
    SAutoRefPtr<IRenderTarget> m_pRT;
    CSize m_szHost;
    std::vector<CRect> m_dirty;
    bool m_bLayered = false;
    bool m_bHostActive = false;
    bool m_bRedrawPosted = false;
    bool m_bFramePainted = false;
    bool m_bIconic = false; // minimised at the last position change
    bool m_bLayoutDirty = false;
    bool m_bTrackingLeave = false;
    SWindow* m_pCapture = nullptr;
    SWindow* m_pHover = nullptr;
    SWindow* m_pFocus = nullptr;
    ScopedIcon m_hBigIcon;
    ScopedIcon m_hSmallIcon;
};

} // namespace SOUI
