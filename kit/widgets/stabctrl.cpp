/*
 * Builds a tab control from "page" children. CreateChildren creates each page hidden, records it
 * in m_pages, and selects the initial page once all of them exist. SelectPage hides the old page
 * and shows the new one, UpdateLayout lays every page into the area below the tab strip, and
 * painting and clicks use TabRect to place tab i at a fixed step from the left. m_nCurrentPage is
 * -1 until the first selection and again after destruction.
 */
#include "kit/widgets/stabctrl.h"

#include "kit/application/sapp.h"
#include "kit/core/strconv.h"
#include "kit/core/strutil.h"

namespace SOUI {

HRESULT STabPage::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                               BOOL bLoading) {
    if (EqualNoCase(strAttribName, L"title")) {
        m_strTitle = GetStringValue(strValue, false);
        // The title is only drawn on the tab strip, so S_FALSE keeps AfterAttribute from
        // repainting or relaying out the page.
        return AfterAttribute(strAttribName, strValue, bLoading, S_FALSE);
    }
    return SWindow::SetAttribute(strAttribName, strValue, bLoading);
}

STabCtrl::STabCtrl() {
    // Focusable, so a click that misses every tab focuses the control through SWindow's handler.
    m_bFocusable = TRUE;
}

HRESULT STabCtrl::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                               BOOL bLoading) {
    HRESULT hr = S_OK;
    SLayoutSize size;
    if (EqualNoCase(strAttribName, L"tabWidth")) {
        // The comma operator stores the size before yielding S_OK. A value that does not parse
        // keeps the old size and reports E_FAIL.
        hr = size.parseString(strValue) ? (m_nTabWidth = size, S_OK) : E_FAIL;
    } else if (EqualNoCase(strAttribName, L"tabHeight")) {
        hr = size.parseString(strValue) ? (m_nTabHeight = size, S_OK) : E_FAIL;
    } else if (EqualNoCase(strAttribName, L"tabInterSize")) {
        hr = size.parseString(strValue) ? (m_nTabInterSize = size, S_OK) : E_FAIL;
    } else if (EqualNoCase(strAttribName, L"tabSkin")) {
        m_pTabSkin = strValue.IsEmpty() ? nullptr : GETSKIN(strValue, GetScale());
    } else if (EqualNoCase(strAttribName, L"curSel")) {
        // While loading, the index is only remembered, as no page exists yet, and CreateChildren
        // applies it. Later it selects at once. S_FALSE skips AfterAttribute because SelectPage
        // repaints for itself.
        m_nInitialPage = ToInt(strValue, 0);
        if (!bLoading)
            SelectPage(m_nInitialPage);
        hr = S_FALSE;
    } else {
        return SWindow::SetAttribute(strAttribName, strValue, bLoading);
    }
    return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

BOOL STabCtrl::CreateChildren(pugi::xml_node xmlNode) {
    for (pugi::xml_node child = xmlNode.first_child(); child; child = child.next_sibling()) {
        // Only element children named "page", in any case, are created. Any other child of the
        // node becomes no window here.
        if (child.type() != pugi::node_element || _stricmp(child.name(), "page") != 0)
            continue;
        auto* page = new STabPage();
        // Default attributes are set before InitFromXml, so the page's own XML overrides them.
        if (SApplication* app = SApplication::getSingletonPtr())
            app->SetSwndDefAttr(page);
        // Each page starts hidden, so only the selected one ever shows.
        page->SetVisible(FALSE);
        InsertChild(page);
        // Pages are indexed in document order.
        m_pages.push_back(page);
        page->InitFromXml(child);
    }
    int initial = m_nInitialPage;
    // Resetting to -1 keeps SelectPage from taking the initial index for the page already shown.
    // An out-of-range curSel falls back to page 0, and with no pages SelectPage(0) does nothing.
    m_nCurrentPage = -1;
    if (initial < 0 || initial >= GetPageCount())
        initial = 0;
    SelectPage(initial);
    return TRUE;
}

SWindow* STabCtrl::GetPage(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(nIndex)];
}

