// The profile of a single-mode model: one key-map record, a 388-byte image. One design,
// instantiated per model.
#pragma once

#include "models/common/keymapprofile.h"
#include "models/single/keymaprecord.h"
#include "models/single/singlemodels.h"

template <class Model> using CSingleModeProfile = CKeymapProfile<Model, KeymapRecord, 1>;

extern template class CKeymapProfile<SingleModel8317, KeymapRecord, 1>;
extern template class CKeymapProfile<SingleModel8329, KeymapRecord, 1>;
extern template class CKeymapProfile<SingleModel8342, KeymapRecord, 1>;

namespace ZUV8317 {
using CProfile8317 = CSingleModeProfile<SingleModel8317>;
extern CProfile8317 g_profile;
} // namespace ZUV8317

namespace ZUV8329 {
using CProfile8329 = CSingleModeProfile<SingleModel8329>;
extern CProfile8329 g_profile;
} // namespace ZUV8329

namespace ZUV8342 {
using CProfile8342 = CSingleModeProfile<SingleModel8342>;
extern CProfile8342 g_profile;
} // namespace ZUV8342
