// The key-map page in a host standing in for the main window, worked by real clicks: its
// buttons, the popups they open, the keyboard and mouse dialogs, and what the profile and
// the page show afterwards.
#include "tests/models/single/keymappagetest.h"

#include "device/directinputjoystick.h"
#include "device/mappingvalue.h"
#include "tests/controls/guidriver.h"
#include "tests/support/messagepump.h"
#include "tests/models/single/uploadtest.h"
#include "tests/support/pagehost.h"
#include "tests/support/simjoystick.h"
#include "tests/support/endrumble.h"

#include <atomic>

#include <gtest/gtest.h>

using namespace SOUI;
using namespace keymaptest;
using ctltest::Click;
using ctltest::PressKey;

namespace {

// A key-slot mapping value as an int, ready to compare with keyMap entries.
int Key(uint8_t type, uint8_t code) {
    return static_cast<int>(MakeMappingValue(MAPPING_MARKER_KEY, type, code));
}

// The same with the axis marker, for axisMap entries.
int Axis(uint8_t type, uint8_t code) {
    return static_cast<int>(MakeMappingValue(MAPPING_MARKER_AXIS, type, code));
}

const uint8_t kUsageEnter = 0x28, kUsage1 = 0x1E;
// A joystick axis as one whole mapping. A joined axis holds it in both halves.
const int kWholeX = Axis(MAPPING_TYPE_JOYSTICK, AXIS_CODE_X_NEG);
const int kWholeY = Axis(MAPPING_TYPE_JOYSTICK, AXIS_CODE_Y_NEG);

// The current mode of the 8317 profile, which the page under test edits.
KeymapRecord& Record() {
    return *ZUV8317::g_profile.m_pCurMode;
}

// The tests pass halves as true for key buttons and axis halves, and as false for whole-axis and
// throttle buttons.
SStringW Text(int value, bool halves) {
    return ZUV8317::g_mappingNames.GetMappingText(static_cast<MappingValue>(value), halves);
}

TEST_F(KeymapPageTest, KeyPopupStoresWhatThePersonChose) {
    const int start = Key(MAPPING_TYPE_KEYBOARD, kUsageEnter);
    const struct {
        const char* what;
        int key;
        Person person;
        int expected;
    } cases[] = {
        {"keyboard", 1, [](Popup& p) { p.Entry(0).KeyboardKey1(); },
         Key(MAPPING_TYPE_KEYBOARD, kUsage1)},
        // The key popup's mouse dialog offers buttons only: the direction is not there.
        {"mouse", 2, [](Popup& p) { p.Entry(1).MouseXLeft().MouseMiddle(); },
         Key(MAPPING_TYPE_MOUSE_BUTTON, 3)},
        {"joystick button from the sub-menu", 3, [](Popup& p) { p.SubEntry(4); },
         Key(MAPPING_TYPE_JOYSTICK, 5)},
        // Joystick button 17 is not in the sub-menu; the default gives it back.
        {"default", 17, [](Popup& p) { p.Entry(3); }, Key(MAPPING_TYPE_JOYSTICK, 17)},
        {"Esc", 7, [](Popup&) { PressKey(VK_ESCAPE); }, start},
        {"keyboard closed without a key", 8, [](Popup& p) { p.Entry(0).CloseKeyboard(); }, start},
        {"mouse dialog closed without a choice", 9, [](Popup& p) { p.Entry(1).CloseMouse(); },
         start},
    };
    // Each case puts the Enter key in the slot, refreshes and runs the key popup from that key's
    // button. It then checks the stored value, the button text and that exactly one key popup
    // opened.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Key numbers count from 1 and keyMap from 0.
        Record().keyMap[c.key - 1] = start;
        m_page.Refresh();
        const std::wstring button = L"btn_Keymap_" + std::to_wstring(c.key);
        RunPopup(button.c_str(), kKeyPopup, c.person);
        EXPECT_EQ(Record().keyMap[c.key - 1], c.expected);
        EXPECT_EQ(WidgetText(button.c_str()), Text(c.expected, true));
        EXPECT_EQ(m_owner.keyPopups, 1);
        m_owner.keyPopups = 0;
    }
}

