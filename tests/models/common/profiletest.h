// The profile images of both families written down from the file format, and what a test
// compares of a profile.
#pragma once

#include "buildsettings.h"
#include "tests/support/testfiles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace profiletest {

using testfiles::Bytes;

inline void Put16(Bytes& b, size_t at, unsigned v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

inline void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The check byte at 4 over the bytes from the name to the mode index.
inline void FixCheckByte(Bytes& b) {
    unsigned sum = 0;
    for (size_t i = 8; i < b.size() - 8; ++i)
        sum += b[i];
    b[4] = static_cast<uint8_t>(sum);
}

// The image of a new profile, written down from the file format itself: the name, the
// identifiers, and in every record its keys mapped to themselves and its axes' defaults.
inline Bytes NewProfileImage(size_t size, const std::wstring& name, uint16_t model,
                             size_t recordBytes, size_t axesAt,
                             const std::vector<uint8_t>& axisCodes) {
    Bytes b(size, 0);
    for (size_t i = 0; i < name.size(); ++i)
        Put16(b, 8 + 2 * i, name[i]);
    Put16(b, 108, ZUV_VENDOR_ID);
    Put16(b, 110, model);
    for (size_t at = 112; at + 8 < size; at += recordBytes) {
        for (uint32_t k = 1; k <= 26; ++k)
            Put32(b, at + 4 * (k - 1), 0x00F10000 | k);
        for (size_t slot = 0; slot < axisCodes.size(); ++slot)
            Put32(b, at + axesAt + 4 * slot, 0x00F30000 | axisCodes[slot]);
    }
    FixCheckByte(b);
    return b;
}

// A new single-mode profile: one record, its seven axis slots after eight reserved words.
inline Bytes NewSingleProfileImage(uint16_t model, const std::wstring& name) {
    // X_Left, X_Right, Y_Up, Y_Down, RZ_Left, RZ_Right, Z
    return NewProfileImage(388, name, model, 268, 240, {33, 33, 35, 35, 38, 38, 37});
}

// A new profile of model 8368: three records, no reserved words.
inline Bytes NewThreeModeProfileImage() {
    // X_Left, X_Right, Y_Up, Y_Down, RZ_Left, RZ_Right, RX, RY, Z, Slider
    return NewProfileImage(864, L"ZUV836Profile", 8368, 248, 208,
                           {33, 33, 35, 35, 38, 38, 40, 41, 37, 42});
}

// Everything a reader may change, the current record included.
template <class Profile> Bytes Snapshot(const Profile& p) {
    Bytes s;
    auto push = [&s](const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        s.insert(s.end(), bytes, bytes + size);
    };
    push(&p.m_byChecksum, sizeof(p.m_byChecksum));
    push(p.m_szProfileName, sizeof(p.m_szProfileName));
    push(&p.m_wVendorId, sizeof(p.m_wVendorId));
    push(&p.m_wProductId, sizeof(p.m_wProductId));
    push(p.m_modes, sizeof(p.m_modes));
    push(&p.m_nCurMode, sizeof(p.m_nCurMode));
    const int32_t current = static_cast<int32_t>(p.m_pCurMode - p.m_modes);
    push(&current, sizeof(current));
    return s;
}

// Distinct data in every key, fire speed and axis slot of every mode, and another name.
template <class Profile> void FillDistinct(Profile& p) {
    wcscpy(p.m_szProfileName, L"Mine");
    int mode = 0;
    for (auto& r : p.m_modes) {
        for (int k = 0; k < 26; ++k) {
            r.keyMap[k] = static_cast<int32_t>(MakeMappingValue(0xF1, 1, 4 + k + 30 * mode));
            r.fireSpeed[k] = (k + mode) % 3 == 0 ? 20 : 0;
        }
        int slot = 0;
        for (int32_t& axis : r.axisMap)
            axis = static_cast<int32_t>(MakeMappingValue(0xF3, 2, 1 + slot++ + 10 * mode));
        ++mode;
    }
}

// The bad files every reader refuses, built from a valid image of a model: shorter, another
// model's, another vendor's, a checked byte or the check byte changed, a valid file of the
// other family, and none at all.
struct BadFile {
    const char* name;
    Bytes bytes; // the file; a missing file when name is "missing"
};

inline std::vector<BadFile> BadFiles(const Bytes& valid, uint16_t otherModel, size_t checkedByte,
                                     const Bytes& otherFamilyFile) {
    std::vector<BadFile> rows;
    rows.push_back({"short", Bytes(valid.begin(), valid.end() - 1)});
    Bytes wrongModel = valid;
    Put16(wrongModel, 110, otherModel);
    FixCheckByte(wrongModel);
    rows.push_back({"wrong model", wrongModel});
    Bytes wrongVendor = valid;
    Put16(wrongVendor, 108, static_cast<uint16_t>(ZUV_VENDOR_ID + 1));
    FixCheckByte(wrongVendor);
    rows.push_back({"wrong vendor", wrongVendor});
    Bytes flipped = valid;
    flipped[checkedByte] ^= 0x01;
    rows.push_back({"flipped byte in the checked range", flipped});
    Bytes wrongCheck = valid;
    wrongCheck[4] ^= 0x80;
    rows.push_back({"wrong check byte", wrongCheck});
    rows.push_back({"the other family's file", otherFamilyFile});
    rows.push_back({"missing", Bytes()});
    return rows;
}

// A byte in the middle of the single-mode record, and a valid 864-byte file of model 8368
// with its own check byte over 8..855.
constexpr size_t kSingleCheckedByte = 200;
inline const Bytes kThreeModeFile = NewProfileImage(864, L"", 8368, 248, 208, {});

inline void PutFile(const std::wstring& path, const BadFile& row) {
    testfiles::Remove(path);
    if (std::string(row.name) != "missing")
        testfiles::WriteAll(path, row.bytes);
}

} // namespace profiletest
