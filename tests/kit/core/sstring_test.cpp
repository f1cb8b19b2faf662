/*
 * Tests the wide string class: exact and case-blind comparison, printf-style formatting with
 * growth past its first buffer, lower-casing, searching and taking substrings out of range.
 */
#include "kit/core/sstring.h"

#include <gtest/gtest.h>

using SOUI::SStringW;

TEST(StringTest, CompareIsExactAndCaseSensitive) {
    SStringW s(L"btn_Applay");
    EXPECT_EQ(0, s.Compare(L"btn_Applay"));
    EXPECT_NE(0, s.Compare(L"btn_applay"));
    EXPECT_NE(0, s.Compare(L"btn_Applay "));
    EXPECT_EQ(0, s.CompareNoCase(L"BTN_APPLAY"));
    // A null argument compares as unequal, not as a match.
    EXPECT_NE(0, s.Compare(nullptr));
}

TEST(StringTest, FormatsWideArgumentsAndGrowsPastItsFirstBuffer) {
    EXPECT_EQ(SStringW(L"btn_Keymap_26"), SStringW::Formatted(L"btn_Keymap_%d", 26));
    EXPECT_EQ(SStringW(L"下发按键5映射"), SStringW::Formatted(L"下发按键%d映射", 5));
    EXPECT_EQ(SStringW(L"a-b"), SStringW::Formatted(L"%s-%s", L"a", L"b"));
    SStringW longText(L'x', 1000);
    // 1000 characters plus the two brackets give 1002, past any small first buffer.
    EXPECT_EQ(1002, SStringW::Formatted(L"[%s]", longText.c_str()).GetLength());
}

TEST(StringTest, LowerCasesAndSearches) {
    SStringW s(L"\\\\?\\HID#VID_3A5C&PID_20D8&MI_00#");
    s.MakeLower();
    EXPECT_EQ(SStringW(L"\\\\?\\hid#vid_3a5c&pid_20d8&mi_00#"), s);
    // The four leading characters and "hid#" make eight, so the match starts at index 8.
    EXPECT_EQ(8, s.Find(L"vid_3a5c"));
    EXPECT_EQ(-1, s.Find(L"mi_01"));
    // A start past the end gives -1 and Mid past the end gives an empty string, with no fault.
    EXPECT_EQ(-1, s.Find(L'v', 100));
    EXPECT_EQ(SStringW(L"mi_00#"), s.Right(6));
    EXPECT_EQ(SStringW(L""), s.Mid(200));
}
