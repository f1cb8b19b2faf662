/*
 * Keeps each single-mode model's four dead zones and single motor strength as a 24-byte image,
 * using TJoySettingImage with the layout described here. The layout gives where the check byte
 * sits, where checking starts and the offset of each int32 field. The checksum, validity, load and
 * write members all delegate to that image type, so they share one layout. The record template is
 * instantiated once per model, and one global record per model namespace is defined here.
 */
#include "models/single/joysetting.h"

#include "models/common/joysettingimage.h"

namespace {

// The 24-byte image: the check byte at 0 over bytes 4-23; bytes 1-3 are zero and ignored.
template <class Model> struct SingleJoySettingLayout {
    using Record = SingleJoySettingRecord<Model>;
    static constexpr size_t kImageSize = Record::IMAGE_SIZE;
    static constexpr size_t kCheckByteAt = 0;
    static constexpr size_t kCheckedFrom = 4;
    // Member pointer telling the image type which field receives the check byte.
    static constexpr uint8_t Record::*kCheckByte = &Record::checksum;
    // Five 4-byte fields from offset 4: the last starts at 20 and ends at 24, exactly kImageSize.
    static constexpr JoySettingField<Record> kFields[] = {
        {4, &Record::virtualPosX},   {8, &Record::virtualPosY}, {12, &Record::virtualPosZ},
        {16, &Record::virtualPosRZ}, {20, &Record::amplify},
    };
};

template <class Model> using StoredImage = TJoySettingImage<SingleJoySettingLayout<Model>>;

} // namespace

template <class Model>
SingleJoySettingRecord<Model>::SingleJoySettingRecord()
    : checksum(0), virtualPosX(0), virtualPosY(0), virtualPosZ(0), virtualPosRZ(0), amplify(0),
      m_file(Model::kDataSubfolder, kJoySettingFileName) {
    // Runs after the zeroing initialisers, so a new record starts with amplify 95 rather than 0.
    ResetDefaults();
}

template <class Model> void SingleJoySettingRecord<Model>::ResetDefaults() {
    virtualPosX = virtualPosY = virtualPosZ = virtualPosRZ = 0;
    amplify = 95;
}

template <class Model> void SingleJoySettingRecord<Model>::UpdateChecksum() {
    // Changing a field afterwards leaves the stored check byte stale until this runs again.
    checksum = StoredImage<Model>::Checksum(*this);
}

template <class Model> bool SingleJoySettingRecord<Model>::IsValid() const {
    // Compares against a fresh Checksum of the current record.
    return StoredImage<Model>::Checksum(*this) == checksum;
}

template <class Model> void SingleJoySettingRecord<Model>::LoadFromAppPath() {
    StoredImage<Model>::Load(*this, m_file);
}

template <class Model> AppDataWrite SingleJoySettingRecord<Model>::WriteToAppPath() {
    return StoredImage<Model>::Write(*this, m_file);
}

// Definitions for the header's extern template declarations.
template struct SingleJoySettingRecord<SingleModel8317>;
template struct SingleJoySettingRecord<SingleModel8329>;
template struct SingleJoySettingRecord<SingleModel8342>;

// One global record per model, declared extern in the header.
ZUV8317::JoySettingRecord ZUV8317::g_joySetting;
ZUV8329::JoySettingRecord ZUV8329::g_joySetting;
ZUV8342::JoySettingRecord ZUV8342::g_joySetting;
