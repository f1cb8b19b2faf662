// A text link: shows its address (or its own text), follows the mouse over the text with
// the hand cursor and its hover font, and opens the address with the shell when clicked.
#pragma once

#include "kit/window/swindow.h"

class SLink2 : public SOUI::SWindow {
    SOUI_CLASS_NAME(SOUI::SWindow, L"link2")
public:
    SLink2();

    // "href": the address; a value naming a string stands for that string, and
    // "vendor_url" for the vendor's web page of this build.
    HRESULT SetAttribute(const SOUI::SStringW& strAttribName, const SOUI::SStringW& strValue,
                         BOOL bLoading) override;
    using SOUI::SWindow::SetAttribute;
    void OnInitFinished(pugi::xml_node xmlNode) override;
    BOOL OnSetCursor(const SOUI::CPoint& pt) override;
    void DrawText(SOUI::IRenderTarget* pRT, LPCWSTR pszBuf, int cchText, LPRECT pRect,
                  UINT uFormat) override;

    const SOUI::SStringW& GetHref() const { return m_strHref; }

protected:
    ~SLink2() override = default;

    void OnLButtonDown(UINT nFlags, SOUI::CPoint pt) override;
    void OnLButtonUp(UINT nFlags, SOUI::CPoint pt) override;
    void OnMouseMove(UINT nFlags, SOUI::CPoint pt) override;
    void OnMouseHover(WPARAM wParam, SOUI::CPoint pt) override;

    // Where the text was last drawn (host coordinates): the only part that reacts.
    SOUI::CRect m_rcText;
    SOUI::SStringW m_strHref;
};
