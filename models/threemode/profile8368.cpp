/*
 * Checks the profile template's image size against the model's 864 bytes and instantiates that
 * template here, once.
 */
#include "models/threemode/profile8368.h"

static_assert(ZUV8368::CProfile8368::IMAGE_SIZE == Model8368::kProfileImageSize,
              "the three-mode profile file");

template class CKeymapProfile<Model8368, ModeKeymapRecord, Model8368::kModeCount>;

ZUV8368::CProfile8368 ZUV8368::g_profile;
