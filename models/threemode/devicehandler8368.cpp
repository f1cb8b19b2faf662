/*
 * Implements the page hooks of model 8368's device pages, which TModelDeviceHandler receives as
 * its Pages type. It also instantiates that handler once.
 */
#include "models/threemode/devicehandler8368.h"

template class TModelDeviceHandler<ZUV8368::HandlerTraits8368>;

namespace ZUV8368 {

// Only the two key-map pages and the setting page hold an owner; the test page gets none.
void CDevicePages8368::SetOwner(IDeviceHandler* pOwner) {
    m_keymapPage.m_pOwner = pOwner;
    m_keymapPageB.m_pOwner = pOwner;
    m_settingPage.m_pOwner = pOwner;
}

void CDevicePages8368::InitPages(SOUI::STabCtrl& pages) {
    // Page indices come from the PAGE_* constants, so the tab order must match them.
    InitFunctionPage(m_keymapPage, pages.GetPage(PAGE_KEYMAP_A));
    InitFunctionPage(m_keymapPageB, pages.GetPage(PAGE_KEYMAP_B));
    InitFunctionPage(m_settingPage, pages.GetPage(PAGE_SETTING));
    InitFunctionPage(m_testPage, pages.GetPage(PAGE_TEST));
}

bool CDevicePages8368::OfferEvent(SOUI::EventArgs* pEvt) {
    // Short-circuits: the first page that handles the event hides it from the rest, so this order
    // decides between pages that could both claim it.
    return m_keymapPage.HandleEvent(pEvt) || m_keymapPageB.HandleEvent(pEvt) ||
           m_testPage.HandleEvent(pEvt) || m_settingPage.HandleEvent(pEvt);
}

void CDevicePages8368::RefreshPages() {
    m_keymapPage.Refresh();
    m_keymapPageB.Refresh();
    m_settingPage.Refresh();
}

// Maps captions 0 to 3 to page indices and anything else to -1. Caption 0 gives page B only if B
// was the last key-map page selected. Otherwise it gives A, including before any key-map page was
// selected, while m_nLastKeymapPage is still -1.
int CDevicePages8368::FunctionPageOfCaption(int caption) const {
    switch (caption) {
    case 0:
        return m_nLastKeymapPage == PAGE_KEYMAP_B ? PAGE_KEYMAP_B : PAGE_KEYMAP_A;
    case 1:
        return PAGE_SETTING;
    case 2:
        return PAGE_TEST;
    case 3:
        return PAGE_ABOUT;
    default:
        return -1;
    }
}

void CDevicePages8368::OnPageSelected(int page) {
    // Remembers which key-map page caption 0 returns to.
    if (page == PAGE_KEYMAP_A || page == PAGE_KEYMAP_B)
        m_nLastKeymapPage = page;
    // Active only while the test page is the selected page.
    m_testPage.m_bActive = page == PAGE_TEST;
}

} // namespace ZUV8368
