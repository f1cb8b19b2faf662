// Makes CreateWindowExW on this thread fail, before the window's first message, for windows
// of one title: a computer short of window resources, as the system reports it.
#pragma once

#include <windows.h>

#include <string>

class RefuseWindowCreation {
public:
    explicit RefuseWindowCreation(std::wstring title) {
        s_title = std::move(title);
        m_hook = ::SetWindowsHookExW(WH_CBT, &Hook, nullptr, ::GetCurrentThreadId());
    }
    ~RefuseWindowCreation() {
        if (m_hook)
            ::UnhookWindowsHookEx(m_hook);
    }
    RefuseWindowCreation(const RefuseWindowCreation&) = delete;
    RefuseWindowCreation& operator=(const RefuseWindowCreation&) = delete;
    bool Installed() const { return m_hook != nullptr; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            auto* cbt = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
            LPCWSTR name = cbt->lpcs->lpszName;
            if (name && s_title == name)
                return 1;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline std::wstring s_title;
    HHOOK m_hook = nullptr;
};
