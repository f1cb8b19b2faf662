// "tabctrl": pages ("page" children, each with a "title") of which one is shown, under an
// optional strip of tabs ("tabWidth", "tabHeight", "tabInterSize", "tabSkin"; a height of 0
// hides it). "curSel" is the page shown first.
#pragma once

#include "kit/window/swindow.h"

#include <vector>

namespace SOUI {

class STabPage : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"page")
public:
    HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                         BOOL bLoading) override;
    using SWindow::SetAttribute;
    const SStringW& GetTitle() const { return m_strTitle; }

private:
    SStringW m_strTitle;
};

class STabCtrl : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"tabctrl")
public:
    STabCtrl();
    HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                         BOOL bLoading) override;
    using SWindow::SetAttribute;
    BOOL CreateChildren(pugi::xml_node xmlNode) override;
    void UpdateLayout() override;

    // Shows page nIndex. Nothing happens (false) for an index out of range or the page
    // already shown.
    BOOL SelectPage(int nIndex);
    int GetCurSel() const { return m_nCurrentPage; }
    // The page window, or null out of range.
    SWindow* GetPage(int nIndex) const;
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }

protected:
    BOOL OnEraseBkgnd(IRenderTarget* pRT) override;
    void OnPaint(IRenderTarget* pRT) override;
    void OnLButtonDown(UINT nFlags, CPoint pt) override;
    void OnLButtonUp(UINT nFlags, CPoint pt) override;
    void OnDestroy() override;
    CRect TabRect(int nIndex) const;
    CRect PageRect() const;

    std::vector<STabPage*> m_pages;
    int m_nCurrentPage = -1;
    int m_nInitialPage = 0;
    SLayoutSize m_nTabWidth = SLayoutSize(80.0f);
    SLayoutSize m_nTabHeight = SLayoutSize(30.0f);
    SLayoutSize m_nTabInterSize;
    SAutoRefPtr<ISkinObj> m_pTabSkin;
};

} // namespace SOUI
