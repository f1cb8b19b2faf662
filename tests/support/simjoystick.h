// A simulated joystick world behind the device link's platform seam: attached game
// controllers with their DirectInput devices, the HID interfaces present, the feature and
// output reports they receive, and arrival and removal notifications delivered to the
// registered windows as real WM_DEVICECHANGE messages.
//
// Constructing a SimJoystick binds it as the device platform; destroying it binds the one
// bound before. DirectInput objects still held then fail every later call; a rumble thread
// must have ended before it goes (g_joystick.Close(), then zuvtest::EndRumble).
#pragma once

#include "device/deviceplatform.h"

#include <windows.h>
#include <dinput.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zuvtest {

// The capabilities and identity of one HID interface.
struct SimHidInterface {
    std::wstring path;
    uint16_t vid = 0;
    uint16_t pid = 0;
    uint16_t usagePage = 0x01;
    uint16_t usage = 0x04; // joystick
    uint16_t inputLength = 16;
    uint16_t outputLength = 8;
    uint16_t featureLength = 64;
    uint16_t linkCollectionNodes = 1;
    bool refuseOpen = false;     // CreateFileW fails with access denied
    bool failAttributes = false; // HidD_GetAttributes fails
    bool failCaps = false;       // HidP_GetCaps fails
};

// One game controller as DirectInput sees it.
struct SimController {
    uint16_t vid = 0;
    uint16_t pid = 0;
    uint16_t joystickId = 0;
    std::wstring hidPath;    // its HID interface 00; empty: the device has no path
    bool failCreate = false; // CreateDevice fails for it
};

// What the last setup of a controller's DirectInput device asked for.
struct SimDeviceSetup {
    DWORD dataFormatSize = 0; // 0: no data format set
    HWND coopWindow = nullptr;
    DWORD coopFlags = 0;
    std::map<DWORD, DWORD> deadZones; // axis offset -> value
};

struct SimFeatureReport {
    std::wstring path;
    std::vector<uint8_t> bytes;
    bool accepted;
    int open; // which CreateFileW gave the handle
};

struct SimOutputReport {
    std::wstring path;
    HANDLE handle;
    int open; // which CreateFileW gave the handle (values of closed handles come back)
    std::vector<uint8_t> bytes;
    ULONGLONG tickMs; // when the write completed
    DWORD threadId;
};

class SimDirectInput;
class SimDirectInputDevice;

class SimJoystick final : public IDevicePlatform {
public:
    SimJoystick();
    ~SimJoystick();
    SimJoystick(const SimJoystick&) = delete;
    SimJoystick& operator=(const SimJoystick&) = delete;

    // A controller of the maker's vendor with product pid and the default path of that model.
    static SimController Model(uint16_t pid, uint16_t joystickId = 0, int instance = 0);
    // Interface mi of a device's HID interface path, in lower case.
    static std::wstring InterfacePath(uint16_t vid, uint16_t pid, int mi, int instance = 0);
    static const GUID& HidGuid();

    // Attaches a controller at the end of DirectInput's enumeration order, with its HID
    // interface present; Attach tells no window, PlugIn sends the arrival. Returns its id.
    int Attach(const SimController& controller);
    int PlugIn(const SimController& controller);
    // Detaches it and removes its HID interface; PullOut sends the removal.
    void Detach(int id);
    void PullOut(int id);

    // The state a poll of the controller reads.
    void SetState(int id, const DIJOYSTATE2& state);
    DIJOYSTATE2 GetState(int id) const;
    void MoveStick(int id, LONG x, LONG y);
    void PressButton(int id, int button, bool down); // button 1 to 128
    // Input is lost: the next poll of an acquired device fails and un-acquires it; the next
    // failedAcquires calls of Acquire report lost input before one succeeds.
    void LoseInput(int id, int failedAcquires = 0);

