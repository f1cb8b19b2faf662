/*
 * Adds the bytes into an 8-bit sum that wraps: 200 + 100 gives 44.
 */
#include "device/checksum8.h"

uint8_t Checksum8(const uint8_t* pData, int count) {
    uint8_t sum = 0;
    for (int i = 0; i < count; ++i)
        sum = static_cast<uint8_t>(sum + pData[i]);
    return sum;
}
