/*
 * Sets left alignment and no focus rectangle over SWindow's defaults.
 */
#include "kit/widgets/sstatic.h"

namespace SOUI {

SStatic::SStatic() {
    m_style.m_nAlign = DT_LEFT;
    m_style.m_bDrawFocusRect = FALSE;
}

} // namespace SOUI
