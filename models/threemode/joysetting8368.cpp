#include "models/threemode/joysetting8368.h"

#include "device/checksum8.h"
#include "device/lebytes.h"
#include "models/threemode/model8368.h"

namespace ZUV8368 {

namespace {

// The 44-byte image: a header word, the check byte at 4 over bytes 8-43, then the values. The
// file keeps RX and RY before RZ.
enum : size_t { CHECKSUM = 4, CHECKED_BEGIN = 8, IMAGE_SIZE = Model8368::kJoySettingImageSize };

struct Field {
    size_t offset;
    int32_t CFileJoySetting8368::*pValue;
};

const Field kFields[] = {
    {8, &CFileJoySetting8368::m_nVirtualPosX},       {12, &CFileJoySetting8368::m_nVirtualPosY},
    {16, &CFileJoySetting8368::m_nVirtualPosZ},      {20, &CFileJoySetting8368::m_nVirtualPosRX},
    {24, &CFileJoySetting8368::m_nVirtualPosRY},     {28, &CFileJoySetting8368::m_nVirtualPosRZ},
    {32, &CFileJoySetting8368::m_nVirtualPosSlider}, {36, &CFileJoySetting8368::m_nLeftAmplify},
    {40, &CFileJoySetting8368::m_nRightAmplify},
};

const wchar_t kFileName[] = L"JoySetting.vyj";

} // namespace

CFileJoySetting8368::CFileJoySetting8368()
    : m_byChecksum(0), m_nVirtualPosX(0), m_nVirtualPosY(0), m_nVirtualPosZ(0), m_nVirtualPosRX(0),
      m_nVirtualPosRY(0), m_nVirtualPosRZ(0), m_nVirtualPosSlider(0), m_nLeftAmplify(0),
      m_nRightAmplify(0), m_file(Model8368::kDataSubfolder, kFileName) {
    ResetDefaults();
}

void CFileJoySetting8368::ResetDefaults() {
    m_nVirtualPosX = m_nVirtualPosY = m_nVirtualPosZ = 0;
    m_nVirtualPosRX = m_nVirtualPosRY = m_nVirtualPosRZ = m_nVirtualPosSlider = 0;
    m_nLeftAmplify = m_nRightAmplify = 95;
}

void CFileJoySetting8368::UpdateChecksum() {
    uint8_t image[IMAGE_SIZE];
    BuildImage(image);
    m_byChecksum = image[CHECKSUM];
}

bool CFileJoySetting8368::IsValid() const {
    uint8_t image[IMAGE_SIZE];
    BuildImage(image);
    return image[CHECKSUM] == m_byChecksum;
}

void CFileJoySetting8368::LoadFromAppPath() {
    uint8_t image[IMAGE_SIZE];
    m_file.Load(image, IMAGE_SIZE,
                [this](const uint8_t* pImage) { return TakeImageIfValid(pImage); });
}

bool CFileJoySetting8368::TakeImageIfValid(const uint8_t* pImage) {
    CFileJoySetting8368 scratch;
    scratch.m_byChecksum = pImage[CHECKSUM];
    for (const Field& f : kFields)
        scratch.*f.pValue = GetI32(pImage + f.offset);
    if (!scratch.IsValid())
        return false;
    // Taken as read: the pages and the motor rule cope with values out of range.
    for (const Field& f : kFields)
        this->*f.pValue = scratch.*f.pValue;
    return true;
}

AppDataWrite CFileJoySetting8368::WriteToAppPath() {
    uint8_t image[IMAGE_SIZE];
    BuildImage(image);
    return m_file.Write(image, IMAGE_SIZE);
}

void CFileJoySetting8368::BuildImage(uint8_t* pImage) const {
    for (size_t i = 0; i < IMAGE_SIZE; ++i)
        pImage[i] = 0;
    for (const Field& f : kFields)
        PutI32(pImage + f.offset, this->*f.pValue);
    pImage[CHECKSUM] =
        Checksum8(pImage + CHECKED_BEGIN, static_cast<int>(IMAGE_SIZE - CHECKED_BEGIN));
}

CFileJoySetting8368 g_joySetting;

} // namespace ZUV8368
