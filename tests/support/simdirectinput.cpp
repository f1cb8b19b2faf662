/*
 * Simulates a DirectInput 8 object and its joystick devices over the shared state of a
 * SimJoystick, so tests can drive and inspect code that reads controllers. Each object holds a
 * pointer to the simulator and registers itself in the simulator's list under its mutex, so the
 * simulator can reach live objects and orphan them if it is destroyed first. Every call then looks
 * up its controller again by id or instance GUID under that lock. Devices follow the DirectInput
 * order of calls: SetDataFormat and SetCooperativeLevel before Acquire, then Poll and
 * GetDeviceState while acquired, and a lost or unplugged controller drops the acquisition.
 */
#include "tests/support/simdirectinput.h"

#include "tests/support/simjoystick.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwchar>

namespace zuvtest {

namespace {

// DirectInput names its properties by small numbers cast to GUID references.
bool IsProp(REFGUID rguid, REFGUID prop) {
    // Each property is a distinct small constant, so a reference bound to the same property has
    // the same address; comparing the addresses tells which property was passed without reading
    // any GUID bytes.
    return &rguid == &prop;
}

// True only for a header that heads a whole DIPROPDWORD, so the caller's buffer has room for the
// dwData written after it.
bool IsDwordHeader(LPCDIPROPHEADER pdiph) {
    return pdiph && pdiph->dwSize == sizeof(DIPROPDWORD) &&
           pdiph->dwHeaderSize == sizeof(DIPROPHEADER);
}

} // namespace

// ---- SimDirectInput ----

SimDirectInput::SimDirectInput(SimJoystick& sim) : m_pSim(&sim) {
    // Registration lets the simulator's destructor reach this object and orphan it if the
    // simulator goes first.
    std::lock_guard<std::mutex> guard(m_pSim->m_lock);
    m_pSim->m_directInputs.push_back(this);
}

SimDirectInput::~SimDirectInput() {
    // An orphaned object has nothing to unregister from: the simulator and its list are gone.
    if (!m_pSim)
        return;
    std::lock_guard<std::mutex> guard(m_pSim->m_lock);
    auto& objects = m_pSim->m_directInputs;
    objects.erase(std::remove(objects.begin(), objects.end(), this), objects.end());
}

HRESULT SimDirectInput::QueryInterface(REFIID riid, void** ppvObject) {
    if (!ppvObject)
        return E_POINTER;
    // Only the two interfaces the class implements are handed out, each with its own reference.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDirectInput8W)) {
        AddRef();
        *ppvObject = this;
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG SimDirectInput::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_ref));
}

ULONG SimDirectInput::Release() {
    // The decremented value is kept in a local because the member is gone once the object deletes
    // itself at zero.
    LONG ref = InterlockedDecrement(&m_ref);
    if (ref == 0)
        delete this;
    return static_cast<ULONG>(ref);
}

HRESULT SimDirectInput::CreateDevice(REFGUID rguid, LPDIRECTINPUTDEVICE8W* ppDevice,
                                     LPUNKNOWN pUnkOuter) {
    if (!m_pSim)
        return DIERR_NOTINITIALIZED;
    if (!ppDevice)
        return E_POINTER;
    *ppDevice = nullptr;
    if (pUnkOuter)
        return DIERR_NOAGGREGATION;
    int controllerId = 0;
    {
        // The controller is found and checked under the lock, but the device is built after the
        // block. Its constructor takes the same non-recursive mutex to register itself.
        std::lock_guard<std::mutex> guard(m_pSim->m_lock);
        SimJoystick::Controller* c = m_pSim->FindControllerByInstance(rguid);
        // A detached controller stays in the simulator's list, so the attached flag is what
        // rejects it.
        if (!c || !c->attached)
            return DIERR_DEVICENOTREG;
        if (c->desc.failCreate)
            return E_FAIL;
        controllerId = c->id;
    }
    *ppDevice = new SimDirectInputDevice(*m_pSim, controllerId);
    return DI_OK;
}

