/*
 * Tests the built-in menu texts and how CModelLang loads a model's language file over a text
 * array. It covers exact spelling, file encodings, case of names, malformed files and files past
 * the size bounds. It also checks that the four models' global text modules each read only their
 * own file. Files are written with ScopedLangFile, and the fixtures remove the 8317 file or
 * restore the global texts so tests do not leak into one another.
 */
#include "models/common/modeltext.h"
#include "models/single/singletextmodule.h"
#include "models/threemode/textmodule8368.h"

#include "tests/support/langfiletestutil.h"

#include <gtest/gtest.h>

#include <string>

using SOUI::SStringW;

namespace {

MenuTextArray Filled(const wchar_t* text) {
    // Every entry gets the same text, so any entry a load overwrites or clears shows in a
    // comparison.
    MenuTextArray texts;
    texts.fill(text);
    return texts;
}

// Every text empty but the given ones.
MenuTextArray EmptyBut(std::initializer_list<std::pair<int, const wchar_t*>> given) {
    // A default-constructed array holds empty strings, so only the given indices are set.
    MenuTextArray texts;
    for (const auto& g : given)
        texts[g.first] = g.second;
    return texts;
}

std::string FileWith(const std::string& children, const char* root = "root") {
    return "<?xml version=\"1.0\"?>\n<" + std::string(root) + ">" + children + "</" + root + ">\n";
}

// Indices 0 to 57 have keys, while -1 and 58 both give null.
TEST(ModelTextTest, BuiltInTextsKeepTheirExactSpelling) {
    MenuTextArray texts = MakeDefaultMenuTexts();
    EXPECT_EQ(SStringW(L"键盘"), texts[MENU_TEXT_KEYBOARD]);
    EXPECT_EQ(SStringW(L"鼠标-X 轴"), texts[MENU_TEXT_MOUSE_X_NEG]);
    EXPECT_EQ(SStringW(L"POV2-上"), texts[35]);
    EXPECT_EQ(SStringW(L"Throttle"), texts[MENU_TEXT_JOY_Z]);
    EXPECT_EQ(SStringW(L"Slide"), texts[MENU_TEXT_JOY_SLIDER]);
    EXPECT_EQ(SStringW(L"Twist"), texts[MENU_TEXT_JOY_RZ_AXIS]);
    EXPECT_STREQ("str_menu_Mouse", GetMenuTextKey(MENU_TEXT_MOUSE));
    EXPECT_STREQ("str_menu_joy_value_rz_aix", GetMenuTextKey(57));
    EXPECT_EQ(nullptr, GetMenuTextKey(58));
    EXPECT_EQ(nullptr, GetMenuTextKey(-1));
}

class ModelLangFileTest : public ::testing::Test {
protected:
    // Each test starts with no 8317 file left behind by an earlier one.
    void SetUp() override { DeleteFileW(AppFilePath("8317lang.xml")); }
};

TEST_F(ModelLangFileTest, TheSampleFileHoldsEveryBuiltInText) {
    std::string sample = ReadSample("8317lang.xml");
    ASSERT_FALSE(sample.empty());
    ScopedLangFile file("8317lang.xml", sample);
    // Starting from "x" everywhere proves that the sample sets every single text.
    MenuTextArray texts = Filled(L"x");
    CModelLang("8317lang.xml", texts).Load();
    EXPECT_EQ(MakeDefaultMenuTexts(), texts);
}

// Every row starts from the defaults. A file that parses first clears every text, even with the
// wrong root, and then sets only the keys it names. A file that fails to parse leaves the defaults
// untouched. Element and attribute names match in any case, and the first match wins.
TEST_F(ModelLangFileTest, ReadsFilesAsTheyComeFromTranslators) {
    const MenuTextArray defaults = MakeDefaultMenuTexts();
    const std::string twoKeys = FileWith(
        "<str_menu_keyboard name=\"Keyboard\"/><str_menu_joy_value_slider name=\"滑块\"/>");
    const MenuTextArray twoTexts = EmptyBut({{0, L"Keyboard"}, {54, L"滑块"}});
    struct Row {
        const char* what;
        std::string bytes;
        MenuTextArray expected;
    } rows[] = {
        {"two keys, the rest empty", twoKeys, twoTexts},
        {"UTF-16 with a byte-order mark", Utf16WithBom(twoKeys), twoTexts},
        {"root alone", FileWith(""), MenuTextArray()},
        {"another root element", FileWith("<str_menu_keyboard name=\"K\"/>", "texts"),
         MenuTextArray()},
        {"capital letters",
         FileWith("<STR_MENU_KEYBOARD NAME=\"K\"/><Str_Menu_Mouse Name=\"M\"/>", "ROOT"),
         EmptyBut({{0, L"K"}, {3, L"M"}})},
        {"first of two same-named children and attributes",
         FileWith(
             "<str_menu_default name=\"one\" NAME=\"two\"/><STR_MENU_DEFAULT name=\"three\"/>"),
         EmptyBut({{18, L"one"}})},
        {"element without the attribute, content and unknown keys",
         FileWith("<str_menu_keyboard>Keyboard</str_menu_keyboard><str_menu_unknown name=\"u\"/>"),
         MenuTextArray()},
        {"not well-formed", "<root><str_menu_keyboard name=\"K\"></root>", defaults},
        {"not XML at all", "\x01\x02 garbage", defaults},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ScopedLangFile file("8317lang.xml", row.bytes);
        ASSERT_TRUE(file.Written());
        MenuTextArray texts = defaults;
        CModelLang("8317lang.xml", texts).Load();
        EXPECT_EQ(row.expected, texts);
    }
}

TEST_F(ModelLangFileTest, WithoutAFileEveryTextStaysAsItIs) {
    // With no file present, Load changes nothing at all, not even to empty strings.
    MenuTextArray texts = Filled(L"kept");
    CModelLang("8317lang.xml", texts).Load();
    EXPECT_EQ(Filled(L"kept"), texts);
}

// A file past the language files' bounds is not used at all: every text stays, and none of it
// reaches a menu.
TEST_F(ModelLangFileTest, AFilePastItsBoundsLeavesEveryText) {
    // Each row also holds a valid key, so "kept" in every entry shows the whole file was refused
    // rather than partly loaded.
    const std::string key = "<str_menu_keyboard name=\"file\"/>";
    const struct {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"a text past the bound",
         FileWith("<str_menu_Mouse name=\"" + TextPastTheBound('m') + "\"/>" + key)},
        {"elements past the bound", FileWith(key + ElementsPastTheBound())},
        {"bytes past the bound", FileWith(key + CommentPastTheBytesBound())},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        MenuTextArray texts = Filled(L"kept");
        ScopedLangFile file("8317lang.xml", row.bytes);
        ASSERT_TRUE(file.Written());
        CModelLang("8317lang.xml", texts).Load();
        EXPECT_EQ(Filled(L"kept"), texts);
    }
}

