// How a rumble strength in percent and a stick deflection become a motor byte. The setting
// pages try the motors at full deflection; the test pages drive them from the stick.
#pragma once

#include <windows.h>

#include <cstdint>

// The deflection of a full throw, in ten-thousandths.
constexpr int kFullDeflection = 10000;

// |trunc((v - 32768) / 32768 * 10000)| of an axis value 0..65535; a quarter throw or less
// from the centre counts as none.
int StickDeflection(LONG v);

// The low byte of trunc(strength * 2.55 / 10000 * deflection), worked in double in that
// order (so 100 % at full deflection gives 254). The strength is clamped to 0..100 first: a
// setting file is not range-checked, and 101 would otherwise give 1.
uint8_t MotorByte(int strength, int deflection);
