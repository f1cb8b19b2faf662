// The mapping popups as menus: what each model's popups list, and that a separator is never
// chosen, under Wine with real clicks.
#include "tests/models/single/keymappagetest.h"

#include "controls/smenuex2.h"
#include "device/mappingvalue.h"
#include "models/single/devicehandler.h"
#include "models/single/singletextmodule.h"
#include "models/threemode/devicehandler8368.h"
#include "models/threemode/textmodule8368.h"
#include "tests/controls/controlsapp.h"
#include "tests/controls/guidriver.h"
#include "tests/support/messagepump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using namespace SOUI;
using namespace ctltest;
using keymaptest::Popup;

namespace {

// One row of a menu: whether it is a separator, its command id and its text.
struct Entry {
    bool separator;
    int id;
    SStringW text;
};

// Walks the root's direct children in order and makes one Entry for each. A menu with no root
// gives an empty list.
std::vector<Entry> Entries(const SMenuEx2& menu) {
    std::vector<Entry> out;
    SMenuEx2Root* root = menu.GetMenuRoot();
    for (SWindow* w = root ? root->GetWindow(GSW_FIRSTCHILD) : nullptr; w;
         w = w->GetWindow(GSW_NEXTSIBLING)) {
        const bool sep = w->IsClass(SMenuEx2Sep::GetClassName());
        // A separator can never be highlighted or chosen.
        EXPECT_EQ(sep, w->IsDisabled() != FALSE);
        out.push_back({sep, w->GetID(), w->GetWindowText(TRUE)});
    }
    return out;
}

// Both helpers build a joystick-type mapping value around a code, one with the key marker and one
// with the axis marker.
int KeyValue(uint8_t code) {
    return static_cast<int>(MakeMappingValue(MAPPING_MARKER_KEY, MAPPING_TYPE_JOYSTICK, code));
}

int AxisValue(uint8_t code) {
    return static_cast<int>(MakeMappingValue(MAPPING_MARKER_AXIS, MAPPING_TYPE_JOYSTICK, code));
}

class PopupsTest : public testing::Test {
protected:
    void SetUp() override {
        App();
        // SetUp runs for every test, but the static initialiser fills both models' mouse and
        // joystick names only once per process.
        static bool filled = [] {
            for (CMappingNames* names : {&ZUV8317::g_mappingNames, &ZUV8368::g_mappingNames}) {
                names->FillMouseNames();
                names->FillJoyNames();
            }
            return true;
        }();
        (void)filled;
        m_owner = &OwnerWindow::Get();
    }

    // Runs a popup at a fixed place on the owner window while person works it.
    void Run(const std::function<void(HWND, int*)>& popup, const keymaptest::PopupShape& shape,
             int* pValue, const std::function<void(Popup&)>& person) {
        // WhileRunning runs the popup on this thread. Meanwhile the second callback finds the
        // popup's host window by this thread and the shape's size, then hands it to person. A null
        // menu means the popup never appeared.
        const DWORD thread = ::GetCurrentThreadId();
        WhileRunning(
            [&] { popup(m_owner->hwnd(), pValue); },
            [&] {
                Popup p{WaitForHostOfSize(thread, shape.width, shape.height), thread, shape};
                ASSERT_NE(p.menu, nullptr) << "the popup never showed";
                person(p);
            });
    }

