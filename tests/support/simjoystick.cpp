/*
 * Simulates the system services a joystick driver layer calls — DirectInput creation, device
 * notifications, HID queries, SetupDi enumeration and file I/O on HID interfaces — over one world
 * of controllers and interfaces that tests build, perturb and inspect. Construction binds the
 * simulator as the device platform and destruction restores the previous one, so calls made while
 * it lives land here. A single mutex guards all state. Only window messages, the write delay and
 * the close delay run outside it, so the code under test can call back in. Handles, registrations,
 * device sets and preparsed data are tracked in maps so tests can count what leaked, and the
 * destructor frees what remains.
 */
#include "tests/support/simjoystick.h"

#include "tests/support/simdirectinput.h"

#include "buildsettings.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace zuvtest {

namespace {

// The HID interface class {4D1E55B2-F16F-11CF-88CB-001111000030}.
const GUID kHidGuid = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

// Paths are compared case-insensitively by lowering both sides with this helper.
std::wstring Lower(std::wstring s) {
    for (wchar_t& c : s)
        c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

// Tokens handed out for device information sets and preparsed data.
struct Token {
    // Only the address of a Token matters: it is a unique handle value the maps key on.
    int unused;
};

} // namespace

// The manual-reset shutdown event stays signalled once set, so every waiting writer or closer
// wakes.
SimJoystick::SimJoystick() : m_hShutdown(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    m_pPrevious = BindDevicePlatform(this);
}

SimJoystick::~SimJoystick() {
    // Unbinding comes first so no new calls reach this object while it is torn down. Setting the
    // event then cuts short any write or close delay still waiting.
    BindDevicePlatform(m_pPrevious);
    ::SetEvent(m_hShutdown);
    std::lock_guard<std::mutex> guard(m_lock);
    // COM objects may outlive the simulator, so they are told to stop using it instead of being
    // deleted.
    for (SimDirectInput* object : m_directInputs)
        object->Orphan();
    for (SimDirectInputDevice* device : m_devices)
        device->Orphan();
    for (auto& entry : m_handles)
        ::CloseHandle(entry.first);
    for (auto& entry : m_infoSets)
        delete static_cast<Token*>(entry.first);
    for (auto& entry : m_preparsed)
        delete static_cast<Token*>(entry.first);
    ::CloseHandle(m_hShutdown);
}

const GUID& SimJoystick::HidGuid() {
    return kHidGuid;
}

// The instance is masked to 16 bits to fit its four hex digits. With vid 0x1234, pid 0x0001, mi 0
// and instance 3, the path contains "vid_1234&pid_0001&mi_00" and "2c5e0003".
std::wstring SimJoystick::InterfacePath(uint16_t vid, uint16_t pid, int mi, int instance) {
    wchar_t path[MAX_PATH];
    swprintf(path, MAX_PATH,
             L"\\\\?\\hid#vid_%04x&pid_%04x&mi_%02x#8&2c5e%04x&0&0000#"
             L"{4d1e55b2-f16f-11cf-88cb-001111000030}",
             vid, pid, mi, instance & 0xFFFF);
    return path;
}

// The vendor id comes from the build settings, so the model matches what the code under test looks
// for. The instance only varies the HID path.
SimController SimJoystick::Model(uint16_t pid, uint16_t joystickId, int instance) {
    SimController c;
    c.vid = static_cast<uint16_t>(ZUV_VENDOR_ID);
    c.pid = pid;
    c.joystickId = joystickId;
    c.hidPath = InterfacePath(c.vid, pid, 0, instance);
    return c;
}

// ---- the world the tests set ----

int SimJoystick::Attach(const SimController& desc) {
    // m_nextId is one counter shared by controllers, interfaces, handles and registrations, so
    // every id and serial it hands out is distinct.
    std::lock_guard<std::mutex> guard(m_lock);
    Controller c = {};
    c.id = m_nextId++;
    c.desc = desc;
    // Data1 differs per controller: id 3 gives 0x5A000003. This is what FindControllerByInstance
    // matches when DirectInput calls name a device.
    c.instance = {0x5A000000u + static_cast<unsigned long>(c.id),
                  0x1234,
                  0x11E9,
                  {0x80, 0x01, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
    c.attached = true;
    // The stick starts at rest: the main axes are mid-range and every POV reads 0xFFFFFFFF,
    // DirectInput's centred value.
    c.state.lX = c.state.lY = c.state.lZ = c.state.lRz = 32767;
    for (DWORD& pov : c.state.rgdwPOV)
        pov = 0xFFFFFFFF;
    m_controllers.push_back(c);
    // A controller described without a HID path is seen only through DirectInput.
    if (!desc.hidPath.empty()) {
        SimHidInterface iface;
        iface.path = desc.hidPath;
        iface.vid = desc.vid;
        iface.pid = desc.pid;
        AddInterfaceLocked(iface);
    }
    return c.id;
}

int SimJoystick::PlugIn(const SimController& desc) {
    // Attach releases the lock before the broadcast, which must run unlocked.
    int id = Attach(desc);
    if (!desc.hidPath.empty())
        SendToRegistered(DBT_DEVICEARRIVAL, desc.hidPath);
    return id;
}

void SimJoystick::Detach(int id) {
    std::lock_guard<std::mutex> guard(m_lock);
    Controller* c = FindController(id);
    // Detaching twice, or detaching an unknown id, does nothing.
    if (!c || !c->attached)
        return;
    // The controller stays listed, so tests can still read its counters and state. Its interfaces
    // go, so new opens fail and writes on open handles report the device as disconnected.
    c->attached = false;
    const std::wstring path = Lower(c->desc.hidPath);
    m_interfaces.erase(
        std::remove_if(m_interfaces.begin(), m_interfaces.end(),
                       [&](const Interface& i) { return Lower(i.desc.path) == path; }),
        m_interfaces.end());
}

void SimJoystick::PullOut(int id) {
    std::wstring path;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // The path is taken only while still attached, so pulling out an already detached
        // controller sends no removal message.
        if (const Controller* c = FindController(id))
            path = c->attached ? c->desc.hidPath : std::wstring();
    }
    Detach(id);
    if (!path.empty())
        SendToRegistered(DBT_DEVICEREMOVECOMPLETE, path);
}

void SimJoystick::SetState(int id, const DIJOYSTATE2& state) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (Controller* c = FindController(id))
        c->state = state;
}

DIJOYSTATE2 SimJoystick::GetState(int id) const {
    std::lock_guard<std::mutex> guard(m_lock);
    const Controller* c = FindController(id);
    return c ? c->state : DIJOYSTATE2{};
}

void SimJoystick::MoveStick(int id, LONG x, LONG y) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (Controller* c = FindController(id)) {
        c->state.lX = x;
        c->state.lY = y;
    }
}

