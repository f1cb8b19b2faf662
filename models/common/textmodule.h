// A model's text module: its menu texts, its language file and its mapping names. One design,
// instantiated over the model's traits in each model namespace.
#pragma once

#include "models/common/mappingnames.h"
#include "models/common/modeltext.h"

template <typename Traits> struct TModelTextModule {
    static inline MenuTextArray s_menuTexts = MakeDefaultMenuTexts();
    static inline CModelLang s_modelLang{Traits::kLanguageFile, s_menuTexts};
    static inline CMappingNames s_mappingNames{s_menuTexts};
};
