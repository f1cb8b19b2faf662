/*
 * Instantiates the one-record key-map profile per single-mode model and defines each model's
 * global profile.
 */
#include "models/single/profile.h"

static_assert(ZUV8317::CProfile8317::IMAGE_SIZE == 388, "the single-mode profile file");

template class CKeymapProfile<SingleModel8317, KeymapRecord, 1>;
template class CKeymapProfile<SingleModel8329, KeymapRecord, 1>;
template class CKeymapProfile<SingleModel8342, KeymapRecord, 1>;

ZUV8317::CProfile8317 ZUV8317::g_profile;
ZUV8329::CProfile8329 ZUV8329::g_profile;
ZUV8342::CProfile8342 ZUV8342::g_profile;
