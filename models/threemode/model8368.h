// Constants of the three-mode model. The profile name is the one its files have always carried.
#pragma once

#include <cstdint>

struct Model8368 {
    static constexpr uint16_t kModelNumber = 8368;
    static constexpr const wchar_t* kDataSubfolder = L"8368";
    static constexpr const wchar_t* kProfileName = L"ZUV836Profile";
    static constexpr const char* kLanguageFile = "8368lang.xml";
    static constexpr int kModeCount = 3;
    static constexpr unsigned kProfileImageSize = 864;
    static constexpr unsigned kJoySettingImageSize = 44;
};