void SimJoystick::PressButton(int id, int button, bool down) {
    std::lock_guard<std::mutex> guard(m_lock);
    Controller* c = FindController(id);
    // Buttons are numbered from 1: button 1 sets rgbButtons[0] to 0x80. Numbers outside 1 to 128
    // are ignored.
    if (c && button >= 1 && button <= 128)
        c->state.rgbButtons[button - 1] = down ? 0x80 : 0;
}

void SimJoystick::LoseInput(int id, int failedAcquires) {
    std::lock_guard<std::mutex> guard(m_lock);
    Controller* c = FindController(id);
    if (!c)
        return;
    // Later Acquires fail this many times; devices now acquired lose input at their next read.
    c->failedAcquires = failedAcquires;
    for (SimDirectInputDevice* device : m_devices)
        if (device->ControllerId() == id)
            device->LoseInput();
}

void SimJoystick::AddHidInterface(const SimHidInterface& iface) {
    std::lock_guard<std::mutex> guard(m_lock);
    AddInterfaceLocked(iface);
}

void SimJoystick::RemoveHidInterface(const std::wstring& path) {
    std::lock_guard<std::mutex> guard(m_lock);
    const std::wstring lower = Lower(path);
    m_interfaces.erase(
        std::remove_if(m_interfaces.begin(), m_interfaces.end(),
                       [&](const Interface& i) { return Lower(i.desc.path) == lower; }),
        m_interfaces.end());
}

