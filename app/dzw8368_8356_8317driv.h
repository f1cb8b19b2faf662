// The program's start-up: one running copy, the kit set up with the program's resources and
// controls, the main window, the message loop and the shutdown.
#pragma once

#include "kit/core/sstring.h"

#include <windows.h>

// Commands to the running copy's main window (WM_COMMAND, code 0, lParam 0).
#define ID_CMD_SHOW 9998
#define ID_CMD_EXIT 9999

// Names the single-instance mutex and the main window's property (value 1).
extern const wchar_t kInstanceName[];

// 0: start normally; 1: another copy was addressed, end now; 2: start hidden ("-boot");
// 3: a copy runs but took no command within the wait, and none took its place: tell the user,
// end.
int isMYMutex(SOUI::SStringW strCmdLine);

// The exit code when the main window cannot be created (after a message box says so).
constexpr int kExitNoMainWindow = 2;
// The exit code when a copy runs but the start could neither hand over to it nor run in its
// place (after a message box says so).
constexpr int kExitCopyUnreachable = 3;

// The whole program from the command line (the text after the program name) to the exit
// code: 0 when the start was handed to a running copy, kExitCopyUnreachable when it could not
// be, otherwise the main loop's code.
int RunZuvJoystick(HINSTANCE hInst, LPCWSTR cmdLine, int nCmdShow);