HRESULT SimDirectInput::EnumDevices(DWORD dwDevType, LPDIENUMDEVICESCALLBACKW lpCallback,
                                    LPVOID pvRef, DWORD dwFlags) {
    if (!m_pSim)
        return DIERR_NOTINITIALIZED;
    if (!lpCallback)
        return DIERR_INVALIDPARAM;
    std::vector<DIDEVICEINSTANCEW> instances;
    {
        std::lock_guard<std::mutex> guard(m_pSim->m_lock);
        // Counted before the failure check, so a failed enumeration still shows in Enumerations().
        ++m_pSim->m_enumerations;
        if (m_pSim->m_failEnumeration)
            return E_FAIL;
        const bool gameControllers =
            dwDevType == DI8DEVCLASS_GAMECTRL || dwDevType == DI8DEVCLASS_ALL;
        for (const SimJoystick::Controller& c : m_pSim->m_controllers) {
            // Any device class other than game controllers or all yields no devices, and detached
            // controllers are skipped.
            if (!gameControllers || !c.attached)
                continue;
            DIDEVICEINSTANCEW inst = {};
            inst.dwSize = sizeof(inst);
            inst.guidInstance = c.instance;
            // Data1 packs the vendor id into the low word and the product id into the high word:
            // vid 0x1234 with pid 0x5678 gives 0x56781234.
            inst.guidProduct = {
                MAKELONG(c.desc.vid, c.desc.pid), 0, 0, {0, 0, 'P', 'I', 'D', 'V', 'I', 'D'}};
            inst.dwDevType =
                DI8DEVTYPE_JOYSTICK | (DI8DEVTYPEJOYSTICK_STANDARD << 8) | DIDEVTYPE_HID;
            // The same ids give the name "Joystick 1234:5678", used for both instance and product
            // name.
            swprintf(inst.tszInstanceName, MAX_PATH, L"Joystick %04X:%04X", c.desc.vid, c.desc.pid);
            wcscpy(inst.tszProductName, inst.tszInstanceName);
            instances.push_back(inst);
        }
    }
    (void)dwFlags; // only attached controllers are known here
    // The callbacks run after the lock is released, so a callback may call back into the
    // simulator, for example through CreateDevice, without deadlocking on the mutex. A DIENUM_STOP
    // return ends the walk early.
    for (const DIDEVICEINSTANCEW& inst : instances)
        if (lpCallback(&inst, pvRef) == DIENUM_STOP)
            break;
    return DI_OK;
}

HRESULT SimDirectInput::GetDeviceStatus(REFGUID rguidInstance) {
    if (!m_pSim)
        return DIERR_NOTINITIALIZED;
    std::lock_guard<std::mutex> guard(m_pSim->m_lock);
    SimJoystick::Controller* c = m_pSim->FindControllerByInstance(rguidInstance);
    // An unknown GUID and a detached controller both report DI_NOTATTACHED.
    return c && c->attached ? DI_OK : DI_NOTATTACHED;
}

HRESULT SimDirectInput::RunControlPanel(HWND, DWORD) {
    return E_NOTIMPL;
}
HRESULT SimDirectInput::Initialize(HINSTANCE, DWORD) {
    // Succeeds without effect: the object is ready once constructed.
    return DI_OK;
}
HRESULT SimDirectInput::FindDevice(REFGUID, LPCWSTR, LPGUID) {
    return E_NOTIMPL;
}
HRESULT SimDirectInput::EnumDevicesBySemantics(LPCWSTR, LPDIACTIONFORMATW,
                                               LPDIENUMDEVICESBYSEMANTICSCBW, LPVOID, DWORD) {
    return E_NOTIMPL;
}
HRESULT SimDirectInput::ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK, LPDICONFIGUREDEVICESPARAMSW,
                                         DWORD, LPVOID) {
    return E_NOTIMPL;
}

// ---- SimDirectInputDevice ----

