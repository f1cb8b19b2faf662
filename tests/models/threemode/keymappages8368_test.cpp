// Model 8368's key-map pages worked by real clicks: its larger popups, the whole axes that
// offer mouse buttons only, and the pair rule and edits in the current mode only.
#include "device/mappingvalue.h"
#include "models/threemode/profile8368.h"
#include "models/threemode/textmodule8368.h"
#include "tests/controls/guidriver.h"
#include "tests/models/common/handlerhosttest.h"

#include <windows.h>

#include <iterator>

using namespace handlertest;
using Host8368Test = HandlerHostTest<On8368>;
using keymaptest::kAxisPopup;
using keymaptest::kKeyPopup;
using keymaptest::Popup;
using ZUV8368::g_profile;

namespace {

// Function-page indices of the two key-map pages.
const int kPageA = 0, kPageB = 1;
// The usage code the tests expect a popup's KeyboardKey1 step to store.
const uint8_t kUsage1 = 0x1E;

int32_t Key(uint8_t type, uint8_t code) {
    // Key and Axis differ only in the marker passed to MakeMappingValue.
    return static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_KEY, type, code));
}
int32_t Axis(uint8_t type, uint8_t code) {
    return static_cast<int32_t>(MakeMappingValue(MAPPING_MARKER_AXIS, type, code));
}

std::wstring Text(int32_t value, bool halves) {
    // The label the page should show for a value; the flag is passed as keyPopup, or true for a
    // key button.
    return ZUV8368::g_mappingNames.GetMappingText(static_cast<MappingValue>(value), halves).c_str();
}

// The joystick sub-menu's entries, counted from its height.
int SubMenuEntries(Popup& p) {
    HWND sub = p.WaitSubMenu();
    // -1 when the sub-menu never opens, so the count comparison fails.
    if (!sub)
        return -1;
    RECT rc;
    ::GetClientRect(sub, &rc);
    // Subtracts 2 from the height before dividing. A client height of 2 plus 16 pitches gives 16.
    return (rc.bottom - 2) / p.shape.subPitch;
}

using KeymapPages8368Test = Host8368Test;

} // namespace

TEST_F(KeymapPages8368Test, PopupsListSixteenButtonsAndSevenAxes) {
    // The fixture starts in mode 0, so the popups edit this record.
    ModeKeymapRecord& r = g_profile.m_modes[0];
    struct Case {
        const char* what;
        int page;
        const wchar_t* button;
        bool keyPopup;
        int entries; // in the joystick sub-menu
        int pick;    // sub-menu entry, -1: the default entry
        int32_t* slot;
        int32_t expected;
    };
    const Case cases[] = {
        {"key 17, a joystick button", kPageB, L"btn_Keymap_17", true, 16, 3, &r.keyMap[16],
         Key(0, 4)},
        {"key 17 gets its own code back only by default", kPageB, L"btn_Keymap_17", true, 16, -1,
         &r.keyMap[16], Key(0, 17)},
        {"key 23, first joystick button", kPageA, L"btn_Keymap_23", true, 16, 0, &r.keyMap[22],
         Key(0, 1)},
        {"RX gets RY", kPageB, L"btn_Aixymap_RX", false, 7, 5, &r.axisMap[ModeKeymapRecord::RX],
         Axis(0, 41)},
        {"RY gets X", kPageB, L"btn_Aixymap_RY", false, 7, 0, &r.axisMap[ModeKeymapRecord::RY],
         Axis(0, 33)},
        {"RY gets the slider", kPageB, L"btn_Aixymap_RY", false, 7, 6,
         &r.axisMap[ModeKeymapRecord::RY], Axis(0, 42)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *c.slot = c.keyPopup ? Key(1, 0x04) : Axis(1, 0x04);
        // Refresh so the button shows the preset before the popup opens.
        Handler().RefreshPages();
        Handler().SelectFunctionPage(c.page);
        int entries = -1;
        RunPopup(c.page, c.button, c.keyPopup ? kKeyPopup : kAxisPopup, [&](Popup& p) {
            // Rest on the joystick entry to open its sub-menu, then count it.
            ctltest::MoveMouse(ctltest::ClientToScreenPoint(p.menu, p.shape.width / 2,
                                                            1 + 2 * p.shape.pitch + 13));
            entries = SubMenuEntries(p);
            // A pick of -1 takes main entry 3, the default entry, instead of a sub-menu entry.
            if (c.pick >= 0)
                p.SubEntry(c.pick);
            else
                p.Entry(3);
        });
        EXPECT_EQ(c.entries, entries);
        EXPECT_EQ(c.expected, *c.slot);
        // After the popup closes, the button's label must match the stored value.
        EXPECT_EQ(Text(c.expected, c.keyPopup), WidgetText(c.page, c.button));
    }
}

TEST_F(KeymapPages8368Test, WholeAxesOfferMouseButtonsOnlyAndTheirOwnAxisAsDefault) {
    ModeKeymapRecord& r = g_profile.m_modes[0];
    const struct {
        int page;
        const wchar_t* button;
        int slot;
        uint8_t defaultAxis;
    } cases[] = {
        {kPageA, L"btn_Aixymap_Slider", ModeKeymapRecord::Slider, 42},
        {kPageB, L"btn_Aixymap_Z", ModeKeymapRecord::Z, 37},
        {kPageB, L"btn_Aixymap_RX", ModeKeymapRecord::RX, 40},
        {kPageB, L"btn_Aixymap_RY", ModeKeymapRecord::RY, 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.button)));
        Handler().SelectFunctionPage(c.page);
        // The pointer direction is not offered: only the middle button is taken.
        RunPopup(c.page, c.button, kAxisPopup,
                 [](Popup& p) { p.Entry(1).MouseXLeft().MouseMiddle(); });
        EXPECT_EQ(Axis(MAPPING_TYPE_MOUSE_BUTTON, 3), r.axisMap[c.slot]);
    }
    // The default entry gives each whole axis its own axis back, page B's first.
    for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c->button)));
        Handler().SelectFunctionPage(c->page);
        RunPopup(c->page, c->button, kAxisPopup, [](Popup& p) { p.Entry(3); });
        EXPECT_EQ(Axis(0, c->defaultAxis), r.axisMap[c->slot]);
    }
}

