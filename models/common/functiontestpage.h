// The function-test page: the joystick's live state, drawn on every poll tick while the
// page is shown on a visible, foreground host. These are the pieces every model's page is
// made of; a model's UpdateTestView puts them together with its own widgets.
#pragma once

#include "kit/core/sstring.h"
#include "models/common/myhandlerbase.h"

#include <windows.h>
#include <dinput.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace SOUI {
class EventArgs;
class SAixsCtrl;
class SLampCtrl;
class SPovCtrlEx;
class SProgress;
class SWindow;
} // namespace SOUI

class CFunctionTestPage : public CMyHandlerBase {
public:
    // The page's lamps are "lamp1".."lamp<lampCount>".
    explicit CFunctionTestPage(int lampCount) : m_bActive(false), m_nLampCount(lampCount) {}

    // Keeps the root and looks the page's widgets up once: they live as long as the page.
    // A widget the layout lacks stays null and is skipped on every tick.
    void Init(SOUI::SWindow* pRoot) override;
    // The page has no command of its own: a command from inside it is taken and dropped.
    virtual bool HandleEvent(SOUI::EventArgs* pEvt);

    // Set by the device handler while the test page is the selected function page.
    bool m_bActive;

protected:
    // Active, and the host window is visible, not minimised and in the foreground.
    bool CanDraw() const;
    // The open joystick is this model's and was read by the last poll.
    static bool IsModelConnected(uint16_t model);

    // Widgets below the root, at any depth, by name (and class); null when missing.
    SOUI::SPovCtrlEx* FindHat(LPCWSTR name) const;
    SOUI::SProgress* FindGauge(LPCWSTR name) const;
    SOUI::SLampCtrl* FindLamp(LPCWSTR format, int n) const;

    void ShowConnectStatus(bool connected);
    void ShowStick(LONG x, LONG y);
    static void ShowHat(SOUI::SPovCtrlEx* pHat, DWORD pov);
    // Each lamp shows its number and is lit while its button is down. No buttons: all dark.
    void ShowLamps(const BYTE* pButtons);
    // A gauge of 0..255 from an axis of 0..65535.
    static void ShowGauge(SOUI::SProgress* pGauge, LONG axis);
    // X drives the left motor, Y the right; while button 1 is down the motors restart on
    // every tick, even at 0.
    static void RumbleWhileHeld(const DIJOYSTATE2& state, int leftStrength, int rightStrength);
    // The not-connected picture, the stick centred, the hats without direction, the lamps
    // dark; gauges keep their values.
    void ShowNotConnected(std::initializer_list<SOUI::SPovCtrlEx*> hats);

private:
    struct Lamp {
        SOUI::SLampCtrl* pLamp;
        int button; // rgbButtons index
        SOUI::SStringW number;
    };

    const int m_nLampCount;
    SOUI::SWindow* m_pStatus = nullptr;
    SOUI::SAixsCtrl* m_pStick = nullptr;
    std::vector<Lamp> m_lamps;
};
