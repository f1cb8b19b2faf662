// A model's key-map profile: its mode records with the name and identifiers that tie them to
// the model, kept as "Profile.vyj" in the model's data folder and exchanged as "*.vyf" files.
// One design for every model; Record supplies its own image (PutRecordImage, GetRecordImage)
// and axis defaults (ResetAxisDefaults).
#pragma once

#include "buildsettings.h"
#include "device/appdatafile.h"
#include "device/checksum8.h"
#include "device/lebytes.h"
#include "device/mappingvalue.h"
#include "device/profiletransfer.h"
#include "models/common/settingfileforapppath.h"

#include <cstddef>
#include <cstdint>
#include <cwchar>

template <class Model, class Record, int ModeCount>
class CKeymapProfile : public ISettingFileForAppPath {
public:
    // The stored image: header word, check byte at 4 over [8, MODE_INDEX), name, vendor,
    // product, the mode records, the mode index and a trailer word. The header, bytes 5-7,
    // the mode index and the trailer carry no meaning for a reader.
    enum : size_t {
        MODE_COUNT = ModeCount,
        NAME_LENGTH = 50,
        CHECKSUM = 4,
        NAME = 8,
        VENDOR_ID = 108,
        PRODUCT_ID = 110,
        RECORDS = 112,
        MODE_INDEX = RECORDS + ModeCount * Record::IMAGE_BYTES,
        IMAGE_SIZE = MODE_INDEX + 8,
    };

    CKeymapProfile();
    CKeymapProfile(const CKeymapProfile&) = delete;
    CKeymapProfile& operator=(const CKeymapProfile&) = delete;

    void UpdateChecksum() { m_byChecksum = ComputeChecksum(); }
    // Any value outside the modes changes nothing.
    void SelectMode(int mode);
    // Vendor, model number and check byte all match.
    bool IsValid() const;
    // Key map defaults in every mode; name, identifiers, reserved words and mode stay.
    void ResetDefaults();

    // Silent: a missing or invalid file keeps the profile as it is.
    void LoadFromAppPath() override;
    void SaveToAppPath() override { WriteToAppPath(); }
    // The same write, with what became of it.
    AppDataWrite WriteToAppPath();
    // Through the common dialogs; failures are shown as message boxes.
    void ExportToFile();
    void ImportFromFile();

    uint8_t m_byChecksum;
    wchar_t m_szProfileName[NAME_LENGTH];
    uint16_t m_wVendorId;
    uint16_t m_wProductId;
    Record m_modes[ModeCount];
    int32_t m_nCurMode;
    Record* m_pCurMode;

private:
    // The stored image with a fresh check byte.
    void BuildImage(uint8_t* pImage) const;
    // Takes the check byte and the checked bytes of a stored image.
    void ReadImage(const uint8_t* pImage);
    uint8_t ComputeChecksum() const;
    bool TakeImageIfValid(const uint8_t* pImage);

    static constexpr const wchar_t* kFileName = L"Profile.vyj";
    CAppDataFile m_file;
};

template <class Model, class Record, int ModeCount>
CKeymapProfile<Model, Record, ModeCount>::CKeymapProfile()
    : m_byChecksum(0), m_szProfileName(), m_wVendorId(ZUV_VENDOR_ID),
      m_wProductId(Model::kModelNumber), m_modes(), m_nCurMode(0), m_pCurMode(&m_modes[0]),
      m_file(Model::kDataSubfolder, kFileName) {
    wcsncpy(m_szProfileName, Model::kProfileName, NAME_LENGTH - 1);
    ResetDefaults();
}

template <class Model, class Record, int ModeCount>
void CKeymapProfile<Model, Record, ModeCount>::SelectMode(int mode) {
    if (mode < 0 || mode >= ModeCount)
        return;
    m_nCurMode = mode;
    m_pCurMode = &m_modes[mode];
}

template <class Model, class Record, int ModeCount>
bool CKeymapProfile<Model, Record, ModeCount>::IsValid() const {
    return m_wVendorId == ZUV_VENDOR_ID && m_wProductId == Model::kModelNumber &&
           ComputeChecksum() == m_byChecksum;
}

