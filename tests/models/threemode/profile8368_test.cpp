#include "models/threemode/profile8368.h"

#include "buildsettings.h"
#include "device/mappingvalue.h"
#include "tests/models/single/transfertest.h"
#include "tests/support/dialogdriver.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using testfiles::Bytes;
using ZUV8368::CProfile8368;
using ZUV8368::g_profile;

namespace {

std::wstring FolderPath() {
    return testfiles::ZuvDataFolder() + L"\\8368";
}
std::wstring ProfilePath() {
    return FolderPath() + L"\\Profile.vyj";
}

void Put16(Bytes& b, size_t at, unsigned v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void FixCheckByte(Bytes& b) {
    unsigned sum = 0;
    for (size_t i = 8; i < 856; ++i)
        sum += b[i];
    b[4] = static_cast<uint8_t>(sum);
}

const size_t kRecordAt[3] = {112, 360, 608};

// The image of a new profile, written down from the file format itself.
Bytes NewProfileImage() {
    Bytes b(864, 0);
    const std::wstring name = L"ZUV836Profile";
    for (size_t i = 0; i < name.size(); ++i)
        Put16(b, 8 + 2 * i, name[i]);
    Put16(b, 108, ZUV_VENDOR_ID);
    Put16(b, 110, 8368);
    // X_Left, X_Right, Y_Up, Y_Down, RZ_Left, RZ_Right, RX, RY, Z, Slider
    const uint8_t axisCodes[10] = {33, 33, 35, 35, 38, 38, 40, 41, 37, 42};
    for (size_t at : kRecordAt) {
        for (uint32_t k = 1; k <= 26; ++k)
            Put32(b, at + 4 * (k - 1), 0x00F10000 | k);
        for (int slot = 0; slot < 10; ++slot)
            Put32(b, at + 208 + 4 * slot, 0x00F30000 | axisCodes[slot]);
    }
    FixCheckByte(b);
    return b;
}

// Distinct data in every field of every mode, so that a swapped record or field shows.
void FillDistinct(CProfile8368& p) {
    wcscpy(p.m_szProfileName, L"Mine");
    for (int mode = 0; mode < 3; ++mode) {
        ModeKeymapRecord& r = p.m_modes[mode];
        for (int k = 0; k < 26; ++k) {
            r.keyMap[k] = static_cast<int32_t>(MakeMappingValue(0xF1, 1, 4 + k + 30 * mode));
            r.fireSpeed[k] = (k + mode) % 3 == 0 ? 20 : 0;
        }
        for (int slot = 0; slot < 10; ++slot)
            r.axisMap[slot] = static_cast<int32_t>(MakeMappingValue(0xF3, 2, 1 + slot + 10 * mode));
    }
}

// Everything the profile holds, the current record included.
Bytes Snapshot(const CProfile8368& p) {
    Bytes s;
    auto push = [&s](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    push(p.m_byChecksum);
    for (wchar_t c : p.m_szProfileName)
        push(c);
    push(p.m_wVendorId);
    push(p.m_wProductId);
    for (const ModeKeymapRecord& r : p.m_modes) {
        for (int32_t v : r.keyMap)
            push(v);
        for (int32_t v : r.fireSpeed)
            push(v);
        for (int32_t v : r.axisMap)
            push(v);
    }
    push(p.m_nCurMode);
    push(static_cast<uint32_t>(p.m_pCurMode - p.m_modes));
    return s;
}

class Profile8368Test : public testing::Test {
protected:
    void SetUp() override {
        testfiles::RemoveTree(testfiles::ZuvDataFolder());
        testfiles::MakeFolder(FolderPath());
        CProfile8368 fresh;
        wcscpy(g_profile.m_szProfileName, fresh.m_szProfileName);
        g_profile.m_wVendorId = fresh.m_wVendorId;
        g_profile.m_wProductId = fresh.m_wProductId;
        for (int mode = 0; mode < 3; ++mode)
            g_profile.m_modes[mode] = fresh.m_modes[mode];
        g_profile.m_byChecksum = 0;
        g_profile.SelectMode(0);
    }

    // A valid image with distinct data, saved in the given mode.
    static Bytes DistinctImage(int mode) {
        CProfile8368 source;
        FillDistinct(source);
        source.SelectMode(mode);
        source.SaveToAppPath();
        Bytes image = testfiles::ReadAll(ProfilePath());
        testfiles::Remove(ProfilePath());
        return image;
    }
};

} // namespace

TEST_F(Profile8368Test, NewProfileIsSavedByteForByte) {
    CProfile8368 p;
    EXPECT_EQ(0, p.m_nCurMode);
    EXPECT_EQ(&p.m_modes[0], p.m_pCurMode);

    p.SaveToAppPath();

    EXPECT_EQ(NewProfileImage(), testfiles::ReadAll(ProfilePath()));
}

TEST_F(Profile8368Test, EveryModeAndSlotLandsAtItsOffset) {
    CProfile8368 p;
    p.m_modes[1].axisMap[ModeKeymapRecord::Slider] = 0x00F30201;
    p.m_modes[2].axisMap[ModeKeymapRecord::RX] = 0x00F30302;
    p.m_modes[2].fireSpeed[25] = 20;
    p.m_modes[0].keyMap[20] = 0x00F10104;
    p.SelectMode(2);

    p.SaveToAppPath();

    Bytes expected = NewProfileImage();
    Put32(expected, 360 + 244, 0x00F30201);
    Put32(expected, 608 + 232, 0x00F30302);
    Put32(expected, 608 + 104 + 100, 20);
    Put32(expected, 112 + 80, 0x00F10104);
    Put32(expected, 856, 2); // the mode index, which no reader takes
    FixCheckByte(expected);
    EXPECT_EQ(expected, testfiles::ReadAll(ProfilePath()));
}

TEST_F(Profile8368Test, SelectModeTakesOnlyTheThreeModes) {
    for (int mode : {2, 1, 0}) {
        g_profile.SelectMode(mode);
        EXPECT_EQ(mode, g_profile.m_nCurMode);
        EXPECT_EQ(&g_profile.m_modes[mode], g_profile.m_pCurMode);
    }
    g_profile.SelectMode(1);
    for (int mode : {3, -1}) {
        g_profile.SelectMode(mode);
        EXPECT_EQ(1, g_profile.m_nCurMode);
        EXPECT_EQ(&g_profile.m_modes[1], g_profile.m_pCurMode);
    }
}

TEST_F(Profile8368Test, ResetDefaultsRestoresAllThreeModesAndKeepsTheCurrentOne) {
    FillDistinct(g_profile);
    g_profile.SelectMode(2);

    g_profile.ResetDefaults();

    CProfile8368 fresh;
    for (int mode = 0; mode < 3; ++mode) {
        EXPECT_EQ(Bytes(reinterpret_cast<const uint8_t*>(&fresh.m_modes[mode]),
                        reinterpret_cast<const uint8_t*>(&fresh.m_modes[mode] + 1)),
                  Bytes(reinterpret_cast<const uint8_t*>(&g_profile.m_modes[mode]),
                        reinterpret_cast<const uint8_t*>(&g_profile.m_modes[mode] + 1)))
            << "mode " << mode;
    }
    EXPECT_EQ(2, g_profile.m_nCurMode);
    EXPECT_STREQ(L"Mine", g_profile.m_szProfileName);
}

TEST_F(Profile8368Test, LoadTakesAllModesAndKeepsTheCurrentMode) {
    // Saved in mode 2, loaded while mode 1 is current; a longer file and one whose
    // unchecked bytes differ are read the same way.
    const Bytes valid = DistinctImage(2);
    Bytes longer = valid;
    longer.resize(900, 0xAB);
    Bytes unchecked = valid;
    for (size_t i : {0, 1, 2, 3, 5, 6, 7, 860, 861, 862, 863})
        unchecked[i] = 0x5A;
    Put32(unchecked, 856, 7);
    CProfile8368 expected;
    FillDistinct(expected);
    expected.UpdateChecksum();
    expected.SelectMode(1);
    for (const Bytes& file : {valid, longer, unchecked}) {
        SetUp();
        g_profile.SelectMode(1);
        testfiles::WriteAll(ProfilePath(), file);

        g_profile.LoadFromAppPath();

        EXPECT_EQ(Snapshot(expected), Snapshot(g_profile)) << "size " << file.size();
    }
    EXPECT_EQ(2u, valid[856]);
}

TEST_F(Profile8368Test, LoadIgnoresEveryBadFile) {
    const Bytes valid = DistinctImage(0);
    struct Row {
        const char* name;
        Bytes bytes;
    };
    std::vector<Row> rows;
    rows.push_back({"single-mode size", Bytes(valid.begin(), valid.begin() + 388)});
    rows.push_back({"one byte short", Bytes(valid.begin(), valid.end() - 1)});
    Bytes otherModel = valid;
    Put16(otherModel, 110, 8342);
    FixCheckByte(otherModel);
    rows.push_back({"model 8342", otherModel});
    Bytes otherVendor = valid;
    Put16(otherVendor, 108, static_cast<uint16_t>(ZUV_VENDOR_ID + 1));
    FixCheckByte(otherVendor);
    rows.push_back({"other vendor", otherVendor});
    Bytes lastChecked = valid;
    lastChecked[855] ^= 0x01; // the last byte of mode 2's slider slot
    rows.push_back({"flipped byte in mode 2", lastChecked});
    for (const Row& row : rows) {
        SetUp();
        g_profile.m_modes[2].fireSpeed[0] = 20; // not the defaults
        g_profile.SelectMode(2);
        const Bytes before = Snapshot(g_profile);
        testfiles::WriteAll(ProfilePath(), row.bytes);

        g_profile.LoadFromAppPath();

        EXPECT_EQ(before, Snapshot(g_profile)) << row.name;
    }
}

// Import through the real dialog, with a person at the screen.
namespace {

class Profile8368ImportTest : public Profile8368Test {
protected:
    void SetUp() override {
        Profile8368Test::SetUp();
        m_folder = testfiles::FreshTempFolder(L"transfer8368");
        m_hMain = CreateWindowExW(0, L"Static", L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  300, 200, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(m_hMain);
        SetActiveWindow(m_hMain);
    }
    void TearDown() override {
        DestroyWindow(m_hMain);
        testfiles::RemoveTree(m_folder);
    }

    dialogdriver::MessageBoxInfo ImportAnswering(const std::wstring& path) {
        return transfertest::ImportAnswering([] { g_profile.ImportFromFile(); }, path);
    }

    std::wstring m_folder;
    HWND m_hMain = nullptr;
};

} // namespace

TEST_F(Profile8368ImportTest, ExportedInModeTwoImportedInModeOneKeepsModeOne) {
    FillDistinct(g_profile);
    g_profile.SelectMode(2);
    const std::wstring path = m_folder + L"\\three.vyf";
    EXPECT_TRUE(dialogdriver::WhileModal([] { g_profile.ExportToFile(); },
                                         [&] { dialogdriver::ChooseFile(path); }));
    const Bytes exported = testfiles::ReadAll(path);
    ASSERT_EQ(864u, exported.size());
    EXPECT_EQ(2u, exported[856]);
    Profile8368Test::SetUp();
    g_profile.SelectMode(1);

    EXPECT_FALSE(ImportAnswering(path).found);

    CProfile8368 expected;
    FillDistinct(expected);
    expected.UpdateChecksum();
    expected.SelectMode(1);
    EXPECT_EQ(Snapshot(expected), Snapshot(g_profile));
}

TEST_F(Profile8368ImportTest, RefusesASingleModeFileAndAnotherModelsFile) {
    // A valid 388-byte profile of model 8342.
    Bytes single(388, 0);
    Put16(single, 108, ZUV_VENDOR_ID);
    Put16(single, 110, 8342);
    unsigned sum = 0;
    for (size_t i = 8; i < 380; ++i)
        sum += single[i];
    single[4] = static_cast<uint8_t>(sum);
    Bytes otherModel = DistinctImage(0);
    Put16(otherModel, 110, 8342);
    FixCheckByte(otherModel);
    struct Row {
        const char* name;
        Bytes bytes;
        const wchar_t* pszText;
    } rows[] = {
        {"single-mode file", single, L"File invalid"},
        {"864 bytes of model 8342", otherModel, L"Profile does not match current device"},
    };
    g_profile.m_modes[1].keyMap[3] = 0x00F10105;
    g_profile.SelectMode(1);
    const Bytes before = Snapshot(g_profile);
    for (const Row& row : rows) {
        const std::wstring path = m_folder + L"\\bad.vyf";
        testfiles::WriteAll(path, row.bytes);

        dialogdriver::MessageBoxInfo box = ImportAnswering(path);

        SCOPED_TRACE(row.name);
        ASSERT_TRUE(box.found);
        EXPECT_EQ(row.pszText, box.text);
        EXPECT_TRUE(box.errorIcon);
        EXPECT_EQ(before, Snapshot(g_profile));
    }
}
