/*
 * Tests the text parsers for colours, layout sizes, font descriptors, integers and layout
 * parameters, each against a table of inputs. Every parser reports success as a bool and writes
 * its output only when the text is accepted, so a failed parse leaves the earlier value in place.
 * Layout sizes are kept in their own units and turned into pixels by toPixelSize at a given scale,
 * where 100 means no scaling. Layout attributes report separately whether the name is known and
 * whether its value parsed.
 */
#include "kit/core/color.h"
#include "kit/core/fontdesc.h"
#include "kit/core/slayoutsize.h"
#include "kit/core/strconv.h"
#include "kit/core/strutil.h"
#include "kit/window/layoutparam.h"

#include <gtest/gtest.h>

using namespace SOUI;

// Each row holds a text, whether it must parse and, if it does, the colour expected.
TEST(ColorParserTest, ReadsEveryLiteralForm) {
    struct Row {
        const wchar_t* text;
        bool ok;
        COLORREF value;
    } rows[] = {
        {L"rgba(233,233,233,255)", true, RGBA(233, 233, 233, 255)},
        {L"#ffffff", true, RGBA(255, 255, 255, 255)},
        {L"#FFFFFF", true, RGBA(255, 255, 255, 255)},
        {L"#ffffffa0", true, RGBA(255, 255, 255, 0xa0)},
        {L"#1c242eff", true, RGBA(0x1c, 0x24, 0x2e, 255)},
        {L"RGB(221,223,224)", true, RGBA(221, 223, 224, 255)},
        {L" rgb( 1, 2, 3 ) ", true, RGBA(1, 2, 3, 255)},
        {L"#fff", false, 0},
        {L"#gggggg", false, 0},
        {L"rgb(1,2)", false, 0},
        {L"rgb(1,2,300)", false, 0},
        {L"rgba(1,2,3)", false, 0},
        {L"", false, 0},
        {L"white", false, 0},
    };
    // The output is compared only for rows that must parse, since a refused text carries no value.
    for (const Row& row : rows) {
        COLORREF cr = 0;
        // The failing rows cover three-digit hex, a non-hex digit, too few components, a component
        // over 255, rgba without its alpha, an empty text and a colour name.
        EXPECT_EQ(row.ok, ParseColorLiteral(row.text, cr)) << SStringW(row.text).c_str();
        if (row.ok) {
            EXPECT_EQ(row.value, cr) << SStringW(row.text).c_str();
        }
    }
    // Red in the low byte, alpha in the top one.
    EXPECT_EQ(0xA0FFFFFFu, RGBA(255, 255, 255, 0xa0));
    EXPECT_EQ(0xFF0000FFu, RGBA(255, 0, 0, 255));
}

// Pixels are scaled by scale/100 and rounded: 26dp at 150 gives 39, 3dp at 125 gives 3.75 and so
// 4, 2dip at 125 gives 2.5 and so 3, 1dp at 149 gives 1.49 and so 1.
TEST(LayoutSizeTest, PixelsTruncateAndOtherUnitsScale) {
    struct Row {
        const wchar_t* text;
        int scale;
        int pixels;
    } rows[] = {
        {L"26", 100, 26},   {L"26", 150, 26},   {L"26px", 150, 26},   {L"26.9", 100, 26},
        {L"26dp", 100, 26}, {L"26dp", 150, 39}, {L"3dp", 125, 4},     {L"2dip", 125, 3},
        {L"12sp", 200, 24}, {L"-20", 100, -20}, {L"-20dp", 150, -30}, {L"1dp", 149, 1},
    };
    // Plain numbers and px ignore the scale, and 26.9 px truncates to 26; signs carry through, so
    // -20dp at 150 gives -30.
    for (const Row& row : rows) {
        SLayoutSize size;
        ASSERT_TRUE(size.parseString(row.text)) << SStringW(row.text).c_str();
        EXPECT_EQ(row.pixels, size.toPixelSize(row.scale))
            << SStringW(row.text).c_str() << " at " << row.scale;
    }
    // Starts from 5 so that a refused parse can be seen to leave the value as it was.
    SLayoutSize unchanged(5.0f);
    EXPECT_FALSE(unchanged.parseString(L"12em"));
    EXPECT_FALSE(unchanged.parseString(L""));
    EXPECT_EQ(5, unchanged.toPixelSize(100));
}

