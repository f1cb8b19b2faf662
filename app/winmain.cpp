/*
 * Program entry point; passes its arguments to RunZuvJoystick and returns its result.
 */
#include "app/dzw8368_8356_8317driv.h"

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR lpCmdLine, int nCmdShow) {
    return RunZuvJoystick(hInstance, lpCmdLine, nCmdShow);
}
