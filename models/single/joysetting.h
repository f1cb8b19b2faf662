// What a single-mode model keeps besides its key map: the dead zone of each axis and the
// strength of the rumble motors, kept as "JoySetting.vyj" in the model's data folder. One
// design, instantiated per model.
#pragma once

#include "device/appdatafile.h"
#include "models/single/singlemodels.h"

#include <cstdint>

template <class Model> struct SingleJoySettingRecord {
    enum { IMAGE_SIZE = 24 };

    SingleJoySettingRecord();

    // Dead zones 0, strength 95.
    void ResetDefaults();
    void UpdateChecksum();
    bool IsValid() const;
    // Silent: a missing or invalid file keeps the values as they are.
    void LoadFromAppPath();
    void SaveToAppPath() { WriteToAppPath(); }
    // The same write, with what became of it.
    AppDataWrite WriteToAppPath();

    uint8_t checksum;
    int32_t virtualPosX; // dead zones in percent, 0 to 100
    int32_t virtualPosY;
    int32_t virtualPosZ;  // throttle
    int32_t virtualPosRZ; // twist
    int32_t amplify;      // both rumble motors, percent

private:
    CAppDataFile m_file;
};

extern template struct SingleJoySettingRecord<SingleModel8317>;
extern template struct SingleJoySettingRecord<SingleModel8329>;
extern template struct SingleJoySettingRecord<SingleModel8342>;

namespace ZUV8317 {
using JoySettingRecord = SingleJoySettingRecord<SingleModel8317>;
extern JoySettingRecord g_joySetting;
} // namespace ZUV8317

namespace ZUV8329 {
using JoySettingRecord = SingleJoySettingRecord<SingleModel8329>;
extern JoySettingRecord g_joySetting;
} // namespace ZUV8329

namespace ZUV8342 {
using JoySettingRecord = SingleJoySettingRecord<SingleModel8342>;
extern JoySettingRecord g_joySetting;
} // namespace ZUV8342
