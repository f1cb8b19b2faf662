// The key-map page of the single-mode models: keys 1 to 12 and 17 to 20 with their turbo
// switches, X, Y and twist by halves, throttle whole. One design, instantiated per model over
// its traits and profile.
#pragma once

#include "models/common/keymappagecore.h"
#include "models/single/profile.h"
#include "models/single/singletextmodule.h"

// X, Y and twist by halves, throttle whole.
extern const KeymapPageLayout kSingleModeKeymapLayout;

template <class Model, auto& kProfile> class TKeymapPageHandler : public CKeymapPageCore {
public:
    TKeymapPageHandler()
        : CKeymapPageCore(kSingleModeKeymapLayout, TModelTextModule<Model>::s_mappingNames) {}

protected:
    KeymapSlots CurrentSlots() override {
        auto& record = *kProfile.m_pCurMode;
        return {record.keyMap, record.fireSpeed, record.axisMap};
    }
};

namespace ZUV8317 {
using CKeymapPage8317Handler = TKeymapPageHandler<SingleModel8317, g_profile>;
} // namespace ZUV8317

namespace ZUV8329 {
using CKeymapPage8329Handler = TKeymapPageHandler<SingleModel8329, g_profile>;
} // namespace ZUV8329

namespace ZUV8342 {
using CKeymapPage8342Handler = TKeymapPageHandler<SingleModel8342, g_profile>;
} // namespace ZUV8342