SimDirectInputDevice::SimDirectInputDevice(SimJoystick& sim, int controllerId)
    : m_pSim(&sim), m_controllerId(controllerId) {
    std::lock_guard<std::mutex> guard(m_pSim->m_lock);
    // The device list is what Acquire scans for competing devices on the same controller and what
    // LoseInput walks.
    m_pSim->m_devices.push_back(this);
}

SimDirectInputDevice::~SimDirectInputDevice() {
    if (!m_pSim)
        return;
    std::lock_guard<std::mutex> guard(m_pSim->m_lock);
    auto& devices = m_pSim->m_devices;
    devices.erase(std::remove(devices.begin(), devices.end(), this), devices.end());
}

HRESULT SimDirectInputDevice::QueryInterface(REFIID riid, void** ppvObject) {
    if (!ppvObject)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDirectInputDevice8W)) {
        AddRef();
        *ppvObject = this;
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG SimDirectInputDevice::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_ref));
}

ULONG SimDirectInputDevice::Release() {
    LONG ref = InterlockedDecrement(&m_ref);
    if (ref == 0)
        delete this;
    return static_cast<ULONG>(ref);
}

HRESULT SimDirectInputDevice::GetProperty(REFGUID rguidProp, LPDIPROPHEADER pdiph) {
    if (!m_pSim)
        return DIERR_NOTINITIALIZED;
    std::lock_guard<std::mutex> guard(m_pSim->m_lock);
    const SimJoystick::Controller* c = m_pSim->FindController(m_controllerId);
    // The header size is checked before any cast, because every supported property starts with a
    // standard DIPROPHEADER.
    if (!c || !pdiph || pdiph->dwHeaderSize != sizeof(DIPROPHEADER))
        return DIERR_INVALIDPARAM;
    if (IsProp(rguidProp, DIPROP_VIDPID) || IsProp(rguidProp, DIPROP_JOYSTICKID)) {
        // Both DWORD properties apply to the whole device only, so they need DIPH_DEVICE with
        // object 0.
        if (!IsDwordHeader(pdiph) || pdiph->dwHow != DIPH_DEVICE || pdiph->dwObj != 0)
            return DIERR_INVALIDPARAM;
        auto* dw = reinterpret_cast<DIPROPDWORD*>(pdiph);
        // DIPROP_VIDPID packs the ids as EnumDevices does: vendor id in the low word, product id
        // in the high word.
        dw->dwData = IsProp(rguidProp, DIPROP_VIDPID) ? MAKELONG(c->desc.vid, c->desc.pid)
                                                      : c->desc.joystickId;
        return DI_OK;
    }
    if (IsProp(rguidProp, DIPROP_GUIDANDPATH)) {
        if (pdiph->dwSize != sizeof(DIPROPGUIDANDPATH) || pdiph->dwHow != DIPH_DEVICE ||
            pdiph->dwObj != 0)
            return DIERR_INVALIDPARAM;
        // A controller described without a HID path has no interface to report.
        if (c->desc.hidPath.empty())
            return DIERR_UNSUPPORTED;
        auto* gp = reinterpret_cast<DIPROPGUIDANDPATH*>(pdiph);
        gp->guidClass = SimJoystick::HidGuid();
        // The path is cut to MAX_PATH - 1 characters and terminated explicitly, because wcsncpy
        // leaves a truncated copy unterminated.
        wcsncpy(gp->wszPath, c->desc.hidPath.c_str(), MAX_PATH - 1);
        gp->wszPath[MAX_PATH - 1] = L'\0';
        return DI_OK;
    }
    return DIERR_UNSUPPORTED;
}

