/*
 * Instantiates the setting-page handler for each single-mode model.
 */
#include "models/single/singlesettingpage.h"

template class CSettingPageHandler<SingleSettingPage<SingleModel8317>>;
template class CSettingPageHandler<SingleSettingPage<SingleModel8329>>;
template class CSettingPageHandler<SingleSettingPage<SingleModel8342>>;
