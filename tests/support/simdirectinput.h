// The simulated DirectInput 8 object and device (COM objects of the simulated joystick).
#pragma once

#include <windows.h>
#include <dinput.h>

namespace zuvtest {

class SimJoystick;

// The DirectInput 8 root object handed out by SimJoystick::DirectInput8Create, created with one
// reference and destroyed by its last Release.
class SimDirectInput final : public IDirectInput8W {
public:
    explicit SimDirectInput(SimJoystick& sim);

    STDMETHOD_(HRESULT, QueryInterface)(REFIID riid, void** ppvObject) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    STDMETHOD(CreateDevice)
    (REFGUID rguid, LPDIRECTINPUTDEVICE8W* ppDevice, LPUNKNOWN pUnkOuter) override;
    STDMETHOD(EnumDevices)
    (DWORD dwDevType, LPDIENUMDEVICESCALLBACKW lpCallback, LPVOID pvRef, DWORD dwFlags) override;
    STDMETHOD(GetDeviceStatus)(REFGUID rguidInstance) override;
    STDMETHOD(RunControlPanel)(HWND hwndOwner, DWORD dwFlags) override;
    STDMETHOD(Initialize)(HINSTANCE hinst, DWORD dwVersion) override;
    STDMETHOD(FindDevice)(REFGUID rguid, LPCWSTR pszName, LPGUID pguidInstance) override;
    STDMETHOD(EnumDevicesBySemantics)
    (LPCWSTR ptszUserName, LPDIACTIONFORMATW lpdiActionFormat,
     LPDIENUMDEVICESBYSEMANTICSCBW lpCallback, LPVOID pvRef, DWORD dwFlags) override;
    STDMETHOD(ConfigureDevices)
    (LPDICONFIGUREDEVICESCALLBACK lpdiCallback, LPDICONFIGUREDEVICESPARAMSW lpdiCDParams,
     DWORD dwFlags, LPVOID pvRefData) override;

    // The simulator went away first: every call fails from now on.
    void Orphan() { m_pSim = nullptr; }

private:
    // Private so that only Release can destroy the object; instances live on the heap and are
    // reference counted.
    ~SimDirectInput();
    // Null after Orphan, which every method checks before touching the simulator.
    SimJoystick* m_pSim;
    // The creator holds the first reference.
    LONG m_ref = 1;
};

// A simulated joystick device bound to one controller id. The simulator lists it while it lives.
class SimDirectInputDevice final : public IDirectInputDevice8W {
public:
    SimDirectInputDevice(SimJoystick& sim, int controllerId);

