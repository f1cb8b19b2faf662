/*
 * Keeps model 8368's seven dead zones and two motor strengths as a 44-byte image, using
 * TJoySettingImage with the layout given here. The checksum, validity, load and write members of
 * CFileJoySetting8368 delegate to that image type. One global g_joySetting is defined here.
 */
#include "models/threemode/joysetting8368.h"

#include "models/common/joysettingimage.h"
#include "models/threemode/model8368.h"

namespace ZUV8368 {

namespace {

// The 44-byte image: a header word, the check byte at 4 over bytes 8-43, then the values. The
// file keeps RX and RY before RZ.
struct JoySettingLayout8368 {
    using Record = CFileJoySetting8368;
    // Nine 4-byte fields from offset 8 end at 40 + 4 = 44, which must equal this size.
    static constexpr size_t kImageSize = Model8368::kJoySettingImageSize;
    // No field is mapped to bytes 0 to 3 or to bytes 5 to 7.
    static constexpr size_t kCheckByteAt = 4;
    static constexpr size_t kCheckedFrom = 8;
    static constexpr uint8_t Record::*kCheckByte = &Record::m_byChecksum;
    // The file puts RX and RY at 20 and 24, before RZ at 28. The wire order in HandlerTraits8368's
    // kDeadZones sends RZ first.
    static constexpr JoySettingField<Record> kFields[] = {
        {8, &Record::m_nVirtualPosX},       {12, &Record::m_nVirtualPosY},
        {16, &Record::m_nVirtualPosZ},      {20, &Record::m_nVirtualPosRX},
        {24, &Record::m_nVirtualPosRY},     {28, &Record::m_nVirtualPosRZ},
        {32, &Record::m_nVirtualPosSlider}, {36, &Record::m_nLeftAmplify},
        {40, &Record::m_nRightAmplify},
    };
};

using StoredImage = TJoySettingImage<JoySettingLayout8368>;

} // namespace

CFileJoySetting8368::CFileJoySetting8368()
    : m_byChecksum(0), m_nVirtualPosX(0), m_nVirtualPosY(0), m_nVirtualPosZ(0), m_nVirtualPosRX(0),
      m_nVirtualPosRY(0), m_nVirtualPosRZ(0), m_nVirtualPosSlider(0), m_nLeftAmplify(0),
      m_nRightAmplify(0), m_file(Model8368::kDataSubfolder, kJoySettingFileName) {
    // Runs after the zeroing initialisers, so a new record starts with both strengths at 95.
    ResetDefaults();
}

void CFileJoySetting8368::ResetDefaults() {
    m_nVirtualPosX = m_nVirtualPosY = m_nVirtualPosZ = 0;
    m_nVirtualPosRX = m_nVirtualPosRY = m_nVirtualPosRZ = m_nVirtualPosSlider = 0;
    m_nLeftAmplify = m_nRightAmplify = 95;
}

void CFileJoySetting8368::UpdateChecksum() {
    // Changing a field afterwards leaves this byte stale until this runs again.
    m_byChecksum = StoredImage::Checksum(*this);
}

bool CFileJoySetting8368::IsValid() const {
    // Compares against a fresh Checksum of the current values.
    return StoredImage::Checksum(*this) == m_byChecksum;
}

void CFileJoySetting8368::LoadFromAppPath() {
    StoredImage::Load(*this, m_file);
}

AppDataWrite CFileJoySetting8368::WriteToAppPath() {
    return StoredImage::Write(*this, m_file);
}

// The record whose two strengths the test page reads.
CFileJoySetting8368 g_joySetting;

} // namespace ZUV8368
