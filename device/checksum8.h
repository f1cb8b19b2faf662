// The 8-bit additive check byte of every profile and joystick-setting file.
#pragma once

#include <cstdint>

// Sum of the first count bytes modulo 256; 0 for a count of 0 or less.
uint8_t Checksum8(const uint8_t* pData, int count);
