/*
 * Forwards every device-platform call to the Windows function of the same name and keeps the one
 * process-wide binding that DevicePlatform hands to all callers. The binding starts as the Windows
 * forwarder. BindDevicePlatform swaps in another implementation and returns the old one so that it
 * can be put back. The pointer is atomic, so a thread that reads it while the program exits or
 * while a test rebinds gets either the old platform or the new one, never a torn value.
 */
#include "device/deviceplatform.h"

#include <dinput.h>

#include <atomic>
#include <type_traits>

namespace {

// Holds no state: each override passes straight through, so its results, errors and GetLastError
// values are the system's own.
class CWindowsDevicePlatform final : public IDevicePlatform {
public:
    HRESULT DirectInput8Create(HINSTANCE hInst, DWORD dwVersion, REFIID riid,
                               void** ppvOut) override {
        // The null last argument asks for a plain DirectInput object, not one aggregated into an
        // outer COM object.
        return ::DirectInput8Create(hInst, dwVersion, riid, ppvOut, nullptr);
    }

    HDEVNOTIFY RegisterDeviceNotificationW(HANDLE hRecipient, void* pFilter,
                                           DWORD dwFlags) override {
        return ::RegisterDeviceNotificationW(hRecipient, pFilter, dwFlags);
    }
    BOOL UnregisterDeviceNotification(HDEVNOTIFY hNotify) override {
        return ::UnregisterDeviceNotification(hNotify);
    }

    void HidD_GetHidGuid(GUID* pGuid) override { ::HidD_GetHidGuid(pGuid); }
    HANDLE CreateFileW(LPCWSTR pszPath, DWORD dwAccess, DWORD dwShare,
                       SECURITY_ATTRIBUTES* pSecurity, DWORD dwDisposition, DWORD dwFlags,
                       HANDLE hTemplate) override {
        return ::CreateFileW(pszPath, dwAccess, dwShare, pSecurity, dwDisposition, dwFlags,
                             hTemplate);
    }
    BOOL CloseHandle(HANDLE h) override { return ::CloseHandle(h); }
    BOOLEAN HidD_SetFeature(HANDLE h, void* pReport, ULONG cbReport) override {
        return ::HidD_SetFeature(h, pReport, cbReport);
    }
    BOOL WriteFile(HANDLE h, const void* pData, DWORD cbData, DWORD* pcbWritten,
                   OVERLAPPED* pOverlapped) override {
        return ::WriteFile(h, pData, cbData, pcbWritten, pOverlapped);
    }
    BOOL GetOverlappedResult(HANDLE h, OVERLAPPED* pOverlapped, DWORD* pcbDone,
                             BOOL bWait) override {
        return ::GetOverlappedResult(h, pOverlapped, pcbDone, bWait);
    }
    BOOL CancelIoEx(HANDLE h, OVERLAPPED* pOverlapped) override {
        return ::CancelIoEx(h, pOverlapped);
    }
    BOOL CancelSynchronousIo(HANDLE hThread) override { return ::CancelSynchronousIo(hThread); }
    BOOLEAN HidD_GetAttributes(HANDLE h, HIDD_ATTRIBUTES* pAttributes) override {
        return ::HidD_GetAttributes(h, pAttributes);
    }
    BOOLEAN HidD_GetPreparsedData(HANDLE h, PHIDP_PREPARSED_DATA* ppData) override {
        return ::HidD_GetPreparsedData(h, ppData);
    }
    NTSTATUS HidP_GetCaps(PHIDP_PREPARSED_DATA pData, HIDP_CAPS* pCaps) override {
        return ::HidP_GetCaps(pData, pCaps);
    }
    BOOLEAN HidD_FreePreparsedData(PHIDP_PREPARSED_DATA pData) override {
        return ::HidD_FreePreparsedData(pData);
    }

    HDEVINFO SetupDiGetClassDevsW(const GUID* pClass, LPCWSTR pszEnumerator, HWND hParent,
                                  DWORD dwFlags) override {
        return ::SetupDiGetClassDevsW(pClass, pszEnumerator, hParent, dwFlags);
    }
    BOOL SetupDiEnumDeviceInterfaces(HDEVINFO hInfo, SP_DEVINFO_DATA* pInfoData, const GUID* pClass,
                                     DWORD dwIndex, SP_DEVICE_INTERFACE_DATA* pInterface) override {
        return ::SetupDiEnumDeviceInterfaces(hInfo, pInfoData, pClass, dwIndex, pInterface);
    }
    BOOL SetupDiGetDeviceInterfaceDetailW(HDEVINFO hInfo, SP_DEVICE_INTERFACE_DATA* pInterface,
                                          SP_DEVICE_INTERFACE_DETAIL_DATA_W* pDetail,
                                          DWORD cbDetail, DWORD* pcbRequired,
                                          SP_DEVINFO_DATA* pInfoData) override {
        return ::SetupDiGetDeviceInterfaceDetailW(hInfo, pInterface, pDetail, cbDetail, pcbRequired,
                                                  pInfoData);
    }
    BOOL SetupDiDestroyDeviceInfoList(HDEVINFO hInfo) override {
        return ::SetupDiDestroyDeviceInfoList(hInfo);
    }
};

// Because destruction is trivial, no code runs for g_windowsPlatform at static teardown, so a
// pointer to it stays usable by threads still running then.
static_assert(std::is_trivially_destructible<CWindowsDevicePlatform>::value,
              "the Windows binding outlives every thread");
CWindowsDevicePlatform g_windowsPlatform;
// Starts at the Windows binding, and BindDevicePlatform turns null into that binding, so
// DevicePlatform never dereferences a null pointer.
std::atomic<IDevicePlatform*> g_pPlatform{&g_windowsPlatform};

} // namespace

IDevicePlatform& DevicePlatform() {
    // The acquire load pairs with the acq_rel exchange in BindDevicePlatform, so a thread that
    // sees a newly bound platform also sees every write made to it before it was bound.
    return *g_pPlatform.load(std::memory_order_acquire);
}

IDevicePlatform* BindDevicePlatform(IDevicePlatform* pPlatform) {
    // A null argument rebinds the Windows forwarder, and the returned value restores the earlier
    // binding: BindDevicePlatform(&test) returns &g_windowsPlatform, and passing that back later
    // undoes the swap.
    return g_pPlatform.exchange(pPlatform ? pPlatform : &g_windowsPlatform,
                                std::memory_order_acq_rel);
}
