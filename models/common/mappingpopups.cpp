/*
 * Builds the key and axis mapping popup menus from a model's texts and runs them, storing the
 * chosen mapping value through the caller's pointer. Each Build function loads the menu template,
 * appends the fixed entries, then loads the joystick entry's sub-menu from the same template and
 * fills it with joystick mapping values as command ids. The Run functions build into a local menu
 * and hand it to RunAndStore. RunAndStore tracks the menu, turns the keyboard and mouse entries
 * into modal dialogs whose choice becomes a mapping value, and stores any other returned command
 * id as it is.
 */
#include "models/common/mappingpopups.h"

#include "controls/skeyboad.h"
#include "controls/smenuex2.h"
#include "controls/smousedialog.h"
#include "device/mappingvalue.h"

using SOUI::SStringW;

namespace {

// Loaded twice per popup: once for the main menu and once for the joystick sub-menu.
const wchar_t kMenuTemplate[] = L"smenuex:menuex_Fun";
constexpr UINT kAppend = 0xFFFFFFFF;
// Every separator in both menus carries this same id.
constexpr int kSeparatorId = 1;
// Command ids of the fixed entries; ITEM_JOYSTICK also names the popup entry whose sub-menu
// LoadJoystickSubMenu fetches.
enum { ITEM_KEYBOARD = 1, ITEM_MOUSE = 2, ITEM_JOYSTICK = 3 };
// What a run ends with when nothing is to be stored: no menu or foreground lost, dismissed.
constexpr int kNoMenu = -1;
constexpr int kDismissed = 0;

bool AppendItem(SMenuEx2& menu, int id, const SStringW& text) {
    return menu.InsertMenu(kAppend, MF_BYPOSITION, id, text.c_str()) != FALSE;
}

bool AppendPopup(SMenuEx2& menu, int id, const SStringW& text) {
    return menu.InsertMenu(kAppend, MF_BYPOSITION | MF_POPUP, id, text.c_str()) != FALSE;
}

bool AppendSeparator(SMenuEx2& menu) {
    return menu.InsertMenu(kAppend, MF_BYPOSITION | MF_SEPARATOR, kSeparatorId, L"") != FALSE;
}

// The sub-menu of the joystick entry, loaded from the same template.
SMenuEx2* LoadJoystickSubMenu(SMenuEx2& menu) {
    SMenuEx2* sub = menu.GetSubMenu(ITEM_JOYSTICK);
    // Null when the sub-menu is absent or its template fails to load; both Build functions then
    // report failure.
    return sub && sub->LoadMenu(kMenuTemplate) ? sub : nullptr;
}

// The keyboard dialog's key as a mapping under marker, or 0 when it closed without one.
int ChooseKeyboardKey(HWND hOwner, uint8_t marker) {
    SKeyboad dlg;
    // Only a RunModal result of 1 counts as a choice; the key usage is cut to its low 8 bits for
    // the mapping.
    if (dlg.RunModal(hOwner) != 1)
        return kDismissed;
    return static_cast<int>(
        MakeMappingValue(marker, MAPPING_TYPE_KEYBOARD, static_cast<uint8_t>(dlg.m_nKeyUsage)));
}

// Codes 1 to 8 match the eight mouse-button texts, MENU_TEXT_MOUSE_BUTTON1 onward.
bool IsMouseButtonCode(int code) {
    return code >= 1 && code <= 8;
}

// Pointer and wheel directions: -X, +X, -Y, +Y, wheel up, wheel down.
bool IsMouseMoveCode(int code) {
    return code >= 33 && code <= 38;
}

// The mouse dialog's action as a mapping under marker, or 0 when it closed without one or
// with an action this popup does not take.
int ChooseMouseAction(HWND hOwner, uint8_t marker, bool bButtonsOnly) {
    SMouseDialog dlg;
    dlg.m_bButtonsOnly = bButtonsOnly;
    if (dlg.RunModal(hOwner) != 1)
        return kDismissed;
    const int code = dlg.m_nMouseCode;
    // Buttons are taken under either marker, but moves only under the axis marker: a code of 35
    // from the key popup returns 0 and nothing is stored.
    if (IsMouseButtonCode(code))
        return static_cast<int>(
            MakeMappingValue(marker, MAPPING_TYPE_MOUSE_BUTTON, static_cast<uint8_t>(code)));
    if (marker == MAPPING_MARKER_AXIS && IsMouseMoveCode(code))
        return static_cast<int>(
            MakeMappingValue(marker, MAPPING_TYPE_MOUSE_MOVE, static_cast<uint8_t>(code)));
    return kDismissed;
}

// Runs the built menu and the dialog its choice asks for; stores what came out.
void RunAndStore(SMenuEx2& menu, HWND hOwner, int x, int y, int* pValue, uint8_t marker,
                 bool bMouseButtonsOnly) {
    // TPM_RETURNCMD makes the call return the chosen command id: an ITEM_ id, a joystick mapping
    // value, defaultValue, or 0 when dismissed.
    int result = menu.TrackPopupMenu(TPM_RETURNCMD, x, y, hOwner, 100);
    if (result == ITEM_KEYBOARD)
        result = ChooseKeyboardKey(hOwner, marker);
    else if (result == ITEM_MOUSE)
        result = ChooseMouseAction(hOwner, marker, bMouseButtonsOnly);
    // Because 0 and -1 are never stored, a defaultValue of either leaves *pValue unchanged even
    // when the default entry is picked.
    if (result != kNoMenu && result != kDismissed && pValue)
        *pValue = result;
}

} // namespace

