// The text modules of the single-mode models, each in its model's namespace.
#pragma once

#include "models/common/textmodule.h"
#include "models/single/singlemodels.h"

namespace ZUV8317 {
// Inline references bound to TModelTextModule's static members. Code in this namespace and the
// template thus share one object per model, defined once across all translation units.
inline MenuTextArray& g_menuTexts = TModelTextModule<SingleModel8317>::s_menuTexts;
inline CModelLang& g_modelLang = TModelTextModule<SingleModel8317>::s_modelLang;
inline CMappingNames& g_mappingNames = TModelTextModule<SingleModel8317>::s_mappingNames;
} // namespace ZUV8317

namespace ZUV8329 {
// The same three references for model 8329.
inline MenuTextArray& g_menuTexts = TModelTextModule<SingleModel8329>::s_menuTexts;
inline CModelLang& g_modelLang = TModelTextModule<SingleModel8329>::s_modelLang;
inline CMappingNames& g_mappingNames = TModelTextModule<SingleModel8329>::s_mappingNames;
} // namespace ZUV8329

namespace ZUV8342 {
// The same three references for model 8342.
inline MenuTextArray& g_menuTexts = TModelTextModule<SingleModel8342>::s_menuTexts;
inline CModelLang& g_modelLang = TModelTextModule<SingleModel8342>::s_modelLang;
inline CMappingNames& g_mappingNames = TModelTextModule<SingleModel8342>::s_mappingNames;
} // namespace ZUV8342