HRESULT SimDirectInputDevice::SetProperty(REFGUID rguidProp, LPCDIPROPHEADER pdiph) {
    if (!m_pSim)
        return DIERR_NOTINITIALIZED;
    // Only the dead zone can be set. Every other property is refused before its header is looked
    // at.
    if (!IsProp(rguidProp, DIPROP_DEADZONE))
        return DIERR_UNSUPPORTED;
    // The dead zone is addressed by byte offset into the data format, so a data format must
    // already be set.
    if (!IsDwordHeader(pdiph) || pdiph->dwHow != DIPH_BYOFFSET || m_dataSize == 0)
        return DIERR_INVALIDPARAM;
    const DWORD offset = pdiph->dwObj;
    // Axes are LONGs at the start of DIJOYSTATE2: six at offsets 0 to 20 and the two sliders at 24
    // and 28. This limit is therefore 28, and offsets 0, 4, …, 28 name the eight axes.
    const DWORD lastAxis = offsetof(DIJOYSTATE2, rglSlider) + sizeof(LONG);
    if (offset % sizeof(LONG) != 0 || offset > lastAxis)
        return DIERR_OBJECTNOTFOUND;
    DWORD value = reinterpret_cast<const DIPROPDWORD*>(pdiph)->dwData;
    // Dead zones are in hundredths of a percent, so 10000 means the whole range.
    if (value > 10000)
        return DIERR_INVALIDPARAM;
    std::lock_guard<std::mutex> guard(m_pSim->m_lock);
    if (SimJoystick::Controller* c = m_pSim->FindController(m_controllerId))
        c->setup.deadZones[offset] = value;
    return DI_OK;
}

HRESULT SimDirectInputDevice::Acquire() {
    if (!m_pSim)
        return DIERR_NOTINITIALIZED;
    std::lock_guard<std::mutex> guard(m_pSim->m_lock);
    SimJoystick::Controller* c = m_pSim->FindController(m_controllerId);
    if (!c)
        return DIERR_INVALIDPARAM;
    // Counted before every other check, so Acquires() includes calls that fail.
    ++c->acquires;
    if (m_dataSize == 0)
        return DIERR_INVALIDPARAM;
    // Unplugging is reported before the injected failures, which only count down while attached.
    if (!c->attached)
        return DIERR_UNPLUGGED;
    // Each call consumes one injected failure: with failedAcquires at 2, the first two attached
    // Acquires return DIERR_INPUTLOST and the third can succeed.
    if (c->failedAcquires > 0) {
        --c->failedAcquires;
        return DIERR_INPUTLOST;
    }
    // Acquiring twice succeeds with S_FALSE and changes nothing.
    if (m_bAcquired)
        return S_FALSE;
    // Two kinds of conflict exist on the same controller. Another device is acquired exclusively,
    // or this one is exclusive while another is acquired at all. Two non-exclusive devices may be
    // acquired together.
    for (SimDirectInputDevice* other : m_pSim->m_devices)
        if (other != this && other->m_controllerId == m_controllerId &&
            (other->IsAcquiredExclusive() || (m_coopFlags & DISCL_EXCLUSIVE && other->m_bAcquired)))
            return DIERR_OTHERAPPHASPRIO;
    m_bAcquired = true;
    // A fresh acquisition clears any input loss flagged while unacquired.
    m_bInputLost = false;
    return DI_OK;
}

HRESULT SimDirectInputDevice::Unacquire() {
    if (!m_pSim)
        return DIERR_NOTINITIALIZED;
    std::lock_guard<std::mutex> guard(m_pSim->m_lock);
    if (!m_bAcquired)
        return DI_NOEFFECT;
    m_bAcquired = false;
    return DI_OK;
}

HRESULT SimDirectInputDevice::Poll() {
    if (!m_pSim)
        return DIERR_NOTINITIALIZED;
    std::lock_guard<std::mutex> guard(m_pSim->m_lock);
    const SimJoystick::Controller* c = m_pSim->FindController(m_controllerId);
    // Not being acquired is reported before the controller's state, so an unacquired device never
    // sees DIERR_INPUTLOST.
    if (!m_bAcquired)
        return DIERR_NOTACQUIRED;
    if (!c || !c->attached || m_bInputLost) {
        // Losing input drops the acquisition and clears the flag, so the caller's next Acquire
        // starts clean and the loss is reported once.
        m_bAcquired = false;
        m_bInputLost = false;
        return DIERR_INPUTLOST;
    }
    return DI_OK;
}

