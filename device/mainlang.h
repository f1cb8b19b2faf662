// The five message texts every model shares, and the main language file that replaces them.
#pragma once

#include "device/langfile.h"
#include "kit/core/sstring.h"

extern SOUI::SStringW g_strTitle;         // message-box caption and window title
extern SOUI::SStringW g_strDeviceWarning; // an apply did not reach the joystick
extern SOUI::SStringW g_strApplyOk;       // an apply succeeded
extern SOUI::SStringW g_strRestoreAsk;    // question before restoring the default key map
extern SOUI::SStringW g_strExit;          // the tray menu's exit item

class CMainLang {
public:
    // Reads "mainlang.xml" from the program folder into the five texts. Without a file, or
    // with one that does not parse, the texts stay as they are.
    void Load();

    bool m_bLoaded = false; // the last Load found and parsed the file
};

extern CMainLang g_mainLang;
