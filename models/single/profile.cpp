#include "models/single/profile.h"

#include "buildsettings.h"
#include "device/appdatafile.h"
#include "device/checksum8.h"
#include "device/lebytes.h"
#include "device/mappingvalue.h"
#include "device/profiletransfer.h"

#include <cwchar>

namespace {

// The 388-byte image. Bytes 0-3 (header word), 5-7, the mode index and 384-387 (trailer word)
// carry no meaning: they are written as zero and ignored on reading.
namespace Offset {
enum : size_t {
    CHECKSUM = 4,
    NAME = 8,
    VENDOR_ID = 108,
    PRODUCT_ID = 110,
    KEY_MAP = 112,
    FIRE_SPEED = 216,
    RESERVED = 320,
    AXIS_MAP = 352,
    MODE_INDEX = 380,
    // The bytes the check byte covers and a reader takes: [CHECKED_BEGIN, CHECKED_END).
    CHECKED_BEGIN = 8,
    CHECKED_END = 380,
};
}

const wchar_t kProfileFileName[] = L"Profile.vyj";

void PutInts(uint8_t* p, const int32_t* pValues, int count) {
    for (int i = 0; i < count; ++i)
        PutI32(p + 4 * i, pValues[i]);
}

void GetInts(const uint8_t* p, int32_t* pValues, int count) {
    for (int i = 0; i < count; ++i)
        pValues[i] = GetI32(p + 4 * i);
}

void PutRecord(uint8_t* pImage, const KeymapRecord& record) {
    PutInts(pImage + Offset::KEY_MAP, record.keyMap, KeymapRecord::KEY_COUNT);
    PutInts(pImage + Offset::FIRE_SPEED, record.fireSpeed, KeymapRecord::KEY_COUNT);
    PutInts(pImage + Offset::RESERVED, record.reserved, KeymapRecord::RESERVED_COUNT);
    PutInts(pImage + Offset::AXIS_MAP, record.axisMap, KeymapRecord::AXIS_SLOT_COUNT);
}

void GetRecord(const uint8_t* pImage, KeymapRecord& record) {
    GetInts(pImage + Offset::KEY_MAP, record.keyMap, KeymapRecord::KEY_COUNT);
    GetInts(pImage + Offset::FIRE_SPEED, record.fireSpeed, KeymapRecord::KEY_COUNT);
    GetInts(pImage + Offset::RESERVED, record.reserved, KeymapRecord::RESERVED_COUNT);
    GetInts(pImage + Offset::AXIS_MAP, record.axisMap, KeymapRecord::AXIS_SLOT_COUNT);
}

int32_t AxisDefault(uint8_t code) {
    return static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_AXIS, MAPPING_TYPE_JOYSTICK, code));
}

} // namespace

template <class Model>
CSingleModeProfile<Model>::CSingleModeProfile()
    : m_byChecksum(0), m_szProfileName(), m_wVendorId(ZUV_VENDOR_ID),
      m_wProductId(Model::kModelNumber), m_modes(), m_nCurMode(0), m_pCurMode(&m_modes[0]) {
    wcsncpy(m_szProfileName, Model::kProfileName, NAME_LENGTH - 1);
    ResetDefaults();
}

template <class Model> void CSingleModeProfile<Model>::UpdateChecksum() {
    m_byChecksum = ComputeChecksum();
}

template <class Model> void CSingleModeProfile<Model>::SelectMode(int mode) {
    if (mode < 0 || mode >= MODE_COUNT)
        return;
    m_nCurMode = mode;
    m_pCurMode = &m_modes[mode];
}

template <class Model> bool CSingleModeProfile<Model>::IsValid() const {
    return m_wVendorId == ZUV_VENDOR_ID && m_wProductId == Model::kModelNumber &&
           ComputeChecksum() == m_byChecksum;
}

