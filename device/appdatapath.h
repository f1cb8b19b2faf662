// The models' data folders: "ZUV" and a model subfolder below the common application-data
// folder.
#pragma once

#include "kit/core/sstring.h"

class CAppDataPath {
public:
    // The folder, without a trailing backslash, created when missing; the empty text when the
    // shell does not know the common application-data folder.
    SOUI::SStringW GetPath(SOUI::SStringW strSubfolder);
};

// The path of a file in a model's data folder, or the empty text when there is no data folder,
// in which case the caller leaves the file alone.
SOUI::SStringW GetAppDataFilePath(SOUI::SStringW strSubfolder, const wchar_t* pszFileName);