HRESULT SimDirectInputDevice::GetDeviceState(DWORD cbData, LPVOID lpvData) {
    if (!m_pSim)
        return DIERR_NOTINITIALIZED;
    std::lock_guard<std::mutex> guard(m_pSim->m_lock);
    SimJoystick::Controller* c = m_pSim->FindController(m_controllerId);
    if (!m_bAcquired)
        return DIERR_NOTACQUIRED;
    // The read copies a whole DIJOYSTATE2, so the buffer size must equal both the size set by
    // SetDataFormat and that structure.
    if (!lpvData || cbData != m_dataSize || cbData != sizeof(DIJOYSTATE2))
        return DIERR_INVALIDPARAM;
    if (!c || !c->attached || m_bInputLost) {
        m_bAcquired = false;
        m_bInputLost = false;
        return DIERR_INPUTLOST;
    }
    // Counted only for reads that return data.
    ++c->stateReads;
    std::memcpy(lpvData, &c->state, sizeof(DIJOYSTATE2));
    return DI_OK;
}

HRESULT SimDirectInputDevice::SetDataFormat(LPCDIDATAFORMAT lpdf) {
    if (!m_pSim)
        return DIERR_NOTINITIALIZED;
    if (!lpdf || lpdf->dwSize != sizeof(DIDATAFORMAT) ||
        lpdf->dwObjSize != sizeof(DIOBJECTDATAFORMAT))
        return DIERR_INVALIDPARAM;
    std::lock_guard<std::mutex> guard(m_pSim->m_lock);
    // The format is locked while acquired, as in DirectInput.
    if (m_bAcquired)
        return DIERR_ACQUIRED;
    // Both standard joystick formats are accepted. Only their data size is checked, not the object
    // list.
    if (lpdf->dwDataSize != sizeof(DIJOYSTATE2) && lpdf->dwDataSize != sizeof(DIJOYSTATE))
        return DIERR_INVALIDPARAM;
    m_dataSize = lpdf->dwDataSize;
    // Mirrored into the controller's setup so tests can check which format the code under test
    // chose.
    if (SimJoystick::Controller* c = m_pSim->FindController(m_controllerId))
        c->setup.dataFormatSize = m_dataSize;
    return DI_OK;
}

HRESULT SimDirectInputDevice::SetCooperativeLevel(HWND hwnd, DWORD dwFlags) {
    if (!m_pSim)
        return DIERR_NOTINITIALIZED;
    // Exactly one flag of each pair must be given: both exclusive and non-exclusive leave access
    // equal to neither, and the call is refused.
    const DWORD access = dwFlags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
    const DWORD focus = dwFlags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
    if ((access != DISCL_EXCLUSIVE && access != DISCL_NONEXCLUSIVE) ||
        (focus != DISCL_FOREGROUND && focus != DISCL_BACKGROUND))
        return DIERR_INVALIDPARAM;
    // The window is checked before the lock is taken.
    if (!::IsWindow(hwnd))
        return E_HANDLE;
    std::lock_guard<std::mutex> guard(m_pSim->m_lock);
    if (m_bAcquired)
        return DIERR_ACQUIRED;
    // Kept on the device for Acquire's conflict rule and also recorded with the window in the
    // controller's setup.
    m_coopFlags = dwFlags;
    if (SimJoystick::Controller* c = m_pSim->FindController(m_controllerId)) {
        c->setup.coopWindow = hwnd;
        c->setup.coopFlags = dwFlags;
    }
    return DI_OK;
}

HRESULT SimDirectInputDevice::GetDeviceInfo(LPDIDEVICEINSTANCEW pdidi) {
    if (!m_pSim)
        return DIERR_NOTINITIALIZED;
    std::lock_guard<std::mutex> guard(m_pSim->m_lock);
    const SimJoystick::Controller* c = m_pSim->FindController(m_controllerId);
    // Only the standard structure size is accepted, and only the instance GUID, product GUID and
    // type are filled.
    if (!c || !pdidi || pdidi->dwSize != sizeof(DIDEVICEINSTANCEW))
        return DIERR_INVALIDPARAM;
    pdidi->guidInstance = c->instance;
    pdidi->guidProduct = {
        MAKELONG(c->desc.vid, c->desc.pid), 0, 0, {0, 0, 'P', 'I', 'D', 'V', 'I', 'D'}};
    // Unlike EnumDevices, the joystick subtype is not added here.
    pdidi->dwDevType = DI8DEVTYPE_JOYSTICK | DIDEVTYPE_HID;
    return DI_OK;
}

