// The keyboard keys of the on-screen keyboard: HID keyboard usage and shown name.
#pragma once

#include <cstdint>
#include <string>

struct KeyNameEntry {
    uint8_t usage; // HID Keyboard/Keypad page usage
    char name[50]; // zero-padded, trailing blanks included
};

extern const KeyNameEntry g_keyNames[103];

int GetKeyNameCount();

// Name of the first entry with this usage, or "" when none matches. The whole int is
// compared, so values outside 0..255 never match.
std::string GetKeyName(int usage);
