// The function-test page: the joystick's live state, drawn on every poll tick while the
// page is shown on a visible, foreground host. These are the pieces every model's page is
// made of; a model's UpdateTestView puts them together with its own widgets.
#pragma once

#include "models/common/myhandlerbase.h"

#include <windows.h>
#include <dinput.h>

#include <cstdint>
#include <initializer_list>

namespace SOUI {
class EventArgs;
}

class CFunctionTestPage : public CMyHandlerBase {
public:
    CFunctionTestPage() : m_bActive(false) {}

    // The page has no command of its own: a command from inside it is taken and dropped.
    virtual bool HandleEvent(SOUI::EventArgs* pEvt);

    // Set by the device handler while the test page is the selected function page.
    bool m_bActive;

protected:
    // Active, and the host window is visible, not minimised and in the foreground.
    bool CanDraw() const;
    // The open joystick is this model's and was read by the last poll.
    static bool IsModelConnected(uint16_t model);

    void ShowConnectStatus(bool connected);
    void ShowStick(LONG x, LONG y);
    void ShowHat(LPCWSTR name, DWORD pov);
    // Lamps "lamp1".."lamp<count>", each with its number; lit while its button is down.
    // No buttons: all dark.
    void ShowLamps(int count, const BYTE* pButtons);
    // A gauge of 0..255 from an axis of 0..65535.
    void ShowGauge(LPCWSTR name, LONG axis);
    // X drives the left motor, Y the right; while button 1 is down the motors restart on
    // every tick, even at 0.
    static void RumbleWhileHeld(const DIJOYSTATE2& state, int leftStrength, int rightStrength);
    // The not-connected picture, the stick centred, the hats without direction, the lamps
    // dark; gauges keep their values.
    void ShowNotConnected(int lampCount, std::initializer_list<LPCWSTR> hats);
};