// The four models' modules share one design but none of their texts.
class ModelTextModulesTest : public ::testing::Test {
protected:
    // The four arrays are process-wide, so defaults are restored and filled joystick maps are
    // cleared for the tests that follow.
    void TearDown() override {
        for (MenuTextArray* texts : m_all)
            *texts = MakeDefaultMenuTexts();
        ZUV8317::g_mappingNames.m_mapJoyNames.clear();
        ZUV8368::g_mappingNames.m_mapJoyNames.clear();
    }

    MenuTextArray* m_all[4] = {&ZUV8317::g_menuTexts, &ZUV8329::g_menuTexts, &ZUV8342::g_menuTexts,
                               &ZUV8368::g_menuTexts};
};

TEST_F(ModelTextModulesTest, EachModelReadsOnlyItsOwnFile) {
    for (MenuTextArray* texts : m_all)
        EXPECT_EQ(MakeDefaultMenuTexts(), *texts);

    // Only models 8329 and 8368 get files. Models 8317 and 8342 must stay at their defaults while
    // the others load.
    ScopedLangFile file8329("8329lang.xml", FileWith("<str_menu_keyboard name=\"8329\"/>"));
    ScopedLangFile file8368("8368lang.xml", FileWith("<str_menu_keyboard name=\"8368\"/>"));
    ZUV8342::g_modelLang.Load();
    ZUV8329::g_modelLang.Load();
    ZUV8317::g_modelLang.Load();
    ZUV8368::g_modelLang.Load();

    EXPECT_EQ(MakeDefaultMenuTexts(), ZUV8317::g_menuTexts);
    EXPECT_EQ(MakeDefaultMenuTexts(), ZUV8342::g_menuTexts);
    // A loaded file empties every text it does not name, so only index 0 is left.
    EXPECT_EQ(EmptyBut({{0, L"8329"}}), ZUV8329::g_menuTexts);
    EXPECT_EQ(EmptyBut({{0, L"8368"}}), ZUV8368::g_menuTexts);

    ZUV8368::g_mappingNames.FillJoyNames();
    ZUV8317::g_mappingNames.FillJoyNames();
    EXPECT_EQ(SStringW(L"-X axes"), ZUV8317::g_mappingNames.GetJoyName(33));
    // 8368's joystick names were filled from texts that are empty apart from index 0, so its index
    // 33 is empty.
    EXPECT_EQ(SStringW(), ZUV8368::g_mappingNames.GetJoyName(33));
    EXPECT_EQ(SStringW(), ZUV8329::g_mappingNames.GetJoyName(33)); // not filled
}

} // namespace