// The && chain stops at the first failed insert, so false can also mean a partly built menu, not
// only a missing template.
bool BuildKeyMappingMenu(SMenuEx2& menu, const MappingPopupModel& model, int defaultValue) {
    const MenuTextArray& texts = *model.texts;
    if (!menu.LoadMenu(kMenuTemplate))
        return false;
    bool ok = AppendItem(menu, ITEM_KEYBOARD, texts[MENU_TEXT_KEYBOARD]) && AppendSeparator(menu) &&
              AppendItem(menu, ITEM_MOUSE, texts[MENU_TEXT_MOUSE]) && AppendSeparator(menu) &&
              AppendPopup(menu, ITEM_JOYSTICK, texts[MENU_TEXT_JOYSTICK]) &&
              AppendSeparator(menu) && AppendItem(menu, defaultValue, texts[MENU_TEXT_DEFAULT]) &&
              AppendSeparator(menu);
    // The sub-menu is only sought once every main entry went in.
    SMenuEx2* sub = ok ? LoadJoystickSubMenu(menu) : nullptr;
    if (!sub)
        return false;
    // Buttons 1 to joyButtonCount, each followed by a separator; with 12 buttons the sub-menu gets
    // 24 entries, ids being key-marked joystick mappings of 1 to 12.
    for (int j = 1; j <= model.joyButtonCount; ++j) {
        const int id = static_cast<int>(
            MakeMappingValue(MAPPING_MARKER_KEY, MAPPING_TYPE_JOYSTICK, static_cast<uint8_t>(j)));
        if (!AppendItem(*sub, id, model.names->GetJoyName(static_cast<uint8_t>(j))) ||
            !AppendSeparator(*sub))
            return false;
    }
    return true;
}

// Same entries as the key menu but without separators, and with the joystick entry labelled by
// MENU_TEXT_JOY_AXIS.
bool BuildAxisMappingMenu(SMenuEx2& menu, const MappingPopupModel& model, int defaultValue) {
    const MenuTextArray& texts = *model.texts;
    if (!menu.LoadMenu(kMenuTemplate))
        return false;
    bool ok = AppendItem(menu, ITEM_KEYBOARD, texts[MENU_TEXT_KEYBOARD]) &&
              AppendItem(menu, ITEM_MOUSE, texts[MENU_TEXT_MOUSE]) &&
              AppendPopup(menu, ITEM_JOYSTICK, texts[MENU_TEXT_JOY_AXIS]) &&
              AppendItem(menu, defaultValue, texts[MENU_TEXT_DEFAULT]);
    SMenuEx2* sub = ok ? LoadJoystickSubMenu(menu) : nullptr;
    if (!sub)
        return false;
    // Each axis entry's id is the axis-marked joystick mapping of its code, labelled by the
    // model's own text index.
    for (size_t i = 0; i < model.axisCount; ++i) {
        const AxisMenuEntry& axis = model.axes[i];
        const int id = static_cast<int>(
            MakeMappingValue(MAPPING_MARKER_AXIS, MAPPING_TYPE_JOYSTICK, axis.code));
        if (!AppendItem(*sub, id, texts[axis.text]))
            return false;
    }
    return true;
}

void RunKeyMappingPopup(const MappingPopupModel& model, HWND hOwner, int x, int y, int* pValue,
                        int defaultValue) {
    SMenuEx2 menu;
    // A menu that fails to build is never shown, so nothing is stored.
    if (!BuildKeyMappingMenu(menu, model, defaultValue))
        return;
    // Key mappings take mouse buttons only.
    RunAndStore(menu, hOwner, x, y, pValue, MAPPING_MARKER_KEY, true);
}

void RunAxisMappingPopup(const MappingPopupModel& model, HWND hOwner, int x, int y, int* pValue,
                         int defaultValue, bool bMouseButtonsOnly) {
    SMenuEx2 menu;
    if (!BuildAxisMappingMenu(menu, model, defaultValue))
        return;
    // The caller decides whether the mouse dialog offers buttons only.
    RunAndStore(menu, hOwner, x, y, pValue, MAPPING_MARKER_AXIS, bMouseButtonsOnly);
}
