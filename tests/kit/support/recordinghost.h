// Hosts that record every event reaching their sink, or every rectangle they are asked to
// draw again.
#pragma once

#include "kit/host/shostdialog.h"
#include "kit/host/shostwnd.h"
#include "kit/window/swindow.h"

#include <string>
#include <vector>

struct RecordedEvent {
    int id;
    std::wstring name;
    int idFrom;
};

template <class Base> class TRecordingHost : public Base {
public:
    using Base::Base;
    BOOL HandleEvent(SOUI::EventArgs* pEvt) override {
        events.push_back({pEvt->GetID(), pEvt->nameFrom, pEvt->idFrom});
        if (takeEvents) {
            pEvt->bubbleUp = FALSE;
            return TRUE;
        }
        return Base::HandleEvent(pEvt);
    }
    int Count(int id, const wchar_t* name = nullptr) const {
        int n = 0;
        for (const RecordedEvent& e : events) {
            if (e.id == id && (!name || e.name == name))
                ++n;
        }
        return n;
    }
    std::vector<RecordedEvent> events;
    bool takeEvents = false;
};

// Keeps every rectangle the host's windows ask to have drawn again.
template <class Base> class TRedrawLog : public Base {
public:
    using Base::Base;
    void OnRedraw(const SOUI::CRect& rc) override {
        redrawn.push_back(rc);
        Base::OnRedraw(rc);
    }
    std::vector<SOUI::CRect> redrawn;
};

using RecordingHost = TRecordingHost<SOUI::SHostWnd>;
using RecordingDialog = TRecordingHost<SOUI::SHostDialog>;

// Mouse input as the system would deliver it, in the host's client coordinates.
inline void SendMouse(HWND hWnd, UINT msg, int x, int y, WPARAM keys = 0) {
    SendMessageW(hWnd, msg, keys, MAKELPARAM(x, y));
}
inline void Click(HWND hWnd, int x, int y) {
    SendMouse(hWnd, WM_MOUSEMOVE, x, y);
    SendMouse(hWnd, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    SendMouse(hWnd, WM_LBUTTONUP, x, y);
}
