// The root of a host's window tree, built from the layout's "root" element.
#pragma once

#include "kit/window/swindow.h"

namespace SOUI {

class SHostWnd;

class SRootWindow : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"root")
public:
    explicit SRootWindow(SHostWnd* pHostWnd) : m_pHostWnd(pHostWnd) {}
    SHostWnd* GetHostWnd() const { return m_pHostWnd; }
    // Sizes the root to the host's client area and lays the tree out.
    void SetHostRect(const CRect& rc);

private:
    SHostWnd* m_pHostWnd;
};

} // namespace SOUI
