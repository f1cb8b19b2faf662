// The profile of a single-mode model: its key map with the name and identifiers that tie it
// to the model, kept as "Profile.vyj" in the model's data folder and exchanged as "*.vyf"
// files. One design, instantiated per model.
#pragma once

#include "device/settingfileforapppath.h"
#include "models/single/keymaprecord.h"
#include "models/single/singlemodels.h"

#include <cstdint>

template <class Model> class CSingleModeProfile : public ISettingFileForAppPath {
public:
    enum { MODE_COUNT = 1, NAME_LENGTH = 50, IMAGE_SIZE = 388 };

    CSingleModeProfile();
    CSingleModeProfile(const CSingleModeProfile&) = delete;
    CSingleModeProfile& operator=(const CSingleModeProfile&) = delete;

    void UpdateChecksum();
    // Only mode 0 exists; any other value changes nothing.
    void SelectMode(int mode);
    // Vendor, model number and check byte all match.
    bool IsValid() const;
    // Key map defaults; name, identifiers, reserved words and mode stay.
    void ResetDefaults();

    // Silent: a missing or invalid file keeps the profile as it is.
    void LoadFromAppPath() override;
    void SaveToAppPath() override;
    // Through the common dialogs; failures are shown as message boxes.
    void ExportToFile();
    void ImportFromFile();

    uint8_t m_byChecksum;
    wchar_t m_szProfileName[NAME_LENGTH];
    uint16_t m_wVendorId;
    uint16_t m_wProductId;
    KeymapRecord m_modes[MODE_COUNT];
    int32_t m_nCurMode;
    KeymapRecord* m_pCurMode;

private:
    // The stored image with a fresh check byte.
    void BuildImage(uint8_t* pImage) const;
    // Takes the check byte and the checked bytes of a stored image.
    void ReadImage(const uint8_t* pImage);
    uint8_t ComputeChecksum() const;
    bool TakeImageIfValid(const uint8_t* pImage);
};

extern template class CSingleModeProfile<SingleModel8317>;
extern template class CSingleModeProfile<SingleModel8329>;
extern template class CSingleModeProfile<SingleModel8342>;

namespace ZUV8317 {
using CProfile8317 = CSingleModeProfile<SingleModel8317>;
extern CProfile8317 g_profile;
} // namespace ZUV8317

namespace ZUV8329 {
using CProfile8329 = CSingleModeProfile<SingleModel8329>;
extern CProfile8329 g_profile;
} // namespace ZUV8329

namespace ZUV8342 {
using CProfile8342 = CSingleModeProfile<SingleModel8342>;
extern CProfile8342 g_profile;
} // namespace ZUV8342
