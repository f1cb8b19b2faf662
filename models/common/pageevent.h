// The rule every page handler applies before it looks at an event: a page takes nothing
// before it has its root, nor from a window outside it.
#pragma once

#include "kit/window/swindow.h"

inline bool IsEventForPage(const SOUI::SWindow* pRoot, const SOUI::EventArgs* pEvt) {
    if (!pRoot || !pEvt)
        return false;
    const SOUI::SWindow* pSender = SOUI::sobj_cast<SOUI::SWindow>(pEvt->Sender());
    return !pSender || pSender == pRoot || pSender->IsDescendant(pRoot);
}
