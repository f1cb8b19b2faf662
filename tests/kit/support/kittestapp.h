// The kit set up as a program does it, over the test executable's own resources.
#pragma once

#include "kit/application/sapp.h"
#include "kit/application/scomponentmgr.h"

#include <mutex>
#include <string>
#include <vector>

class KitTestApp {
public:
    KitTestApp();
    ~KitTestApp();
    KitTestApp(const KitTestApp&) = delete;
    KitTestApp& operator=(const KitTestApp&) = delete;

    SOUI::SApplication* app() const { return m_app; }
    SOUI::IResProvider* exeProvider() const { return m_exeProvider; }

private:
    SOUI::SComponentMgr m_components;
    SOUI::SAutoRefPtr<SOUI::IRenderFactory> m_renderFactory;
    SOUI::SAutoRefPtr<SOUI::IImgDecoderFactory> m_decoder;
    SOUI::SAutoRefPtr<SOUI::IResProvider> m_exeProvider;
    SOUI::SApplication* m_app = nullptr;
};

// Collects the kit's log lines while it lives, from every thread (the picture decoder
// logs on its own).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    bool Contains(const std::string& text) const;
    // The lines so far.
    static std::vector<std::string> Lines();

private:
    static void Add(const char* line);
    static inline std::mutex s_lock;
    static inline std::vector<std::string> s_lines;
};

// Pumps the thread's messages for a while (or until done() says so).
template <class Done> bool PumpUntil(Done done, unsigned timeoutMs = 2000) {
    DWORD start = GetTickCount();
    MSG msg;
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (!done())
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}
void PumpFor(unsigned ms);
