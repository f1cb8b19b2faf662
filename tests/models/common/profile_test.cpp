// What the profile of every model does alike, for the three single-mode models and model
// 8368: a new profile saved byte for byte, and a stored file taken whole or, when anything
// about it is wrong, not at all.
#include "device/mappingvalue.h"
#include "models/single/profile.h"
#include "models/threemode/profile8368.h"
#include "tests/models/common/profiletest.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace profiletest;

namespace {

// A single-mode model: one record of 272 bytes, its seven axis slots after eight reserved
// words.
template <class Model> struct SingleModeProfile {
    using Profile = CSingleModeProfile<Model>;
    static constexpr uint16_t kModel = Model::kModelNumber;
    static constexpr const wchar_t* kFolder = Model::kDataSubfolder;
    static constexpr size_t kSize = 388;
    static constexpr size_t kCheckedByte = kSingleCheckedByte;
    static constexpr int kModes = 1;
    static Profile& Global();
    static Bytes NewImage() { return NewSingleProfileImage(kModel, Model::kProfileName); }
    // Its reserved words are kept too.
    static void FillOwn(Profile& p) { p.m_modes[0].reserved[3] = 7; }
    static Bytes OtherFamilyFile(const Bytes&) { return kThreeModeFile; }
    static uint16_t OtherModel() { return kModel == 8317 ? 8329 : 8317; }
};

template <> CSingleModeProfile<SingleModel8317>& SingleModeProfile<SingleModel8317>::Global() {
    return ZUV8317::g_profile;
}
template <> CSingleModeProfile<SingleModel8329>& SingleModeProfile<SingleModel8329>::Global() {
    return ZUV8329::g_profile;
}
template <> CSingleModeProfile<SingleModel8342>& SingleModeProfile<SingleModel8342>::Global() {
    return ZUV8342::g_profile;
}

// Model 8368: three records of 248 bytes, no reserved words.
struct ThreeModeProfile {
    using Profile = ZUV8368::CProfile8368;
    static constexpr uint16_t kModel = 8368;
    static constexpr const wchar_t* kFolder = L"8368";
    static constexpr size_t kSize = 864;
    static constexpr size_t kCheckedByte = 855; // the last byte of mode 2's slider slot
    static constexpr int kModes = 3;
    static Profile& Global() { return ZUV8368::g_profile; }
    static Bytes NewImage() { return NewThreeModeProfileImage(); }
    static void FillOwn(Profile&) {}
    // Its own file cut to the single-mode size.
    static Bytes OtherFamilyFile(const Bytes& valid) {
        return Bytes(valid.begin(), valid.begin() + 388);
    }
    static uint16_t OtherModel() { return 8342; }
};

template <class Family> std::wstring ProfilePath() {
    return testfiles::ZuvDataFolder() + L"\\" + Family::kFolder + L"\\Profile.vyj";
}

// Every test starts from the defaults with an empty data folder.
template <class Family> class ProfileTest : public testing::Test {
protected:
    using Profile = typename Family::Profile;

    void SetUp() override {
        testfiles::RemoveTree(testfiles::ZuvDataFolder());
        testfiles::MakeFolder(testfiles::ZuvDataFolder() + L"\\" + Family::kFolder);
        Profile fresh;
        Profile& p = Family::Global();
        wcscpy(p.m_szProfileName, fresh.m_szProfileName);
        p.m_wVendorId = fresh.m_wVendorId;
        p.m_wProductId = fresh.m_wProductId;
        for (int mode = 0; mode < Family::kModes; ++mode)
            p.m_modes[mode] = fresh.m_modes[mode];
        p.m_byChecksum = 0;
        p.SelectMode(0);
    }

    static void Fill(Profile& p) {
        FillDistinct(p);
        Family::FillOwn(p);
    }

    // A valid image with distinct data, saved in the last mode.
    static Bytes DistinctImage() {
        Profile source;
        Fill(source);
        source.SelectMode(Family::kModes - 1);
        source.SaveToAppPath();
        Bytes image = testfiles::ReadAll(ProfilePath<Family>());
        testfiles::Remove(ProfilePath<Family>());
        return image;
    }
};

using Families =
    testing::Types<SingleModeProfile<SingleModel8317>, SingleModeProfile<SingleModel8329>,
                   SingleModeProfile<SingleModel8342>, ThreeModeProfile>;
TYPED_TEST_SUITE(ProfileTest, Families);

} // namespace

TYPED_TEST(ProfileTest, NewProfileIsSavedByteForByte) {
    typename TypeParam::Profile p;
    EXPECT_EQ(0, p.m_nCurMode);
    EXPECT_EQ(&p.m_modes[0], p.m_pCurMode);

    p.SaveToAppPath();

    EXPECT_EQ(TypeParam::NewImage(), testfiles::ReadAll(ProfilePath<TypeParam>()));
    EXPECT_EQ(0, p.m_byChecksum); // the live object keeps its own check byte
}

// Saved in the last mode and loaded in another: every mode is taken, the current mode stays. A
// longer file and one whose unchecked bytes differ are read the same way.
TYPED_TEST(ProfileTest, LoadTakesAValidFileWholeAndKeepsTheCurrentMode) {
    auto& profile = TypeParam::Global();
    const Bytes valid = this->DistinctImage();
    const size_t modeIndex = TypeParam::kSize - 8;
    EXPECT_EQ(static_cast<uint8_t>(TypeParam::kModes - 1), valid[modeIndex]);
    Bytes longer = valid;
    longer.resize(TypeParam::kSize + 36, 0xAB);
    Bytes unchecked = valid;
    for (size_t i : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(5), size_t(6), size_t(7),
                     modeIndex + 4, modeIndex + 5, modeIndex + 6, modeIndex + 7})
        unchecked[i] = 0x5A;
    Put32(unchecked, modeIndex, 7); // a mode index that does not exist
    // Model 8368 is loaded while mode 1 is current.
    const int current = TypeParam::kModes / 2;
    typename TypeParam::Profile expected;
    this->Fill(expected);
    expected.UpdateChecksum();
    expected.SelectMode(current);
    for (const Bytes& file : {valid, longer, unchecked}) {
        this->SetUp();
        profile.SelectMode(current);
        testfiles::WriteAll(ProfilePath<TypeParam>(), file);

        profile.LoadFromAppPath();

        EXPECT_EQ(Snapshot(expected), Snapshot(profile)) << "size " << file.size();
    }
}

TYPED_TEST(ProfileTest, LoadRefusesEveryBadFileSilently) {
    auto& profile = TypeParam::Global();
    const Bytes valid = this->DistinctImage();
    for (const BadFile& row : BadFiles(valid, TypeParam::OtherModel(), TypeParam::kCheckedByte,
                                       TypeParam::OtherFamilyFile(valid))) {
        this->SetUp();
        profile.m_modes[TypeParam::kModes - 1].fireSpeed[0] = 20; // not the defaults
        profile.SelectMode(TypeParam::kModes - 1);
        const Bytes before = Snapshot(profile);
        PutFile(ProfilePath<TypeParam>(), row);

        profile.LoadFromAppPath();

        EXPECT_EQ(before, Snapshot(profile)) << row.name;
    }
}
