// The window names of the layouts with their ids, generated from the layouts at build time
// (tools/make_named_ids.py): g_namedIds is sorted by UTF-16 code units for the kit's binary
// search; g_widgetNames[i] is the name of entry i, and wn:: gives each name's index.
#pragma once

#include "kit/application/sapp.h"

#include "namedids_index.h"

extern const SOUI::SNamedID g_namedIds[];
extern const int g_namedIdCount;
extern const wchar_t* const g_widgetNames[];
