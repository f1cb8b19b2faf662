/*
 * Checks two pure placement functions. AlignPopup turns a point and a size into a top-left corner
 * according to the TPM alignment flags. OpenPopupAwayFromEdges flips a popup left or up when it
 * would cross the monitor's right or bottom edge.
 */
#include "kit/widgets/popupplacement.h"

#include <gtest/gtest.h>

using namespace SOUI;

TEST(PopupPlacementTest, AlignsToThePointByTheFlags) {
    // Odd sizes show the rounding. Centred x is 500 - 101/2 = 450, right-aligned x is 500 - 101 =
    // 399, centred y is 300 - 25 = 275 and bottom-aligned y is 300 - 51 = 249.
    const SIZE sz = {101, 51};
    struct Row {
        UINT flags;
        POINT expected;
    } rows[] = {
        {0, {500, 300}},
        {TPM_CENTERALIGN, {450, 300}},
        {TPM_RIGHTALIGN, {399, 300}},
        {TPM_CENTERALIGN | TPM_RIGHTALIGN, {450, 300}},
        {TPM_VCENTERALIGN, {500, 275}},
        {TPM_BOTTOMALIGN, {500, 249}},
        {TPM_VCENTERALIGN | TPM_BOTTOMALIGN, {500, 275}},
        {TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RETURNCMD, {399, 249}},
    };
    for (const Row& row : rows) {
        // When a centre flag and its right or bottom flag are both set, centring wins.
        // TPM_RETURNCMD has no effect on placement.
        POINT at = AlignPopup(row.flags, {500, 300}, sz);
        EXPECT_EQ(at.x, row.expected.x) << std::hex << row.flags;
        EXPECT_EQ(at.y, row.expected.y) << std::hex << row.flags;
    }
}

TEST(PopupPlacementTest, OpensAwayFromTheRightAndBottomEdgesOnly) {
    // A flip moves the popup by its whole size. At x 601, 601 + 200 = 801 passes 800, so x becomes
    // 401; at x 600 the right edge lands exactly on 800 and nothing moves.
    const RECT monitor = {0, 0, 800, 600};
    const SIZE sz = {200, 100};
    struct Row {
        POINT pt;
        POINT expected;
    } rows[] = {
        {{100, 100}, {100, 100}}, // fits
        {{600, 500}, {600, 500}}, // touches both edges exactly
        {{601, 100}, {401, 100}}, // opens to the left
        {{100, 501}, {100, 401}}, // opens above
        {{700, 550}, {500, 450}}, // both
        {{-50, -20}, {-50, -20}}, // not pushed back across the left or top
        {{900, 100}, {700, 100}}, // off the monitor: still only flipped
    };
    for (const Row& row : rows) {
        // Points left of or above the monitor are kept as they are. A point past the right edge
        // (900) is flipped to 700 even though the popup still ends at 900: there is no clamping.
        POINT at = OpenPopupAwayFromEdges(row.pt, sz, monitor);
        EXPECT_EQ(at.x, row.expected.x) << row.pt.x << "," << row.pt.y;
        EXPECT_EQ(at.y, row.expected.y) << row.pt.x << "," << row.pt.y;
    }
}