void SimJoystick::RefuseOpen(const std::wstring& path, bool refuse) {
    std::lock_guard<std::mutex> guard(m_lock);
    const std::wstring lower = Lower(path);
    // Every interface with a matching path is updated, and an unknown path changes nothing.
    for (Interface& i : m_interfaces)
        if (Lower(i.desc.path) == lower)
            i.desc.refuseOpen = refuse;
}

void SimJoystick::BroadcastInterface(WPARAM event, const std::wstring& path) {
    // Sends an arbitrary event for a path without changing the world, for tests of how
    // notifications alone are handled.
    SendToRegistered(event, path);
}

void SimJoystick::FailDirectInputCreate(bool fail) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_failCreate = fail;
}

void SimJoystick::FailEnumeration(bool fail) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_failEnumeration = fail;
}

void SimJoystick::RefuseRegistration(bool refuse) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_refuseRegistration = refuse;
}

void SimJoystick::RefuseFeatureReport(size_t index) {
    std::lock_guard<std::mutex> guard(m_lock);
    // The index counts from the reports seen so far: with 5 already seen, index 0 refuses the next
    // report and index 2 the third after now.
    m_refusedFeatures.push_back(m_featuresSeen + index);
}

void SimJoystick::RefuseAllFeatureReports(bool refuse) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_refuseAllFeatures = refuse;
}

void SimJoystick::SetWriteDelay(DWORD ms) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_writeDelayMs = ms;
}

void SimJoystick::IgnoreWriteCancel(bool ignore) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_ignoreCancel = ignore;
}

void SimJoystick::SetWriteCancelDelay(DWORD ms) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_writeCancelDelayMs = ms;
}

void SimJoystick::SetCloseDelay(DWORD ms) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_closeDelayMs = ms;
}

void SimJoystick::FailWritesOf(const std::vector<uint8_t>& bytes, int count) {
    std::lock_guard<std::mutex> guard(m_lock);
    // A positive count fails that many matching writes, a negative one fails them all, and 0 turns
    // the failure off. WriteFile only counts down while the count is positive.
    m_failBytes = bytes;
    m_failCount = count;
}

// ---- what arrived ----

std::vector<SimFeatureReport> SimJoystick::FeatureReports() const {
    std::lock_guard<std::mutex> guard(m_lock);
    // Returned by copy so tests can read them while other threads keep writing.
    return m_featureReports;
}

std::vector<SimOutputReport> SimJoystick::OutputReports() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_outputReports;
}

void SimJoystick::ClearReports() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_featureReports.clear();
    m_outputReports.clear();
}

int SimJoystick::WritesStarted() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_writesStarted;
}

int SimJoystick::WritesCancelled() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_writesCancelled;
}

int SimJoystick::WritesFailed() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_writesFailed;
}

SimDeviceSetup SimJoystick::Setup(int id) const {
    std::lock_guard<std::mutex> guard(m_lock);
    const Controller* c = FindController(id);
    return c ? c->setup : SimDeviceSetup{};
}

int SimJoystick::Acquires(int id) const {
    std::lock_guard<std::mutex> guard(m_lock);
    const Controller* c = FindController(id);
    return c ? c->acquires : 0;
}

int SimJoystick::StateReads(int id) const {
    std::lock_guard<std::mutex> guard(m_lock);
    const Controller* c = FindController(id);
    return c ? c->stateReads : 0;
}

int SimJoystick::Enumerations() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_enumerations;
}

int SimJoystick::OpenHandles() const {
    std::lock_guard<std::mutex> guard(m_lock);
    // Counts the handles opened through this simulator's CreateFileW and not yet closed through
    // its CloseHandle.
    return static_cast<int>(m_handles.size());
}

bool SimJoystick::IsHandleOpen(HANDLE h) const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_handles.count(h) != 0;
}

int SimJoystick::LiveDirectInputs() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_directInputs.size());
}

int SimJoystick::LiveDevices() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_devices.size());
}

int SimJoystick::LivePreparsedData() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_preparsed.size());
}