// The popup opens over the lowest 4 pixels of the clicked button, at its left edge, and the
// dialogs belong to the page's host.
TEST_F(KeymapPageTest, PopupOpensAtTheButtonsBottomLeft) {
    for (const wchar_t* name :
         {L"btn_Keymap_1", L"btn_Keymap_6", L"btn_Aixymap_RZ", L"btn_Aixymap_Z"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        SWindow* button = Widget(name);
        ASSERT_NE(button, nullptr);
        const CRect rc = button->GetWindowRect();
        const POINT expected = ctltest::ClientToScreenPoint(m_host->m_hWnd, rc.left, rc.bottom - 4);
        RECT menu = {};
        // Compares 11 characters, the length of "btn_Keymap_".
        const bool keyButton = wcsncmp(name, L"btn_Keymap_", 11) == 0;
        RunPopup(name, keyButton ? kKeyPopup : kAxisPopup, [&](Popup& p) {
            ::GetWindowRect(p.menu, &menu);
            if (wcscmp(name, L"btn_Keymap_6") == 0) {
                // For a person to look at: the page with the joystick sub-menu open.
                ctltest::MoveMouse(
                    ctltest::ClientToScreenPoint(p.menu, 50, 1 + 2 * p.shape.pitch + 13));
                // The mouse rests over a sub-menu entry of the popup until the sub-menu opens.
                EXPECT_NE(p.WaitSubMenu(), nullptr);
                SaveScreenRect({0, 0, 1000, 700}, "keymap_popup_open");
                // This Esc closes the sub-menu, so the Esc that follows closes the popup itself.
                PressKey(VK_ESCAPE);
            }
            PressKey(VK_ESCAPE);
        });
        // The popup's top-left corner must equal the button's left edge at 4 pixels above its
        // bottom, in screen coordinates.
        EXPECT_EQ(menu.left, expected.x);
        EXPECT_EQ(menu.top, expected.y);
    }
}

TEST_F(KeymapPageTest, SplitAxisFollowsThePairRule) {
    const int key = Axis(MAPPING_TYPE_KEYBOARD, kUsageEnter);
    const int button1 = Axis(MAPPING_TYPE_MOUSE_BUTTON, 1);
    enum Button { WHOLE, FIRST, SECOND };
    // Indexed by Button: the whole-X button, then its first and second halves.
    const wchar_t* const names[] = {L"btn_Aixymap_X", L"btn_Aixymap_X_Left",
                                    L"btn_Aixymap_X_Right"};
    const struct {
        const char* what;
        int first, second;
        Button clicked;
        Person person;
        int expectFirst, expectSecond;
    } cases[] = {
        {"a key on the whole axis splits it", kWholeX, kWholeX, WHOLE,
         [](Popup& p) { p.Entry(0).KeyboardKey1(); }, Axis(MAPPING_TYPE_KEYBOARD, kUsage1), 0},
        {"an axis on the second half joins both", key, 0, SECOND, [](Popup& p) { p.SubEntry(1); },
         kWholeY, kWholeY},
        {"an axis on the first half joins both", key, button1, FIRST,
         [](Popup& p) { p.SubEntry(0); }, kWholeX, kWholeX},
        {"a mouse button on one half leaves the other's", key, button1, FIRST,
         [](Popup& p) { p.Entry(1).MouseMiddle(); }, Axis(MAPPING_TYPE_MOUSE_BUTTON, 3), button1},
        {"a pointer direction on a half", 0, 0, FIRST, [](Popup& p) { p.Entry(1).MouseXLeft(); },
         Axis(MAPPING_TYPE_MOUSE_MOVE, 33), 0},
        {"default on the whole axis", kWholeY, kWholeY, WHOLE, [](Popup& p) { p.Entry(3); },
         kWholeX, kWholeX},
        {"Esc on a split pair changes nothing", key, button1, SECOND,
         [](Popup&) { PressKey(VK_ESCAPE); }, key, button1},
        // An imported pair of a key and an axis shows whole; the rule runs without a choice.
        {"Esc on a mixed pair clears the second half", key, kWholeY, WHOLE,
         [](Popup&) { PressKey(VK_ESCAPE); }, key, 0},
    };
    // Each case seeds both halves of X, refreshes and runs the axis popup from the clicked button,
    // which must be shown. The pair must then follow the rule. The whole button shows when either
    // half holds a joystick axis, and the two halves show otherwise.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Record().axisMap[KeymapRecord::X_Left] = c.first;
        Record().axisMap[KeymapRecord::X_Right] = c.second;
        m_page.Refresh();
        ASSERT_TRUE(IsShown(names[c.clicked]));
        RunPopup(names[c.clicked], kAxisPopup, c.person);
        const int first = Record().axisMap[KeymapRecord::X_Left];
        const int second = Record().axisMap[KeymapRecord::X_Right];
        EXPECT_EQ(first, c.expectFirst);
        EXPECT_EQ(second, c.expectSecond);
        const bool whole = IsJoystickAxisMapping(first) || IsJoystickAxisMapping(second);
        EXPECT_EQ(IsShown(names[WHOLE]), whole);
        EXPECT_EQ(IsShown(names[FIRST]), !whole);
        EXPECT_EQ(IsShown(names[SECOND]), !whole);
        EXPECT_EQ(WidgetText(names[WHOLE]), Text(first, false));
        EXPECT_EQ(WidgetText(names[FIRST]), Text(first, true));
        EXPECT_EQ(WidgetText(names[SECOND]), Text(second, true));
        // The X axis popup offers more than mouse buttons.
        EXPECT_FALSE(m_owner.lastButtonsOnly);
    }
    // The halves hide while one holds a joystick axis; a command from one of them (a layout
    // from a skin folder may show them) still runs the rule as it stands.
    const struct {
        const char* what;
        int first, second;
        Button sender;
        Person person;
        int expectFirst, expectSecond;
    } hidden[] = {
        {"first half, nothing chosen", key, kWholeY, FIRST, [](Popup&) { PressKey(VK_ESCAPE); },
         key, 0},
        {"second half, nothing chosen", kWholeY, key, SECOND, [](Popup&) { PressKey(VK_ESCAPE); },
         0, key},
        {"first half, default", kWholeY, key, FIRST, [](Popup& p) { p.Entry(3); }, kWholeX,
         kWholeX},
    };
    // The sender is hidden, so the popup is opened by a command from it rather than a click.
    for (const auto& c : hidden) {
        SCOPED_TRACE(c.what);
        Record().axisMap[KeymapRecord::X_Left] = c.first;
        Record().axisMap[KeymapRecord::X_Right] = c.second;
        m_page.Refresh();
        ASSERT_FALSE(IsShown(names[c.sender]));
        RunPopupByCommand(names[c.sender], kAxisPopup, c.person);
        EXPECT_EQ(Record().axisMap[KeymapRecord::X_Left], c.expectFirst);
        EXPECT_EQ(Record().axisMap[KeymapRecord::X_Right], c.expectSecond);
    }

    // For a person to look at: every split axis with its two halves.
    for (int slot = KeymapRecord::X_Left; slot <= KeymapRecord::RZ_Right; ++slot)
        Record().axisMap[slot] = slot % 2 ? 0 : Axis(MAPPING_TYPE_MOUSE_BUTTON, 1);
    // A key on the second half of X, so the picture shows a key name too.
    Record().axisMap[KeymapRecord::X_Right] = key;
    m_page.Refresh();
    zuvtest::PumpFor(300);
    RECT rc;
    ::GetWindowRect(m_host->m_hWnd, &rc);
    SaveScreenRect(rc, "keymap_split_axes");

    // The whole-axis text names the axis, not its half.
    Record().axisMap[KeymapRecord::X_Left] = Record().axisMap[KeymapRecord::X_Right] = kWholeY;
    m_page.Refresh();
    // The axis held in both halves, Y, names the button, not the X it sits on.
    EXPECT_EQ(WidgetText(L"btn_Aixymap_X"), SStringW(L"Y axes"));
}