    // HID interfaces besides the controllers' own, in the system's enumeration order.
    void AddHidInterface(const SimHidInterface& iface);
    void RemoveHidInterface(const std::wstring& path);
    // Opens of a present interface are refused from now on (or allowed again); handles
    // already open keep working.
    void RefuseOpen(const std::wstring& path, bool refuse);
    // Sends WM_DEVICECHANGE (DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE) for an interface
    // name to every window registered for the HID class.
    void BroadcastInterface(WPARAM event, const std::wstring& path);

    // Failures to simulate.
    void FailDirectInputCreate(bool fail);
    void FailEnumeration(bool fail);
    void RefuseRegistration(bool refuse);
    void RefuseFeatureReport(size_t index); // the index-th report sent from now on, 0-based
    void RefuseAllFeatureReports(bool refuse);
    void SetWriteDelay(DWORD ms); // how long each output write from now on takes
    // A delayed write ends early, unwritten, when its thread's synchronous I/O is cancelled,
    // unless the device ignores cancels.
    void IgnoreWriteCancel(bool ignore);
    // A delayed write from now on hears a cancel only once it has waited ms.
    void SetWriteCancelDelay(DWORD ms);
    // Closing an interface handle from now on takes ms.
    void SetCloseDelay(DWORD ms);
    // The next count writes of exactly these bytes fail at once, unwritten, as when the
    // device refuses them (count -1: every one from now on; 0: none).
    void FailWritesOf(const std::vector<uint8_t>& bytes, int count);

    // What arrived.
    std::vector<SimFeatureReport> FeatureReports() const;
    std::vector<SimOutputReport> OutputReports() const;
    void ClearReports();
    int WritesStarted() const;
    int WritesCancelled() const;
    int WritesFailed() const; // by FailWritesOf
    SimDeviceSetup Setup(int id) const;
    int Acquires(int id) const;
    int StateReads(int id) const;
    int Enumerations() const;

    // What is held: to show that nothing leaks per call.
    int OpenHandles() const;
    bool IsHandleOpen(HANDLE h) const;
    int LiveDirectInputs() const;
    int LiveDevices() const;
    int LivePreparsedData() const;
    int LiveDeviceInfoSets() const;
    int Registrations() const;

    // IDevicePlatform
    HRESULT DirectInput8Create(HINSTANCE hInst, DWORD dwVersion, REFIID riid,
                               void** ppvOut) override;
    HDEVNOTIFY RegisterDeviceNotificationW(HANDLE hRecipient, void* pFilter,
                                           DWORD dwFlags) override;
    BOOL UnregisterDeviceNotification(HDEVNOTIFY hNotify) override;
    void HidD_GetHidGuid(GUID* pGuid) override;
    HANDLE CreateFileW(LPCWSTR pszPath, DWORD dwAccess, DWORD dwShare,
                       SECURITY_ATTRIBUTES* pSecurity, DWORD dwDisposition, DWORD dwFlags,
                       HANDLE hTemplate) override;
    BOOL CloseHandle(HANDLE h) override;
    BOOLEAN HidD_SetFeature(HANDLE h, void* pReport, ULONG cbReport) override;
    BOOL WriteFile(HANDLE h, const void* pData, DWORD cbData, DWORD* pcbWritten,
                   OVERLAPPED* pOverlapped) override;
    BOOL GetOverlappedResult(HANDLE h, OVERLAPPED* pOverlapped, DWORD* pcbDone,
                             BOOL bWait) override;
    BOOL CancelIoEx(HANDLE h, OVERLAPPED* pOverlapped) override;
    BOOL CancelSynchronousIo(HANDLE hThread) override;
    BOOLEAN HidD_GetAttributes(HANDLE h, HIDD_ATTRIBUTES* pAttributes) override;
    BOOLEAN HidD_GetPreparsedData(HANDLE h, PHIDP_PREPARSED_DATA* ppData) override;
    NTSTATUS HidP_GetCaps(PHIDP_PREPARSED_DATA pData, HIDP_CAPS* pCaps) override;
    BOOLEAN HidD_FreePreparsedData(PHIDP_PREPARSED_DATA pData) override;
    HDEVINFO SetupDiGetClassDevsW(const GUID* pClass, LPCWSTR pszEnumerator, HWND hParent,
                                  DWORD dwFlags) override;
    BOOL SetupDiEnumDeviceInterfaces(HDEVINFO hInfo, SP_DEVINFO_DATA* pInfoData, const GUID* pClass,
                                     DWORD dwIndex, SP_DEVICE_INTERFACE_DATA* pInterface) override;
    BOOL SetupDiGetDeviceInterfaceDetailW(HDEVINFO hInfo, SP_DEVICE_INTERFACE_DATA* pInterface,
                                          SP_DEVICE_INTERFACE_DETAIL_DATA_W* pDetail,
                                          DWORD cbDetail, DWORD* pcbRequired,
                                          SP_DEVINFO_DATA* pInfoData) override;
    BOOL SetupDiDestroyDeviceInfoList(HDEVINFO hInfo) override;

private:
    friend class SimDirectInput;
    friend class SimDirectInputDevice;