HRESULT SimDirectInputDevice::GetCapabilities(LPDIDEVCAPS) {
    return E_NOTIMPL;
}
HRESULT SimDirectInputDevice::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKW, LPVOID, DWORD) {
    return E_NOTIMPL;
}
HRESULT SimDirectInputDevice::GetDeviceData(DWORD, LPDIDEVICEOBJECTDATA, LPDWORD, DWORD) {
    // The device only offers immediate state, so buffered data is always refused.
    return DIERR_NOTBUFFERED;
}
HRESULT SimDirectInputDevice::SetEventNotification(HANDLE) {
    return E_NOTIMPL;
}
HRESULT SimDirectInputDevice::GetObjectInfo(LPDIDEVICEOBJECTINSTANCEW, DWORD, DWORD) {
    return E_NOTIMPL;
}
HRESULT SimDirectInputDevice::RunControlPanel(HWND, DWORD) {
    return E_NOTIMPL;
}
HRESULT SimDirectInputDevice::Initialize(HINSTANCE, DWORD, REFGUID) {
    return DI_OK;
}
HRESULT SimDirectInputDevice::CreateEffect(REFGUID, LPCDIEFFECT, LPDIRECTINPUTEFFECT*, LPUNKNOWN) {
    return DIERR_UNSUPPORTED;
}
HRESULT SimDirectInputDevice::EnumEffects(LPDIENUMEFFECTSCALLBACKW, LPVOID, DWORD) {
    // Succeeds without calling the callback: the device lists no effects.
    return DI_OK;
}
HRESULT SimDirectInputDevice::GetEffectInfo(LPDIEFFECTINFOW, REFGUID) {
    return DIERR_DEVICENOTREG;
}
HRESULT SimDirectInputDevice::GetForceFeedbackState(LPDWORD) {
    return DIERR_UNSUPPORTED;
}
HRESULT SimDirectInputDevice::SendForceFeedbackCommand(DWORD) {
    return DIERR_UNSUPPORTED;
}
HRESULT SimDirectInputDevice::EnumCreatedEffectObjects(LPDIENUMCREATEDEFFECTOBJECTSCALLBACK, LPVOID,
                                                       DWORD) {
    return DI_OK;
}
HRESULT SimDirectInputDevice::Escape(LPDIEFFESCAPE) {
    return DIERR_UNSUPPORTED;
}
HRESULT SimDirectInputDevice::SendDeviceData(DWORD, LPCDIDEVICEOBJECTDATA, LPDWORD, DWORD) {
    return DIERR_UNSUPPORTED;
}
HRESULT SimDirectInputDevice::EnumEffectsInFile(LPCWSTR, LPDIENUMEFFECTSINFILECALLBACK, LPVOID,
                                                DWORD) {
    return E_NOTIMPL;
}
HRESULT SimDirectInputDevice::WriteEffectToFile(LPCWSTR, DWORD, LPDIFILEEFFECT, DWORD) {
    return E_NOTIMPL;
}
HRESULT SimDirectInputDevice::BuildActionMap(LPDIACTIONFORMATW, LPCWSTR, DWORD) {
    return E_NOTIMPL;
}
HRESULT SimDirectInputDevice::SetActionMap(LPDIACTIONFORMATW, LPCWSTR, DWORD) {
    return E_NOTIMPL;
}
HRESULT SimDirectInputDevice::GetImageInfo(LPDIDEVICEIMAGEINFOHEADERW) {
    return E_NOTIMPL;
}

} // namespace zuvtest
