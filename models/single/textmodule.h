// A model's text module: its menu texts, its language file and its mapping names. One design,
// instantiated over the model's traits in each model namespace.
#pragma once

#include "models/single/mappingnames.h"
#include "models/single/modeltext.h"
#include "models/single/singlemodels.h"

template <typename Traits> struct TModelTextModule {
    static inline MenuTextArray s_menuTexts = MakeDefaultMenuTexts();
    static inline CModelLang s_modelLang{Traits::kLanguageFile, s_menuTexts};
    static inline CMappingNames s_mappingNames{s_menuTexts};
};

namespace ZUV8317 {
inline MenuTextArray& g_menuTexts = TModelTextModule<SingleModel8317>::s_menuTexts;
inline CModelLang& g_modelLang = TModelTextModule<SingleModel8317>::s_modelLang;
inline CMappingNames& g_mappingNames = TModelTextModule<SingleModel8317>::s_mappingNames;
} // namespace ZUV8317

namespace ZUV8329 {
inline MenuTextArray& g_menuTexts = TModelTextModule<SingleModel8329>::s_menuTexts;
inline CModelLang& g_modelLang = TModelTextModule<SingleModel8329>::s_modelLang;
inline CMappingNames& g_mappingNames = TModelTextModule<SingleModel8329>::s_mappingNames;
} // namespace ZUV8329

namespace ZUV8342 {
inline MenuTextArray& g_menuTexts = TModelTextModule<SingleModel8342>::s_menuTexts;
inline CModelLang& g_modelLang = TModelTextModule<SingleModel8342>::s_modelLang;
inline CMappingNames& g_mappingNames = TModelTextModule<SingleModel8342>::s_mappingNames;
} // namespace ZUV8342
