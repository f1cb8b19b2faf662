/*
 * Copies the sender's id and name, using 0 and "" without them. Events start bubbling and with no
 * handlers counted.
 */
#include "kit/window/eventargs.h"

namespace SOUI {

EventArgs::EventArgs(SObject* pSender)
    : sender(pSender), idFrom(pSender ? pSender->GetID() : 0),
      nameFrom(pSender && pSender->GetName() ? pSender->GetName() : L""), bubbleUp(TRUE),
      handled(0) {}

} // namespace SOUI
