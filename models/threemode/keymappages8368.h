// Model 8368's two key-map pages: A holds keys 1 to 12 and 23 to 26, X, Y and twist by
// halves and the slider whole; B holds keys 13 to 20 and Z, RX and RY whole. Both edit the
// profile's current mode and switch it with the same three mode buttons.
#pragma once

#include "models/common/keymappagecore.h"

// What both pages share: the current mode's record and the mode buttons.
class CThreeModeKeymapPage : public CKeymapPageCore {
protected:
    explicit CThreeModeKeymapPage(const KeymapPageLayout& layout);

    KeymapSlots CurrentSlots() override;
    int CurrentMode() const override;
    // Only this page is refreshed; the other shows the mode when it is next shown.
    void SelectMode(int mode) override;
};

namespace ZUV8368 {

enum FunctionPage8368 {
    PAGE_KEYMAP_A,
    PAGE_KEYMAP_B,
    PAGE_SETTING,
    PAGE_TEST,
    PAGE_ABOUT,
    FUNCTION_PAGE_COUNT
};

class CKeymapPage8368Handler : public CThreeModeKeymapPage {
public:
    CKeymapPage8368Handler();
};

class CKeymapPage8368HandlerB : public CThreeModeKeymapPage {
public:
    CKeymapPage8368HandlerB();
};

} // namespace ZUV8368
