/*
 * Instantiates the single-mode device handler for the three models once here, matching the
 * header's extern template declarations.
 */
#include "models/single/devicehandler.h"

template class TModelDeviceHandler<SingleModeHandlerTraits<SingleModel8317, ZUV8317::g_profile>>;
template class TModelDeviceHandler<SingleModeHandlerTraits<SingleModel8329, ZUV8329::g_profile>>;
template class TModelDeviceHandler<SingleModeHandlerTraits<SingleModel8342, ZUV8342::g_profile>>;
