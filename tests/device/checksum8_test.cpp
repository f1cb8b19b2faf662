/*
 * Checks that Checksum8 adds up the first count bytes and keeps the low eight bits, and that a
 * zero or negative count gives 0.
 */
#include "device/checksum8.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Checksum8Test, SumsBytesModulo256) {
    struct Row {
        std::vector<uint8_t> bytes;
        int count;
        // For example, 'a' + 'b' + 'c' = 97 + 98 + 99 = 0x126, which keeps 0x26. Also 372 × 0xFF =
        // 94860 = 0x1728C, which keeps 0x8C.
        uint8_t sum;
    } rows[] = {
        {{'a', 'b', 'c'}, 3, 0x26},
        {std::vector<uint8_t>(372, 0xFF), 372, 0x8C},
        {{0x80, 0x80, 0x01}, 3, 0x01},
        {{0x10, 0x20}, 1, 0x10}, // only the first count bytes
        {{0x10}, 0, 0},
        {{0x10}, -1, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.sum, Checksum8(r.bytes.data(), r.count)) << "count " << r.count;
}