    struct Controller {
        int id;
        SimController desc;
        GUID instance;
        bool attached;
        DIJOYSTATE2 state;
        int failedAcquires;
        SimDeviceSetup setup;
        int acquires;
        int stateReads;
    };
    struct Interface {
        int serial;
        SimHidInterface desc;
    };
    struct OpenHandle {
        int serial; // of the interface
        std::wstring path;
        int open;
    };
    struct Registration {
        HWND hWnd;
        GUID classGuid;
    };

    Controller* FindController(int id);
    const Controller* FindController(int id) const;
    Controller* FindControllerByInstance(const GUID& instance);
    const Interface* FindInterface(int serial) const;
    const Interface* FindInterfaceByPath(const std::wstring& path) const;
    const OpenHandle* FindHandle(HANDLE h) const;
    void AddInterfaceLocked(const SimHidInterface& iface);
    void SendToRegistered(WPARAM event, const std::wstring& path);

    mutable std::mutex m_lock;
    IDevicePlatform* m_pPrevious;
    HANDLE m_hShutdown; // wakes writes still waiting out their delay
    int m_nextId = 1;
    std::vector<Controller> m_controllers;
    std::vector<Interface> m_interfaces;
    std::map<HANDLE, OpenHandle> m_handles;
    std::map<HDEVNOTIFY, Registration> m_registrations;
    std::map<void*, std::vector<int>> m_infoSets; // token -> interface serials
    std::map<void*, int> m_preparsed;             // token -> interface serial
    std::vector<SimFeatureReport> m_featureReports;
    std::vector<SimOutputReport> m_outputReports;
    std::vector<SimDirectInput*> m_directInputs;  // live DirectInput objects
    std::vector<SimDirectInputDevice*> m_devices; // live device objects
    int m_enumerations = 0;
    int m_writesStarted = 0;
    int m_writesCancelled = 0;
    int m_writesFailed = 0;
    std::vector<uint8_t> m_failBytes;
    int m_failCount = 0;
    // Read without the lock by the one writer that may wait out a delay (the rumble thread).
    std::atomic<DWORD> m_blockedWriter{0};   // its thread while it waits
    std::atomic<DWORD> m_cancelledWriter{0}; // that thread once its write was cancelled
    bool m_ignoreCancel = false;
    DWORD m_writeDelayMs = 4;
    DWORD m_writeCancelDelayMs = 0;
    DWORD m_closeDelayMs = 0;
    bool m_failCreate = false;
    bool m_failEnumeration = false;
    bool m_refuseRegistration = false;
    bool m_refuseAllFeatures = false;
    size_t m_featuresSeen = 0;
    std::vector<size_t> m_refusedFeatures; // absolute indexes
};

} // namespace zuvtest
