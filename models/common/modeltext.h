// A model's 58 menu texts: built-in defaults that the model's language file can replace.
#pragma once

#include "kit/core/sstring.h"

#include <array>

// Indices of the texts, in the order of the language-file keys.
enum MenuTextIndex : int {
    MENU_TEXT_KEYBOARD = 0,
    MENU_TEXT_JOYSTICK = 1, // key popup: joystick submenu
    MENU_TEXT_JOY_AXIS = 2, // axis popup: joystick submenu
    MENU_TEXT_MOUSE = 3,
    MENU_TEXT_MOUSE_BUTTON1 = 4, // mouse buttons 1 to 8: texts 4 to 11
    MENU_TEXT_MOUSE_X_NEG = 12,  // mouse movements 33 to 38: texts 12 to 17
    MENU_TEXT_DEFAULT = 18,
    MENU_TEXT_JOY_KEY1 = 19,  // joystick codes 1 to 26: texts 19 to 44
    MENU_TEXT_JOY_X_NEG = 45, // joystick axis codes 33 to 42: texts 45 to 54
    MENU_TEXT_JOY_Z = 49,
    MENU_TEXT_JOY_RX = 52,
    MENU_TEXT_JOY_RY = 53,
    MENU_TEXT_JOY_SLIDER = 54,
    MENU_TEXT_JOY_X_AXIS = 55, // whole axes
    MENU_TEXT_JOY_Y_AXIS = 56,
    MENU_TEXT_JOY_RZ_AXIS = 57,
    MENU_TEXT_COUNT = 58,
};

using MenuTextArray = std::array<SOUI::SStringW, MENU_TEXT_COUNT>;

// The language-file key (element name) of a text; nullptr outside 0 to 57.
const char* GetMenuTextKey(int index);

// The built-in texts, the same for every model.
MenuTextArray MakeDefaultMenuTexts();

class CModelLang {
public:
    constexpr CModelLang(const char* fileName, MenuTextArray& texts)
        : m_fileName(fileName), m_texts(texts) {}

    // Reads the model's language file from the program folder. Without a file, or with one
    // that does not parse, every text stays as it is.
    void Load();

private:
    const char* m_fileName;
    MenuTextArray& m_texts;
};
