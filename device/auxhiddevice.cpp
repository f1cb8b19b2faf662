/*
 * Finds a present HID interface by vendor and product id and by the shape of its reports.
 * FindHidDevicePath enumerates the HID interface class through the device platform. For each
 * interface it reads the path, opens it and compares its attributes and capabilities with the
 * wanted description. The first full match whose path fits the buffer is copied out. CAuxHidDevice
 * uses this with the auxiliary interface's build-time ids and fixed report shape, and keeps the
 * path in the global g_auxHidDevice.
 */
#include "device/auxhiddevice.h"

#include "device/deviceplatform.h"

#include "buildsettings.h"

#include <cwchar>
#include <vector>

CAuxHidDevice g_auxHidDevice;

namespace {

struct HidDescription {
    uint16_t wVid, wPid, usagePage, usage, inputLength, outputLength, featureLength,
        linkCollectionNodes;
};

// The identity check on the attributes comes first. The preparsed data is fetched only for the
// right vendor and product, and once fetched it is freed whatever the caps comparison gives.
bool MatchesDescription(HANDLE hHid, const HidDescription& want) {
    IDevicePlatform& platform = DevicePlatform();
    HIDD_ATTRIBUTES attributes = {};
    attributes.Size = sizeof(attributes);
    if (!platform.HidD_GetAttributes(hHid, &attributes) || attributes.VendorID != want.wVid ||
        attributes.ProductID != want.wPid)
        return false;
    PHIDP_PREPARSED_DATA pData = nullptr;
    if (!platform.HidD_GetPreparsedData(hHid, &pData))
        return false;
    bool match = false;
    HIDP_CAPS caps = {};
    // When the capabilities cannot be read, the interface counts as no match.
    if (platform.HidP_GetCaps(pData, &caps) == HIDP_STATUS_SUCCESS)
        match = caps.UsagePage == want.usagePage && caps.Usage == want.usage &&
                caps.InputReportByteLength == want.inputLength &&
                caps.OutputReportByteLength == want.outputLength &&
                caps.FeatureReportByteLength == want.featureLength &&
                caps.NumberLinkCollectionNodes == want.linkCollectionNodes;
    platform.HidD_FreePreparsedData(pData);
    return match;
}

// The path of the interface at index, or nothing when it cannot be read.
bool GetInterfacePath(HDEVINFO hInfo, SP_DEVICE_INTERFACE_DATA& iface, std::vector<wchar_t>& path) {
    IDevicePlatform& platform = DevicePlatform();
    DWORD cbRequired = 0;
    // This first call only sizes the record: it passes no buffer and receives the needed byte
    // count in cbRequired.
    platform.SetupDiGetDeviceInterfaceDetailW(hInfo, &iface, nullptr, 0, &cbRequired, nullptr);
    // A size below the fixed record means no path can follow, so the interface is skipped.
    if (cbRequired < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W))
        return false;
    std::vector<BYTE> detailBytes(cbRequired);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(detailBytes.data());
    // cbSize holds the size of the fixed record, not of the whole buffer.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!platform.SetupDiGetDeviceInterfaceDetailW(hInfo, &iface, detail, cbRequired, nullptr,
                                                   nullptr))
        return false;
    // The path runs to the end of the record; keep it terminated whatever came back.
    size_t maxChars =
        (cbRequired - offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath)) / sizeof(wchar_t);
    // Every character slot the buffer holds is copied, including the returned terminator and
    // anything after it, and one more terminator is added. wcslen later finds the real end.
    path.assign(detail->DevicePath, detail->DevicePath + maxChars);
    path.push_back(L'\0');
    return true;
}

} // namespace

bool FindHidDevicePath(uint16_t wVid, uint16_t wPid, uint16_t usagePage, uint16_t usage,
                       uint16_t inputLength, uint16_t outputLength, uint16_t featureLength,
                       uint16_t linkCollectionNodes, wchar_t* path, int cchPath) {
    const HidDescription want = {wVid,        wPid,         usagePage,     usage,
                                 inputLength, outputLength, featureLength, linkCollectionNodes};
    IDevicePlatform& platform = DevicePlatform();
    GUID hidGuid = {};
    // The HID class GUID selects the interfaces to enumerate; DIGCF_PRESENT leaves out devices
    // that are not connected.
    platform.HidD_GetHidGuid(&hidGuid);
    ScopedDevInfo info(platform.SetupDiGetClassDevsW(&hidGuid, nullptr, nullptr,
                                                     DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    if (!info.IsValid())
        return false;
    // The loop ends only on a match or when the enumeration call fails at the end of the list,
    // which returns false. Interfaces whose path, handle or description fails are skipped.
    for (DWORD index = 0;; ++index) {
        SP_DEVICE_INTERFACE_DATA iface = {};
        iface.cbSize = sizeof(iface);
        if (!platform.SetupDiEnumDeviceInterfaces(info.Get(), nullptr, &hidGuid, index, &iface))
            return false;
        std::vector<wchar_t> candidate;
        if (!GetInterfacePath(info.Get(), iface, candidate))
            continue;
        // Each candidate is opened for read and write with both shares allowed. An interface that
        // cannot be opened this way is skipped, and the scoped handle closes each opened one when
        // the iteration ends.
        ScopedHidHandle hHid(platform.CreateFileW(candidate.data(), GENERIC_READ | GENERIC_WRITE,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                  OPEN_EXISTING, 0, nullptr));
        if (!hHid.IsValid())
            continue;
        if (!MatchesDescription(hHid.Get(), want))
            continue;
        size_t length = wcslen(candidate.data());
        // A matching interface whose path does not fit, or a missing buffer, passes over the match
        // and the search goes on, so a later match can still be returned.
        if (!path || cchPath <= 0 || length + 1 > static_cast<size_t>(cchPath))
            continue;
        wcscpy(path, candidate.data());
        return true;
    }
}

void CAuxHidDevice::FindAuxDevice() {
    wchar_t path[MAX_PATH] = {};
    // The wanted shape is usage page 0xFFC0, usage 1, a 33-byte input report, a 65-byte output
    // report, no feature report and one link collection. Without a match m_strPath keeps its
    // value.
    if (FindHidDevicePath(ZUV_AUX_VENDOR_ID, ZUV_AUX_PRODUCT_ID, 0xFFC0, 1, 33, 65, 0, 1, path,
                          MAX_PATH))
        m_strPath = path;
}
