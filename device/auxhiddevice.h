// The auxiliary HID interface: found once at start-up by identity and report shape; its path
// is kept and never opened.
#pragma once

#include "kit/core/sstring.h"

#include <cstdint>

// Searches the present HID interfaces for the first one that matches the whole description
// and copies its path into path (cchPath characters, terminator included).
bool FindHidDevicePath(uint16_t wVid, uint16_t wPid, uint16_t usagePage, uint16_t usage,
                       uint16_t inputLength, uint16_t outputLength, uint16_t featureLength,
                       uint16_t linkCollectionNodes, wchar_t* path, int cchPath);

class CAuxHidDevice {
public:
    void FindAuxDevice();

    SOUI::SStringW m_strPath;
};

extern CAuxHidDevice g_auxHidDevice;
