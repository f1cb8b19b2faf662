#include "device/directinputjoystick.h"

#include "device/deviceplatform.h"
#include "device/rumble.h"

CDirectInputJoystick g_joystick;

namespace {

// How often one poll calls Acquire again while DirectInput reports lost input.
constexpr int kMaxAcquireTries = 5;

constexpr DWORD kDeadZone = 500; // 5 % in DirectInput's units of 1/10000

HRESULT GetDwordProperty(IDirectInputDevice8W* pDevice, REFGUID prop, DWORD& value) {
    DIPROPDWORD dw = {};
    dw.diph.dwSize = sizeof(dw);
    dw.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    dw.diph.dwObj = 0;
    dw.diph.dwHow = DIPH_DEVICE;
    HRESULT hr = pDevice->GetProperty(prop, &dw.diph);
    if (SUCCEEDED(hr))
        value = dw.dwData;
    return hr;
}

} // namespace

CDirectInputJoystick::CDirectInputJoystick() = default;

CDirectInputJoystick::~CDirectInputJoystick() {
    Close();
    // The rumble is let go without waiting for its thread. This runs as the process ends, after
    // the entry point returns (or, in a library, in its detach under the loader lock), where a
    // thread still starting or ending may need a lock the exit holds: a wait could hang the
    // exit. The thread holds its own reference: when it ends first, its last release closes
    // its handles; otherwise they end with the process.
    m_pRumble.Reset();
}

bool CDirectInputJoystick::Open(uint16_t wVid, uint16_t wPid) {
    return OpenFirstOf(wVid, &wPid, 1);
}

bool CDirectInputJoystick::OpenFirstOf(uint16_t wVid, const uint16_t* pPids, size_t nPids) {
    IDirectInput8W* pDirectInput = nullptr;
    HRESULT hr = DevicePlatform().DirectInput8Create(::GetModuleHandleW(nullptr),
                                                     DIRECTINPUT_VERSION, IID_IDirectInput8W,
                                                     reinterpret_cast<void**>(&pDirectInput));
    if (FAILED(hr) || !pDirectInput)
        return false;
    {
        // Opened again without Close: the device of the last Open must not stay behind.
        CAutoLock lock(m_lock);
        ReleaseDevice();
    }
    m_pDirectInput.Attach(pDirectInput);

    m_wVid = 0;
    m_wPid = 0;
    JoystickEnumContext ctx = {m_pDirectInput, &m_pDevice, wVid, pPids, 0, nPids, 0, 0};
    {
        CAutoLock lock(m_lock);
        hr = m_pDirectInput->EnumDevices(DI8DEVCLASS_GAMECTRL, &EnumDevicesCallback, &ctx,
                                         DIEDFL_ATTACHEDONLY);
        if (FAILED(hr) || !ctx.bFound) {
            ReleaseDevice();
            return false;
        }
    }
    m_wVid = wVid;
    m_wPid = ctx.wPid;
    return true;
}

BOOL CALLBACK CDirectInputJoystick::EnumDevicesCallback(const DIDEVICEINSTANCEW* pInstance,
                                                        void* pContext) {
    auto* ctx = static_cast<JoystickEnumContext*>(pContext);
    SOUI::ComPtr<IDirectInputDevice8W> device;
    if (FAILED(
            ctx->pDirectInput->CreateDevice(pInstance->guidInstance, device.Receive(), nullptr)) ||
        !device)
        return DIENUM_CONTINUE;
    DWORD vidPid = 0;
    DWORD joystickId = 0;
    if (FAILED(GetDwordProperty(device, DIPROP_VIDPID, vidPid)) ||
        FAILED(GetDwordProperty(device, DIPROP_JOYSTICKID, joystickId)) ||
        LOWORD(vidPid) != ctx->wVid)
        return DIENUM_CONTINUE;
    // Only an earlier product than the one held replaces it: among controllers of one
    // product, the first in enumeration order stays.
    size_t rank = 0;
    while (rank < ctx->nMatchRank && ctx->pPids[rank] != HIWORD(vidPid))
        ++rank;
    if (rank >= ctx->nMatchRank)
        return DIENUM_CONTINUE;
    ctx->pDevice->Attach(device.Detach());
    ctx->wPid = HIWORD(vidPid);
    ctx->nMatchRank = rank;
    ctx->wJoystickId = static_cast<uint16_t>(joystickId);
    ctx->bFound = 1;
    return rank == 0 ? DIENUM_STOP : DIENUM_CONTINUE;
}

bool CDirectInputJoystick::SetupDevice(IDirectInputDevice8W* pDevice, HWND hWnd) {
    if (!pDevice)
        return false;
    CAutoLock lock(m_lock);
    if (FAILED(pDevice->SetDataFormat(&c_dfDIJoystick2)))
        return false;
    if (FAILED(pDevice->SetCooperativeLevel(hWnd, DISCL_EXCLUSIVE | DISCL_BACKGROUND)))
        return false;
    for (DWORD offset : {DIJOFS_X, DIJOFS_Y, DIJOFS_Z, DIJOFS_RZ}) {
        DIPROPDWORD deadZone = {};
        deadZone.diph.dwSize = sizeof(deadZone);
        deadZone.diph.dwHeaderSize = sizeof(DIPROPHEADER);
        deadZone.diph.dwObj = offset;
        deadZone.diph.dwHow = DIPH_BYOFFSET;
        deadZone.dwData = kDeadZone;
        pDevice->SetProperty(DIPROP_DEADZONE, &deadZone.diph);
    }
    return true;
}

int CDirectInputJoystick::Poll(IDirectInputDevice8W* pDevice) {
    if (!pDevice)
        return 1;
    CAutoLock lock(m_lock);
    HRESULT hr = pDevice->Poll();
    if (SUCCEEDED(hr)) {
        DIJOYSTATE2 state = {};
        hr = pDevice->GetDeviceState(sizeof(state), &state);
        if (FAILED(hr))
            return static_cast<int>(hr);
        m_joyState = state;
        return 0;
    }
    // Not acquired yet, or input lost: acquire now and read from the next tick on.
    hr = pDevice->Acquire();
    for (int tries = 1; hr == DIERR_INPUTLOST && tries < kMaxAcquireTries; ++tries)
        hr = pDevice->Acquire();
    return 1;
}

void CDirectInputJoystick::Close() {
    CAutoLock lock(m_lock);
    ReleaseDevice();
    m_pDirectInput.Reset();
}

void CDirectInputJoystick::ReleaseDevice() {
    if (m_pDevice) {
        m_pDevice->Unacquire();
        m_pDevice.Reset();
    }
}