TEST_F(KeymapPageTest, ThrottleTakesMouseButtonsOnly) {
    const struct {
        const char* what;
        Person person;
        int expected;
    } cases[] = {
        {"the directions are not offered", [](Popup& p) { p.Entry(1).MouseXLeft().MouseMiddle(); },
         Axis(MAPPING_TYPE_MOUSE_BUTTON, 3)},
        {"an axis from the sub-menu", [](Popup& p) { p.SubEntry(3); },
         Axis(MAPPING_TYPE_JOYSTICK, AXIS_CODE_RZ_NEG)},
        {"default", [](Popup& p) { p.Entry(3); }, Axis(MAPPING_TYPE_JOYSTICK, AXIS_CODE_Z)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a keyboard key, so each expected value shows a change.
        Record().axisMap[KeymapRecord::Z] = Axis(MAPPING_TYPE_KEYBOARD, kUsageEnter);
        m_page.Refresh();
        RunPopup(L"btn_Aixymap_Z", kAxisPopup, c.person);
        EXPECT_EQ(Record().axisMap[KeymapRecord::Z], c.expected);
        EXPECT_EQ(WidgetText(L"btn_Aixymap_Z"), Text(c.expected, false));
        // The throttle's popup asks for a mouse dialog with buttons only.
        EXPECT_TRUE(m_owner.lastButtonsOnly);
    }
    // The default from the last case leaves the joystick Z axis, shown as "Throttle".
    EXPECT_EQ(WidgetText(L"btn_Aixymap_Z"), SStringW(L"Throttle"));
}

TEST_F(KeymapPageTest, TurboSwitchTogglesBetweenOffAndTwenty) {
    const struct {
        int stored;
        bool checkedBefore;
        int after;
    } cases[] = {{0, false, 20}, {7, true, 0}, {20, true, 0}};
    // fireSpeed[2] drives btn_fireKey_3. The switch shows checked for any non-zero speed. A click
    // turns 0 into 20 and any non-zero speed, 7 or 20, into 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Record().fireSpeed[2] = c.stored;
        m_page.Refresh();
        EXPECT_EQ(IsChecked(L"btn_fireKey_3"), c.checkedBefore);
        ClickWidget(L"btn_fireKey_3");
        EXPECT_EQ(Record().fireSpeed[2], c.after);
        EXPECT_EQ(IsChecked(L"btn_fireKey_3"), c.after != 0);
    }
}

