// What model 8368 keeps besides its key map: seven dead zones and the strength of each of its
// two rumble motors, kept as "JoySetting.vyj" in the data folder "8368".
#pragma once

#include "device/appdatafile.h"
#include "models/common/settingfileforapppath.h"

#include <cstdint>

namespace ZUV8368 {

class CFileJoySetting8368 : public ISettingFileForAppPath {
public:
    CFileJoySetting8368();
    CFileJoySetting8368(const CFileJoySetting8368&) = delete;
    CFileJoySetting8368& operator=(const CFileJoySetting8368&) = delete;

    // Dead zones 0, both strengths 95.
    void ResetDefaults();
    // m_byChecksum from the values, as a stored image carries it.
    void UpdateChecksum();
    bool IsValid() const;
    // Silent: a missing, short or invalid file keeps the values as they are.
    void LoadFromAppPath() override;
    void SaveToAppPath() override { WriteToAppPath(); }
    // The same write, with what became of it.
    AppDataWrite WriteToAppPath();

    uint8_t m_byChecksum;
    int32_t m_nVirtualPosX; // dead zones in percent, 0 to 100
    int32_t m_nVirtualPosY;
    int32_t m_nVirtualPosZ;
    int32_t m_nVirtualPosRX;
    int32_t m_nVirtualPosRY;
    int32_t m_nVirtualPosRZ;
    int32_t m_nVirtualPosSlider;
    int32_t m_nLeftAmplify; // motor strengths in percent, 0 to 100
    int32_t m_nRightAmplify;

private:
    CAppDataFile m_file;
};

extern CFileJoySetting8368 g_joySetting;

} // namespace ZUV8368
