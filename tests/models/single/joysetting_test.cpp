/*
 * Checks the joy-setting record of each of the three single-mode models against its 24-byte file
 * in the model's data subfolder. Image builds the expected file from five values: each value goes
 * little-endian at byte 4 + 4 * i, byte 0 takes the low byte of the sum of bytes 4 to 23, and
 * bytes 1 to 3 stay zero. GlobalRecord maps a model type to its global record. The typed fixture
 * empties the data folder, recreates the model's subfolder and resets the record before each test.
 * A CDataFileFaults held in a scope makes the folder lookup or the final replace fail for the
 * loads and saves inside that scope.
 */
#include "models/single/joysetting.h"

#include "tests/support/datafilefaults.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using testfiles::Bytes;

namespace {

// Declared only, so a model without a specialisation below fails to link.
template <class Model> SingleJoySettingRecord<Model>& GlobalRecord();
template <> SingleJoySettingRecord<SingleModel8317>& GlobalRecord<SingleModel8317>() {
    return ZUV8317::g_joySetting;
}
template <> SingleJoySettingRecord<SingleModel8329>& GlobalRecord<SingleModel8329>() {
    return ZUV8329::g_joySetting;
}
template <> SingleJoySettingRecord<SingleModel8342>& GlobalRecord<SingleModel8342>() {
    return ZUV8342::g_joySetting;
}

template <class Model> std::wstring FolderOf() {
    return testfiles::ZuvDataFolder() + L"\\" + Model::kDataSubfolder;
}

template <class Model> std::wstring JoySettingPath() {
    return FolderOf<Model>() + L"\\JoySetting.vyj";
}

using Values = std::array<int32_t, 5>; // X, Y, Z, RZ, amplify

template <class Record> Values ValuesOf(const Record& r) {
    return {r.virtualPosX, r.virtualPosY, r.virtualPosZ, r.virtualPosRZ, r.amplify};
}

template <class Record> void SetValues(Record& r, const Values& v) {
    r.virtualPosX = v[0];
    r.virtualPosY = v[1];
    r.virtualPosZ = v[2];
    r.virtualPosRZ = v[3];
    r.amplify = v[4];
}

// The 24-byte file, written down from the format itself.
Bytes Image(const Values& v) {
    Bytes b(24, 0);
    unsigned sum = 0;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j) {
            // With {10, 20, 30, 200, 40}, bytes 4, 8, 12, 16 and 20 take 10, 20, 30, 200 and 40,
            // and byte 0 becomes 300 & 0xFF = 44. A value of -1 fills its four bytes with 0xFF.
            b[4 + 4 * i + j] = static_cast<uint8_t>(static_cast<uint32_t>(v[i]) >> (8 * j));
            sum += b[4 + 4 * i + j];
        }
    b[0] = static_cast<uint8_t>(sum);
    return b;
}

template <class Model> class JoySettingTest : public testing::Test {
protected:
    void SetUp() override {
        // The whole data folder goes, so no file from another model or test is left behind.
        testfiles::RemoveTree(testfiles::ZuvDataFolder());
        testfiles::MakeFolder(FolderOf<Model>());
        GlobalRecord<Model>().ResetDefaults();
    }
};

using SingleModels = testing::Types<SingleModel8317, SingleModel8329, SingleModel8342>;
TYPED_TEST_SUITE(JoySettingTest, SingleModels);

} // namespace

TYPED_TEST(JoySettingTest, SavesTheTwentyFourByteFile) {
    auto& record = GlobalRecord<TypeParam>();
    EXPECT_EQ((Values{0, 0, 0, 0, 95}), ValuesOf(record));

    record.SaveToAppPath();
    // Defaults 0, 0, 0, 0, 95: the only non-zero bytes are amplify at byte 20 and the sum 95
    // (0x5F) at byte 0.
    EXPECT_EQ((Bytes{0x5F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x5F, 0, 0, 0}),
              testfiles::ReadAll(JoySettingPath<TypeParam>()));

    SetValues(record, {10, 20, 30, 200, 40});
    record.SaveToAppPath();
    EXPECT_EQ(Image({10, 20, 30, 200, 40}), testfiles::ReadAll(JoySettingPath<TypeParam>()));
    // Saving writes the computed check byte to the file but leaves the record's own checksum field
    // at 0.
    EXPECT_EQ(0, record.checksum); // the live record keeps its own check byte
}

