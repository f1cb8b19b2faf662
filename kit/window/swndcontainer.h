// What a window tree needs of its host: the native window, events, redraw, mouse capture,
// hover and focus, scale and translation context.
#pragma once

#include "kit/core/srect.h"

namespace SOUI {

class SWindow;
class EventArgs;

struct ISwndContainer {
    virtual HWND GetHostHwnd() = 0;
    // The host is its thread's active window, as its activation messages last said. Windows
    // may activate a window in its own thread yet refuse it the foreground.
    virtual BOOL IsHostActive() = 0;
    // The last stop of an event the tree did not consume.
    virtual BOOL OnFireEvent(EventArgs& evt) = 0;
    virtual void OnRedraw(const CRect& rc) = 0;
    virtual void OnRelayout() = 0;
    virtual SWindow* GetCapture() = 0;
    virtual void OnSetSwndCapture(SWindow* pWnd) = 0;
    virtual void OnReleaseSwndCapture() = 0;
    virtual SWindow* GetHover() = 0;
    virtual SWindow* GetFocus() = 0;
    virtual void OnSetSwndFocus(SWindow* pWnd) = 0;
    // A window leaves the tree: the host forgets it as capture, hover or focus.
    virtual void OnWindowDestroyed(SWindow* pWnd) = 0;
    virtual int GetScale() const = 0;
    virtual LPCWSTR GetTranslatorContext() const = 0;

protected:
    virtual ~ISwndContainer() = default;
};

} // namespace SOUI