// Load and default show the profile again afterwards; save and apply do not.
TEST_F(KeymapPageTest, BottomButtonsGoToTheDeviceHandler) {
    const struct {
        const wchar_t* name;
        int TestOwner::*count;
        bool refreshed;
    } cases[] = {
        {L"btn_loadcfg", &TestOwner::loads, true},
        {L"btn_savecfg", &TestOwner::saves, false},
        {L"btn_Applay", &TestOwner::applies, false},
        {L"btn_default", &TestOwner::restores, true},
    };
    const int changed = Key(MAPPING_TYPE_JOYSTICK, 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        Record().keyMap[0] = Key(MAPPING_TYPE_JOYSTICK, 1);
        m_page.Refresh();
        // The owner's call changes key 1, so the button text shows whether the page refreshed
        // afterwards.
        m_owner.onCall = [&] { Record().keyMap[0] = changed; };
        ClickWidget(c.name);
        EXPECT_EQ(m_owner.*c.count, 1);
        // One click reaches exactly one of the four owner calls.
        EXPECT_EQ(m_owner.loads + m_owner.saves + m_owner.applies + m_owner.restores, 1);
        EXPECT_EQ(WidgetText(L"btn_Keymap_1"),
                  Text(c.refreshed ? changed : Key(MAPPING_TYPE_JOYSTICK, 1), true));
        m_owner.Clear();
    }
}

TEST_F(KeymapPageTest, TakesCommandsFromInsideItsPageOnly) {
    // A command from the setting page, which lies outside the key-map page.
    SWindow* settingApply = FunctionPage(1)->FindChildByName(L"btn_Applay");
    ASSERT_NE(settingApply, nullptr);
    EventCmd fromSettingPage(settingApply);
    EXPECT_FALSE(m_page.HandleEvent(&fromSettingPage));
    // Another model's key-map page.
    EventCmd fromOtherModel(OtherModelKeymapPage()->FindChildByName(L"btn_Applay"));
    EXPECT_FALSE(m_page.HandleEvent(&fromOtherModel));
    EXPECT_EQ(m_owner.applies, 0);

    EventCmd nameless(FunctionPage(0));
    // A command from the key-map page itself, with no name, is taken.
    EXPECT_TRUE(m_page.HandleEvent(&nameless));
    EventSwndMouseHover hover(Widget(L"btn_Keymap_1"));
    // Events other than commands are refused.
    EXPECT_FALSE(m_page.HandleEvent(&hover));

    // A handler with an owner but no page refuses commands, so neither the apply nor any popup
    // reaches the owner.
    ZUV8317::CKeymapPage8317Handler notStarted;
    notStarted.m_pOwner = &m_owner;
    EventCmd apply(Widget(L"btn_Applay"));
    EXPECT_FALSE(notStarted.HandleEvent(&apply));
    EXPECT_EQ(m_owner.applies, 0);
    EXPECT_EQ(m_owner.keyPopups + m_owner.axisPopups, 0);
}

