/*
 * The single-mode key-map layout has the shared split X, Y and twist buttons, one whole throttle
 * button, and no page-switch button.
 */
#include "models/single/keymappage.h"

#include "device/mappingvalue.h"

#include <iterator>

namespace {

const WholeAxisButton kSingleModeWholeAxes[] = {
    {L"btn_Aixymap_Z", KeymapRecord::Z, AXIS_CODE_Z},
};

} // namespace

const KeymapPageLayout kSingleModeKeymapLayout = {
    kSplitAxesXYRZ,
    std::size(kSplitAxesXYRZ),
    kSingleModeWholeAxes,
    std::size(kSingleModeWholeAxes),
    nullptr,
    0,
};
