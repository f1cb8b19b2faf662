// The program's own control classes, made known to the kit before any layout is loaded.
#pragma once

#include "kit/application/sapp.h"

void RegisterZuvControls(SOUI::SApplication& app);
