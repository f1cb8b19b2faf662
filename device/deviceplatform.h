// The device link's one door to the system's input and HID services: DirectInput, the HID
// class driver, SetupAPI's interface listing, device-change registration and the handles of
// HID interfaces. Every call below it goes through the bound platform; the Windows binding
// is the default.
#pragma once

#include "kit/core/scoped.h"

#include <windows.h>
#include <dbt.h>
#include <setupapi.h>
// The HID headers declare C functions without saying so.
extern "C" {
#include <hidsdi.h>
}

class IDevicePlatform {
public:
    // DirectInput 8.
    virtual HRESULT DirectInput8Create(HINSTANCE hInst, DWORD dwVersion, REFIID riid,
                                       void** ppvOut) = 0;

    // Arrival and removal notifications of device interfaces.
    virtual HDEVNOTIFY RegisterDeviceNotificationW(HANDLE hRecipient, void* pFilter,
                                                   DWORD dwFlags) = 0;
    virtual BOOL UnregisterDeviceNotification(HDEVNOTIFY hNotify) = 0;

    // HID interfaces: open by path, feature and output reports, identity and capabilities.
    virtual void HidD_GetHidGuid(GUID* pGuid) = 0;
    virtual HANDLE CreateFileW(LPCWSTR pszPath, DWORD dwAccess, DWORD dwShare,
                               SECURITY_ATTRIBUTES* pSecurity, DWORD dwDisposition, DWORD dwFlags,
                               HANDLE hTemplate) = 0;
    virtual BOOL CloseHandle(HANDLE h) = 0;
    virtual BOOLEAN HidD_SetFeature(HANDLE h, void* pReport, ULONG cbReport) = 0;
    virtual BOOL WriteFile(HANDLE h, const void* pData, DWORD cbData, DWORD* pcbWritten,
                           OVERLAPPED* pOverlapped) = 0;
    virtual BOOL GetOverlappedResult(HANDLE h, OVERLAPPED* pOverlapped, DWORD* pcbDone,
                                     BOOL bWait) = 0;
    virtual BOOL CancelIoEx(HANDLE h, OVERLAPPED* pOverlapped) = 0;
    // Ends the device call another thread is blocked in on a synchronous handle.
    virtual BOOL CancelSynchronousIo(HANDLE hThread) = 0;
    virtual BOOLEAN HidD_GetAttributes(HANDLE h, HIDD_ATTRIBUTES* pAttributes) = 0;
    virtual BOOLEAN HidD_GetPreparsedData(HANDLE h, PHIDP_PREPARSED_DATA* ppData) = 0;
    virtual NTSTATUS HidP_GetCaps(PHIDP_PREPARSED_DATA pData, HIDP_CAPS* pCaps) = 0;
    virtual BOOLEAN HidD_FreePreparsedData(PHIDP_PREPARSED_DATA pData) = 0;

    // The present interfaces of a device-interface class.
    virtual HDEVINFO SetupDiGetClassDevsW(const GUID* pClass, LPCWSTR pszEnumerator, HWND hParent,
                                          DWORD dwFlags) = 0;
    virtual BOOL SetupDiEnumDeviceInterfaces(HDEVINFO hInfo, SP_DEVINFO_DATA* pInfoData,
                                             const GUID* pClass, DWORD dwIndex,
                                             SP_DEVICE_INTERFACE_DATA* pInterface) = 0;
    virtual BOOL SetupDiGetDeviceInterfaceDetailW(HDEVINFO hInfo,
                                                  SP_DEVICE_INTERFACE_DATA* pInterface,
                                                  SP_DEVICE_INTERFACE_DETAIL_DATA_W* pDetail,
                                                  DWORD cbDetail, DWORD* pcbRequired,
                                                  SP_DEVINFO_DATA* pInfoData) = 0;
    virtual BOOL SetupDiDestroyDeviceInfoList(HDEVINFO hInfo) = 0;

protected:
    // Never deleted through this interface. Left trivial so that the Windows binding is never
    // destroyed: a rumble thread may still write through it while the program exits.
    ~IDevicePlatform() = default;
};

// The platform every device-link call goes through.
IDevicePlatform& DevicePlatform();

// Makes pPlatform the platform of the device link (null: the Windows binding) and returns
// the one bound before. Bind before the device link runs, never while it does.
IDevicePlatform* BindDevicePlatform(IDevicePlatform* pPlatform);

// Handles of the platform's, released through the platform's own call for them (owners of
// the kit's kind, so that a test platform sees every release).
struct HidHandleTraits : SOUI::InvalidIsNone {
    static void Close(HANDLE h) { DevicePlatform().CloseHandle(h); }
};
struct DevInfoTraits : SOUI::InvalidIsNone {
    static void Close(HDEVINFO h) { DevicePlatform().SetupDiDestroyDeviceInfoList(h); }
};
struct DevNotifyTraits : SOUI::NullIsNone {
    static void Close(HDEVNOTIFY h) { DevicePlatform().UnregisterDeviceNotification(h); }
};

// A HID interface opened with the platform's CreateFileW.
using ScopedHidHandle = SOUI::ScopedHandleT<HANDLE, HidHandleTraits>;
// A device information set of present interfaces.
using ScopedDevInfo = SOUI::ScopedHandleT<HDEVINFO, DevInfoTraits>;
// A registration for arrivals and removals of device interfaces.
using ScopedDevNotify = SOUI::ScopedHandleT<HDEVNOTIFY, DevNotifyTraits>;
