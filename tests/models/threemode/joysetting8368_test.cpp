/*
 * Checks CFileJoySetting8368's 44-byte file: each value is saved at its offset, and load takes a
 * file whose check byte matches even if it is longer or carries any header. Files that are short,
 * damaged, wrongly summed or absent leave the values untouched. The test also checks that a failed
 * replace is reported and leaves the old file as it was. Image builds the expected bytes
 * independently of the class, so every test compares whole files. Each test starts from an emptied
 * data folder and a global reset to defaults.
 */
#include "models/threemode/joysetting8368.h"

#include "tests/support/datafilefaults.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using testfiles::Bytes;
using ZUV8368::CFileJoySetting8368;
using ZUV8368::g_joySetting;

namespace {

std::wstring FolderPath() {
    return testfiles::ZuvDataFolder() + L"\\8368";
}
std::wstring JoySettingPath() {
    return FolderPath() + L"\\JoySetting.vyj";
}

// X, Y, Z, RX, RY, RZ, Slider, left, right: the order of the file.
using Values = std::array<int32_t, 9>;

// Same order as Values and as the file, so index f of the array is field f of the file.
Values ValuesOf(const CFileJoySetting8368& s) {
    return {s.m_nVirtualPosX,      s.m_nVirtualPosY,  s.m_nVirtualPosZ,
            s.m_nVirtualPosRX,     s.m_nVirtualPosRY, s.m_nVirtualPosRZ,
            s.m_nVirtualPosSlider, s.m_nLeftAmplify,  s.m_nRightAmplify};
}

void SetValues(CFileJoySetting8368& s, const Values& v) {
    s.m_nVirtualPosX = v[0];
    s.m_nVirtualPosY = v[1];
    s.m_nVirtualPosZ = v[2];
    s.m_nVirtualPosRX = v[3];
    s.m_nVirtualPosRY = v[4];
    s.m_nVirtualPosRZ = v[5];
    s.m_nVirtualPosSlider = v[6];
    s.m_nLeftAmplify = v[7];
    s.m_nRightAmplify = v[8];
}

// The 44-byte file, written down from the format itself; the header word is free.
Bytes Image(const Values& v, uint32_t header = 0) {
    // Layout: bytes 0-3 hold the header little-endian, byte 4 the check byte, and bytes 5-7 are
    // zero. From byte 8 come nine little-endian int32 values, one every 4 bytes.
    Bytes b(44, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<uint8_t>(header >> (8 * i));
    // The check byte is the low byte of the sum of bytes 8..43. For the defaults that is 95 + 95 =
    // 190. For the distinct values below it is 28 + 100 + (4+3+2+1) = 138.
    unsigned sum = 0;
    for (int f = 0; f < 9; ++f)
        for (int j = 0; j < 4; ++j) {
            b[8 + 4 * f + j] = static_cast<uint8_t>(static_cast<uint32_t>(v[f]) >> (8 * j));
            sum += b[8 + 4 * f + j];
        }
    b[4] = static_cast<uint8_t>(sum);
    return b;
}

// All axes at 0 and both motor strengths at 95.
const Values kDefaults = {0, 0, 0, 0, 0, 0, 0, 95, 95};

class JoySetting8368Test : public testing::Test {
protected:
    void SetUp() override {
        // The whole folder is removed so no file from an earlier test can be loaded.
        testfiles::RemoveTree(testfiles::ZuvDataFolder());
        testfiles::MakeFolder(FolderPath());
        g_joySetting.ResetDefaults();
    }
};

} // namespace

TEST_F(JoySetting8368Test, SavesEveryValueAtItsOffset) {
    CFileJoySetting8368 fresh;
    EXPECT_EQ(kDefaults, ValuesOf(fresh));
    fresh.SaveToAppPath();
    EXPECT_EQ(Image(kDefaults), testfiles::ReadAll(JoySettingPath()));

    // 0x01020304 has four different bytes, so a wrong byte order at offset 40 would show.
    const Values distinct = {1, 2, 3, 4, 5, 6, 7, 100, 0x01020304};
    SetValues(g_joySetting, distinct);
    g_joySetting.SaveToAppPath();
    EXPECT_EQ(Image(distinct), testfiles::ReadAll(JoySettingPath()));
}

TEST_F(JoySetting8368Test, LoadTakesValidFilesAsTheyAre) {
    struct Row {
        const char* name;
        Bytes file;
        Values expected;
    };
    const Values distinct = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Strengths beyond 0..100 and negative values are expected back unchanged, so load does not
    // clamp.
    const Values outOfRange = {101, -5, 356, 0, 0, 0, 0, 101, -1};
    Bytes longer = Image(distinct);
    // 16 bytes of 0x77 past byte 44 must be ignored.
    longer.resize(60, 0x77);
    Bytes otherHeader = Image(distinct, 0xDEADBEEF);
    // The header word and bytes 5-7 change, but the check byte does not cover them, so the file
    // still loads.
    otherHeader[5] = otherHeader[6] = otherHeader[7] = 0x11;
    // The check byte an object gives itself.
    const Values summedValues = {11, 12, 13, 14, 15, 16, 17, 60, 70};
    CFileJoySetting8368 summed;
    SetValues(summed, summedValues);
    summed.UpdateChecksum();
    EXPECT_TRUE(summed.IsValid());
    Bytes bySummed = Image(summedValues);
    // The check byte comes from UpdateChecksum and not from Image, so this row passes only if the
    // class and the loader sum the same bytes.
    bySummed[4] = summed.m_byChecksum;
    const Row rows[] = {
        {"as saved", Image(distinct), distinct},
        {"longer", longer, distinct},
        {"other header and padding", otherHeader, distinct},
        {"values out of range", Image(outOfRange), outOfRange},
        {"check byte from UpdateChecksum", bySummed, summedValues},
    };
    for (const Row& row : rows) {
        // Reset before each row so the expected values can only have come from the file.
        g_joySetting.ResetDefaults();
        testfiles::WriteAll(JoySettingPath(), row.file);

        g_joySetting.LoadFromAppPath();

        EXPECT_EQ(row.expected, ValuesOf(g_joySetting)) << row.name;
    }
}

TEST_F(JoySetting8368Test, LoadIgnoresShortDamagedAndMissingFiles) {
    // A valid single-mode file: check byte at 0 over 4..23, amplify 40.
    Bytes single(24, 0);
    // The only nonzero data byte is 40 at offset 20, so the sum over 4..23 is 40, which goes in
    // byte 0.
    single[20] = 40;
    single[0] = 40;
    Bytes damaged = Image({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Byte 40 is the first byte of the right strength (8 + 4 * 8). XOR 2 turns 9 into 11, so the
    // stored check byte no longer matches.
    damaged[40] ^= 0x02;
    Bytes wrongCheck = Image({1, 2, 3, 4, 5, 6, 7, 8, 9});
    wrongCheck[4] ^= 0x80;
    const Bytes full = Image({1, 2, 3, 4, 5, 6, 7, 8, 9});
    struct Row {
        const char* name;
        Bytes file;
        bool bMissing;
    } rows[] = {
        {"single-mode file", single, false},
        {"one byte short", Bytes(full.begin(), full.end() - 1), false},
        {"damaged right strength", damaged, false},
        {"wrong check byte", wrongCheck, false},
        {"missing", Bytes(), true},
    };
    // These differ from the defaults and from every file, so a partial load would show.
    const Values before = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    for (const Row& row : rows) {
        SetValues(g_joySetting, before);
        // Removed before each row so the missing row really has no file.
        testfiles::Remove(JoySettingPath());
        if (!row.bMissing)
            testfiles::WriteAll(JoySettingPath(), row.file);

        g_joySetting.LoadFromAppPath();

        EXPECT_EQ(before, ValuesOf(g_joySetting)) << row.name;
    }
}

TEST_F(JoySetting8368Test, WriteSaysWhetherTheFileWasReplaced) {
    const Bytes old = Image({1, 2, 3, 4, 5, 6, 7, 8, 9});
    testfiles::WriteAll(JoySettingPath(), old);
    {
        // Replacing the file fails only while faults is in scope.
        CDataFileFaults faults;
        faults.m_bFailReplace = true;
        EXPECT_FALSE(g_joySetting.WriteToAppPath());
    }
    // The failed write left the earlier file intact.
    EXPECT_EQ(old, testfiles::ReadAll(JoySettingPath()));

    EXPECT_TRUE(g_joySetting.WriteToAppPath());
    // Without faults, the write succeeds and stores the defaults that SetUp left in the global.
    EXPECT_EQ(Image(kDefaults), testfiles::ReadAll(JoySettingPath()));
}
