#include "models/single/devicehandler.h"

template class CSingleDeviceHandler<SingleModel8317, ZUV8317::g_profile, ZUV8317::g_joySetting>;
template class CSingleDeviceHandler<SingleModel8329, ZUV8329::g_profile, ZUV8329::g_joySetting>;
template class CSingleDeviceHandler<SingleModel8342, ZUV8342::g_profile, ZUV8342::g_joySetting>;
