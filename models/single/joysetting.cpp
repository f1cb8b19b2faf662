#include "models/single/joysetting.h"

#include "device/checksum8.h"
#include "device/lebytes.h"

namespace {

// The 24-byte image; bytes 1-3 are zero and ignored.
namespace Offset {
enum : size_t {
    CHECKSUM = 0,
    VIRTUAL_POS_X = 4,
    VIRTUAL_POS_Y = 8,
    VIRTUAL_POS_Z = 12,
    VIRTUAL_POS_RZ = 16,
    AMPLIFY = 20,
    // The bytes the check byte covers and a reader takes: [CHECKED_BEGIN, CHECKED_END).
    CHECKED_BEGIN = 4,
    CHECKED_END = 24,
};
}

const wchar_t kJoySettingFileName[] = L"JoySetting.vyj";

} // namespace

template <class Model>
SingleJoySettingRecord<Model>::SingleJoySettingRecord()
    : checksum(0), virtualPosX(0), virtualPosY(0), virtualPosZ(0), virtualPosRZ(0), amplify(0),
      m_file(Model::kDataSubfolder, kJoySettingFileName) {
    ResetDefaults();
}

template <class Model> void SingleJoySettingRecord<Model>::ResetDefaults() {
    virtualPosX = virtualPosY = virtualPosZ = virtualPosRZ = 0;
    amplify = 95;
}

template <class Model> void SingleJoySettingRecord<Model>::UpdateChecksum() {
    uint8_t image[IMAGE_SIZE];
    BuildImage(image);
    checksum = image[Offset::CHECKSUM];
}

template <class Model> bool SingleJoySettingRecord<Model>::IsValid() const {
    uint8_t image[IMAGE_SIZE];
    BuildImage(image);
    return image[Offset::CHECKSUM] == checksum;
}

template <class Model> void SingleJoySettingRecord<Model>::LoadFromAppPath() {
    uint8_t image[IMAGE_SIZE];
    m_file.Load(image, IMAGE_SIZE,
                [this](const uint8_t* pImage) { return TakeImageIfValid(pImage); });
}

template <class Model> bool SingleJoySettingRecord<Model>::TakeImageIfValid(const uint8_t* image) {
    SingleJoySettingRecord scratch;
    scratch.checksum = image[Offset::CHECKSUM];
    scratch.virtualPosX = GetI32(image + Offset::VIRTUAL_POS_X);
    scratch.virtualPosY = GetI32(image + Offset::VIRTUAL_POS_Y);
    scratch.virtualPosZ = GetI32(image + Offset::VIRTUAL_POS_Z);
    scratch.virtualPosRZ = GetI32(image + Offset::VIRTUAL_POS_RZ);
    scratch.amplify = GetI32(image + Offset::AMPLIFY);
    if (!scratch.IsValid())
        return false;
    virtualPosX = scratch.virtualPosX;
    virtualPosY = scratch.virtualPosY;
    virtualPosZ = scratch.virtualPosZ;
    virtualPosRZ = scratch.virtualPosRZ;
    amplify = scratch.amplify;
    return true;
}

template <class Model> void SingleJoySettingRecord<Model>::SaveToAppPath() {
    WriteToAppPath();
}

template <class Model> AppDataWrite SingleJoySettingRecord<Model>::WriteToAppPath() {
    uint8_t image[IMAGE_SIZE];
    BuildImage(image);
    return m_file.Write(image, IMAGE_SIZE);
}

template <class Model> void SingleJoySettingRecord<Model>::BuildImage(uint8_t* pImage) const {
    for (int i = 0; i < IMAGE_SIZE; ++i)
        pImage[i] = 0;
    PutI32(pImage + Offset::VIRTUAL_POS_X, virtualPosX);
    PutI32(pImage + Offset::VIRTUAL_POS_Y, virtualPosY);
    PutI32(pImage + Offset::VIRTUAL_POS_Z, virtualPosZ);
    PutI32(pImage + Offset::VIRTUAL_POS_RZ, virtualPosRZ);
    PutI32(pImage + Offset::AMPLIFY, amplify);
    pImage[Offset::CHECKSUM] =
        Checksum8(pImage + Offset::CHECKED_BEGIN, Offset::CHECKED_END - Offset::CHECKED_BEGIN);
}

template struct SingleJoySettingRecord<SingleModel8317>;
template struct SingleJoySettingRecord<SingleModel8329>;
template struct SingleJoySettingRecord<SingleModel8342>;

ZUV8317::JoySettingRecord ZUV8317::g_joySetting;
ZUV8329::JoySettingRecord ZUV8329::g_joySetting;
ZUV8342::JoySettingRecord ZUV8342::g_joySetting;
