// The two mapping popups of the key-map pages: the key popup (keyboard, mouse buttons, the
// joystick's own buttons, default) and the axis popup (keyboard, mouse, joystick axes,
// default). One design for every model; what a model lists is data.
#pragma once

#include "models/common/mappingnames.h"
#include "models/common/modeltext.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

class SMenuEx2;

// One joystick axis of the axis popup's sub-menu.
struct AxisMenuEntry {
    uint8_t code;
    MenuTextIndex text;
};

// What one model's popups list and label.
struct MappingPopupModel {
    const MenuTextArray* texts;
    const CMappingNames* names;
    int joyButtonCount; // joystick buttons 1..n in the key popup's sub-menu
    const AxisMenuEntry* axes;
    size_t axisCount;
};

// The menus the popups run, built into an empty menu; false when the template is missing.
bool BuildKeyMappingMenu(SMenuEx2& menu, const MappingPopupModel& model, int defaultValue);
bool BuildAxisMappingMenu(SMenuEx2& menu, const MappingPopupModel& model, int defaultValue);

// Runs a popup at (x, y) on the screen, owned by hOwner (which also owns the keyboard and
// mouse dialogs), and stores the chosen mapping through pValue. Nothing is stored when the
// menu is dismissed or cannot show, or when a dialog ends without a choice.
void RunKeyMappingPopup(const MappingPopupModel& model, HWND hOwner, int x, int y, int* pValue,
                        int defaultValue);
void RunAxisMappingPopup(const MappingPopupModel& model, HWND hOwner, int x, int y, int* pValue,
                         int defaultValue, bool bMouseButtonsOnly);