int SimJoystick::LiveDeviceInfoSets() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_infoSets.size());
}

int SimJoystick::Registrations() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_registrations.size());
}

// ---- lookups, under the lock ----

SimJoystick::Controller* SimJoystick::FindController(int id) {
    for (Controller& c : m_controllers)
        if (c.id == id)
            return &c;
    return nullptr;
}

const SimJoystick::Controller* SimJoystick::FindController(int id) const {
    // Shares the lookup with the non-const overload. The caller must hold the lock.
    return const_cast<SimJoystick*>(this)->FindController(id);
}

SimJoystick::Controller* SimJoystick::FindControllerByInstance(const GUID& instance) {
    for (Controller& c : m_controllers)
        if (IsEqualGUID(c.instance, instance))
            return &c;
    return nullptr;
}

// Returns null once the interface has been removed, which callers holding an old serial treat as a
// disconnected device.
const SimJoystick::Interface* SimJoystick::FindInterface(int serial) const {
    for (const Interface& i : m_interfaces)
        if (i.serial == serial)
            return &i;
    return nullptr;
}

const SimJoystick::Interface* SimJoystick::FindInterfaceByPath(const std::wstring& path) const {
    // Interface paths are not case-sensitive.
    const std::wstring lower = Lower(path);
    for (const Interface& i : m_interfaces)
        if (Lower(i.desc.path) == lower)
            return &i;
    return nullptr;
}

const SimJoystick::OpenHandle* SimJoystick::FindHandle(HANDLE h) const {
    auto it = m_handles.find(h);
    return it == m_handles.end() ? nullptr : &it->second;
}

// The caller must already hold m_lock; Attach uses it for that reason.
void SimJoystick::AddInterfaceLocked(const SimHidInterface& iface) {
    m_interfaces.push_back({m_nextId++, iface});
}

// Delivered the way the system does: a message sent to each window registered for the
// interface class, carrying the interface name; never under the lock, since the window
// re-opens the joystick from inside.
void SimJoystick::SendToRegistered(WPARAM event, const std::wstring& path) {
    std::vector<HWND> windows;
    {
        // Recipients are collected under the lock and messaged after it is released. Only
        // registrations for the HID class get the message.
        std::lock_guard<std::mutex> guard(m_lock);
        for (const auto& entry : m_registrations)
            if (IsEqualGUID(entry.second.classGuid, kHidGuid))
                windows.push_back(entry.second.hWnd);
    }
    const size_t nameOffset = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
    // The record holds the header up to dbcc_name and then the path with its terminator: a
    // 40-character path takes the offset plus 82 bytes.
    const size_t size = nameOffset + (path.size() + 1) * sizeof(wchar_t);
    // The buffer is at least the whole structure, so the header fields can be written even for a
    // short path, while dbcc_size still states the exact length.
    std::vector<BYTE> record(std::max(size, sizeof(DEV_BROADCAST_DEVICEINTERFACE_W)));
    auto* bcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(record.data());
    bcast->dbcc_size = static_cast<DWORD>(size);
    bcast->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    bcast->dbcc_classguid = kHidGuid;
    std::memcpy(bcast->dbcc_name, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
    for (HWND hWnd : windows)
        if (::IsWindow(hWnd))
            ::SendMessageW(hWnd, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(bcast));
}

// ---- IDevicePlatform ----

HRESULT SimJoystick::DirectInput8Create(HINSTANCE hInst, DWORD dwVersion, REFIID riid,
                                        void** ppvOut) {
    if (!ppvOut)
        return E_POINTER;
    *ppvOut = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // The injected failure is checked before any argument, so it wins even over bad input.
        if (m_failCreate)
            return E_FAIL;
    }
    if (!hInst)
        return DIERR_INVALIDPARAM;
    // Only version 0x0800 is accepted.
    if (dwVersion != 0x0800)
        return DIERR_OLDDIRECTINPUTVERSION;
    if (!IsEqualIID(riid, IID_IDirectInput8W))
        return E_NOINTERFACE;
    *ppvOut = static_cast<IDirectInput8W*>(new SimDirectInput(*this));
    return DI_OK;
}

