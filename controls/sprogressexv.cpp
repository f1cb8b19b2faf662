/*
 * Paints the gauge. The background skin covers the client area. The position skin covers either
 * the lower part in proportion to the value or a one-pixel column at the value's place. The lying
 * gauge also shows the percentage text.
 */
#include "controls/sprogressexv.h"

#include <cstdint>

using namespace SOUI;

void SProgressExV::OnPaint(IRenderTarget* pRT) {
    SPainter painter;
    BeforePaint(pRT, painter);
    const int span = m_nMaxValue - m_nMinValue;
    // Without both skins or with an empty range there is nothing to show.
    if (m_pSkinBg && m_pSkinPos && span != 0) {
        const CRect rc = GetClientRect();
        m_pSkinBg->Draw(pRT, &rc, 0);
        const int part = m_nValue - m_nMinValue;
        CRect rcPos = rc;
        if (m_bVertical) {
            // The product is taken in 64 bits so that large heights times wide ranges stay in
            // range. With range 0 to 200, value 50 and height 80, the fill starts 20 pixels above
            // the bottom.
            rcPos.top =
                rc.bottom - static_cast<int>(static_cast<int64_t>(rc.Height()) * part / span);
        } else {
            int x = rc.left + static_cast<int>(static_cast<int64_t>(rc.Width()) * part / span);
            // The marker is clamped to the client area, so a value at or past the maximum draws at
            // the last column.
            if (x <= rc.left)
                x = rc.left;
            if (x >= rc.right)
                x = rc.right - 1;
            rcPos.left = x;
            rcPos.right = x + 1;
        }
        m_pSkinPos->Draw(pRT, &rcPos, 0);
        if (m_bShowPercent && !m_bVertical) {
            // The percentage truncates: a value of 1 in a range of 3 shows 33%.
            SStringW text = SStringW::Formatted(L"%d%%", part * 100 / span);
            CRect rcText = GetWindowRect();
            pRT->DrawText(text.c_str(), text.GetLength(), &rcText,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
    AfterPaint(pRT, painter);
}