template <class Model> void CSingleModeProfile<Model>::ResetDefaults() {
    for (KeymapRecord& record : m_modes) {
        for (int k = 1; k <= KeymapRecord::KEY_COUNT; ++k) {
            record.keyMap[k - 1] = static_cast<int32_t>(MakeMappingValue(
                MAPPING_MARKER_KEY, MAPPING_TYPE_JOYSTICK, static_cast<uint8_t>(k)));
            record.fireSpeed[k - 1] = 0;
        }
        record.axisMap[KeymapRecord::X_Left] = AxisDefault(AXIS_CODE_X_NEG);
        record.axisMap[KeymapRecord::X_Right] = AxisDefault(AXIS_CODE_X_NEG);
        record.axisMap[KeymapRecord::Y_Up] = AxisDefault(AXIS_CODE_Y_NEG);
        record.axisMap[KeymapRecord::Y_Down] = AxisDefault(AXIS_CODE_Y_NEG);
        record.axisMap[KeymapRecord::RZ_Left] = AxisDefault(AXIS_CODE_RZ_NEG);
        record.axisMap[KeymapRecord::RZ_Right] = AxisDefault(AXIS_CODE_RZ_NEG);
        record.axisMap[KeymapRecord::Z] = AxisDefault(AXIS_CODE_Z);
    }
}

template <class Model> void CSingleModeProfile<Model>::LoadFromAppPath() {
    uint8_t image[IMAGE_SIZE];
    if (ReadAppDataFile(Model::kDataSubfolder, kProfileFileName, image, IMAGE_SIZE))
        TakeImageIfValid(image);
}

template <class Model> void CSingleModeProfile<Model>::SaveToAppPath() {
    uint8_t image[IMAGE_SIZE];
    BuildImage(image);
    WriteAppDataFile(Model::kDataSubfolder, kProfileFileName, image, IMAGE_SIZE);
}

template <class Model> void CSingleModeProfile<Model>::ExportToFile() {
    uint8_t image[IMAGE_SIZE];
    BuildImage(image);
    ExportProfileImage(image, IMAGE_SIZE);
}

template <class Model> void CSingleModeProfile<Model>::ImportFromFile() {
    ImportProfileImage(IMAGE_SIZE,
                       [this](const uint8_t* pImage) { return TakeImageIfValid(pImage); });
}

template <class Model> void CSingleModeProfile<Model>::BuildImage(uint8_t* pImage) const {
    for (int i = 0; i < IMAGE_SIZE; ++i)
        pImage[i] = 0;
    for (int i = 0; i < NAME_LENGTH; ++i)
        PutU16(pImage + Offset::NAME + 2 * i, static_cast<uint16_t>(m_szProfileName[i]));
    PutU16(pImage + Offset::VENDOR_ID, m_wVendorId);
    PutU16(pImage + Offset::PRODUCT_ID, m_wProductId);
    PutRecord(pImage, m_modes[0]);
    PutI32(pImage + Offset::MODE_INDEX, m_nCurMode);
    pImage[Offset::CHECKSUM] =
        Checksum8(pImage + Offset::CHECKED_BEGIN, Offset::CHECKED_END - Offset::CHECKED_BEGIN);
}

template <class Model> void CSingleModeProfile<Model>::ReadImage(const uint8_t* pImage) {
    m_byChecksum = pImage[Offset::CHECKSUM];
    for (int i = 0; i < NAME_LENGTH; ++i)
        m_szProfileName[i] = static_cast<wchar_t>(GetU16(pImage + Offset::NAME + 2 * i));
    m_wVendorId = GetU16(pImage + Offset::VENDOR_ID);
    m_wProductId = GetU16(pImage + Offset::PRODUCT_ID);
    GetRecord(pImage, m_modes[0]);
}

template <class Model> uint8_t CSingleModeProfile<Model>::ComputeChecksum() const {
    uint8_t image[IMAGE_SIZE];
    BuildImage(image);
    return image[Offset::CHECKSUM];
}

template <class Model> bool CSingleModeProfile<Model>::TakeImageIfValid(const uint8_t* pImage) {
    CSingleModeProfile scratch;
    scratch.ReadImage(pImage);
    if (!scratch.IsValid())
        return false;
    wmemcpy(m_szProfileName, scratch.m_szProfileName, NAME_LENGTH);
    m_wVendorId = scratch.m_wVendorId;
    m_wProductId = scratch.m_wProductId;
    for (int mode = 0; mode < MODE_COUNT; ++mode)
        m_modes[mode] = scratch.m_modes[mode];
    UpdateChecksum();
    // The file's mode index is never taken; the current record is pointed at again.
    SelectMode(m_nCurMode);
    return true;
}

template class CSingleModeProfile<SingleModel8317>;
template class CSingleModeProfile<SingleModel8329>;
template class CSingleModeProfile<SingleModel8342>;

ZUV8317::CProfile8317 ZUV8317::g_profile;
ZUV8329::CProfile8329 ZUV8329::g_profile;
ZUV8342::CProfile8342 ZUV8342::g_profile;