// A descriptor sets only the fields it names; Over fills every other field from the base it is
// laid on.
TEST(FontDescTest, PartialDescriptorsKeepTheBase) {
    FontDesc base;
    ASSERT_TRUE(base.Parse(L"face:微软雅黑,size:14"));
    EXPECT_EQ(SStringW(L"微软雅黑"), base.face);
    EXPECT_EQ(14, base.size);

    FontDesc hover;
    ASSERT_TRUE(hover.Parse(L"underline:1,italic:1"));
    // The hover descriptor names neither face nor size, so both come from the base.
    FontDesc resolved = hover.Over(base);
    EXPECT_EQ(SStringW(L"微软雅黑"), resolved.face);
    EXPECT_EQ(14, resolved.size);
    EXPECT_EQ(1, resolved.underline);
    EXPECT_EQ(1, resolved.italic);

    FontDesc nothing;
    // A key the parser does not know makes the whole parse fail.
    EXPECT_FALSE(nothing.Parse(L"colour:red"));
}

// Accepts decimal, a 0x hex prefix, a leading minus and surrounding spaces; ToInt returns its
// default when the text does not parse.
TEST(IntParserTest, DecimalHexAndSigns) {
    int v = 0;
    EXPECT_TRUE(ParseInt(L"0x10", v));
    EXPECT_EQ(16, v);
    EXPECT_TRUE(ParseInt(L"-7", v));
    EXPECT_EQ(-7, v);
    EXPECT_TRUE(ParseInt(L" 110 ", v));
    EXPECT_EQ(110, v);
    EXPECT_FALSE(ParseInt(L"x", v));
    EXPECT_FALSE(ParseInt(L"", v));
    EXPECT_EQ(3, ToInt(L"nope", 3));
    // The ends of an int; past them nothing is read, never a wrapped or doubly signed value.
    EXPECT_TRUE(ParseInt(L"2147483647", v));
    EXPECT_EQ(2147483647, v);
    EXPECT_TRUE(ParseInt(L"-2147483648", v));
    // Written as a difference because the literal 2147483648 does not fit an int.
    EXPECT_EQ(-2147483647 - 1, v);
    // Each text is out of range or carries more than one sign, and every one must be refused.
    for (const wchar_t* past :
         {L"2147483648", L"-2147483649", L"0x100000020", L"99999999999", L"--5", L"+-5", L"-0x-5"})
        EXPECT_FALSE(ParseInt(past, v)) << WideToUtf8(past);
}

// Checks the pos forms, the size shorthands and how bad values and unknown names are reported.
TEST(LayoutParamTest, PosFormsAndSizes) {
    SLayoutParam lp;
    HRESULT hr = S_FALSE;
    // In "-0" the minus marks a position counted from the far edge, so the third entry is fromEnd
    // with a value of 0.
    ASSERT_TRUE(lp.SetAttribute(L"pos", L"0,0,-0,44", hr));
    EXPECT_EQ(S_OK, hr);
    ASSERT_EQ(4, lp.PosCount());
    EXPECT_TRUE(lp.Pos(2).fromEnd);
    EXPECT_EQ(0, lp.Pos(2).value.toPixelSize(100));
    EXPECT_FALSE(lp.Pos(3).fromEnd);
    EXPECT_EQ(44, lp.Pos(3).value.toPixelSize(100));

    // Three values are not a valid pos: the call returns TRUE because the name is known, and hr is
    // E_FAIL because the value failed.
    ASSERT_TRUE(lp.SetAttribute(L"pos", L"1,2,3", hr));
    EXPECT_EQ(E_FAIL, hr);
    EXPECT_EQ(4, lp.PosCount()); // a bad value changes nothing

    ASSERT_TRUE(lp.SetAttribute(L"size", L"80,30", hr));
    EXPECT_TRUE(lp.IsSpecifiedSize(Both));
    // The word full makes the width match the parent and wrap makes the height follow the content.
    ASSERT_TRUE(lp.SetAttribute(L"width", L"full", hr));
    EXPECT_TRUE(lp.IsMatchParent(Horz));
    ASSERT_TRUE(lp.SetAttribute(L"height", L"wrap", hr));
    EXPECT_TRUE(lp.IsWrapContent(Vert));
    // Not a layout attribute, so the call returns FALSE and the caller can pass it on.
    EXPECT_FALSE(lp.SetAttribute(L"colorText", L"#fff", hr));
}