    OwnerWindow* m_owner = nullptr;
    // Each fixture takes both models' popup descriptions; the tests compare the menus against
    // their texts and button counts.
    const MappingPopupModel m_single = ZUV8317::CDeviceHandler8317::PopupModel();
    const MappingPopupModel m_threeMode = ZUV8368::CDeviceHandler8368::PopupModel();
};

TEST_F(PopupsTest, KeyPopupListsTheModelsJoystickButtons) {
    const int def = KeyValue(17);
    for (const MappingPopupModel* model : {&m_single, &m_threeMode}) {
        SCOPED_TRACE(model->joyButtonCount);
        SMenuEx2 menu;
        ASSERT_TRUE(BuildKeyMappingMenu(menu, *model, def));
        const MenuTextArray& t = *model->texts;
        const std::vector<Entry> top = Entries(menu);
        // Each of the four top entries is followed by a separator. The default entry's id is the
        // default value itself.
        const std::vector<Entry> expected = {
            {false, 1, t[MENU_TEXT_KEYBOARD]},  {true, 0, L""},
            {false, 2, t[MENU_TEXT_MOUSE]},     {true, 0, L""},
            {false, 3, t[MENU_TEXT_JOYSTICK]},  {true, 0, L""},
            {false, def, t[MENU_TEXT_DEFAULT]}, {true, 0, L""},
        };
        ASSERT_EQ(top.size(), expected.size());
        for (size_t i = 0; i < top.size(); ++i) {
            EXPECT_EQ(top[i].separator, expected[i].separator) << i;
            EXPECT_EQ(top[i].id, expected[i].id) << i;
            EXPECT_EQ(top[i].text, expected[i].text) << i;
        }
        SMenuEx2* sub = menu.GetSubMenu(3);
        ASSERT_NE(sub, nullptr);
        const std::vector<Entry> buttons = Entries(*sub);
        // Each button row is followed by a separator. Button j sits at index 2(j-1) and its
        // separator at 2j-1, so button 1 fills rows 0 and 1.
        ASSERT_EQ(buttons.size(), 2u * model->joyButtonCount);
        for (int j = 1; j <= model->joyButtonCount; ++j) {
            const Entry& item = buttons[2 * (j - 1)];
            EXPECT_FALSE(item.separator);
            EXPECT_EQ(item.id, KeyValue(static_cast<uint8_t>(j)));
            EXPECT_EQ(item.text, t[MENU_TEXT_JOY_KEY1 + j - 1]);
            EXPECT_TRUE(buttons[2 * j - 1].separator);
        }
    }
}

TEST_F(PopupsTest, AxisPopupListsTheModelsAxesWithoutSeparators) {
    // Axis menus carry no separators. The top holds ids 1, 2, 3 and the default, and the sub-menu
    // lists the model's axis codes in order: four for the single model and seven for the
    // three-mode one.
    const int def = AxisValue(AXIS_CODE_Z);
    const struct {
        const MappingPopupModel* model;
        std::vector<int> codes;
        std::vector<const wchar_t*> texts;
    } cases[] = {
        {&m_single, {33, 35, 37, 38}, {L"X axes", L"Y axes", L"Throttle", L"Twist"}},
        {&m_threeMode,
         {33, 35, 37, 38, 40, 41, 42},
         {L"X axes", L"Y axes", L"Throttle", L"Twist", L"RX", L"RY", L"Slide"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes.size());
        SMenuEx2 menu;
        ASSERT_TRUE(BuildAxisMappingMenu(menu, *c.model, def));
        const std::vector<Entry> top = Entries(menu);
        const std::vector<int> ids = {1, 2, 3, def};
        ASSERT_EQ(top.size(), ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            EXPECT_FALSE(top[i].separator);
            EXPECT_EQ(top[i].id, ids[i]);
        }
        // The third top entry, which opens the axis sub-menu, has this fixed text in both models.
        EXPECT_EQ(top[2].text, SStringW(L"轴"));
        const std::vector<Entry> axes = Entries(*menu.GetSubMenu(3));
        ASSERT_EQ(axes.size(), c.codes.size());
        for (size_t i = 0; i < axes.size(); ++i) {
            EXPECT_FALSE(axes[i].separator);
            EXPECT_EQ(axes[i].id, AxisValue(static_cast<uint8_t>(c.codes[i])));
            EXPECT_EQ(axes[i].text, SStringW(c.texts[i]));
        }
    }
}

// Clicks on the separator lines, in the menu and in its sub-menu, choose nothing: the popup
// stays open until Esc, and the value stays.
TEST_F(PopupsTest, SeparatorsAreNeverChosen) {
    const int start = KeyValue(4);
    int value = start;
    Run([&](HWND owner, int* p) { RunKeyMappingPopup(m_single, owner, 300, 200, p, KeyValue(9)); },
        keymaptest::kKeyPopup, &value,
        [](Popup& p) {
            // Each click lands 26 pixels into row i's pitch step, on the separator lines. Four
            // clicks go to the top menu; then a hover 13 pixels into the third row opens the
            // joystick sub-menu for twelve more.
            const int pitch = p.shape.pitch;
            for (int i = 0; i < 4; ++i)
                Click(ClientToScreenPoint(p.menu, 50, 1 + i * pitch + 26));
            EXPECT_TRUE(::IsWindowVisible(p.menu));
            MoveMouse(ClientToScreenPoint(p.menu, 50, 1 + 2 * pitch + 13));
            HWND sub = p.WaitSubMenu();
            ASSERT_NE(sub, nullptr);
            for (int i = 0; i < 12; ++i)
                Click(ClientToScreenPoint(sub, 50, 1 + i * pitch + 26));
            EXPECT_TRUE(::IsWindowVisible(sub));
            EXPECT_TRUE(::IsWindowVisible(p.menu));
            // The two Escapes close the sub-menu and then the menu.
            PressKey(VK_ESCAPE);
            PressKey(VK_ESCAPE);
        });
    // The popup's default, KeyValue(9), differs from the start value, so any choice, the default
    // included, would have changed value.
    EXPECT_EQ(value, start);
}

// Model 8368's popups: its sixteenth joystick button and its seventh axis can be chosen.
TEST_F(PopupsTest, ThreeModePopupsOfferTheirLastEntries) {
    int key = 0;
    keymaptest::PopupShape keyShape = keymaptest::kKeyPopup;
    Run([&](HWND owner,
            int* p) { RunKeyMappingPopup(m_threeMode, owner, 300, 100, p, KeyValue(23)); },
        keyShape, &key, [](Popup& p) { p.SubEntry(15); });
    EXPECT_EQ(key, KeyValue(16));

    int axis = 0;
    Run([&](HWND owner,
            int* p) { RunAxisMappingPopup(m_threeMode, owner, 300, 100, p, AxisValue(42), true); },
        keymaptest::kAxisPopup, &axis, [](Popup& p) { p.SubEntry(6); });
    EXPECT_EQ(axis, AxisValue(AXIS_CODE_SLIDER));
}

} // namespace
