// Model 8368 uses the single-mode text module unchanged, with its own language file.
#pragma once

#include "models/common/textmodule.h"
#include "models/threemode/model8368.h"

namespace ZUV8368 {
inline MenuTextArray& g_menuTexts = TModelTextModule<Model8368>::s_menuTexts;
inline CModelLang& g_modelLang = TModelTextModule<Model8368>::s_modelLang;
inline CMappingNames& g_mappingNames = TModelTextModule<Model8368>::s_mappingNames;
} // namespace ZUV8368