HDEVNOTIFY SimJoystick::RegisterDeviceNotificationW(HANDLE hRecipient, void* pFilter,
                                                    DWORD dwFlags) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto* filter = static_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(pFilter);
    HWND hWnd = static_cast<HWND>(hRecipient);
    // The low two bits of the flags choose the recipient kind, and only window recipients are
    // modelled.
    if (m_refuseRegistration || !filter || (dwFlags & 0x3) != DEVICE_NOTIFY_WINDOW_HANDLE ||
        !::IsWindow(hWnd) || filter->dbcc_devicetype != DBT_DEVTYP_DEVICEINTERFACE ||
        filter->dbcc_size < sizeof(DEV_BROADCAST_DEVICEINTERFACE_W)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Tokens count up from 0x5EE00000 using the shared id counter, so each registration gets a
    // distinct non-null value.
    auto token = reinterpret_cast<HDEVNOTIFY>(static_cast<uintptr_t>(0x5EE00000u + m_nextId++));
    m_registrations[token] = {hWnd, filter->dbcc_classguid};
    return token;
}

BOOL SimJoystick::UnregisterDeviceNotification(HDEVNOTIFY hNotify) {
    std::lock_guard<std::mutex> guard(m_lock);
    // Unregistering an unknown or already removed token returns FALSE.
    return m_registrations.erase(hNotify) ? TRUE : FALSE;
}

void SimJoystick::HidD_GetHidGuid(GUID* pGuid) {
    *pGuid = kHidGuid;
}