// A layout from a skin folder may lack widgets: the page shows what it has and opens no popup
// for a name it cannot find.
TEST_F(KeymapPageTest, MissingWidgetsAreSkipped) {
    for (const wchar_t* name : {L"btn_Aixymap_X", L"btn_Aixymap_Y_Down", L"btn_Keymap_2",
                                L"btn_fireKey_2", L"btn_Aixymap_Z"})
        if (SWindow* w = Widget(name))
            w->DestroyWindow();
    Record().axisMap[KeymapRecord::X_Left] = Axis(MAPPING_TYPE_KEYBOARD, kUsage1);
    Record().axisMap[KeymapRecord::Y_Up] = Axis(MAPPING_TYPE_KEYBOARD, kUsageEnter);
    Record().keyMap[0] = Key(MAPPING_TYPE_KEYBOARD, kUsage1);
    m_page.Refresh();
    EXPECT_EQ(WidgetText(L"btn_Aixymap_X_Left"),
              Text(Record().axisMap[KeymapRecord::X_Left], true));
    EXPECT_EQ(WidgetText(L"btn_Aixymap_Y_Up"), Text(Record().axisMap[KeymapRecord::Y_Up], true));
    EXPECT_EQ(WidgetText(L"btn_Keymap_1"), Text(Record().keyMap[0], true));

    // A command with no sender, carrying the name of a destroyed key button. It is taken, yet no
    // popup opens.
    EventCmd gone(nullptr);
    gone.nameFrom = L"btn_Keymap_2";
    EXPECT_TRUE(m_page.HandleEvent(&gone));
    EXPECT_EQ(m_owner.keyPopups, 0);
}

} // namespace

namespace {

using zuvtest::PageHost;

// The three models' key-map pages in the host, each with its real device handler.
class KeymapHandlersTest : public testing::Test {
protected:
    // All three profiles are reset, so each key-3 slot starts from its default.
    void SetUp() override {
        ZUV8317::g_profile.ResetDefaults();
        ZUV8329::g_profile.ResetDefaults();
        ZUV8342::g_profile.ResetDefaults();
        ASSERT_TRUE(m_host.Open());
    }

    PageHost m_host;
};

// A click on key 3 reaches only its own model's handler, whose popup and keyboard dialog
// belong to the host and whose result lands in that model's profile alone. Key 3 sits in a
// different place on model 8329's page.
TEST_F(KeymapHandlersTest, EachModelsPopupEditsItsOwnProfile) {
    const struct {
        int tab;
        KeymapRecord* record;
    } cases[] = {
        {PageHost::TAB_8342, ZUV8342::g_profile.m_pCurMode},
        {PageHost::TAB_8329, ZUV8329::g_profile.m_pCurMode},
        {PageHost::TAB_8317, ZUV8317::g_profile.m_pCurMode},
    };
    const int chosen = Key(MAPPING_TYPE_KEYBOARD, kUsage1);
    const DWORD thread = ::GetCurrentThreadId();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        m_host.SelectDeviceTab(c.tab);
        // Page 0 of each device tab is its key-map page.
        m_host.OnCaptionPage(0);
        m_host.UpdateWindow();
        SWindow* key3 = m_host.Widget(c.tab, 0, L"btn_Keymap_3");
        ASSERT_NE(key3, nullptr);
        const CRect rc = key3->GetWindowRect();
        // The expected popup corner, worked out as in PopupOpensAtTheButtonsBottomLeft.
        const POINT corner = ctltest::ClientToScreenPoint(m_host.m_hWnd, rc.left, rc.bottom - 4);
        const POINT centre = m_host.ScreenCentre(key3);
        HWND menuOwner = nullptr, dialogOwner = nullptr;
        RECT menuRect = {};
        WhilePersonActs([&] {
            Click(centre);
            Popup p{ctltest::WaitForHostOfSize(thread, kKeyPopup.width, kKeyPopup.height), thread,
                    kKeyPopup};
            if (p.menu) {
                ::GetWindowRect(p.menu, &menuRect);
                menuOwner = ::GetWindow(p.menu, GW_OWNER);
                p.Entry(0);
                // The keyboard dialog is found on this thread by its size.
                HWND dlg = ctltest::WaitForHostOfSize(thread, 776, 344);
                if (dlg)
                    dialogOwner = ::GetWindow(dlg, GW_OWNER);
                p.KeyboardKey1();
            }
            ctltest::WaitForHidden(p.menu);
        });
        zuvtest::PumpFor(100);
        EXPECT_EQ(menuRect.left, corner.x);
        EXPECT_EQ(menuRect.top, corner.y);
        EXPECT_EQ(menuOwner, m_host.m_hWnd);
        EXPECT_EQ(dialogOwner, m_host.m_hWnd);
        for (const auto& other : cases)
            EXPECT_EQ(other.record->keyMap[2], other.record == c.record ? chosen : Key(0, 3));
        EXPECT_EQ(key3->GetWindowText(TRUE),
                  ZUV8317::g_mappingNames.GetMappingText(static_cast<MappingValue>(chosen), true));
        // Puts the slot back, so the later cases can compare this profile against Key(0, 3).
        c.record->keyMap[2] = Key(0, 3);
    }
}

} // namespace

