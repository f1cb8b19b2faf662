/*
 * Makes a text link whose clickable area is the rectangle the text was last drawn in. DrawText
 * records that rectangle. The cursor, press, release, move and hover handlers pass to the window
 * only inside it. A release inside the text opens m_strHref through the shell. After
 * initialisation, an empty caption is replaced by the address.
 */
#include "controls/slink2.h"

#include "buildsettings.h"
#include "kit/res/uidef.h"

#include <shellapi.h>

using namespace SOUI;

namespace {
// The one address a layout can name without spelling it: a setting of the build.
const wchar_t kVendorUrlName[] = L"vendor_url";
} // namespace

SLink2::SLink2() {
    HRESULT hr = S_OK;
    m_style.SetAttribute(L"align", L"left", hr);
}

HRESULT SLink2::SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                             BOOL bLoading) {
    if (strAttribName.CompareNoCase(L"href") != 0)
        return SWindow::SetAttribute(strAttribName, strValue, bLoading);
    // Only the exact value "vendor_url" takes the build setting; any other value goes through the
    // string lookup.
    m_strHref = strValue == kVendorUrlName ? SStringW(ZUV_VENDOR_URL) : GetStringValue(strValue);
    return AfterAttribute(strAttribName, strValue, bLoading, S_FALSE);
}

void SLink2::OnInitFinished(pugi::xml_node xmlNode) {
    SWindow::OnInitFinished(xmlNode);
    if (GetWindowText(TRUE).IsEmpty())
        SetWindowText(m_strHref.c_str());
}

void SLink2::DrawText(IRenderTarget* pRT, LPCWSTR pszBuf, int cchText, LPRECT pRect, UINT uFormat) {
    // Measuring calls pass DT_CALCRECT and must not move the hit rectangle.
    if (!(uFormat & DT_CALCRECT))
        m_rcText = *pRect;
    SWindow::DrawText(pRT, pszBuf, cchText, pRect, uFormat);
}

BOOL SLink2::OnSetCursor(const CPoint& pt) {
    if (!m_rcText.PtInRect(pt))
        return FALSE;
    return SWindow::OnSetCursor(pt);
}

void SLink2::OnLButtonDown(UINT nFlags, CPoint pt) {
    if (m_rcText.PtInRect(pt))
        SWindow::OnLButtonDown(nFlags, pt);
}

void SLink2::OnLButtonUp(UINT nFlags, CPoint pt) {
    if (!m_rcText.PtInRect(pt)) {
        // A press that ends outside the text still frees the capture, and opens nothing.
        ReleaseCapture();
        return;
    }
    SWindow::OnLButtonUp(nFlags, pt);
    if (!m_strHref.IsEmpty())
        ::ShellExecuteW(nullptr, L"open", m_strHref.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void SLink2::OnMouseMove(UINT nFlags, CPoint pt) {
    const bool hover = (GetState() & WndState_Hover) != 0;
    if (m_rcText.PtInRect(pt)) {
        // Hover is raised from the move itself, so the hover state follows the text's edges rather
        // than the whole window.
        if (!hover)
            OnMouseHover(nFlags, pt);
    } else if (hover) {
        SWindow::OnMouseLeave();
    }
}

void SLink2::OnMouseHover(WPARAM wParam, CPoint pt) {
    if (m_rcText.PtInRect(pt))
        SWindow::OnMouseHover(wParam, pt);
}