HANDLE SimJoystick::CreateFileW(LPCWSTR pszPath, DWORD dwAccess, DWORD dwShare,
                                SECURITY_ATTRIBUTES*, DWORD dwDisposition, DWORD dwFlags, HANDLE) {
    std::lock_guard<std::mutex> guard(m_lock);
    const Interface* iface = pszPath ? FindInterfaceByPath(pszPath) : nullptr;
    // Only existing interfaces can be opened. A path is found whatever its letter case.
    if (!iface || dwDisposition != OPEN_EXISTING) {
        ::SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // The joystick's interfaces are shared with the system's own reader: an open that does
    // not share both ways, or one the interface refuses, is denied.
    if (iface->desc.refuseOpen ||
        (dwShare & (FILE_SHARE_READ | FILE_SHARE_WRITE)) != (FILE_SHARE_READ | FILE_SHARE_WRITE)) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if ((dwAccess & (GENERIC_READ | GENERIC_WRITE)) != (GENERIC_READ | GENERIC_WRITE) ||
        dwFlags != 0) {
        // Only synchronous read-write handles are modelled.
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // A real event object gives a unique handle value the process owns. It is recorded with the
    // interface serial, the path and an open serial that tells this open apart from earlier ones.
    HANDLE token = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    m_handles[token] = {iface->serial, iface->desc.path, m_nextId++};
    return token;
}

BOOL SimJoystick::CloseHandle(HANDLE h) {
    DWORD delay = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        delay = m_closeDelayMs;
    }
    // The delay is waited out without the lock, on the shutdown event, so the destructor ends it
    // at once.
    if (delay)
        ::WaitForSingleObject(m_hShutdown, delay);
    std::lock_guard<std::mutex> guard(m_lock);
    // Only handles this simulator opened and has not yet closed are accepted, so a second close
    // fails.
    if (!m_handles.erase(h)) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    ::CloseHandle(h);
    return TRUE;
}

BOOLEAN SimJoystick::HidD_SetFeature(HANDLE h, void* pReport, ULONG cbReport) {
    std::lock_guard<std::mutex> guard(m_lock);
    const OpenHandle* open = FindHandle(h);
    const Interface* iface = open ? FindInterface(open->serial) : nullptr;
    // The report must have exactly the interface's feature length. Wrong sizes are not recorded
    // and do not advance the count of reports seen.
    if (!iface || !pReport || cbReport != iface->desc.featureLength)
        return FALSE;
    // Every well-formed report takes the next index, refused or not, which is what
    // RefuseFeatureReport counts against.
    const size_t index = m_featuresSeen++;
    const bool refused = m_refuseAllFeatures ||
                         std::find(m_refusedFeatures.begin(), m_refusedFeatures.end(), index) !=
                             m_refusedFeatures.end();
    auto* bytes = static_cast<const uint8_t*>(pReport);
    m_featureReports.push_back(
        {open->path, std::vector<uint8_t>(bytes, bytes + cbReport), !refused, open->open});
    return refused ? FALSE : TRUE;
}

// The interface handles are synchronous: the write returns when the device took the report,
// and the event of the OVERLAPPED record is set by then.
BOOL SimJoystick::WriteFile(HANDLE h, const void* pData, DWORD cbData, DWORD* pcbWritten,
                            OVERLAPPED* pOverlapped) {
    DWORD delay = 0;
    DWORD deafMs = 0;
    std::wstring path;
    int openSerial = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const OpenHandle* open = FindHandle(h);
        if (!open) {
            ::SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        const Interface* iface = FindInterface(open->serial);
        if (!iface) {
            ::SetLastError(ERROR_DEVICE_NOT_CONNECTED);
            return FALSE;
        }
        if (!pData || cbData != iface->desc.outputLength) {
            ::SetLastError(ERROR_INVALID_USER_BUFFER);
            return FALSE;
        }
        // Counted before the injected failure, so WritesStarted includes failed writes.
        ++m_writesStarted;
        auto* bytes = static_cast<const uint8_t*>(pData);
        if (m_failCount != 0 &&
            std::equal(m_failBytes.begin(), m_failBytes.end(), bytes, bytes + cbData)) {
            if (m_failCount > 0)
                --m_failCount;
            ++m_writesFailed;
            ::SetLastError(ERROR_GEN_FAILURE);
            return FALSE;
        }
        delay = m_writeDelayMs;
        deafMs = m_writeCancelDelayMs;
        path = open->path;
        openSerial = open->open;
    }
    // Waited out without the lock, so that the world goes on while a writer is stuck here; in
    // steps, so that a cancel of its thread's synchronous I/O ends it.
    if (delay) {
        const DWORD thread = ::GetCurrentThreadId();
        DWORD stale = thread;
        // A cancel left over from an earlier write of this thread is dropped, so it cannot end
        // this one.
        m_cancelledWriter.compare_exchange_strong(stale, 0);
        m_blockedWriter = thread;
        bool cancelled = false;
        const ULONGLONG start = ::GetTickCount64();
        const ULONGLONG end = start + delay;
        // The wait runs in 1 ms steps and also ends if the shutdown event is set. In that case the
        // write completes normally.
        while (::GetTickCount64() < end && ::WaitForSingleObject(m_hShutdown, 1) == WAIT_TIMEOUT) {
            // With a 100 ms delay and a 30 ms deaf time, a cancel issued at 10 ms is taken up at
            // about 30 ms, and one issued at 50 ms about a step later.
            if (::GetTickCount64() - start < deafMs)
                continue; // a cancel now is taken up once the device listens
            DWORD expected = thread;
            // Exchanging back to 0 consumes the cancel, so one CancelSynchronousIo ends exactly
            // one wait.
            if (m_cancelledWriter.compare_exchange_strong(expected, 0)) {
                cancelled = true;
                break;
            }
        }
        m_blockedWriter = 0;
        if (cancelled) {
            std::lock_guard<std::mutex> guard(m_lock);
            ++m_writesCancelled;
            ::SetLastError(ERROR_OPERATION_ABORTED);
            return FALSE;
        }
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto* bytes = static_cast<const uint8_t*>(pData);
        // Only writes that complete are recorded, stamped with the tick count and writing thread
        // so tests can check timing and which thread wrote.
        m_outputReports.push_back({path, h, openSerial, std::vector<uint8_t>(bytes, bytes + cbData),
                                   ::GetTickCount64(), ::GetCurrentThreadId()});
    }
    if (pcbWritten)
        *pcbWritten = cbData;
    if (pOverlapped) {
        // Filled as a completed operation: status 0 and the byte count, which GetOverlappedResult
        // reads back.
        pOverlapped->Internal = 0;
        pOverlapped->InternalHigh = cbData;
        if (pOverlapped->hEvent)
            ::SetEvent(pOverlapped->hEvent);
    }
    return TRUE;
}

BOOL SimJoystick::GetOverlappedResult(HANDLE h, OVERLAPPED* pOverlapped, DWORD* pcbDone, BOOL) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!FindHandle(h)) {
            ::SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
    }
    // The handle is checked first, so a bad handle reports ERROR_INVALID_HANDLE even without a
    // record.
    if (!pOverlapped)
        return FALSE;
    if (pcbDone)
        *pcbDone = static_cast<DWORD>(pOverlapped->InternalHigh);
    return pOverlapped->Internal == 0 ? TRUE : FALSE;
}

