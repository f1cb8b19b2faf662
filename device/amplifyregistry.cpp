/*
 * Stores the left and right rumble strengths as two four-byte binary values under the user's
 * registry key, opening or creating that key for writing first.
 */
#include "device/amplifyregistry.h"

#include "device/lebytes.h"
#include "kit/core/scoped.h"

#include <windows.h>

namespace {

void SetAmplifyValue(HKEY hKey, const wchar_t* pszName, int32_t nAmplify) {
    uint8_t data[4];
    PutI32(data, nAmplify);
    RegSetValueExW(hKey, pszName, 0, REG_BINARY, data, sizeof(data));
}

} // namespace

void WriteAmplifyToRegistry(int32_t nLeftAmplify, int32_t nRightAmplify) {
    SOUI::ScopedHKey key;
    // The key is created when missing. When it can be neither opened nor created, neither value is
    // written.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\ZUV", 0, const_cast<wchar_t*>(L""),
                        REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, key.Receive(),
                        nullptr) != ERROR_SUCCESS)
        return;
    SetAmplifyValue(key.Get(), L"LeftAmplify", nLeftAmplify);
    SetAmplifyValue(key.Get(), L"RightAmplify", nRightAmplify);
}