TEST_F(KeymapPages8368Test, EditsAndThePairRuleStayInTheCurrentMode) {
    // Mode 0: a key on the whole X splits it there.
    RunPopup(kPageA, L"btn_Aixymap_X", kAxisPopup, [](Popup& p) { p.Entry(0).KeyboardKey1(); });
    EXPECT_EQ(Axis(MAPPING_TYPE_KEYBOARD, kUsage1),
              g_profile.m_modes[0].axisMap[ModeKeymapRecord::X_Left]);
    EXPECT_EQ(0, g_profile.m_modes[0].axisMap[ModeKeymapRecord::X_Right]);
    EXPECT_FALSE(Widget(kPageA, L"btn_Aixymap_X")->IsVisible());
    EXPECT_TRUE(Widget(kPageA, L"btn_Aixymap_X_Left")->IsVisible());

    // Mode 2: X is still whole; a key edited there changes mode 2 only.
    Click(kPageA, L"btn_mode2");
    EXPECT_TRUE(Widget(kPageA, L"btn_Aixymap_X")->IsVisible());
    EXPECT_FALSE(Widget(kPageA, L"btn_Aixymap_X_Right")->IsVisible());
    RunPopup(kPageA, L"btn_Keymap_24", kKeyPopup, [](Popup& p) { p.Entry(0).KeyboardKey1(); });
    EXPECT_EQ(Key(MAPPING_TYPE_KEYBOARD, kUsage1), g_profile.m_modes[2].keyMap[23]);
    // Key 24 keeps its own code in modes 0 and 1. X_Right is checked in modes 1 and 2, because
    // mode 0's X_Right was cleared above.
    for (int mode : {0, 1}) {
        EXPECT_EQ(Key(0, 24), g_profile.m_modes[mode].keyMap[23]);
        EXPECT_EQ(Axis(0, 33), g_profile.m_modes[mode + 1].axisMap[ModeKeymapRecord::X_Right]);
    }

    // Back in mode 0, the page shows mode 0's record again: key 24's default label and the split
    // X.
    Click(kPageA, L"btn_mode0");
    EXPECT_EQ(Text(Key(0, 24), true), WidgetText(kPageA, L"btn_Keymap_24"));
    EXPECT_TRUE(Widget(kPageA, L"btn_Aixymap_X_Left")->IsVisible());
}
