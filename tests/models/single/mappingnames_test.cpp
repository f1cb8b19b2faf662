/*
 * Checks the text CMappingNames gives for each mapping value, with halves true and with halves
 * false, from a fixture whose mouse and joystick name maps are filled from the default menu texts.
 * The values are built with MakeMappingValue from a type (KEY, AXIS or another byte), a group and
 * an index. A second test shows which texts are copied into the maps at fill time and which are
 * read from the text array on every call.
 */
#include "models/common/mappingnames.h"

#include "tests/support/sstringprint.h"

#include <gtest/gtest.h>

using SOUI::SStringW;

namespace {

class MappingNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_names.FillMouseNames();
        m_names.FillJoyNames();
    }

    // m_texts is declared first, so it is constructed before m_names takes it; later edits to it
    // reach m_names.
    MenuTextArray m_texts = MakeDefaultMenuTexts();
    CMappingNames m_names{m_texts};
};

const uint8_t KEY = 0xF1, AXIS = 0xF3;

// Each row pairs a value with its expected text under both settings of halves. Out-of-range
// indices, unknown groups and unknown types must all give an empty string; for example, KEY with
// group 3 is empty while AXIS with group 3 gives mouse texts.
TEST_F(MappingNamesTest, ShowsEveryKindOfMapping) {
    struct Row {
        MappingValue value;
        const wchar_t* halves;    // text with halves true
        const wchar_t* wholeAxis; // text with halves false
    } rows[] = {
        // Keys of the joystick itself, and the hat directions among them.
        {MakeMappingValue(KEY, 0, 1), L"1号键", L"1号键"},
        {MakeMappingValue(KEY, 0, 16), L"16号键", L"16号键"},
        {MakeMappingValue(KEY, 0, 17), L"POV2-上", L"POV2-上"},
        {MakeMappingValue(KEY, 0, 20), L"POV2-右", L"POV2-右"},
        {MakeMappingValue(KEY, 0, 22), L"22号键", L"22号键"},
        {MakeMappingValue(KEY, 0, 23), L"POV1-上", L"POV1-上"},
        {MakeMappingValue(KEY, 0, 26), L"POV1-右", L"POV1-右"},
        {MakeMappingValue(KEY, 0, 27), L"", L""},
        {MakeMappingValue(KEY, 0, 0), L"", L""},
        {MakeMappingValue(KEY, 0, 34), L"+X axes", L"+X axes"},
        // Keyboard keys keep their blanks; keypad keys share main-key names.
        {MakeMappingValue(KEY, 1, 0x28), L"Enter ", L"Enter "},
        {MakeMappingValue(KEY, 1, 0x58), L"Enter ", L"Enter "},
        {MakeMappingValue(KEY, 1, 0x1E), L"1 ", L"1 "},
        {MakeMappingValue(KEY, 1, 0x59), L"1 ", L"1 "},
        {MakeMappingValue(KEY, 1, 0x52), L"Up  ", L"Up  "},
        {MakeMappingValue(KEY, 1, 0x63), L"Del", L"Del"},
        {MakeMappingValue(KEY, 1, 0x35), L"` ", L"` "},
        {MakeMappingValue(KEY, 1, 0x00), L"", L""},
        {MakeMappingValue(KEY, 1, 0x03), L"", L""},
        // Mouse buttons share their map with the movements.
        {MakeMappingValue(KEY, 2, 1), L"鼠标左键", L"鼠标左键"},
        {MakeMappingValue(KEY, 2, 8), L"鼠标8键", L"鼠标8键"},
        {MakeMappingValue(KEY, 2, 9), L"", L""},
        {MakeMappingValue(KEY, 2, 0), L"", L""},
        {MakeMappingValue(KEY, 2, 33), L"鼠标-X 轴", L"鼠标-X 轴"},
        {MakeMappingValue(KEY, 3, 1), L"", L""},
        // Joystick axes: halves false names the whole axis of a half.
        {MakeMappingValue(AXIS, 0, 33), L"-X axes", L"X axes"},
        {MakeMappingValue(AXIS, 0, 34), L"+X axes", L"X axes"},
        {MakeMappingValue(AXIS, 0, 35), L"-Y axes", L"Y axes"},
        {MakeMappingValue(AXIS, 0, 36), L"+Y axes", L"Y axes"},
        {MakeMappingValue(AXIS, 0, 37), L"Throttle", L"Throttle"},
        {MakeMappingValue(AXIS, 0, 38), L"-RZ axes", L"Twist"},
        {MakeMappingValue(AXIS, 0, 39), L"+RZ axes", L"Twist"},
        {MakeMappingValue(AXIS, 0, 40), L"RX", L"RX"},
        {MakeMappingValue(AXIS, 0, 41), L"RY", L"RY"},
        {MakeMappingValue(AXIS, 0, 42), L"Slide", L"Slide"},
        {MakeMappingValue(AXIS, 0, 43), L"", L""},
        {MakeMappingValue(AXIS, 0, 5), L"5号键", L"5号键"},
        {MakeMappingValue(AXIS, 1, 0x04), L"A ", L"A "},
        {MakeMappingValue(AXIS, 1, 0x62), L"0 ", L"0 "},
        {MakeMappingValue(AXIS, 2, 1), L"鼠标左键", L"鼠标左键"},
        {MakeMappingValue(AXIS, 2, 33), L"鼠标-X 轴", L"鼠标-X 轴"},
        {MakeMappingValue(AXIS, 3, 36), L"鼠标+Y 轴", L"鼠标+Y 轴"},
        {MakeMappingValue(AXIS, 3, 37), L"鼠标-滚轮", L"鼠标-滚轮"},
        {MakeMappingValue(AXIS, 3, 38), L"鼠标+滚轮", L"鼠标+滚轮"},
        {MakeMappingValue(AXIS, 3, 39), L"", L""},
        {MakeMappingValue(AXIS, 3, 2), L"鼠标右键", L"鼠标右键"},
        {MakeMappingValue(AXIS, 4, 33), L"", L""},
        // No mapping at all.
        {0, L"", L""},
        {MakeMappingValue(0, 0, 1), L"", L""},
        {MakeMappingValue(0xF2, 0, 1), L"", L""},
    };
    for (const Row& row : rows) {
        // The trace prints the value in hex, so a failing row can be found among the many.
        SCOPED_TRACE(testing::Message() << std::hex << "value 0x" << row.value);
        EXPECT_EQ(SStringW(row.halves), m_names.GetMappingText(row.value, true));
        EXPECT_EQ(SStringW(row.wholeAxis), m_names.GetMappingText(row.value, false));
    }
}

TEST_F(MappingNamesTest, MapsHoldTheTextsTheyWereFilledWith) {
    // These counts pin the map sizes after one fill of each kind.
    EXPECT_EQ(14u, m_names.m_mapMouseNames.size());
    EXPECT_EQ(36u, m_names.m_mapJoyNames.size());

    // Later changes reach only the whole-axis texts, which are read on each call.
    m_texts[MENU_TEXT_JOY_X_NEG] = L"changed";
    // Only the half name and the mouse name are changed, yet both old texts come back below,
    // because the maps hold copies.
    m_texts[MENU_TEXT_MOUSE_BUTTON1] = L"changed";
    m_texts[MENU_TEXT_JOY_X_AXIS] = L"Stick X";
    EXPECT_EQ(SStringW(L"-X axes"), m_names.GetMappingText(MakeMappingValue(AXIS, 0, 33), true));
    EXPECT_EQ(SStringW(L"鼠标左键"), m_names.GetMouseName(1));
    // The whole-axis text for index 33 follows the array, so the change shows up at once.
    EXPECT_EQ(SStringW(L"Stick X"), m_names.GetMappingText(MakeMappingValue(AXIS, 0, 33), false));
}

} // namespace