TYPED_TEST(JoySettingTest, LoadTakesValidFilesAndKeepsTheValuesOtherwise) {
    const Values stored = {5, 6, 7, 8, 40};
    Bytes longer = Image(stored);
    // Six extra bytes of 0x77 past the 24. The file is still taken, so bytes beyond 24 are not
    // read.
    longer.resize(30, 0x77);
    Bytes zerosChanged = Image(stored);
    // Bytes 1 and 3 are outside the sum, so changing them keeps the file valid.
    zerosChanged[1] = zerosChanged[3] = 0x42;
    Bytes flipped = Image(stored);
    // Byte 21 is the second byte of amplify, so this turns 40 into 296 without fixing byte 0.
    flipped[21] ^= 0x01;
    Bytes shorter = Image(stored);
    shorter.pop_back();
    Bytes wrongCheck = Image(stored);
    wrongCheck[0] ^= 0x01;
    struct Row {
        const char* name;
        Bytes file; // empty: no file
        bool bTaken;
        Values expected;
    } rows[] = {
        {"valid", Image(stored), true, stored},
        {"longer", longer, true, stored},
        {"unchecked bytes changed", zerosChanged, true, stored},
        {"out of range values", Image({-1, 101, 0, 250, 1000}), true, {-1, 101, 0, 250, 1000}},
        {"short", shorter, false, {}},
        {"flipped value byte", flipped, false, {}},
        {"wrong check byte", wrongCheck, false, {}},
        {"missing", Bytes(), false, {}},
    };
    auto& record = GlobalRecord<TypeParam>();
    for (const Row& r : rows) {
        // Different from every stored value, so a refused file shows up as these values kept.
        const Values before = {1, 2, 3, 4, 50};
        SetValues(record, before);
        // Each row starts with no file, so a missing row really has none.
        testfiles::Remove(JoySettingPath<TypeParam>());
        if (!r.file.empty())
            testfiles::WriteAll(JoySettingPath<TypeParam>(), r.file);

        record.LoadFromAppPath();

        EXPECT_EQ(r.bTaken ? r.expected : before, ValuesOf(record)) << r.name;
    }
}

TYPED_TEST(JoySettingTest, AFileOfAnotherSingleModeModelIsTaken) {
    using Other = typename std::conditional<std::is_same<TypeParam, SingleModel8317>::value,
                                            SingleModel8342, SingleModel8317>::type;
    testfiles::MakeFolder(FolderOf<Other>());
    SetValues(GlobalRecord<Other>(), {11, 12, 13, 14, 15});
    GlobalRecord<Other>().SaveToAppPath();
    // Reset, so the copied file is the only place the values 11 to 15 remain.
    GlobalRecord<Other>().ResetDefaults();
    testfiles::WriteAll(JoySettingPath<TypeParam>(), testfiles::ReadAll(JoySettingPath<Other>()));

    GlobalRecord<TypeParam>().LoadFromAppPath();

    EXPECT_EQ((Values{11, 12, 13, 14, 15}), ValuesOf(GlobalRecord<TypeParam>()));
}

TYPED_TEST(JoySettingTest, SaveInterruptedBeforeTheReplaceKeepsTheOldFile) {
    const Bytes old = Image({9, 9, 9, 9, 9});
    testfiles::WriteAll(JoySettingPath<TypeParam>(), old);
    {
        CDataFileFaults faults;
        faults.m_bFailReplace = true;
        GlobalRecord<TypeParam>().SaveToAppPath();
    }
    EXPECT_EQ(old, testfiles::ReadAll(JoySettingPath<TypeParam>()));
    // A failed replace leaves only the old file in the folder and no other file beside it.
    EXPECT_EQ(std::vector<std::wstring>{L"JoySetting.vyj"},
              testfiles::FilesIn(FolderOf<TypeParam>()));
}

TYPED_TEST(JoySettingTest, WithoutACommonDataFolderNothingIsReadOrWritten) {
    const Bytes stored = Image({9, 9, 9, 9, 9});
    testfiles::WriteAll(JoySettingPath<TypeParam>(), stored);
    auto& record = GlobalRecord<TypeParam>();
    {
        CDataFileFaults faults;
        faults.m_bFailFolderLookup = true;
        record.LoadFromAppPath();
        record.SaveToAppPath();
    }
    // The load read nothing, so the defaults set in SetUp remain.
    EXPECT_EQ((Values{0, 0, 0, 0, 95}), ValuesOf(record));
    EXPECT_EQ(stored, testfiles::ReadAll(JoySettingPath<TypeParam>()));
    // Nor is anything written under the bare "\JoySetting.vyj" path.
    EXPECT_FALSE(testfiles::Exists(L"\\JoySetting.vyj"));
}