    STDMETHOD_(HRESULT, QueryInterface)(REFIID riid, void** ppvObject) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    STDMETHOD(GetCapabilities)(LPDIDEVCAPS lpDIDevCaps) override;
    STDMETHOD(EnumObjects)
    (LPDIENUMDEVICEOBJECTSCALLBACKW lpCallback, LPVOID pvRef, DWORD dwFlags) override;
    STDMETHOD(GetProperty)(REFGUID rguidProp, LPDIPROPHEADER pdiph) override;
    STDMETHOD(SetProperty)(REFGUID rguidProp, LPCDIPROPHEADER pdiph) override;
    STDMETHOD(Acquire)() override;
    STDMETHOD(Unacquire)() override;
    STDMETHOD(GetDeviceState)(DWORD cbData, LPVOID lpvData) override;
    STDMETHOD(GetDeviceData)
    (DWORD cbObjectData, LPDIDEVICEOBJECTDATA rgdod, LPDWORD pdwInOut, DWORD dwFlags) override;
    STDMETHOD(SetDataFormat)(LPCDIDATAFORMAT lpdf) override;
    STDMETHOD(SetEventNotification)(HANDLE hEvent) override;
    STDMETHOD(SetCooperativeLevel)(HWND hwnd, DWORD dwFlags) override;
    STDMETHOD(GetObjectInfo)(LPDIDEVICEOBJECTINSTANCEW pdidoi, DWORD dwObj, DWORD dwHow) override;
    STDMETHOD(GetDeviceInfo)(LPDIDEVICEINSTANCEW pdidi) override;
    STDMETHOD(RunControlPanel)(HWND hwndOwner, DWORD dwFlags) override;
    STDMETHOD(Initialize)(HINSTANCE hinst, DWORD dwVersion, REFGUID rguid) override;
    STDMETHOD(CreateEffect)
    (REFGUID rguid, LPCDIEFFECT lpeff, LPDIRECTINPUTEFFECT* ppdeff, LPUNKNOWN punkOuter) override;
    STDMETHOD(EnumEffects)
    (LPDIENUMEFFECTSCALLBACKW lpCallback, LPVOID pvRef, DWORD dwEffType) override;
    STDMETHOD(GetEffectInfo)(LPDIEFFECTINFOW pdei, REFGUID rguid) override;
    STDMETHOD(GetForceFeedbackState)(LPDWORD pdwOut) override;
    STDMETHOD(SendForceFeedbackCommand)(DWORD dwFlags) override;
    STDMETHOD(EnumCreatedEffectObjects)
    (LPDIENUMCREATEDEFFECTOBJECTSCALLBACK lpCallback, LPVOID pvRef, DWORD fl) override;
    STDMETHOD(Escape)(LPDIEFFESCAPE pesc) override;
    STDMETHOD(Poll)() override;
    STDMETHOD(SendDeviceData)
    (DWORD cbObjectData, LPCDIDEVICEOBJECTDATA rgdod, LPDWORD pdwInOut, DWORD fl) override;
    STDMETHOD(EnumEffectsInFile)
    (LPCWSTR lpszFileName, LPDIENUMEFFECTSINFILECALLBACK pec, LPVOID pvRef, DWORD dwFlags) override;
    STDMETHOD(WriteEffectToFile)
    (LPCWSTR lpszFileName, DWORD dwEntries, LPDIFILEEFFECT rgDiFileEft, DWORD dwFlags) override;
    STDMETHOD(BuildActionMap)
    (LPDIACTIONFORMATW lpdiaf, LPCWSTR lpszUserName, DWORD dwFlags) override;
    STDMETHOD(SetActionMap)(LPDIACTIONFORMATW lpdiaf, LPCWSTR lpszUserName, DWORD dwFlags) override;
    STDMETHOD(GetImageInfo)(LPDIDEVICEIMAGEINFOHEADERW lpdiDevImageInfoHeader) override;

    // Used by SimJoystick::LoseInput to find the devices of a controller.
    int ControllerId() const { return m_controllerId; }
    // Lets Acquire on another device of the same controller see an exclusive hold.
    bool IsAcquiredExclusive() const { return m_bAcquired && (m_coopFlags & DISCL_EXCLUSIVE); }
    // Flags the loss only while acquired, so an unacquired device is not affected and its next
    // Acquire is not blocked.
    void LoseInput() { m_bInputLost = m_bAcquired; }
    // Called by the simulator's destructor. Every later call returns DIERR_NOTINITIALIZED.
    void Orphan() { m_pSim = nullptr; }

private:
    ~SimDirectInputDevice();
    SimJoystick* m_pSim;
    // Resolved to a controller again on every call, so a controller that has gone yields errors
    // rather than a dangling pointer.
    int m_controllerId;
    LONG m_ref = 1;
    DWORD m_dataSize = 0; // of the data format set, 0 before
    // Flags from SetCooperativeLevel. Zero before that call, which Acquire treats as
    // non-exclusive.
    DWORD m_coopFlags = 0;
    // Cleared by Unacquire and by the first Poll or GetDeviceState that finds input lost.
    bool m_bAcquired = false;
    // Set by LoseInput and reported as DIERR_INPUTLOST by the next Poll or GetDeviceState.
    bool m_bInputLost = false;
};

} // namespace zuvtest