BOOL SimJoystick::CancelIoEx(HANDLE h, OVERLAPPED*) {
    std::lock_guard<std::mutex> guard(m_lock);
    // Nothing is ever pending on a synchronous handle.
    ::SetLastError(FindHandle(h) ? ERROR_NOT_FOUND : ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL SimJoystick::CancelSynchronousIo(HANDLE hThread) {
    std::lock_guard<std::mutex> guard(m_lock);
    const DWORD thread = ::GetThreadId(hThread);
    // Only the thread now waiting in WriteFile can be cancelled, and not while cancels are set to
    // be ignored.
    if (m_ignoreCancel || !thread || m_blockedWriter != thread) {
        ::SetLastError(ERROR_NOT_FOUND);
        return FALSE;
    }
    // WriteFile consumes this once its deaf time has passed.
    m_cancelledWriter = thread;
    return TRUE;
}

BOOLEAN SimJoystick::HidD_GetAttributes(HANDLE h, HIDD_ATTRIBUTES* pAttributes) {
    std::lock_guard<std::mutex> guard(m_lock);
    const OpenHandle* open = FindHandle(h);
    const Interface* iface = open ? FindInterface(open->serial) : nullptr;
    // An interface can be set to fail this query, to test how the caller copes.
    if (!iface || !pAttributes || iface->desc.failAttributes)
        return FALSE;
    pAttributes->Size = sizeof(HIDD_ATTRIBUTES);
    pAttributes->VendorID = iface->desc.vid;
    pAttributes->ProductID = iface->desc.pid;
    // The version number is fixed.
    pAttributes->VersionNumber = 0x0100;
    return TRUE;
}

BOOLEAN SimJoystick::HidD_GetPreparsedData(HANDLE h, PHIDP_PREPARSED_DATA* ppData) {
    std::lock_guard<std::mutex> guard(m_lock);
    const OpenHandle* open = FindHandle(h);
    const Interface* iface = open ? FindInterface(open->serial) : nullptr;
    if (!iface || !ppData)
        return FALSE;
    // The preparsed data is an opaque token mapped to the interface serial. HidP_GetCaps fails on
    // it once the interface is removed, and it must be freed through HidD_FreePreparsedData.
    auto* token = new Token{0};
    m_preparsed[token] = iface->serial;
    *ppData = reinterpret_cast<PHIDP_PREPARSED_DATA>(token);
    return TRUE;
}

NTSTATUS SimJoystick::HidP_GetCaps(PHIDP_PREPARSED_DATA pData, HIDP_CAPS* pCaps) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_preparsed.find(pData);
    const Interface* iface = it == m_preparsed.end() ? nullptr : FindInterface(it->second);
    if (!iface || !pCaps || iface->desc.failCaps)
        return HIDP_STATUS_INVALID_PREPARSED_DATA;
    *pCaps = HIDP_CAPS{};
    pCaps->UsagePage = iface->desc.usagePage;
    pCaps->Usage = iface->desc.usage;
    pCaps->InputReportByteLength = iface->desc.inputLength;
    pCaps->OutputReportByteLength = iface->desc.outputLength;
    pCaps->FeatureReportByteLength = iface->desc.featureLength;
    pCaps->NumberLinkCollectionNodes = iface->desc.linkCollectionNodes;
    return HIDP_STATUS_SUCCESS;
}

BOOLEAN SimJoystick::HidD_FreePreparsedData(PHIDP_PREPARSED_DATA pData) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_preparsed.find(pData);
    // Freeing twice, or freeing an unknown pointer, returns FALSE.
    if (it == m_preparsed.end())
        return FALSE;
    delete static_cast<Token*>(it->first);
    m_preparsed.erase(it);
    return TRUE;
}