BOOL STabCtrl::SelectPage(int nIndex) {
    // Selecting the current page again returns FALSE and changes nothing.
    if (nIndex < 0 || nIndex >= GetPageCount() || nIndex == m_nCurrentPage)
        return FALSE;
    int old = m_nCurrentPage;
    // On the first selection GetPage(-1) is null, so there is nothing to hide.
    if (SWindow* oldPage = GetPage(old))
        oldPage->SetVisible(FALSE, TRUE);
    m_nCurrentPage = nIndex;
    SWindow* page = GetPage(nIndex);
    page->SetVisible(TRUE, TRUE);
    page->Invalidate();
    // The strip is repainted only when it has height, since a height of 0 hides it.
    if (m_nTabHeight.toPixelSize(GetScale()) > 0)
        Invalidate();
    return TRUE;
}

CRect STabCtrl::PageRect() const {
    CRect rc = GetClientRect();
    // The page area is the client rect below the strip. It collapses to an empty rect at the
    // bottom when the strip is taller than the client.
    rc.top += m_nTabHeight.toPixelSize(GetScale());
    if (rc.top > rc.bottom)
        rc.top = rc.bottom;
    return rc;
}

CRect STabCtrl::TabRect(int nIndex) const {
    CRect rc = GetClientRect();
    int scale = GetScale();
    int w = m_nTabWidth.toPixelSize(scale);
    int h = m_nTabHeight.toPixelSize(scale);
    int inter = m_nTabInterSize.toPixelSize(scale);
    // Tabs sit in one row from the left with no wrapping: with width 80 and gap 10, tab 2 starts
    // at left + 180.
    int x = rc.left + nIndex * (w + inter);
    return CRect(x, rc.top, x + w, rc.top + h);
}

void STabCtrl::UpdateLayout() {
    CRect rcPage = PageRect();
    // Every page gets the same page rect, shown or not, so a page shows at its place without a new
    // layout.
    for (STabPage* page : m_pages) {
        page->LayoutTo(rcPage);
    }
    for (SWindow* c = GetWindow(GSW_FIRSTCHILD); c; c = c->GetWindow(GSW_NEXTSIBLING)) {
        // Children that are not pages keep whatever rect they already have and only lay out their
        // own children.
        if (!c->IsClass(STabPage::GetClassName()))
            c->UpdateLayout();
    }
}

BOOL STabCtrl::OnEraseBkgnd(IRenderTarget* pRT) {
    // The control fills its normal-state colour and draws its skin in state 0, whatever its hover
    // or press state.
    FillBkgndColor(pRT, 0);
    if (m_pBgSkin) {
        CRect rc = GetClientRect();
        m_pBgSkin->Draw(pRT, &rc, 0);
    }
    return TRUE;
}

void STabCtrl::OnPaint(IRenderTarget* pRT) {
    int h = m_nTabHeight.toPixelSize(GetScale());
    int w = m_nTabWidth.toPixelSize(GetScale());
    // With no strip height or tab width there is no strip to draw.
    if (h <= 0 || w <= 0)
        return;
    SPainter painter;
    BeforePaint(pRT, painter);
    for (int i = 0; i < GetPageCount(); ++i) {
        CRect rc = TabRect(i);
        // The selected tab uses the skin's checked state.
        DWORD state = i == m_nCurrentPage ? WndState_Check : WndState_Normal;
        if (m_pTabSkin)
            m_pTabSkin->DrawByState(pRT, &rc, state);
        const SStringW& title = m_pages[static_cast<size_t>(i)]->GetTitle();
        if (!title.IsEmpty())
            pRT->DrawText(title, title.GetLength(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    AfterPaint(pRT, painter);
}

void STabCtrl::OnLButtonDown(UINT nFlags, CPoint pt) {
    for (int i = 0; i < GetPageCount(); ++i) {
        // A click on a tab selects it and stops there, so it neither focuses nor captures, even on
        // the current tab. A click elsewhere goes to SWindow's handler.
        if (TabRect(i).PtInRect(pt)) {
            SelectPage(i);
            return;
        }
    }
    SWindow::OnLButtonDown(nFlags, pt);
}

void STabCtrl::OnLButtonUp(UINT nFlags, CPoint pt) {
    SWindow::OnLButtonUp(nFlags, pt);
}

void STabCtrl::OnDestroy() {
    // Only the list is dropped. The page windows are children, destroyed with the rest by
    // DestroyAllChildren after WM_DESTROY.
    m_pages.clear();
    m_nCurrentPage = -1;
    SWindow::OnDestroy();
}

} // namespace SOUI
