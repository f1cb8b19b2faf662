/*
 * Builds model 8368's two key-map pages from one class that reads the current mode record of
 * g_profile. Page A splits X, Y and twist and maps the slider whole, while page B maps Z, RX and
 * RY whole. Each page has a button leading to the other.
 */
#include "models/threemode/keymappages8368.h"

#include "device/mappingvalue.h"
#include "models/threemode/profile8368.h"
#include "models/threemode/textmodule8368.h"

#include <iterator>

namespace {

using Slot = ModeKeymapRecord;

const WholeAxisButton kPageAWholeAxes[] = {
    {L"btn_Aixymap_Slider", Slot::Slider, AXIS_CODE_SLIDER},
};

const WholeAxisButton kPageBWholeAxes[] = {
    {L"btn_Aixymap_Z", Slot::Z, AXIS_CODE_Z},
    {L"btn_Aixymap_RX", Slot::RX, AXIS_CODE_RX},
    {L"btn_Aixymap_RY", Slot::RY, AXIS_CODE_RY},
};

const KeymapPageLayout kPageA = {
    kSplitAxesXYRZ,      std::size(kSplitAxesXYRZ), kPageAWholeAxes, std::size(kPageAWholeAxes),
    L"btn_keymapAgotoB", ZUV8368::PAGE_KEYMAP_B,
};

// No split axes on this page: a null list and a count of 0.
const KeymapPageLayout kPageB = {
    nullptr,
    0,
    kPageBWholeAxes,
    std::size(kPageBWholeAxes),
    L"btn_keymapBgotoA",
    ZUV8368::PAGE_KEYMAP_A,
};

} // namespace

CThreeModeKeymapPage::CThreeModeKeymapPage(const KeymapPageLayout& layout)
    : CKeymapPageCore(layout, ZUV8368::g_mappingNames) {}

// Reads the currently selected mode's record on every call, so the slots follow a mode change
// without the page keeping a pointer.
KeymapSlots CThreeModeKeymapPage::CurrentSlots() {
    ModeKeymapRecord& record = *ZUV8368::g_profile.m_pCurMode;
    return {record.keyMap, record.fireSpeed, record.axisMap};
}

// The page keeps no mode of its own; both reading and selecting go through g_profile.
int CThreeModeKeymapPage::CurrentMode() const {
    return ZUV8368::g_profile.m_nCurMode;
}

void CThreeModeKeymapPage::SelectMode(int mode) {
    ZUV8368::g_profile.SelectMode(mode);
}

namespace ZUV8368 {

// The two handlers differ only in the layout they pass.
CKeymapPage8368Handler::CKeymapPage8368Handler() : CThreeModeKeymapPage(kPageA) {}

CKeymapPage8368HandlerB::CKeymapPage8368HandlerB() : CThreeModeKeymapPage(kPageB) {}

} // namespace ZUV8368