HDEVINFO SimJoystick::SetupDiGetClassDevsW(const GUID* pClass, LPCWSTR, HWND, DWORD dwFlags) {
    std::lock_guard<std::mutex> guard(m_lock);
    // Only interface lists are modelled, so the call fails without DIGCF_DEVICEINTERFACE.
    if (!pClass || !(dwFlags & DIGCF_DEVICEINTERFACE)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<int> serials;
    // The serials are copied now, so the set keeps its list even as interfaces come and go. A
    // class other than HID gives a valid but empty set.
    if (IsEqualGUID(*pClass, kHidGuid))
        for (const Interface& i : m_interfaces)
            serials.push_back(i.serial);
    auto* token = new Token{0};
    m_infoSets[token] = serials;
    return static_cast<HDEVINFO>(token);
}

BOOL SimJoystick::SetupDiEnumDeviceInterfaces(HDEVINFO hInfo, SP_DEVINFO_DATA*, const GUID* pClass,
                                              DWORD dwIndex, SP_DEVICE_INTERFACE_DATA* pInterface) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_infoSets.find(hInfo);
    if (it == m_infoSets.end() || !pClass || !pInterface ||
        pInterface->cbSize != sizeof(SP_DEVICE_INTERFACE_DATA)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Running past the last index ends the enumeration the usual way, with ERROR_NO_MORE_ITEMS.
    if (!IsEqualGUID(*pClass, kHidGuid) || dwIndex >= it->second.size()) {
        ::SetLastError(ERROR_NO_MORE_ITEMS);
        return FALSE;
    }
    pInterface->InterfaceClassGuid = kHidGuid;
    pInterface->Flags = SPINT_ACTIVE;
    // The serial travels in Reserved, so the detail call can find the interface again.
    pInterface->Reserved = static_cast<ULONG_PTR>(it->second[dwIndex]);
    return TRUE;
}

BOOL SimJoystick::SetupDiGetDeviceInterfaceDetailW(HDEVINFO hInfo,
                                                   SP_DEVICE_INTERFACE_DATA* pInterface,
                                                   SP_DEVICE_INTERFACE_DETAIL_DATA_W* pDetail,
                                                   DWORD cbDetail, DWORD* pcbRequired,
                                                   SP_DEVINFO_DATA*) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_infoSets.count(hInfo) || !pInterface) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The set keeps the interfaces it listed, even one removed since.
    std::wstring path;
    const Interface* iface = FindInterface(static_cast<int>(pInterface->Reserved));
    if (iface)
        path = iface->desc.path;
    else
        path = L"\\\\?\\hid#removed";
    // The first call usually passes no buffer and learns the size: a 10-character path needs the
    // DevicePath offset plus 22 bytes.
    const DWORD needed =
        static_cast<DWORD>(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath) +
                           (path.size() + 1) * sizeof(wchar_t));
    if (pcbRequired)
        *pcbRequired = needed;
    if (!pDetail || cbDetail < needed) {
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // cbSize must be the structure's size, not the buffer's. It is checked only after the size
    // check, so a size query may pass no structure.
    if (pDetail->cbSize != sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
        ::SetLastError(ERROR_INVALID_USER_BUFFER);
        return FALSE;
    }
    std::memcpy(pDetail->DevicePath, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
    return TRUE;
}

BOOL SimJoystick::SetupDiDestroyDeviceInfoList(HDEVINFO hInfo) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_infoSets.find(hInfo);
    if (it == m_infoSets.end())
        return FALSE;
    // The token is freed with its entry, so LiveDeviceInfoSets drops by one. A second destroy
    // returns FALSE.
    delete static_cast<Token*>(it->first);
    m_infoSets.erase(it);
    return TRUE;
}

} // namespace zuvtest
