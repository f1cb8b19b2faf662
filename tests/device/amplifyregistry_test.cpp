/*
 * Checks that WriteAmplifyToRegistry stores the left and right strengths under
 * HKEY_CURRENT_USER\SOFTWARE\ZUV as the REG_BINARY values LeftAmplify and RightAmplify, each an
 * int32 laid out as four little-endian bytes. ReadZuvValue reads a value back raw so that its type
 * and bytes can be compared.
 */
#include "device/amplifyregistry.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

struct RegistryValue {
    DWORD type = REG_NONE;
    std::vector<uint8_t> data;
};

// A value that is missing, or longer than 64 bytes, makes RegGetValueW fail, so the result keeps
// REG_NONE and empty data.
RegistryValue ReadZuvValue(const wchar_t* pszName) {
    RegistryValue value;
    uint8_t data[64];
    DWORD cbData = sizeof(data);
    if (RegGetValueW(HKEY_CURRENT_USER, L"SOFTWARE\\ZUV", pszName, RRF_RT_ANY, &value.type, data,
                     &cbData) == ERROR_SUCCESS)
        value.data.assign(data, data + cbData);
    return value;
}

} // namespace

TEST(AmplifyRegistryTest, WritesBothStrengthsAsFourLittleEndianBytes) {
    struct Row {
        int32_t left, right;
        std::vector<uint8_t> leftBytes, rightBytes;
    } rows[] = {
        {40, 40, {0x28, 0, 0, 0}, {0x28, 0, 0, 0}},
        {100, 0, {0x64, 0, 0, 0}, {0, 0, 0, 0}},
        {-1, 0x01020304, {0xFF, 0xFF, 0xFF, 0xFF}, {4, 3, 2, 1}},
    };
    // The key is deleted first, so every value read back was written by this test.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"SOFTWARE\\ZUV");
    for (const Row& r : rows) {
        // For example, -1 must come back as FF FF FF FF (two's complement), and 0x01020304 as 04
        // 03 02 01, lowest byte first.
        WriteAmplifyToRegistry(r.left, r.right);

        RegistryValue left = ReadZuvValue(L"LeftAmplify");
        RegistryValue right = ReadZuvValue(L"RightAmplify");
        EXPECT_EQ(static_cast<DWORD>(REG_BINARY), left.type);
        EXPECT_EQ(r.leftBytes, left.data) << r.left;
        EXPECT_EQ(static_cast<DWORD>(REG_BINARY), right.type);
        EXPECT_EQ(r.rightBytes, right.data) << r.right;
    }
}
