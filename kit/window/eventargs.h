// Events a window fires. Every event no handler consumed reaches its host's HandleEvent.
#pragma once

#include "kit/core/sobject.h"

namespace SOUI {

enum {
    EVT_MOUSE_HOVER = 9000,
    EVT_MOUSE_LEAVE = 9001,
    EVT_LBUTTONDOWN = 9002,
    EVT_LBUTTONUP = 9003,
    EVT_CMD = 10000,
    EVT_TAB_SELCHANGED = 11000,
    EVT_SLIDER_POS = 17000,
};

class EventArgs {
public:
    explicit EventArgs(SObject* pSender);
    virtual ~EventArgs() = default;
    virtual int GetID() const = 0;
    virtual LPCWSTR GetName() const = 0;
    SObject* Sender() const { return sender; }

    SObject* sender;  // the window that fired it
    int idFrom;       // its id
    LPCWSTR nameFrom; // its name (never null)
    BOOL bubbleUp;    // the propagate flag: cleared by a handler that keeps it to itself
    UINT handled;     // how many handlers took it
};

// One event class per code; EventID is its code.
template <int Id> class TEventArgs : public EventArgs {
public:
    enum { EventID = Id };
    explicit TEventArgs(SObject* pSender) : EventArgs(pSender) {}
    int GetID() const override { return EventID; }
};

class EventSwndMouseHover : public TEventArgs<EVT_MOUSE_HOVER> {
public:
    using TEventArgs::TEventArgs;
    LPCWSTR GetName() const override { return L"EventSwndMouseHover"; }
};

class EventSwndMouseLeave : public TEventArgs<EVT_MOUSE_LEAVE> {
public:
    using TEventArgs::TEventArgs;
    LPCWSTR GetName() const override { return L"EventSwndMouseLeave"; }
};

class EventLButtonDown : public TEventArgs<EVT_LBUTTONDOWN> {
public:
    using TEventArgs::TEventArgs;
    LPCWSTR GetName() const override { return L"EventLButtonDown"; }
    POINT pt = {0, 0};
};

class EventLButtonUp : public TEventArgs<EVT_LBUTTONUP> {
public:
    using TEventArgs::TEventArgs;
    LPCWSTR GetName() const override { return L"EventLButtonUp"; }
    POINT pt = {0, 0};
};

class EventCmd : public TEventArgs<EVT_CMD> {
public:
    using TEventArgs::TEventArgs;
    LPCWSTR GetName() const override { return L"EventCmd"; }
};

class EventTabSelChanged : public TEventArgs<EVT_TAB_SELCHANGED> {
public:
    using TEventArgs::TEventArgs;
    LPCWSTR GetName() const override { return L"EventTabSelChanged"; }
    int uOldSel = -1;
    int uNewSel = -1;
};

// The user moved a slider (SetValue from code fires nothing).
class EventSliderPos : public TEventArgs<EVT_SLIDER_POS> {
public:
    using TEventArgs::TEventArgs;
    LPCWSTR GetName() const override { return L"EventSliderPos"; }
    int nPos = 0;
};

} // namespace SOUI