namespace {

// Edits live in the profile in memory: a joystick plugged in before any apply receives them,
// through the real device link and the host's device check.
TEST(KeymapDeviceCheckTest, AJoystickPluggedInReceivesTheEditedMapping) {
    zuvtest::SimJoystick sim;
    // Starts disconnected, so the device check sees a joystick appear only when the simulated one
    // is plugged in.
    g_joystick.m_bConnected = false;
    ZUV8317::g_profile.ResetDefaults();
    PageHost host;
    ASSERT_TRUE(host.Open());
    ASSERT_TRUE(host.StartDeviceLink());
    // With no joystick the host shows the no-joystick tab. The 8317 tab is then selected by hand
    // to edit its page.
    EXPECT_EQ(host.CurrentDeviceTab(), PageHost::TAB_NO_JOYSTICK);
    host.SelectDeviceTab(PageHost::TAB_8317);
    host.UpdateWindow();

    SWindow* key1 = host.Widget(PageHost::TAB_8317, 0, L"btn_Keymap_1");
    ASSERT_NE(key1, nullptr);
    const POINT centre = host.ScreenCentre(key1);
    const DWORD thread = ::GetCurrentThreadId();
    WhilePersonActs([&] {
        Click(centre);
        Popup p{ctltest::WaitForHostOfSize(thread, kKeyPopup.width, kKeyPopup.height), thread,
                kKeyPopup};
        if (p.menu) {
            // Sub-menu entry 4 is joystick button 5, as checked by the assertion below.
            p.SubEntry(4);
            ctltest::WaitForHidden(p.menu);
        }
    });
    ASSERT_EQ(ZUV8317::g_profile.m_pCurMode->keyMap[0], Key(MAPPING_TYPE_JOYSTICK, 5));

    sim.PlugIn(zuvtest::SimJoystick::Model(8317));
    // Waits up to 5 seconds. The four added to the count are the dead-zone reports appended to the
    // expected list below.
    ASSERT_TRUE(zuvtest::PumpUntil([&] { return sim.FeatureReports().size() >= 57 + 4; }, 5000));
    std::vector<uploadtest::Bytes> expected = uploadtest::DefaultKeymapBatch();
    // Byte 5 of the first report carries key 1's mapping.
    expected[0][5] = 5; // key 1 now sends joystick button 5
    // Then the default dead zones, though the joystick was never polled.
    for (uint8_t axis : {33, 35, 37, 38})
        expected.push_back(uploadtest::Report(0xF4, 0, axis, 0, 0));
    EXPECT_EQ(uploadtest::BytesOf(sim.FeatureReports()), expected);
    // Plugging in moved the host to the 8317 tab.
    EXPECT_EQ(host.CurrentDeviceTab(), PageHost::TAB_8317);
    EXPECT_EQ(sim.OpenHandles(), 0);

    // The device link is stopped before the joystick is closed and the rumble ended. The profile
    // is then reset for the tests that follow.
    host.StopDeviceLink();
    g_joystick.Close();
    zuvtest::EndRumble();
    ZUV8317::g_profile.ResetDefaults();
}

} // namespace
