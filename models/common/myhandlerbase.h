// Base of every device handler and page handler: it keeps the root window of its page.
#pragma once

namespace SOUI {
class SWindow;
}

class CMyHandlerBase {
public:
    CMyHandlerBase() : m_pRoot(nullptr) {}
    CMyHandlerBase(const CMyHandlerBase&) = delete;
    CMyHandlerBase& operator=(const CMyHandlerBase&) = delete;
    // The root belongs to the kit's window tree; a handler never releases it.
    virtual ~CMyHandlerBase() {}

    // Derived handlers override this and call it first.
    virtual void Init(SOUI::SWindow* pRoot) { m_pRoot = pRoot; }

protected:
    SOUI::SWindow* m_pRoot;
};