template <class Model, class Record, int ModeCount>
void CKeymapProfile<Model, Record, ModeCount>::ResetDefaults() {
    for (Record& record : m_modes) {
        for (int k = 1; k <= Record::KEY_COUNT; ++k) {
            record.keyMap[k - 1] = static_cast<int32_t>(MakeMappingValue(
                MAPPING_MARKER_KEY, MAPPING_TYPE_JOYSTICK, static_cast<uint8_t>(k)));
            record.fireSpeed[k - 1] = 0;
        }
        ResetAxisDefaults(record);
    }
}

template <class Model, class Record, int ModeCount>
void CKeymapProfile<Model, Record, ModeCount>::LoadFromAppPath() {
    uint8_t image[IMAGE_SIZE];
    m_file.Load(image, IMAGE_SIZE,
                [this](const uint8_t* pImage) { return TakeImageIfValid(pImage); });
}

template <class Model, class Record, int ModeCount>
AppDataWrite CKeymapProfile<Model, Record, ModeCount>::WriteToAppPath() {
    uint8_t image[IMAGE_SIZE];
    BuildImage(image);
    return m_file.Write(image, IMAGE_SIZE);
}

template <class Model, class Record, int ModeCount>
void CKeymapProfile<Model, Record, ModeCount>::ExportToFile() {
    uint8_t image[IMAGE_SIZE];
    BuildImage(image);
    ExportProfileImage(image, IMAGE_SIZE);
}

template <class Model, class Record, int ModeCount>
void CKeymapProfile<Model, Record, ModeCount>::ImportFromFile() {
    ImportProfileImage(IMAGE_SIZE,
                       [this](const uint8_t* pImage) { return TakeImageIfValid(pImage); });
}

template <class Model, class Record, int ModeCount>
void CKeymapProfile<Model, Record, ModeCount>::BuildImage(uint8_t* pImage) const {
    for (size_t i = 0; i < IMAGE_SIZE; ++i)
        pImage[i] = 0;
    for (size_t i = 0; i < NAME_LENGTH; ++i)
        PutU16(pImage + NAME + 2 * i, static_cast<uint16_t>(m_szProfileName[i]));
    PutU16(pImage + VENDOR_ID, m_wVendorId);
    PutU16(pImage + PRODUCT_ID, m_wProductId);
    for (int mode = 0; mode < ModeCount; ++mode)
        PutRecordImage(pImage + RECORDS + mode * Record::IMAGE_BYTES, m_modes[mode]);
    PutI32(pImage + MODE_INDEX, m_nCurMode);
    pImage[CHECKSUM] = Checksum8(pImage + NAME, static_cast<int>(MODE_INDEX - NAME));
}

template <class Model, class Record, int ModeCount>
void CKeymapProfile<Model, Record, ModeCount>::ReadImage(const uint8_t* pImage) {
    m_byChecksum = pImage[CHECKSUM];
    for (size_t i = 0; i < NAME_LENGTH; ++i)
        m_szProfileName[i] = static_cast<wchar_t>(GetU16(pImage + NAME + 2 * i));
    m_wVendorId = GetU16(pImage + VENDOR_ID);
    m_wProductId = GetU16(pImage + PRODUCT_ID);
    for (int mode = 0; mode < ModeCount; ++mode)
        GetRecordImage(pImage + RECORDS + mode * Record::IMAGE_BYTES, m_modes[mode]);
}

template <class Model, class Record, int ModeCount>
uint8_t CKeymapProfile<Model, Record, ModeCount>::ComputeChecksum() const {
    uint8_t image[IMAGE_SIZE];
    BuildImage(image);
    return image[CHECKSUM];
}

template <class Model, class Record, int ModeCount>
bool CKeymapProfile<Model, Record, ModeCount>::TakeImageIfValid(const uint8_t* pImage) {
    CKeymapProfile scratch;
    scratch.ReadImage(pImage);
    if (!scratch.IsValid())
        return false;
    wmemcpy(m_szProfileName, scratch.m_szProfileName, NAME_LENGTH);
    m_wVendorId = scratch.m_wVendorId;
    m_wProductId = scratch.m_wProductId;
    for (int mode = 0; mode < ModeCount; ++mode)
        m_modes[mode] = scratch.m_modes[mode];
    UpdateChecksum();
    // The file's mode index is never taken: the mode the user works in stays current.
    SelectMode(m_nCurMode);
    return true;
}
