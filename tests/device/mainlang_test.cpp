/*
 * Tests that the main-window language loader replaces the five global texts from mainlang.xml
 * beside the executable only when the file parses within bounds, and otherwise keeps the built-in
 * texts. Each fixture test starts with no file and a saved copy of the globals. TearDown restores
 * the globals and clears m_bLoaded, so the shared loader's state never reaches the next test. A
 * table-driven test writes each case's bytes, calls Load and compares the loaded flag and all five
 * texts. A last test checks GetAppDir against the module path.
 */
#include "device/mainlang.h"

#include "tests/support/langfiletestutil.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using SOUI::SStringW;

namespace {

using Texts = std::array<SStringW, 5>;

// The built-in texts, in the order CurrentTexts returns and SetTexts takes them.
const Texts kDefaults = {L"飞行摇杆映射软件", L"请检查设备连接是否正常!", L"应用成功!",
                         L"是否恢复默认", L"Exit"};

// Snapshot of the five globals, so whole sets compare with one EXPECT_EQ.
Texts CurrentTexts() {
    return {g_strTitle, g_strDeviceWarning, g_strApplyOk, g_strRestoreAsk, g_strExit};
}

void SetTexts(const Texts& t) {
    g_strTitle = t[0];
    g_strDeviceWarning = t[1];
    g_strApplyOk = t[2];
    g_strRestoreAsk = t[3];
    g_strExit = t[4];
}

class MainLangTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Removes a file left by an earlier test or run, so every test starts from the built-in
        // texts.
        DeleteFileW(AppFilePath("mainlang.xml"));
        m_saved = CurrentTexts();
    }
    void TearDown() override {
        SetTexts(m_saved);
        // Load sets the flag; without this reset a later test would see true before it loads
        // anything.
        g_mainLang.m_bLoaded = false;
    }

    Texts m_saved;
};

TEST_F(MainLangTest, WithoutAFileTheBuiltInTextsStay) {
    EXPECT_EQ(kDefaults, CurrentTexts());
    EXPECT_FALSE(g_mainLang.m_bLoaded);

    // Setting the flag first shows that a failed Load clears it rather than leaving it as it was.
    g_mainLang.m_bLoaded = true;
    g_mainLang.Load();
    EXPECT_FALSE(g_mainLang.m_bLoaded);
    EXPECT_EQ(kDefaults, CurrentTexts());
}

TEST_F(MainLangTest, TheSampleFileHoldsEveryBuiltInText) {
    std::string sample = ReadSample("mainlang.xml");
    ASSERT_FALSE(sample.empty());
    // Placeholders first, so matching kDefaults afterwards can only come from the sample file's
    // values.
    SetTexts({L"a", L"b", L"c", L"d", L"e"});
    ScopedLangFile file("mainlang.xml", sample);
    ASSERT_TRUE(file.Written());
    g_mainLang.Load();
    EXPECT_TRUE(g_mainLang.m_bLoaded);
    EXPECT_EQ(kDefaults, CurrentTexts());
}

TEST_F(MainLangTest, ReadsFilesAsTheyComeFromTranslators) {
    const std::string allKeys = R"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <TilteName name="标题"/>
  <deviceConnectWarring name="Check the joystick!"/>
  <applayOK name="Done"/>
  <MsgboxRestore name="Restore?"/>
  <exit name="Quit"/>
</root>)";
    const Texts fromFile = {L"标题", L"Check the joystick!", L"Done", L"Restore?", L"Quit"};
    // All five empty: a parsed file sets every text, and a key it lacks becomes empty instead of
    // keeping its default.
    const Texts empty;
    const std::string title = "<TilteName name=\"file\"/>";
    // Each row holds file bytes, the expected flag and the expected texts. The rows show that
    // names match in any letter case, and that only the first matching child and its first
    // matching attribute count. Any parse or bound failure keeps every default.
    struct Row {
        const char* what;
        std::string bytes;
        bool loaded;
        Texts expected;
    } rows[] = {
        {"all keys", allKeys, true, fromFile},
        {"UTF-16 with a byte-order mark", Utf16WithBom(allKeys), true, fromFile},
        {"root alone", "<root/>", true, empty},
        {"another root element", "<texts><exit name=\"Quit\"/></texts>", true, empty},
        {"capital letters",
         "<ROOT><TILTENAME NAME=\"T\"/><DeviceConnectWarring Name=\"W\"/><APPLAYOK nAmE=\"A\"/>"
         "<MSGBOXRESTORE NAME=\"R\"/><EXIT NAME=\"E\"/></ROOT>",
         true,
         {L"T", L"W", L"A", L"R", L"E"}},
        {"first of two same-named children",
         "<root><exit name=\"first\"/><exit name=\"second\"/><EXIT name=\"third\"/></root>",
         true,
         {L"", L"", L"", L"", L"first"}},
        {"other attributes, content and elements are ignored",
         "<root><other name=\"x\"/><exit text=\"Quit\">Quit</exit>"
         "<applayOK id=\"1\" NAME=\"ok\" name=\"later\"/></root>",
         true,
         {L"", L"", L"ok", L"", L""}},
        {"not well-formed", "<root><exit name=\"Quit\"></root>", false, kDefaults},
        {"empty file", "", false, kDefaults},
        // A file past the language files' bounds is not used: the built-in texts stay, so a
        // title longer than the bound never reaches the window.
        {"a title past the bound",
         "<root><TilteName name=\"" + TextPastTheBound('t') + "\"/></root>", false, kDefaults},
        {"a text of another element past the bound",
         "<root>" + title + "<other>" + TextPastTheBound('o') + "</other></root>", false,
         kDefaults},
        {"elements past the bound", "<root>" + title + ElementsPastTheBound() + "</root>", false,
         kDefaults},
        {"bytes past the bound", "<root>" + title + "</root>" + CommentPastTheBytesBound(), false,
         kDefaults},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Reset before each row, so an expected kDefaults proves Load left the texts alone instead
        // of carrying over the previous row's.
        SetTexts(kDefaults);
        ScopedLangFile file("mainlang.xml", row.bytes);
        ASSERT_TRUE(file.Written());
        g_mainLang.Load();
        EXPECT_EQ(row.loaded, g_mainLang.m_bLoaded);
        EXPECT_EQ(row.expected, CurrentTexts());
    }
}

// GetAppDir must be a prefix of the module path and end in a backslash, and no backslash may
// follow it in that path.
TEST(AppDirTest, IsTheExecutablesFolderWithATrailingBackslash) {
    wchar_t module[MAX_PATH * 4] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH * 4);
    SStringW dir = GetAppDir();
    ASSERT_FALSE(dir.IsEmpty());
    EXPECT_EQ(L'\\', dir[dir.GetLength() - 1]);
    EXPECT_EQ(0, SStringW(module).Find(dir.c_str()));
    // After the prefix only the file name should remain; a backslash there would mean dir is a
    // higher folder.
    EXPECT_EQ(-1, SStringW(module).Mid(dir.GetLength()).Find(L'\\'));
}

} // namespace
