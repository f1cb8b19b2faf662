/*
 * Places the root window over the host's client rectangle through LayoutTo.
 */
#include "kit/host/srootwindow.h"

namespace SOUI {

void SRootWindow::SetHostRect(const CRect& rc) {
    LayoutTo(rc);
}

} // namespace SOUI
