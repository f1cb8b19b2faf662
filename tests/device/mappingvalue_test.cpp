/*
 * Tests how a mapping value packs its three parts and which values count as joystick axis
 * mappings, and checks the key-name table's size, uniqueness and lookups.
 */
#include "device/keynames.h"
#include "device/mappingvalue.h"

#include <gtest/gtest.h>

#include <set>

TEST(MappingValueTest, PacksCodeTypeMarkerAndAZeroByte) {
    // In these cases the first argument lands in bits 16–23, the second in 8–15 and the third in
    // 0–7, with the top byte zero: 0xF3, 2, 0xFF gives 0x00F302FF.
    EXPECT_EQ(0x00F10005u, MakeMappingValue(0xF1, 0, 5));
    EXPECT_EQ(0x00F30021u, MakeMappingValue(0xF3, 0, 33));
    EXPECT_EQ(0x00F302FFu, MakeMappingValue(0xF3, 2, 0xFF));
}

// Only marker 0xF3 with type 0 qualifies; types 1 and 3, marker 0xF1 and a zero value do not.
TEST(MappingValueTest, OnlyAxisMarkerWithJoystickTypeIsAnAxisMapping) {
    EXPECT_TRUE(IsJoystickAxisMapping(MakeMappingValue(0xF3, 0, 33)));
    EXPECT_TRUE(IsJoystickAxisMapping(MakeMappingValue(0xF3, 0, 42)));
    EXPECT_FALSE(IsJoystickAxisMapping(MakeMappingValue(0xF3, 1, 33)));
    EXPECT_FALSE(IsJoystickAxisMapping(MakeMappingValue(0xF3, 3, 33)));
    EXPECT_FALSE(IsJoystickAxisMapping(MakeMappingValue(0xF1, 0, 33)));
    EXPECT_FALSE(IsJoystickAxisMapping(0));
}

// Usages must be unique; the first entry is 0x35 and the last, index 102, is 0x63.
TEST(KeyNamesTest, TableHas103DistinctUsages) {
    ASSERT_EQ(103, GetKeyNameCount());
    std::set<int> usages;
    for (const KeyNameEntry& e : g_keyNames)
        usages.insert(e.usage);
    EXPECT_EQ(103u, usages.size());
    EXPECT_EQ(0x35, g_keyNames[0].usage);
    EXPECT_STREQ("` ", g_keyNames[0].name);
    EXPECT_EQ(0x63, g_keyNames[102].usage);
}

// Names keep their trailing blanks, two usages may share a name, and 0, -1 and usages missing from
// the table give an empty string.
TEST(KeyNamesTest, LooksUpNamesWithTheirBlanks) {
    struct Row {
        int usage;
        const char* name;
    } rows[] = {
        {0x28, "Enter "}, {0x58, "Enter "}, {0x4C, "Del "},    {0x63, "Del"},
        {0x52, "Up  "},   {0x31, "\\ "},    {0xE1, "ShiftL "}, {0, ""},
        {0x03, ""},       {0x128, ""},      {-1, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.name, GetKeyName(r.usage)) << "usage " << r.usage;
}
