// Export and import of profile images as "*.vyf" files through the common dialogs. Both
// report their failures themselves; a cancelled dialog ends them silently.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

// Asks for a file name and writes the image there.
void ExportProfileImage(const uint8_t* pImage, DWORD cbImage);

// Asks for a file and reads cbImage bytes of it. takeIfValid gets the bytes and returns false
// when they are no valid profile of the current device, having changed nothing.
void ImportProfileImage(DWORD cbImage, const std::function<bool(const uint8_t*)>& takeIfValid);
