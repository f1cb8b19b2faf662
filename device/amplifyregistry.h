// The rumble strengths in HKEY_CURRENT_USER "SOFTWARE\ZUV", written for the driver side and
// never read back. All models write the same two values.
#pragma once

#include <cstdint>

// Writes "LeftAmplify" and "RightAmplify" (REG_BINARY, 4 bytes little-endian). Failures are
// not reported.
void WriteAmplifyToRegistry(int32_t nLeftAmplify, int32_t nRightAmplify);
