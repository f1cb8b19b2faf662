// Model 8368's profile: three mode records, an 864-byte image. The single-mode design with
// more modes.
#pragma once

#include "models/common/keymapprofile.h"
#include "models/threemode/modekeymaprecord.h"
#include "models/threemode/model8368.h"

extern template class CKeymapProfile<Model8368, ModeKeymapRecord, Model8368::kModeCount>;

namespace ZUV8368 {
using CProfile8368 = CKeymapProfile<Model8368, ModeKeymapRecord, Model8368::kModeCount>;
extern CProfile8368 g_profile;
} // namespace ZUV8368
